#include "app/autoplay.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>

#include "app/runner.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "engine/state_dump.h"
#include "engine/ui_button.h"
#include "engine/world.h"
#include "foundation/currency_manager.h"
#include "foundation/game_manager.h"
#include "foundation/vesk_game_manager.h"
#include "level_play/level_manager.h"
#include "level_play/objects/level_object.h"
#include "level_play/throw/hook_object.h"
#include "merge_board/board_script_commands.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/drag_object_utilities.h"
#include "engine/renderer.h"
#include "merge_board/buyable_grids.h"
#include "merge_board/grid.h"
#include "merge_board/grid_buy_canvas.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "merge_board/incremental/incremental_manager.h"

namespace {

constexpr int kPointer = 0;
// Frames between two presses: time for the game to answer the last one.
constexpr int kPressGap = 6;
constexpr int kDragFrames = DragCellMoveFrames;
constexpr int kMaxBoardActions = 120;
// Screens that stand between the player and the board, pressed when they show.
const char* const kDismissButtons[] = {"SuccessClaimButton", "FailRetryButton", "GoalPopupButton", "IntroTapButton",
                                       "SwipeToPlayButton"};

bool OnScreen(glm::vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= float(engine::Screen::width()) && p.y <= float(engine::Screen::height());
}

struct BoardObject {
    DragNDropObjectController* controller;
    Grid* cell;
};

std::vector<BoardObject> UnlockedBoard() {
    std::vector<BoardObject> out;
    auto* board = GridManager::Instance();
    GridController* cells = board ? board->gridController() : nullptr;
    if (!cells) return out;
    for (Grid* cell : cells->GetAllGridsThatHasDragObject(false)) {
        DragObjectUtilities* obj = cell->GetCurrentDragObject();
        DragNDropObjectController* c = obj ? obj->GetDragNDropObjectController() : nullptr;
        if (c && c->gameObject().activeInHierarchy()) out.push_back({c, cell});
    }
    return out;
}

}  // namespace

Autoplayer::Autoplayer(int levels) : _targetLevels(levels) {
    _tokens += VeskGameManager::OnLevelComplete.Subscribe([this] {
        Current().won = true;
        _thrownThisAttempt = false;
        if (_targetLevels > 0 && static_cast<int>(std::count_if(_results.begin(), _results.end(), [](auto& r) {
                                     return r.won;
                                 })) >= _targetLevels)
            _finished = true;
    });
    _tokens += VeskGameManager::OnLevelFail.Subscribe([this] { _thrownThisAttempt = false; });
    _tokens += VeskGameManager::OnLevelStart.Subscribe([this] {
        ++Current().attempts;
        ++_throws;
    });
}

Autoplayer::~Autoplayer() = default;

Autoplayer::LevelResult& Autoplayer::Current() {
    const int level = VeskGameManager::GetLevel();
    if (_results.empty() || _results.back().level != level) _results.push_back({level, 0, false});
    return _results.back();
}

void Autoplayer::Tap(glm::vec2 point) {
    engine::Input::TapAt(point, kPointer);
    _cooldown = kPressGap;
}

bool Autoplayer::TapNamed(engine::World& world, const char* name) {
    engine::GameObject* go = world.FindByName(name);
    if (!go || !go->activeInHierarchy()) return false;
    auto* button = go->GetComponent<engine::Button>();
    if (button && !button->IsInteractable()) return false;
    const glm::vec2 p = engine::Input::ScreenCenterOf(*go);
    if (!OnScreen(p)) return false;
    Tap(p);
    return true;
}

// Chests and cash on the board open with a tap; they would otherwise fill it.
bool Autoplayer::TryTapBoardReward(engine::World& /*world*/) {
    for (const auto& o : UnlockedBoard()) {
        const DragObjectUtilities* u = o.controller->GetDragObjectUtilities();
        const GridObjectType type = u ? u->GetGridObjectType() : GridObjectType::Hook;
        if (type != GridObjectType::Chest && type != GridObjectType::Cash) continue;
        // One tap each per attempt: one that stays on the board does not open that way.
        const int id = o.controller->GetInstanceID();
        if (_tapped.count(id)) continue;
        const glm::vec2 p = engine::Input::ScreenCenterOf(o.controller->gameObject());
        if (!OnScreen(p)) continue;
        _tapped.insert(id);
        Tap(p);
        return true;
    }
    return false;
}

