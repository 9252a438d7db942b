#pragma once
// The finger screen every tutorial uses: a pulsing tap finger at a screen point, or a finger
// that slides between two board objects, each with a pulsing instruction. It closes the
// merge tutorials when the player merges an object it points at, or when one of its objects
// leaves the board.
//
//   TutorialCanvasController::Instance()->Show(x, y, "THROW HOOK");
//   TutorialCanvasController::Instance()->Show(&first, &second, "TREVOLK");
//
// The board reaches it through TutorialFinger (presentation/tutorial_finger.h).
#include <string>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "presentation/canvas_controller.h"
#include "presentation/tutorial_finger.h"

namespace engine {
class RectTransform;
class Text;
class World;
}  // namespace engine

class TutorialCanvasController : public CanvasController, public TutorialFinger {
public:
    static constexpr int SortingOrder = 61;
    static constexpr float DragSeconds = 1.f;
    static constexpr float TapPulseSeconds = 0.5f;
    static constexpr float TextPulseSeconds = 0.5f;
    static constexpr float TextPulseScale = 1.1f;

    // The merge tutorial closed (a merge of its objects, or one of them gone).
    inline static engine::Event<> OnMergeUiClosed;

    struct Parts {
        engine::RectTransform* finger = nullptr;
        engine::Text* tutorialText = nullptr;
        engine::Text* mergeTutorialText = nullptr;
        glm::vec2 fingerTargetSize{0.f};
    };

    // The first one that woke, while it lives.
    static TutorialCanvasController* Instance();
    static TutorialCanvasController* Create(engine::World& world, engine::Transform& root);
    void SetParts(const Parts& parts);

    // Drag finger from startPos to endPos and back, until a merge, a gone object or a hide.
    void Show(engine::Transform* startPos, engine::Transform* endPos, const std::string& text) override;
    // Tap finger at a screen point.
    void Show(float x, float y, const std::string& text);
    // The tap finger moves by that much on the screen (its target moved); a drag finger stays.
    void MoveTapBy(glm::vec2 delta);
    void ReCalculate(engine::Transform* startPos, engine::Transform* endPos);
    void CheckMerge(engine::Transform* transform1) override;
    void SetLevelEndContainer(bool open) override;
    // Throw button back, tutorial flag off, the buy screen back unless the level-end screen
    // shows, its container open, then Hide.
    void CloseMergeUi();
    void Hide() override;
    using CanvasController::Show;

    engine::RectTransform* finger() const { return _parts.finger; }
    engine::Text* tutorialText() const { return _parts.tutorialText; }
    engine::Text* mergeTutorialText() const { return _parts.mergeTutorialText; }
    glm::vec2 endTarget() const { return _endTarget; }
    engine::Transform* startPos() const { return _startPos ? &_startPos->transform() : nullptr; }
    engine::Transform* endPos() const { return _endPos ? &_endPos->transform() : nullptr; }
    bool isDragging() const { return _dragging; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StartDragMove();
    void OnDragMoveDone();
    void PulseText(engine::Text* text);
    void StopTweens();
    static bool Gone(const engine::Ref<engine::GameObject>& go);

    inline static engine::Ref<TutorialCanvasController> _instance;
    Parts _parts;
    glm::vec2 FingerStartSize{0.f};
    engine::TweenRef _animationTween;
    engine::TweenRef _seq;
    glm::vec2 _endTarget{0.f};
    // The objects of the two transforms (a transform lives as long as its object).
    engine::Ref<engine::GameObject> _startPos;
    engine::Ref<engine::GameObject> _endPos;
    bool _dragging = false;
};
