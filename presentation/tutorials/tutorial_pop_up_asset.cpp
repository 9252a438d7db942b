/*
 * Holds the fixed texts of the tutorial cards and the names of their types, and turns both into
 * the card list used at run time. One constant table maps each type to its name and back; the
 * other holds title, description and whether the card is a clip. Default() joins the two: the
 * type's name, appended to a prefix, gives the sprite and clip names. A new type therefore needs a
 * row in both tables, and both array sizes raised.
 */
#include "presentation/tutorials/tutorial_pop_up_asset.h"

#include <array>

namespace {

// The name is more than a label: it ends the card's asset names and, in upper case, its preference
// key, so renaming one loses track of cards already seen.
struct Named {
    TutorialPopUpType type;
    const char* name;
};

// Rows follow the enum's value order, which AllTutorialPopUpTypes() passes on. With fewer rows
// than 18 the rest would be zeroed: a second Rocket with a null name.
constexpr std::array<Named, 18> kNames = {{
    {TutorialPopUpType::Rocket, "Rocket"},
    {TutorialPopUpType::GridExpansion, "GridExpansion"},
    {TutorialPopUpType::Tnt, "Tnt"},
    {TutorialPopUpType::UnbreakableWall, "UnbreakableWall"},
    {TutorialPopUpType::Shield, "Shield"},
    {TutorialPopUpType::TwoObjective, "TwoObjective"},
    {TutorialPopUpType::IceCube, "IceCube"},
    {TutorialPopUpType::PuzzleWall, "PuzzleWall"},
    {TutorialPopUpType::Shop, "Shop"},
    {TutorialPopUpType::Helicopter, "Helicopter"},
    {TutorialPopUpType::DiscoBall, "DiscoBall"},
    {TutorialPopUpType::Challenge, "Challenge"},
    {TutorialPopUpType::Laser, "Laser"},
    {TutorialPopUpType::Downgrade, "Downgrade"},
    {TutorialPopUpType::AcidBarrel, "AcidBarrel"},
    {TutorialPopUpType::SuperSonic, "SuperSonic"},
    {TutorialPopUpType::GoldenBomb, "GoldenBomb"},
    {TutorialPopUpType::TipUpgrader, "TipUpgrader"},
}};

struct CardText {
    TutorialPopUpType type;
    bool video;
    const char* title;
    const char* description;
};

// Moving things are shown as clips, still ones as pictures.
constexpr std::array<CardText, 18> kCards = {{
    {TutorialPopUpType::Rocket, true, "FIREWORKS", "Break a firework and it blasts everything in its line."},
    {TutorialPopUpType::GridExpansion, false, "MORE CELLS", "Buy a new cell to make room for more hooks."},
    {TutorialPopUpType::Tnt, true, "TNT", "Break the TNT and it blows up everything around it."},
    {TutorialPopUpType::UnbreakableWall, false, "WALL", "Walls never break: your hook stops there."},
    {TutorialPopUpType::Shield, true, "SHIELD", "A shielded car loses its shield first, then its power."},
    {TutorialPopUpType::TwoObjective, false, "TWO CHESTS", "Collect both chests to win the level."},
    {TutorialPopUpType::IceCube, true, "ICE", "Break the ice to get what is frozen inside."},
    {TutorialPopUpType::PuzzleWall, false, "PUZZLE WALL", "Break the matching piece to open the wall."},
    {TutorialPopUpType::Shop, false, "SHOP", "Buy stronger hooks in the shop."},
    {TutorialPopUpType::Helicopter, true, "HELICOPTER", "The helicopter flies your hook ahead."},
    {TutorialPopUpType::DiscoBall, true, "DISCO BALL", "The disco ball zaps every car of its colour."},
    {TutorialPopUpType::Challenge, false, "CHALLENGES", "Play challenge levels for big prizes."},
    {TutorialPopUpType::Laser, true, "LASER", "Lasers cut through the lane when you break them."},
    {TutorialPopUpType::Downgrade, true, "DOWNGRADE", "This bomb weakens the cars around it."},
    {TutorialPopUpType::AcidBarrel, true, "ACID", "Acid melts the cars next to the barrel."},
    {TutorialPopUpType::SuperSonic, true, "SUPERSONIC", "Supersonic speeds your hook through the lane."},
    {TutorialPopUpType::GoldenBomb, true, "GOLDEN BOMB", "The golden bomb turns cars into money."},
    {TutorialPopUpType::TipUpgrader, true, "TIP UPGRADE", "Hit it to make your hook's tip stronger."},
}};

}  // namespace

// A value without a row, such as 99, comes back as "99".
std::string TutorialPopUpTypeName(TutorialPopUpType type) {
    for (const auto& n : kNames)
        if (n.type == type) return n.name;
    return std::to_string(static_cast<int32_t>(type));
}

// The match is exact and case-sensitive: "Tnt" is found, "TNT" is not. Numbers written by
// TutorialPopUpTypeName are not read back.
std::optional<TutorialPopUpType> TutorialPopUpTypeFromName(const std::string& name) {
    for (const auto& n : kNames)
        if (name == n.name) return n.type;
    return std::nullopt;
}

const std::vector<TutorialPopUpType>& AllTutorialPopUpTypes() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<TutorialPopUpType> all = [] {
        std::vector<TutorialPopUpType> v;
        for (const auto& n : kNames) v.push_back(n.type);
        return v;
    }();
    return all;
}

// The pointer goes into the vector, so it dangles once the list is cleared, grown or destroyed.
const TutorialPopUpAsset* TutorialPopUpListSo::Find(TutorialPopUpType type) const {
    for (const auto& card : tutorialPopUpAssets)
        if (card.Type == type) return &card;
    return nullptr;
}

TutorialPopUpListSo TutorialPopUpListSo::Default() {
    TutorialPopUpListSo list;
    for (const auto& c : kCards) {
        const std::string name = TutorialPopUpTypeName(c.type);
        TutorialPopUpAsset card;
        card.Type = c.type;
        card.IsVideo = c.video;
        card.Title = c.title;
        card.Description = c.description;
        // GridExpansion gets "tutorial_icon_GridExpansion".
        card.Icon = "tutorial_icon_" + name;
        // Only one of the two names is filled: Rocket gets "tutorial_clip_Rocket" and an empty
        // Image, Shop gets "tutorial_image_Shop" and an empty Clip.
        if (c.video)
            card.Clip = "tutorial_clip_" + name;
        else
            card.Image = "tutorial_image_" + name;
        list.tutorialPopUpAssets.push_back(std::move(card));
    }
    return list;
}
