/*
 * Both helpers look up their presenter at call time and quietly do nothing when it, or for amounts
 * the current world, is absent, so callers need no checks.
 */
#include "merge_board/board_feedback.h"

#include "engine/world.h"
#include "presentation/hovering_text_canvas_controller.h"
#include "presentation/text_effect_controller.h"

void BoardFeedback::HoverText(const std::string& text) {
    if (auto* line = HoveringTextCanvasController::Instance()) line->PlayAnimation(text);
}

void BoardFeedback::ShowAmount(int amount, const glm::vec3& worldPosition) {
    engine::World* world = engine::World::CurrentOrNull();
    if (auto* effects = world ? world->FindFirstObjectOfType<TextEffectController>() : nullptr)
        effects->Display(amount, worldPosition);
}
