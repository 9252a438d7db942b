/*
 * Keeps a list of column texts, made on waking or handed in through SetTexts, and fills them by
 * index whenever values are shown.
 */
#include "dev_tools/overlay/grid_debug_canvas_controller.h"

#include <string>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "foundation/game_constants.h"

void GridDebugCanvasController::Awake() {
    CanvasController::Awake();
    // Texts handed in before waking are kept, so no second set is made.
    if (!m_texts.empty()) return;
    std::vector<engine::Text*> texts;
    for (int i = 0; i < GameConstants::GRID_COUNT; ++i) {
        auto* go = gameObject().world().CreateGameObject("ColumnText" + std::to_string(i), &transform());
        go->AddComponent<engine::RectTransform>();
        texts.push_back(go->AddComponent<engine::Text>());
    }
    SetTexts(texts);
}

void GridDebugCanvasController::SetTexts(std::vector<engine::Text*> texts) {
    m_texts.clear();
    for (auto* t : texts) m_texts.emplace_back(t);
}

void GridDebugCanvasController::Show(const std::vector<std::string>& values) {
    for (size_t i = 0; i < m_texts.size(); ++i) {
        // A text that is gone is skipped without shifting the others.
        if (!m_texts[i]) continue;
        m_texts[i]->SetText(i < values.size() ? values[i] : "None");
    }
    CanvasController::Show();
}

std::vector<std::string> GridDebugCanvasController::shownTexts() const {
    std::vector<std::string> out;
    // A missing text gives an empty string, so index i still means column i.
    for (const auto& t : m_texts) out.push_back(t ? t->text() : "");
    return out;
}
