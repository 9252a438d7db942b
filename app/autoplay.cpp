#include "app/autoplay.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <set>
#include <utility>

#include "app/runner.h"
#include "engine/canvas_group.h"
#include "engine/canvas.h"
#include "engine/component_lookup.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "engine/state_dump.h"
#include "engine/ui_button.h"
#include "engine/ui_graphic.h"
#include "engine/ui_raycaster.h"
#include "engine/world.h"
#include "foundation/currency_manager.h"
#include "game/game_manager.h"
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
#include "meta_features/challenge/challenge_card.h"
#include "meta_features/challenge/challenge_card_group.h"
#include "meta_features/challenge/challenge_exit_button.h"
#include "meta_features/challenge/challenge_menu_canvas_controller.h"
#include "meta_features/challenge/challenge_manager.h"
#include "presentation/tutorials/cut_out_mask_controller.h"
#include "presentation/tutorials/tutorial_canvas_controller.h"
#include "presentation/tutorials/tutorial_controller.h"
#include "presentation/tutorials/tutorial_pop_up_canvas_controller.h"

namespace {

constexpr int kPointer = 0;
// Frames between two presses: time for the game to answer the last one.
constexpr int kPressGap = 6;
// How far one drag scrolls the challenge menu, in screen pixels.
constexpr float kMenuDragPixels = 300.f;
// A chest takes no second press within 0.2 s: frames before the same chest is tapped again.
constexpr int kChestTapGap = 15;
constexpr int kDragFrames = DragCellMoveFrames;
constexpr int kQuickDragFrames = 3;
constexpr int kMaxBoardActions = 120;
// Decisions the challenge menu may take to accept a press before the player leaves it.
constexpr int kMenuPatienceTicks = 120;
// Screens that stand between the player and the board, pressed when they show.
// A full-screen ad in front of everything is closed first.
const char* const kDismissButtons[] = {"StandInAdCloseButton", "SuccessClaimButton", "FailRetryButton", "GoalPopupButton", "MergeOfferCloseButton", "IntroTapButton",
                                       "SwipeToPlayButton", "ChallengeClaimButton", "ChallengeMenuExitButton",
                                       "RaceGoButton", "RaceEndButton", "RaceInfoCloseButton",
                                       "DailyRewardClaimButton"};

bool OnScreen(glm::vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= float(engine::Screen::width()) && p.y <= float(engine::Screen::height());
}

struct BoardObject {
    DragNDropObjectController* controller;
    Grid* cell;
};

constexpr int SellColumn = -1;

GridController* BoardCells() {
    auto* board = GridManager::Instance();
    return board ? board->gridController() : nullptr;
}

std::vector<BoardObject> UnlockedBoard(bool withLocked = false) {
    std::vector<BoardObject> out;
    GridController* cells = BoardCells();
    if (!cells) return out;
    for (Grid* cell : cells->GetAllGridsThatHasDragObject(withLocked)) {
        DragObjectUtilities* obj = cell->GetCurrentDragObject();
        DragNDropObjectController* c = obj ? obj->GetDragNDropObjectController() : nullptr;
        if (c && c->gameObject().activeInHierarchy()) out.push_back({c, cell});
    }
    return out;
}

GridObjectType TypeOf(const BoardObject& o) {
    const DragObjectUtilities* u = o.controller->GetDragObjectUtilities();
    return u ? u->GetGridObjectType() : GridObjectType::Hook;
}

// A pair at the kind's top level merges no further.
bool BelowTopLevel(const BoardObject& o) {
    auto* board = GridManager::Instance();
    return board && o.controller->GetLevel() < board->GetMaxLevelObjectType(TypeOf(o));
}

// A hook out on a throw (or without its hook part) neither merges nor switches.
bool IsMovableHook(const BoardObject& o) {
    auto* hook = dynamic_cast<HookObject*>(o.controller);
    return hook && hook->IsMergable();
}

// Levels of the hooks locked in cells not yet opened, built or not: each cell opens only to
// its twin, and once the bought hooks are stronger the twin can never be made again.
std::set<int> LockedHookLevels() {
    std::set<int> levels;
    GridController* cells = BoardCells();
    if (!cells) return levels;
    for (const LockedGrid& entry : cells->lockedGrids().lockedGridsList) {
        if (entry.objectType != static_cast<int>(GridObjectType::Hook)) continue;
        const Grid* cell = nullptr;
        for (int x = 0; x < cells->config().GridWidth && !cell; ++x)
            if (entry.Matches(x, entry.gridZ)) cell = cells->GetGridByXZ(x, entry.gridZ);
        if (!cell || cell->IsLock()) levels.insert(entry.objectLevel);
    }
    return levels;
}

// Past the last hook level the buy button sells nothing more.
bool CanBuyHook() {
    auto* incremental = IncrementalManager::Instance();
    auto* currency = CurrencyManager::Instance();
    return incremental && currency && !incremental->IsMaxLevel(DataType::BuyHarpoon) &&
           currency->money() >= incremental->GetCurrentCost(DataType::BuyHarpoon);
}

}  // namespace

