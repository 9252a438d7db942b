#pragma once
// Hands level changes to the screens that show them, so the level logic never calls a
// screen itself: while awake it takes LevelFlowEvents and runs the operations below, and
// takes the level logic's screen requests (the boss reveal, the goal pop-up, the shredder
// pull's piggy bank).
#include <string>

#include "engine/event.h"
#include "foundation/scene_singleton.h"
#include "level_play/level_objective.h"

class GameEventHandler : public SceneSingleton<GameEventHandler> {
public:
    // Nothing to set up; kept in the start-up order.
    void Initialize() {}
    // The top bar's goal icons take the objective.
    void OnObjectiveUpdate(const LevelObjective& objective);
    // The success screen, after an unlock: the unlocked object kind (its number and its
    // member name) may bring up its tutorial card.
    void OnNewItemUnlocked(int objectType, const std::string& objectName);
    void CheckAndShowTutorialIfPossible(int objectType, const std::string& objectName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SubscribeScreenRequests();

    engine::EventTokens _tokens;
};
