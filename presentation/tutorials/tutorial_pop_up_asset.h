#pragma once
// One tutorial card (title, description, corner icon, a picture or a looping video) and the
// list the pop-up manager finds cards in. The game's cards are built in code.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// The member name ("GridExpansion"); the value as a number for one out of range.
std::string TutorialPopUpTypeName(TutorialPopUpType type);
// By member name; none for an unknown one.
std::optional<TutorialPopUpType> TutorialPopUpTypeFromName(const std::string& name);
// Every member, in value order.
const std::vector<TutorialPopUpType>& AllTutorialPopUpTypes();

struct TutorialPopUpAsset {
    TutorialPopUpType Type = TutorialPopUpType::Rocket;
    bool IsVideo = false;
    std::string Title;
    std::string Description;
    std::string Image;  // sprite, the picture of a card without video
    std::string Icon;   // sprite, the corner icon
    std::string Clip;   // video clip
};

struct TutorialPopUpListSo {
    std::vector<TutorialPopUpAsset> tutorialPopUpAssets;

    // The first card of the type, or null.
    const TutorialPopUpAsset* Find(TutorialPopUpType type) const;
    // The game's cards, one for each type.
    static TutorialPopUpListSo Default();
};