Autoplayer::Autoplayer(int levels, bool rewardedClaims, bool challenges)
    : _targetLevels(levels), _rewardedClaims(rewardedClaims), _challenges(challenges) {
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
        ++_throws;
        // A challenge's throws are not attempts at the player's level.
        if (auto* levels = LevelManager::Instance(); levels && levels->IsChallengeLevel()) return;
        ++Current().attempts;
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

Autoplayer::Found Autoplayer::FindNamed(engine::World& world, const char* name) {
    return Refresh(world, _foundByAddress[name], name);
}

Autoplayer::Found Autoplayer::FindNamed(engine::World& world, const std::string& name) {
    return Refresh(world, _foundByText[name], name);
}

Autoplayer::Found& Autoplayer::Refresh(engine::World& world, Found& found, std::string_view name) {
    const uint64_t activity = engine::Object::activityChangeCount();
    if (found.world == &world && found.activity == activity) return found;
    found = {&world, activity, world.FindByName(name), nullptr, nullptr};
    if (found.object) {
        found.button = engine::FirstComponentOn<engine::Button>(*found.object);
        found.group = engine::FirstComponentOn<engine::CanvasGroup>(*found.object);
    }
    return found;
}

const std::vector<Autoplayer::Found>& Autoplayer::DismissFinds(engine::World& world) {
    const uint64_t activity = engine::Object::activityChangeCount();
    if (_dismissFoundFor.world == &world && _dismissFoundFor.activity == activity) return _dismissFound;
    _dismissFound.resize(std::size(kDismissButtons));
    for (size_t i = 0; i < _dismissFound.size(); ++i) Refresh(world, _dismissFound[i], kDismissButtons[i]);
    _dismissFoundFor = {&world, activity};
    return _dismissFound;
}

bool Autoplayer::Open(const Found& found) {
    // A find by name answers only objects active in hierarchy.
    return found.object && (!found.button || found.button->IsInteractable());
}

bool Autoplayer::TapFound(const Found& found) { return Open(found) && TapOpen(found); }

bool Autoplayer::TapOpen(const Found& found) {
    engine::GameObject* go = found.object;
    const glm::vec2 p = engine::Input::ScreenCenterOf(*go);
    if (!OnScreen(p)) return false;
    Tap(p);
    return true;
}

bool Autoplayer::ScreenOpen(engine::World& world, const char* name) {
    const engine::CanvasGroup* group = FindNamed(world, name).group;
    return group && group->interactable();
}

bool Autoplayer::TapFoundWhereItLands(engine::World& world, const Found& found) {
    // A hidden screen's button takes no press: no need to look what lies over it.
    return Open(found) && TapOpenWhereItLands(world, found);
}

bool Autoplayer::TapOpenWhereItLands(engine::World& world, const Found& found) {
    engine::GameObject* go = found.object;
    const engine::Graphic* hit = engine::UiRaycaster::Raycast(world, engine::Input::ScreenCenterOf(*go));
    for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == go) return TapOpen(found);
    return false;
}

