#pragma once
// How a library plugs into the game: its install entry (for instance merge_board::Install)
// registers its script commands, and adds its screens and its managers to every game scene
// built afterwards. The game's composition root (game/) calls the installs in a fixed order;
// a scene is built screens first, every install's in that order, then managers, so screens
// draw in install order and each manager wakes after the ones installed before it.
//
//   void merge_board::Install(GameInstall& game) {
//       engine::ScriptCommands::Register("drag-cell", ParseDragCell);
//       game.AddScreens([](GameSceneBuilder& scene) { scene.AddScreen<IncrementalCanvasController>("IncrementalCanvas"); });
//       game.AddManagers([](GameSceneBuilder& scene) { scene.AddManager<GridManager>("GridManager"); });
//   }
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

struct GameSceneOptions {
    // Tests leave the device tiers out so the host machine's memory and battery don't matter.
    bool deviceQuality = true;
};

// One game scene being built: the world, the one canvas root every screen sits under, and
// the options.
class GameSceneBuilder {
public:
    GameSceneBuilder(engine::World& world, engine::Transform& canvasRoot, const GameSceneOptions& options)
        : _world(world), _canvasRoot(canvasRoot), _options(options) {}

    engine::World& world() const { return _world; }
    engine::Transform& canvasRoot() const { return _canvasRoot; }
    const GameSceneOptions& options() const { return _options; }

    // A screen object: canvas and fade group first, so the screen finds them when it wakes;
    // every screen starts hidden.
    template <class Screen>
    Screen* AddScreen(const std::string& name) const {
        auto* go = _world.CreateGameObject(name, &_canvasRoot);
        // A screen covers the whole canvas: what it anchors to an edge sits on the screen's edge.
        go->AddComponent<engine::RectTransform>()->StretchToParent();
        go->AddComponent<engine::Canvas>()->SetEnabled(false);
        go->AddComponent<engine::CanvasGroup>()->SetShown(false);
        return go->AddComponent<Screen>();
    }

    template <class Manager>
    Manager* AddManager(const std::string& name) const {
        return _world.CreateGameObject(name)->AddComponent<Manager>();
    }

private:
    engine::World& _world;
    engine::Transform& _canvasRoot;
    GameSceneOptions _options;
};

class GameInstall {
public:
    using ScenePart = std::function<void(GameSceneBuilder&)>;

    void AddScreens(ScenePart part) { _screens.push_back(std::move(part)); }
    void AddManagers(ScenePart part) { _managers.push_back(std::move(part)); }

    // The canvas root, then every install's screens, then every install's managers.
    void BuildScene(engine::World& world, const GameSceneOptions& options) const;

private:
    std::vector<ScenePart> _screens;
    std::vector<ScenePart> _managers;
};
