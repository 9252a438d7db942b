#pragma once
// Partial: only what GameEventHandler needs so far; the full class comes later.
//
// The one-off tutorial cards; here only the requests, kept in order until the cards exist.
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/scene_singleton.h"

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

private:
    std::vector<TutorialPopUpType> _requested;
};