// Chests on the board open with a tap, a prize a tap; they would otherwise fill it.
bool Autoplayer::TryTapBoardReward(engine::World& /*world*/) {
    for (const auto& o : UnlockedBoard()) {
        const DragObjectUtilities* u = o.controller->GetDragObjectUtilities();
        const GridObjectType type = u ? u->GetGridObjectType() : GridObjectType::Hook;
        // Cash is merged, and sold once it merges no further: collecting it at once made the
        // seeded hundred-level run lose its level-25 boss eight times.
        if (type != GridObjectType::Chest) continue;
        // Each tap that gave a prize leaves the chest with one fewer: tapped again until one
        // gives nothing (no free cell, nothing rolled) in this attempt.
        const std::pair<int, int> key{o.controller->GetInstanceID(), u->GetGridObjetHitCount()};
        if (_tapped.count(key)) continue;
        const glm::vec2 p = engine::Input::ScreenCenterOf(o.controller->gameObject());
        if (!OnScreen(p)) continue;
        _tapped.insert(key);
        Tap(p);
        _cooldown = kChestTapGap;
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

// A tutorial leads: the spotlight's cut-out is tapped (the tap goes through to what it
// frames), the drag finger's move is made, and while a tap finger waits for its spotlight
// nothing else is pressed.
bool Autoplayer::FollowTutorial(engine::World& world) {
    // Before the first-run tutorial's first throw the board is still free for a moment: a
    // quick drag puts the hook in front of a chest, and nothing else is pressed.
    auto* firstRun = world.FindFirstObjectOfType<TutorialController>();
    if (firstRun && firstRun->due() && firstRun->steps().empty()) {
        auto* game = GameManager::Instance();
        if (game && game->CurrentGameState() == GameManager::GameStates::Start) {
            _nextDragFrames = kQuickDragFrames;
            TryArrange(world);
            _nextDragFrames = kDragFrames;
        }
        return true;
    }
    TutorialCanvasController* finger = TutorialCanvasController::Instance();
    auto* canvas = finger ? finger->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas || !canvas->enabled()) return false;
    // The tap finger goes as soon as its press is taken; the spotlight may stay a moment.
    if (!finger->isDragging()) {
        TapNamed(world, CutOutMaskController::MaskButtonName);
        return true;
    }
    engine::Transform* start = finger->startPos();
    if (!start || !finger->endPos()) return false;
    if (StartDrag(start->gameObject(), finger->endTarget())) ++_tutorialDrags;
    return true;
}

// A tutorial card covers everything: its button is pressed once it shows, and until then
// nothing else is.
bool Autoplayer::DismissTutorialCard(engine::World& world) {
    const TutorialPopUpCanvasController* card = TutorialPopUpCanvasController::Instance();
    if (!card || !card->openCard()) return false;
    if (TapNamed(world, TutorialPopUpCanvasController::DismissButtonName)) ++_cardsDismissed;
    return true;
}

bool Autoplayer::StartDrag(engine::GameObject& from, glm::vec2 to) {
    const glm::vec2 p = engine::Input::ScreenCenterOf(from);
    if (!OnScreen(p) || !OnScreen(to)) return false;
    _dragFrom = p;
    _dragTo = to;
    _dragFrame = 0;
    _dragFrames = _nextDragFrames;
    _step = Step::Dragging;
    engine::Input::InjectPointerDown(kPointer, p);
    return true;
}

bool Autoplayer::DragTo(DragNDropObjectController& obj, const Grid& from, int toX, int toZ) {
    const int id = obj.GetInstanceID();
    if (_refused.count({id, toX, toZ})) return false;
    const auto drop = toX == SellColumn ? TrashDropScreenPoint() : CellDropScreenPoint(toX, toZ);
    if (!drop || !StartDrag(obj.gameObject(), *drop)) return false;
    _lastMove = Move{id, from.GridX, from.GridZ, toX, toZ};
    return true;
}

void Autoplayer::CheckLastMove() {
    if (!_lastMove) return;
    const Move move = *_lastMove;
    _lastMove.reset();
    GridController* cells = BoardCells();
    Grid* cell = cells ? cells->GetGridByXZ(move.fromX, move.fromZ) : nullptr;
    DragNDropObjectController* held = cell ? cell->GetCurrentDragObjectController() : nullptr;
    if (held && held->GetInstanceID() == move.object) _refused.insert({move.object, move.toX, move.toZ});
}

// Two objects of one kind and level below the kind's top merge: hooks first (a stronger
// hook, in a chest column when one of the two stands there), then chests and cash, which
// free a cell. A locked object takes its twin from the open board, which opens its cell.
bool Autoplayer::TryMerge(engine::World& /*world*/) {
    const std::set<int> chests = ChestColumns();
    std::map<std::pair<int, int>, std::vector<BoardObject>> groups;
    for (const auto& o : UnlockedBoard(true)) {
        const GridObjectType type = TypeOf(o);
        if (o.cell->IsBuyable() || type == GridObjectType::BubbleOffer || !BelowTopLevel(o)) continue;
        if (type == GridObjectType::Hook && !IsMovableHook(o)) continue;
        groups[{static_cast<int>(type), o.controller->GetLevel()}].push_back(o);
    }
    // The merged object stays where the second one was: a locked cell; else a hook in a chest
    // column, and a chest or cash out of the way of the hooks.
    const auto rank = [&](const BoardObject& o) {
        const bool hook = TypeOf(o) == GridObjectType::Hook;
        return o.cell->IsLock() ? 2 : (chests.count(o.cell->GridX) > 0) == hook ? 1 : 0;
    };
    const std::set<int> locked = LockedHookLevels();
    for (auto& [key, list] : groups) {
        std::stable_sort(list.begin(), list.end(), [&](const BoardObject& a, const BoardObject& b) { return rank(a) < rank(b); });
        // A twin kept for a lock that cannot take it yet (its row is not bought) is not merged away.
        const bool keepTwin = key.first == static_cast<int>(GridObjectType::Hook) && locked.count(key.second) &&
                              !list.back().cell->IsLock();
        if (keepTwin && list.size() < 3) continue;
        for (size_t to = list.size(); to-- > 1;)
            for (size_t from = 0; from < to; ++from)
                if (!list[from].cell->IsLock() &&
                    DragTo(*list[from].controller, *list[from].cell, list[to].cell->GridX, list[to].cell->GridZ))
                    return true;
    }
    return false;
}

// Room for hooks. With no free cell, or once the level was lost, a board row bought with
// gold; with no free cell and the money for a hook, something goes to SELL (TrySell).
bool Autoplayer::TryMakeRoom(engine::World& world) {
    GridController* cells = BoardCells();
    if (!cells) return false;
    const bool full = !cells->IsAnyGridAvailable();
    if ((full || Current().attempts > 0) && TryBuyRow(world)) return true;
    return full && CanBuyHook() && TrySell();
}

// Chests cannot be opened yet and cash cannot be collected: what of them merges no further
// goes first, the top level before the lowest. Then a hook weaker than the one a buy brings,
// while another hook stays (the game keeps the last one).
bool Autoplayer::TrySell() {
    std::vector<BoardObject> rewards, hooks;
    for (const auto& o : UnlockedBoard()) {
        const GridObjectType type = TypeOf(o);
        if (type == GridObjectType::Chest || type == GridObjectType::Cash) rewards.push_back(o);
        if (type == GridObjectType::Hook && IsMovableHook(o)) hooks.push_back(o);
    }
    std::stable_sort(rewards.begin(), rewards.end(), [](const BoardObject& a, const BoardObject& b) {
        const bool topA = !BelowTopLevel(a), topB = !BelowTopLevel(b);
        return topA != topB ? topA : a.controller->GetLevel() < b.controller->GetLevel();
    });
    for (const auto& o : rewards)
        if (DragTo(*o.controller, *o.cell, SellColumn, 0)) return true;
    auto* incremental = IncrementalManager::Instance();
    if (!incremental || hooks.size() < 2) return false;
    const int bought = incremental->GetNextHarpoonLevelFromBarIncremental(DataType::BuyHarpoon);
    const std::set<int> locked = LockedHookLevels();
    std::stable_sort(hooks.begin(), hooks.end(), [](const BoardObject& a, const BoardObject& b) {
        return a.controller->GetLevel() < b.controller->GetLevel();
    });
    for (size_t i = 0; i < hooks.size(); ++i) {
        const int level = hooks[i].controller->GetLevel();
        const bool lastTwin = locked.count(level) && (i + 1 == hooks.size() || hooks[i + 1].controller->GetLevel() != level) &&
                              (i == 0 || hooks[i - 1].controller->GetLevel() != level);
        if (level < bought && !lastTwin && DragTo(*hooks[i].controller, *hooks[i].cell, SellColumn, 0)) return true;
    }
    return false;
}

// Hooks in lanes without a chest hit nothing that wins: the strongest of them goes to a
// chest column, the one with the fewest hooks first, so two chests share the hits. With
// none left outside, a chest column two hooks ahead of another hands its strongest over.
// The hook takes a free cell there, or changes places with a chest or cash there, or with
// a weaker hook there.
bool Autoplayer::TryArrange(engine::World& /*world*/) {
    const std::set<int> chests = ChestColumns();
    GridController* cells = BoardCells();
    if (chests.empty() || !cells) return false;
    std::optional<BoardObject> misplaced;
    std::map<int, std::vector<BoardObject>> columnHooks;
    std::vector<BoardObject> inChestColumns;
    for (const auto& o : UnlockedBoard()) {
        const bool chestColumn = chests.count(o.cell->GridX) > 0;
        if (chestColumn) inChestColumns.push_back(o);
        if (!IsMovableHook(o)) continue;
        if (chestColumn)
            columnHooks[o.cell->GridX].push_back(o);
        else if (!misplaced || o.controller->GetLevel() > misplaced->controller->GetLevel())
            misplaced = o;
    }
    std::vector<int> order(chests.begin(), chests.end());
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return columnHooks[a].size() < columnHooks[b].size(); });
    if (!misplaced && columnHooks[order.back()].size() >= columnHooks[order.front()].size() + 2) {
        const auto& fullest = columnHooks[order.back()];
        misplaced = *std::max_element(fullest.begin(), fullest.end(), [](const BoardObject& a, const BoardObject& b) {
            return a.controller->GetLevel() < b.controller->GetLevel();
        });
        order.pop_back();
    }
    if (!misplaced) return false;
    const auto moveTo = [&](const Grid& cell) { return DragTo(*misplaced->controller, *misplaced->cell, cell.GridX, cell.GridZ); };
    for (int column : order)
        for (int z = 0; z < cells->config().GridHeight; ++z) {
            Grid* cell = cells->GetGridByXZ(column, z);
            if (cell && cell->IsGridAvailable() && !cell->IsLock() && moveTo(*cell)) return true;
        }
    const int level = misplaced->controller->GetLevel();
    for (const bool hooks : {false, true})
        for (int column : order)
            for (const auto& o : inChestColumns) {
                const GridObjectType type = TypeOf(o);
                const bool swap = hooks ? type == GridObjectType::Hook && IsMovableHook(o) && o.controller->GetLevel() < level
                                        : type == GridObjectType::Chest || type == GridObjectType::Cash;
                if (o.cell->GridX == column && swap && moveTo(*o.cell)) return true;
            }
    return false;
}

