#pragma once
// One racer on the race bar: the player ("You", the race's won levels) or the bot of one
// slot (its name and level, read live from the race).
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/world.h"

class TopBarRacerBubble : public engine::Component {
public:
    // slot: the bot's slot in the race; ignored for the player.
    void Init(bool player, int slot);
    // The place number and its background.
    void UpdateUi(int place, const std::string& background);

    int Level() const;
    std::string Name() const;
    bool IsPlayer() const { return isPlayer; }
    int slot() const { return _slot; }
    int place() const { return _place; }

    // The bubble template: background, place text and the player's tag, under parent.
    static TopBarRacerBubble* Create(engine::World& world, engine::Transform& parent, const std::string& name);

    engine::Ref<engine::GameObject> m_playerTag;
    engine::Ref<engine::Image> m_bubbleBg;
    engine::Ref<engine::Text> m_bubbleText;

private:
    bool isPlayer = false;
    int _slot = -1;
    int _place = 0;
};
