#pragma once
// A careful player for headless tuning and test runs. It acts only through the input path,
// as a finger would: it opens the chests and cash on the board, merges two hooks of one
// level, buys hooks while the money lasts and a cell is free, then throws, and accepts the
// level-end screen. It watches the game only to decide where to press.
//
//   throwline --headless --autoplay --autoplay-levels 10 --dump-state --frames 200000
//
// --dump-state then carries "autoplay": each played level's number, attempts and result.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/event.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
class Runner;

class Autoplayer {
public:
    struct LevelResult {
        int level = 0;
        int attempts = 0;
        bool won = false;
    };

    // Stops the run (RequestQuit) once `levels` levels are won; 0 plays on.
    explicit Autoplayer(int levels = 0);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    // One decision per call; call it before every frame is stepped.
    void Tick(engine::World& world);

    const std::vector<LevelResult>& results() const { return _results; }
    int throws() const { return _throws; }
    bool finished() const { return _finished; }

private:
    enum class Step { Idle, Dragging };
    void Watch();
    bool TapNamed(engine::World& world, const char* name);
    void Tap(glm::vec2 point);
    bool TryTapBoardReward(engine::World& world);
    bool TryMerge(engine::World& world);
    bool TryArrange(engine::World& world);
    bool StartDrag(engine::GameObject& from, glm::vec2 to);
    bool TryBuy(engine::World& world);
    bool TryBuyRow(engine::World& world);
    void ContinueDrag();
    LevelResult& Current();

    int _targetLevels = 0;
    int _cooldown = 0;
    int _throws = 0;
    int _boardActions = 0;
    bool _finished = false;
    bool _thrownThisAttempt = false;
    Step _step = Step::Idle;
    glm::vec2 _dragFrom{0.f}, _dragTo{0.f};
    int _dragFrame = 0;
    std::vector<LevelResult> _results;
    std::set<int> _tapped;
    engine::EventTokens _tokens;
};

// Adds "--autoplay" and "--autoplay-levels N" (1 or more) to the runner's options. A run
// with "--autoplay" gets a player of its own, hooked into its frames, and "autoplay" in its
// state dump after the runner's keys; with "--autoplay-levels" and no "--frames" it lasts
// until the player has won that many levels.
void RegisterAutoplay(Runner& runner);