void Autoplayer::ContinueDrag() {
    ++_dragFrame;
    const float t = std::min(1.f, static_cast<float>(_dragFrame) / static_cast<float>(_dragFrames));
    const glm::vec2 p = _dragFrom + (_dragTo - _dragFrom) * t;
    if (_dragFrame <= _dragFrames) {
        engine::Input::InjectPointerMove(kPointer, p);
        return;
    }
    engine::Input::InjectPointerUp(kPointer, _dragTo);
    _step = Step::Idle;
    _cooldown = kPressGap;
}

bool Autoplayer::TryBuy(engine::World& world) {
    GridController* cells = BoardCells();
    if (!cells || !cells->IsAnyGridAvailable() || !CanBuyHook()) return false;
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

namespace {


// The order of the first challenge it could play now (bought, or affordable), else 0.
int PlayableChallenge() {
    auto* manager = engine::World::Current().FindFirstObjectOfType<ChallengeManager>();
    auto* currency = CurrencyManager::Instance();
    if (!manager || !currency) return 0;
    const int level = VeskGameManager::GetLevel();
    const auto& list = manager->GetData();
    for (size_t i = 0; i < list.size(); ++i) {
        const int order = static_cast<int>(i) + 1;
        const ChallengeCardViewType type = ChallengeCard::TypeFor(list[i], order, level);
        if (type == ChallengeCardViewType::Active || (type == ChallengeCardViewType::Locked && currency->gold() >= list[i].cost))
            return order;
    }
    return 0;
}

}  // namespace

// A spotlit exit (a third loss) is taken; the menu buys or enters the playable challenge;
// between levels the challenge button opens the menu, once per player level.
bool Autoplayer::TryChallenge(engine::World& world) {
    const int level = VeskGameManager::GetLevel();
    // The spotlight over the exit passes the tap on its centre through to the button.
    auto* exit = world.FindFirstObjectOfType<ChallengeExitButton>();
    if (exit && exit->hasRelease() && TapNamed(world, "ChallengeExitButton")) {
        _challengeLevel = level;
        return true;
    }
    if (ScreenOpen(world, "ChallengeMenuCanvas")) return TryChallengeMenu(world);
    auto* game = GameManager::Instance();
    auto* levels = LevelManager::Instance();
    if (_challengeLevel == level || !game || game->CurrentGameState() != GameManager::GameStates::Start || !levels ||
        levels->IsChallengeLevel() || PlayableChallenge() == 0)
        return false;
    // Under a screen (the daily gift at a start) the press would land on it, every frame.
    return TapNamedWhereItLands(world, "ChallengeButton");
}

// The menu's buttons are pressed only where the press lands: one made while the menu fades
// in falls through to the challenge button beneath, which opens the menu again, for ever.
// A card that takes no press for a while is given up for the exit.
bool Autoplayer::TryChallengeMenu(engine::World& world) {
    if (++_menuTicks > kMenuPatienceTicks) _challengeLevel = VeskGameManager::GetLevel();
    const int order = _challengeLevel == VeskGameManager::GetLevel() ? 0 : PlayableChallenge();
    if (order == 0) {
        if (TapNamedWhereItLands(world, "ChallengeMenuExitButton")) _menuTicks = 0;
        return true;
    }
    const std::string card = ChallengeCard::PrefPrefix + std::to_string(order);
    if (!ChallengeCard::IsBought(order)) {
        if (!TapNamedWhereItLands(world, card + "BuyButton")) ScrollMenuTo(world, order);
        return true;
    }
    if (!TapNamedWhereItLands(world, card + "EnterButton")) {
        ScrollMenuTo(world, order);
        return true;
    }
    _menuTicks = 0;
    _challengeLevel = VeskGameManager::GetLevel();
    ++_challengesEntered;
    return true;
}

// A screen's button from the dismiss list that a press would reach; skip is left out.
bool Autoplayer::TapDismissWhereItLands(engine::World& world, const char* skip) {
    const std::vector<Found>& found = DismissFinds(world);
    for (size_t i = 0; i < found.size(); ++i)
        if ((!skip || std::strcmp(kDismissButtons[i], skip) != 0) && TapFoundWhereItLands(world, found[i])) return true;
    return false;
}

// A screen drawn over the open menu (the day's gift at a start) is seen to first: the menu's
// presses land on it. Then the menu is played, or left by a player without challenges.
bool Autoplayer::SeeToChallengeMenu(engine::World& world) {
    if (TapDismissWhereItLands(world, "ChallengeMenuExitButton")) return true;
    if (_challenges) return TryChallenge(world);
    TapNamedWhereItLands(world, "ChallengeMenuExitButton");
    return true;
}

// A card whose row is out of view: the list is dragged a row's height towards it.
bool Autoplayer::ScrollMenuTo(engine::World& world, int order) {
    auto* menu = world.FindFirstObjectOfType<ChallengeMenuCanvasController>();
    VeskScroller* scroller = menu ? menu->m_scroller.get() : nullptr;
    if (!scroller) return false;
    const int page = (order - 1) / ChallengeCardGroup::CardsPerRow;
    if (scroller->GetCellViewAtDataIndex(page)) return false;
    const std::vector<ChallengeCardGroup*> rows = menu->rows();
    const bool below = rows.empty() || page > rows.back()->dataIndex;
    const glm::vec2 from = engine::Input::ScreenCenterOf(scroller->gameObject());
    return StartDrag(scroller->gameObject(), from + glm::vec2(0.f, below ? kMenuDragPixels : -kMenuDragPixels));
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
    CheckLastMove();
    if (TapFound(DismissFinds(world)[0])) return;
    if (DismissTutorialCard(world)) return;
    // The challenge menu over the board goes before a board tutorial: the finger's drag
    // would land on the menu.
    if (ScreenOpen(world, "ChallengeMenuCanvas") && SeeToChallengeMenu(world)) return;
    if (FollowTutorial(world)) return;
    const int level = VeskGameManager::GetLevel();
    if (_rewardedClaims && _rewardedPressLevel != level && TapNamedWhereItLands(world, "SuccessRewardedButton")) {
        _rewardedPressLevel = level;
        ++_rewardedPresses;
        return;
    }
    if (_challenges && TryChallenge(world)) return;
    // Of two screens the top one takes the presses meant for the one beneath (the day's gift
    // over the race result): a press that lands goes first. Nothing changes between the two
    // passes, so each button is asked once whether it takes a press.
    const std::vector<Found>& dismiss = DismissFinds(world);
    bool open[std::size(kDismissButtons)] = {};
    for (size_t i = 0; i < dismiss.size(); ++i)
        if ((open[i] = Open(dismiss[i])) && TapOpenWhereItLands(world, dismiss[i])) return;
    for (size_t i = 0; i < dismiss.size(); ++i)
        if (open[i] && TapOpen(dismiss[i])) return;
    // The merge offer holds dragging off until its close button shows after the button delay.
    if (ScreenOpen(world, "MergeOfferCanvas")) return;
    auto* game = GameManager::Instance();
    if (!game || game->CurrentGameState() != GameManager::GameStates::Start) return;
    Current();
    // A press the game does not take must not keep the player from throwing for ever.
    if (_boardActions < kMaxBoardActions) {
        ++_boardActions;
        if (TryTapBoardReward(world) || TryMerge(world) || TryMakeRoom(world) || TryBuy(world) || TryArrange(world))
            return;
    }
    if (TapNamed(world, "ThrowButton")) {
        _boardActions = 0;
        _tapped.clear();
        _refused.clear();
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
        rewarded_ = false;
        app.add_flag("--autoplay-rewarded", rewarded_,
                     "With --autoplay: claim level-end rewards through the rewarded button, watching the ad");
        challenges_ = false;
        app.add_flag("--autoplay-challenges", challenges_,
                     "With --autoplay: buy and play the first playable challenge once per level, and claim it");
    }
    bool Start(engine::World&) override {
        if (!on_) return false;
        player_ = std::make_unique<Autoplayer>(levels_, rewarded_, challenges_);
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
        return nlohmann::ordered_json{
            {"throws", p.throws()}, {"levels", levelsJson}, {"rewardedClaims", p.rewardedClaims()},
            {"challengesEntered", p.challengesEntered()},
            {"tutorialDrags", p.tutorialDrags()}, {"cardsDismissed", p.cardsDismissed()}};
    }

    bool on_ = false;
    bool rewarded_ = false;
    bool challenges_ = false;
    int levels_ = 0;
    std::unique_ptr<Autoplayer> player_;
};

}  // namespace

void RegisterAutoplay(Runner& runner) { runner.AddExtension(std::make_unique<AutoplayExtension>()); }
