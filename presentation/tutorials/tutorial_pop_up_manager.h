#pragma once
// Partial: only what GameEventHandler and the level builder need so far; the full class
// comes later.
//
// The one-off tutorial cards; here only the requests, kept in order until the cards exist.
// While enabled it asks for the card of each kind the level builder places
// (LevelManager::OnTutorialObjectPlaced).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/event.h"
#include "foundation/scene_singleton.h"

class LevelObject;

enum class TutorialPopUpType : int32_t {
    Rocket = 0,
    GridExpansion = 1,
    Tnt = 2,
    UnbreakableWall = 3,
    Shield = 4,
    TwoObjective = 5,
    IceCube = 6,
    PuzzleWall = 7,
    Shop = 8,
    Helicopter = 9,
    DiscoBall = 10,
    Challenge = 11,
    Laser = 12,
    Downgrade = 13,
    AcidBarrel = 14,
    SuperSonic = 15,
    GoldenBomb = 16,
    TipUpgrader = 17,
};

class TutorialPopUpManager : public SceneSingleton<TutorialPopUpManager> {
public:
    void DisplayTutorial(TutorialPopUpType type, std::function<void()> onComplete = nullptr);

    const std::vector<TutorialPopUpType>& requested() const { return _requested; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Its kind's card, then Shield for a kind whose name holds "shield".
    void OnObjectPlaced(LevelObject& obj);

    std::vector<TutorialPopUpType> _requested;
    engine::EventToken _placedToken;
};