// The board columns whose lane ends in a level-end chest still standing.
std::set<int> ChestColumns() {
    std::set<int> columns;
    auto* levels = LevelManager::Instance();
    auto* board = GridManager::Instance();
    GridController* cells = board ? board->gridController() : nullptr;
    if (!levels || !cells) return columns;
    for (LevelObject* o : levels->GetLevelObjects()) {
        if (!o || !o->IsLevelEnd() || o->IsDestroyed() || !o->gameObject().activeInHierarchy()) continue;
        const float x = o->transform().position().x;
        int best = -1;
        float bestDistance = 1e9f;
        for (int c = 0; c < cells->config().GridWidth; ++c) {
            Grid* cell = cells->GetGridByXZ(c, 0);
            if (!cell) continue;
            const float d = std::fabs(cell->transform().position().x - x);
            if (d < bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
        if (best >= 0) columns.insert(best);
    }
    return columns;
}

bool Autoplayer::StartDrag(engine::GameObject& from, glm::vec2 to) {
    const glm::vec2 p = engine::Input::ScreenCenterOf(from);
    if (!OnScreen(p) || !OnScreen(to)) return false;
    _dragFrom = p;
    _dragTo = to;
    _dragFrame = 0;
    _step = Step::Dragging;
    engine::Input::InjectPointerDown(kPointer, p);
    return true;
}

// Two objects of one kind and level merge: hooks first (a stronger hook, in a chest column
// when one of the two stands there), then chests and cash, which free a cell.
bool Autoplayer::TryMerge(engine::World& /*world*/) {
    const std::set<int> chests = ChestColumns();
    std::map<std::pair<int, int>, std::vector<BoardObject>> groups;
    for (const auto& o : UnlockedBoard()) {
        if (o.cell->IsLock()) continue;
        const DragObjectUtilities* u = o.controller->GetDragObjectUtilities();
        const GridObjectType type = u ? u->GetGridObjectType() : GridObjectType::Hook;
        if (type == GridObjectType::BubbleOffer) continue;
        auto* hook = dynamic_cast<HookObject*>(o.controller);
        if (type == GridObjectType::Hook && (!hook || !hook->IsMergable())) continue;
        groups[{static_cast<int>(type), o.controller->GetLevel()}].push_back(o);
    }
    for (auto& [key, list] : groups) {
        if (list.size() < 2) continue;
        // The merged object stays where the second one was.
        std::stable_partition(list.begin(), list.end(), [&](const BoardObject& o) { return !chests.count(o.cell->GridX); });
        const BoardObject& from = list.front();
        const BoardObject& to = list.back();
        if (auto drop = CellDropScreenPoint(to.cell->GridX, to.cell->GridZ))
            if (StartDrag(from.controller->gameObject(), *drop)) return true;
    }
    return false;
}

// Hooks in lanes without a chest hit nothing that wins: the strongest of them goes to a
// free cell of a chest column, or changes places with a weaker hook there.
bool Autoplayer::TryArrange(engine::World& /*world*/) {
    const std::set<int> chests = ChestColumns();
    if (chests.empty()) return false;
    auto* board = GridManager::Instance();
    GridController* cells = board ? board->gridController() : nullptr;
    if (!cells) return false;
    HookObject* misplaced = nullptr;
    std::map<int, uint64_t> columnPower;
    std::vector<BoardObject> inChestColumns;
    for (const auto& o : UnlockedBoard()) {
        auto* hook = dynamic_cast<HookObject*>(o.controller);
        if (!hook || !hook->IsMergable() || o.cell->IsLock()) continue;
        if (chests.count(o.cell->GridX)) {
            columnPower[o.cell->GridX] += hook->GetSerializable() ? hook->GetSerializable()->gridObjectHealth : 0;
            inChestColumns.push_back(o);
        } else if (!misplaced || hook->GetLevel() > misplaced->GetLevel()) {
            misplaced = hook;
        }
    }
    if (!misplaced) return false;
    // The weakest chest column first, so two chests share the hooks.
    std::vector<int> order(chests.begin(), chests.end());
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return columnPower[a] < columnPower[b]; });
    for (int column : order) {
        for (int z = 0; z < cells->config().GridHeight; ++z) {
            Grid* cell = cells->GetGridByXZ(column, z);
            if (!cell || !cell->IsGridAvailable() || cell->IsLock() || cell->IsBuyable()) continue;
            auto drop = CellDropScreenPoint(column, z);
            return drop && StartDrag(misplaced->gameObject(), *drop);
        }
    }
    for (int column : order) {
        for (const auto& o : inChestColumns) {
            if (o.cell->GridX != column || o.controller->GetLevel() >= misplaced->GetLevel()) continue;
            auto drop = CellDropScreenPoint(o.cell->GridX, o.cell->GridZ);
            return drop && StartDrag(misplaced->gameObject(), *drop);
        }
    }
    return false;
}

