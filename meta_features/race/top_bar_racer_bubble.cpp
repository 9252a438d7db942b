/*
 * Shows one racer's place and looks up its level and name in RaceManager on each call, so a bubble
 * stores a slot number and no copy of the bot. Create builds the parts, Init decides whom the
 * bubble stands for, and UpdateUi receives the place that the bar worked out by sorting on Level.
 */
#include "meta_features/race/top_bar_racer_bubble.h"

#include "engine/rect_transform.h"
#include "meta_features/race/race_manager.h"
#include "presentation/screen_parts.h"

// Runs again when a bubble is reused for another race, so the tag is switched both on and off
// here.
void TopBarRacerBubble::Init(bool player, int slot) {
    isPlayer = player;
    _slot = player ? -1 : slot;
    if (auto* tag = m_playerTag.get()) tag->SetActive(player);
}

void TopBarRacerBubble::UpdateUi(int place, const std::string& background) {
    _place = place;
    if (auto* text = m_bubbleText.get()) text->SetText(std::to_string(place));
    if (auto* bg = m_bubbleBg.get()) bg->SetSprite(background);
}

int TopBarRacerBubble::Level() const {
    auto* race = RaceManager::Instance();
    if (!race) return 0;
    if (isPlayer) return race->GetPlayedLevelCount();
    const auto& bots = race->GetBots();
    // The slot is checked for being negative before the cast to size_t, which would turn -1 into a
    // huge index. A missing or empty slot counts as level 0.
    if (_slot < 0 || _slot >= static_cast<int>(bots.size()) || !bots[static_cast<size_t>(_slot)]) return 0;
    return bots[static_cast<size_t>(_slot)]->botLevel;
}

std::string TopBarRacerBubble::Name() const {
    if (isPlayer) return "You";
    auto* race = RaceManager::Instance();
    if (!race || _slot < 0 || _slot >= static_cast<int>(race->GetBots().size())) return "";
    const auto& bot = race->GetBots()[static_cast<size_t>(_slot)];
    return bot ? bot->botName : "";
}

TopBarRacerBubble* TopBarRacerBubble::Create(engine::World& world, engine::Transform& parent, const std::string& name) {
    auto* rect = ScreenParts::AddRect(world, parent, name, {0.f, 0.f}, {70.f, 70.f});
    auto& t = rect->transform();
    engine::Image* bg = ScreenParts::AddImage(world, t, name + "Bg", {0.f, 0.f}, {70.f, 70.f},
                                              {0.3f, 0.5f, 0.9f, 1.f}, "race_bubble_5");
    // Bubbles lie over the bar's button, so their images let presses through to it.
    bg->SetRaycastTarget(false);
    engine::Text* place = ScreenParts::AddText(world, t, name + "Place", {0.f, 0.f}, {70.f, 70.f}, "5", 40);
    engine::Image* tag = ScreenParts::AddImage(world, t, name + "PlayerTag", {0.f, 50.f}, {60.f, 30.f},
                                               {0.2f, 0.8f, 0.3f, 1.f}, "race_player_tag");
    tag->SetRaycastTarget(false);
    // Stays hidden until Init marks this bubble as the player's.
    tag->gameObject().SetActive(false);
    auto* bubble = rect->gameObject().AddComponent<TopBarRacerBubble>();
    bubble->m_bubbleBg = bg;
    bubble->m_bubbleText = place;
    bubble->m_playerTag = &tag->gameObject();
    return bubble;
}
