#pragma once
// A careful player for headless tuning and test runs. It acts only through the input path,
// as a finger would. A new player's tutorials come first: it taps through each spotlight
// and makes the drag each finger shows. Then it taps the chests on the board for their prizes, merges two objects of one
// kind and level below the kind's top (keeping a twin for a locked hook), buys the next
// board row with gold when the board is full or a level was lost, sells chests and cash
// that merge no further (then weak hooks) when the board is still full, buys hooks while
// the money lasts and a cell is free, puts the strongest hooks in front of the level-end
// chests, then throws, and accepts the level-end screen and the daily gift; it accepts every race offered and
// collects its result. A move the game refuses is not tried again in that attempt. It
// watches the game only to decide where to press. With challenges on it also buys and
// enters the first challenge it can play, once per player level, plays it as a level,
// claims its reward, and leaves it when its exit is spotlit.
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
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/event.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class World;
}  // namespace engine
class DragNDropObjectController;
class Grid;
class Runner;

class Autoplayer {
public:
    struct LevelResult {
        int level = 0;
        int attempts = 0;
        bool won = false;
    };

    // Stops the run (RequestQuit) once `levels` levels are won; 0 plays on. With
    // rewardedClaims it claims each level-end reward through the rewarded button once
    // (watching the ad), the plain claim when that does not take.
    // With challenges it plays the challenges too.
    explicit Autoplayer(int levels = 0, bool rewardedClaims = false, bool challenges = false);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    // One decision per call; call it before every frame is stepped.
    void Tick(engine::World& world);

    const std::vector<LevelResult>& results() const { return _results; }
    int throws() const { return _throws; }
    int rewardedClaims() const { return _rewardedPresses; }
    int challengesEntered() const { return _challengesEntered; }
    // Drags made where a tutorial's finger showed.
    int tutorialDrags() const { return _tutorialDrags; }
    // Tutorial cards closed with their button.
    int cardsDismissed() const { return _cardsDismissed; }
    bool finished() const { return _finished; }

private:
    enum class Step { Idle, Dragging };
    // What a find by name answered, with the button and group on it. Kept while nothing was
    // made, named, switched, parented or destroyed anywhere since: a decision looks for some
    // thirty names, and the pointers are read only while that count stays.
    struct Found {
        const engine::World* world = nullptr;
        uint64_t activity = 0;
        engine::GameObject* object = nullptr;
        engine::Button* button = nullptr;
        engine::CanvasGroup* group = nullptr;
    };
    // A name given as a pointer lives as long as the player (a literal or a constant): it is
    // found again by its address alone. A name built on the way is found by its text.
    Found FindNamed(engine::World& world, const char* name);
    Found FindNamed(engine::World& world, const std::string& name);
    Found& Refresh(engine::World& world, Found& found, std::string_view name);
    void Watch();
    bool TapNamed(engine::World& world, const char* name) { return TapFound(FindNamed(world, name)); }
    bool TapFound(const Found& found);
    // Found, active and, with a button, interactable: a press would be taken.
    static bool Open(const Found& found);
    // TapFound for a find already seen Open.
    bool TapOpen(const Found& found);
    // As TapNamed, only when a tap there would land on the button (nothing over it, its
    // screen taking taps): a press lost to a screen still coming up would be a lost claim.
    bool TapNamedWhereItLands(engine::World& world, const char* name) {
        return TapFoundWhereItLands(world, FindNamed(world, name));
    }
    bool TapNamedWhereItLands(engine::World& world, const std::string& name) {
        return TapFoundWhereItLands(world, FindNamed(world, name));
    }
    bool TapFoundWhereItLands(engine::World& world, const Found& found);
    bool TapOpenWhereItLands(engine::World& world, const Found& found);
    // The finds of the screens' dismiss buttons in their list's order: asked twice a decision.
    const std::vector<Found>& DismissFinds(engine::World& world);
    // The named screen shows and takes taps (its group is interactable).
    bool ScreenOpen(engine::World& world, const char* name);
    bool FollowTutorial(engine::World& world);
    bool DismissTutorialCard(engine::World& world);
    void Tap(glm::vec2 point);
    bool TryTapBoardReward(engine::World& world);
    bool TryMerge(engine::World& world);
    bool TryArrange(engine::World& world);
    bool StartDrag(engine::GameObject& from, glm::vec2 to);
    // Drags obj from its cell to cell (toX, toZ), or to SELL when toX is -1; false for a move
    // the game refused before in this attempt.
    bool DragTo(DragNDropObjectController& obj, const Grid& from, int toX, int toZ);
    // Remembers the last drag as refused when its object still lies in its cell.
    void CheckLastMove();
    bool TryMakeRoom(engine::World& world);
    bool TrySell();
    bool TryBuy(engine::World& world);
    bool TryBuyRow(engine::World& world);
    bool TryChallenge(engine::World& world);
    bool TryChallengeMenu(engine::World& world);
    bool TapDismissWhereItLands(engine::World& world, const char* skip);
    bool SeeToChallengeMenu(engine::World& world);
    bool ScrollMenuTo(engine::World& world, int order);
    void ContinueDrag();
    LevelResult& Current();

    int _targetLevels = 0;
    bool _rewardedClaims = false;
    int _rewardedPressLevel = 0;  // the level whose reward the rewarded button was pressed for
    int _rewardedPresses = 0;
    bool _challenges = false;
    int _challengeLevel = 0;  // the player level a challenge was entered or left at
    int _challengesEntered = 0;
    int _menuTicks = 0;  // decisions made in the open challenge menu since its last press
    int _tutorialDrags = 0;
    int _cardsDismissed = 0;
    int _cooldown = 0;
    int _throws = 0;
    int _boardActions = 0;
    bool _finished = false;
    bool _thrownThisAttempt = false;
    Step _step = Step::Idle;
    glm::vec2 _dragFrom{0.f}, _dragTo{0.f};
    int _dragFrame = 0;
    int _dragFrames = 6;
    int _nextDragFrames = 6;
    std::vector<LevelResult> _results;
    // Chests tapped this attempt, by instance and prizes left.
    std::set<std::pair<int, int>> _tapped;
    // The last drag (object id, from cell, target), and the refused ones of this attempt.
    struct Move {
        int object = 0;
        int fromX = 0, fromZ = 0, toX = 0, toZ = 0;
    };
    std::optional<Move> _lastMove;
    std::set<std::tuple<int, int, int>> _refused;
    // By name: the names given as constants by their address, the built ones by their text.
    std::unordered_map<const char*, Found> _foundByAddress;
    std::unordered_map<std::string, Found> _foundByText;
    std::vector<Found> _dismissFound;
    // What the whole list was refreshed for: a decision asks it up to four times.
    Found _dismissFoundFor;
    engine::EventTokens _tokens;
};

// Adds "--autoplay", "--autoplay-levels N" (1 or more), "--autoplay-rewarded" and
// "--autoplay-challenges" to the runner's options. A run
// with "--autoplay" gets a player of its own, hooked into its frames, and "autoplay" in its
// state dump after the runner's keys; with "--autoplay-levels" and no "--frames" it lasts
// until the player has won that many levels.
void RegisterAutoplay(Runner& runner);