void Autoplayer::ContinueDrag() {
    ++_dragFrame;
    const float t = std::min(1.f, static_cast<float>(_dragFrame) / kDragFrames);
    const glm::vec2 p = _dragFrom + (_dragTo - _dragFrom) * t;
    if (_dragFrame <= kDragFrames) {
        engine::Input::InjectPointerMove(kPointer, p);
        return;
    }
    engine::Input::InjectPointerUp(kPointer, _dragTo);
    _step = Step::Idle;
    _cooldown = kPressGap;
}

bool Autoplayer::TryBuy(engine::World& world) {
    auto* board = GridManager::Instance();
    auto* incremental = IncrementalManager::Instance();
    auto* currency = CurrencyManager::Instance();
    GridController* cells = board ? board->gridController() : nullptr;
    if (!cells || !incremental || !currency || !cells->IsAnyGridAvailable()) return false;
    if (currency->money() < incremental->GetCurrentCost(DataType::BuyHarpoon)) return false;
    return TapNamed(world, "BuyHarpoonButton");
}

// A board row bought with gold gives the hooks room; rows for ads are left alone.
bool Autoplayer::TryBuyRow(engine::World& world) {
    auto* currency = CurrencyManager::Instance();
    if (!currency) return false;
    for (GridBuyCanvas* row : world.FindObjectsOfType<GridBuyCanvas>()) {
        const BuyableGrid& entry = row->entry();
        if (!row->buttonInteractable() || entry.moneyCost <= 0 || currency->gold() < entry.moneyCost) continue;
        for (auto* part : row->GetComponentsInChildren<engine::MeshRenderer>()) {
            if (part->gameObject().name() != GridBuyCanvas::BuyButtonName) continue;
            const glm::vec2 p = engine::Input::ScreenCenterOf(part->gameObject());
            if (!OnScreen(p)) continue;
            Tap(p);
            return true;
        }
    }
    return false;
}

void Autoplayer::Tick(engine::World& world) {
    if (_finished) {
        world.RequestQuit();
        return;
    }
    if (_step == Step::Dragging) {
        ContinueDrag();
        return;
    }
    if (_cooldown > 0) {
        --_cooldown;
        return;
    }
    for (const char* name : kDismissButtons)
        if (TapNamed(world, name)) return;
    auto* game = GameManager::Instance();
    if (!game || game->CurrentGameState() != GameManager::GameStates::Start) return;
    Current();
    // A press the game does not take must not keep the player from throwing for ever.
    if (_boardActions < kMaxBoardActions) {
        ++_boardActions;
        if (TryTapBoardReward(world) || TryMerge(world) || TryBuyRow(world) || TryBuy(world) || TryArrange(world))
            return;
    }
    if (TapNamed(world, "ThrowButton")) {
        _boardActions = 0;
        _tapped.clear();
    }
}

namespace {

// The autoplay options on the runner's command line and the player of one run.
class AutoplayExtension : public RunnerExtension {
public:
    void AddOptions(CLI::App& app) override {
        on_ = false;
        levels_ = 0;
        app.add_flag("--autoplay", on_, "A careful player plays the game through the input path (tests, tuning)");
        app.add_option("--autoplay-levels", levels_,
                       "With --autoplay: stop once N levels are won (without --frames the run lasts until then)")
            ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    }
    bool Start(engine::World&) override {
        if (!on_) return false;
        player_ = std::make_unique<Autoplayer>(levels_);
        Autoplayer* p = player_.get();
        engine::StateDump::Register("autoplay", [p] { return Dump(*p); });
        return levels_ > 0;
    }
    void BeforeFrame(engine::World& world, int64_t) override {
        if (player_ && world.activeScene() == 1) player_->Tick(world);
    }
    void Stop() override {
        if (!player_) return;
        engine::StateDump::Unregister("autoplay");
        player_.reset();
    }

private:
    static nlohmann::ordered_json Dump(const Autoplayer& p) {
        nlohmann::ordered_json levelsJson = nlohmann::ordered_json::array();
        const auto& results = p.results();
        for (size_t i = 0; i < results.size(); ++i) {
            const auto& r = results[i];
            // Only the last level can still be in play; an earlier one that was not won
            // was left some other way (a skip).
            const char* result = r.won ? "won" : (i + 1 == results.size() ? "playing" : "left");
            levelsJson.push_back({{"level", r.level}, {"attempts", r.attempts}, {"result", result}});
        }
        return nlohmann::ordered_json{{"throws", p.throws()}, {"levels", levelsJson}};
    }

    bool on_ = false;
    int levels_ = 0;
    std::unique_ptr<Autoplayer> player_;
};

}  // namespace

void RegisterAutoplay(Runner& runner) { runner.AddExtension(std::make_unique<AutoplayExtension>()); }
