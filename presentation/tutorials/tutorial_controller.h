#pragma once
// The first-run tutorial: throw the hook ("THROW HOOK"), buy a second one ("BUY HOOK"), then
// merge the two ("TREVOLK"), each with the finger and the spotlight on what to press. It
// runs at most once per install: the preference is written as soon as it starts, so an app
// closed during it never shows it again. Driven by the game-state event and the hook buying.
//
// Steps: waiting for Start -> throw -> waiting for the board after the throw -> buy ->
// merge -> done (or ended, when the board has no second hook to point at).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/routine.h"
#include "foundation/game_session.h"
#include "foundation/scene_singleton.h"
#include "merge_board/bounds_controller.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/incremental/data_type.h"

class DragNDropObjectController;
class DragObjectUtilities;

class TutorialController : public SceneSingleton<TutorialController> {
public:
    static constexpr const char* HAS_TUTORIAL_SHOWN = "has_tutorial_shown_pref";
    static constexpr const char* DumpKey = "tutorial";
    static constexpr const char* StartEvent = "tutorial_start";
    static constexpr const char* ThrowText = "THROW HOOK";
    static constexpr const char* BuyText = "BUY HOOK";
    static constexpr const char* MergeText = "TREVOLK";
    static constexpr float FingerOffsetX = 150.f;
    static constexpr float DestroyDelay = 2.f;
    static constexpr float DragFingerDelay = 0.1f;

    // Scene set-up: the drag area of the two tutorial hooks; none leaves theirs alone.
    void SetTutorialBounds(const BoundsController& bounds) { m_tutorialBounds = bounds; }

    // Whether the tutorial runs; when it does, the preference is written now.
    bool SetTutorialIfHasNotShownBefore();
    static bool IsTutorialActive();
    static bool IsTutorialShown();
    static void SetTutorialShownPrefTrue();
    // Gives both objects their own drag area back, shows the throw button and removes the
    // tutorial 2 s later.
    void StopDragAnimAndTutorial(DragNDropObjectController* first, DragNDropObjectController* second);

    // The steps reached so far, in order ("throw", "buy", "merge", "done" or "ended").
    const std::vector<std::string>& steps() const { return _steps; }
    bool due() const { return _due; }
    DragNDropObjectController* firstObject() const { return _firstDragObjectUtilities.get(); }
    DragNDropObjectController* secondObject() const { return _secondDragObjectUtilities.get(); }
    nlohmann::ordered_json ToJson() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The spotlight and tap finger follow the button they point at (the banner can raise it).
    void LateUpdate() override;

private:
    void OnFirstStart(GameSession::GameStates state);
    void OnBoardAfterThrow(GameSession::GameStates state);
    void OnThrowPressed();
    void OnHookBought();
    engine::Routine ThrowSetUpRoutine();
    engine::Routine ThrowStepRoutine();
    engine::Routine BuySpotlightRoutine();
    engine::Routine DragFingerRoutine();
    void ThrowStep();
    // The spotlight on the button's first child, the tap finger off; a failure is logged.
    void SpotlightOn(const engine::Component* button);
    void NarrowBounds(DragNDropObjectController* obj);
    // No second hook to point at: everything the tutorial took is given back.
    void EndWithoutMerge();
    void Record(const std::string& step);
    static engine::Routine WaitFrames(int frames);

    std::optional<BoundsController> m_tutorialBounds;
    // The board objects (their owners, which outlive a frame's raw pointer safely).
    engine::Ref<DragNDropObjectController> _firstDragObjectUtilities;
    engine::Ref<DragNDropObjectController> _secondDragObjectUtilities;
    // What the spotlight is on, and where it was on the screen when last placed.
    engine::Ref<engine::RectTransform> _spotTarget;
    glm::vec2 _spotAt{0.f};
    bool _isDragAnimWorking = false;
    bool _due = false;
    std::vector<std::string> _steps;
    engine::EventToken _stateToken;
    engine::EventToken _upgradeToken;
    engine::EventToken _closedToken;
};
