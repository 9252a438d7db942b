/*
 * Places bubbles on two occasions, a level start and a merge. Both paths need a board with a free
 * cell, then test the table's rules, and set _isLevelOffer before they spawn, because the new
 * bubble reads that flag through Active() while it is being placed.
 */
#include "merge_board/bubble_offer_controller.h"

#include <string>

#include "engine/world.h"
#include "foundation/data_manager.h"
#include "foundation/game_session.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"

namespace {

bool BoardHasRoom(GridManager* board) {
    GridController* cells = board ? board->gridController() : nullptr;
    return cells && cells->IsAnyGridAvailable();
}

}  // namespace

BubbleOfferController::~BubbleOfferController() {
    // A controller initialised later has taken the slot over and keeps it.
    if (_active == this) _active = nullptr;
}

void BubbleOfferController::Init() {
    _bubbleOfferData = DataManager::InitSerializable<BubbleOfferData>(RemoteKey::BUBBLE_OFFER_DATA);
    _active = this;
    _initialized = true;
}

// Zero and -1 are handled apart because x % 0 is undefined and the lowest int % -1 overflows. With
// failCount 0, three fails give 3, so no fail offer comes.
int BubbleOfferController::Mod(int x, int m) {
    if (m == 0) return x;
    if (m == -1) return 0;
    return x % m;
}

std::mt19937& BubbleOfferController::Random() {
    return engine::World::Current().random();
}

void BubbleOfferController::ShowBubbleOffer() {
    ++_offerChecks;
    GridManager* board = GridManager::Instance();
    if (!board || !board->IsInit()) return;
    if (!BoardHasRoom(board)) return;
    const GameSession* session = GameSession::Current();
    if (session && session->CurrentGameState() != GameSession::GameStates::Start) return;
    // Asked last, since a yes to a level offer is written to the prefs at once and an earlier
    // refusal must not use it up.
    if (!ShouldShowBubbleOffer()) return;
    if (_failCount.reset) _failCount.reset();
    SpawnBubble();
}

bool BubbleOfferController::ShouldShowBubbleOffer() {
    const BubbleOfferData& d = _bubbleOfferData;
    const int level = VeskGameManager::GetLevel();
    if (level < d.startLevel) return false;
    const int fails = _failCount.get ? _failCount.get() : 0;
    // Fails must be above 0 because 0 mod anything is 0. With failCount 2, the offer comes at 2, 4
    // and 6 fails, and it leaves the level's own offer unspent.
    if (fails > 0 && Mod(fails, d.failCount) == 0) {
        _isLevelOffer = false;
        return true;
    }
    // startLevel itself gets no level offer: with 5 and a frequency of 3, they come at levels 8,
    // 11 and 14.
    if (level < d.startLevel + d.showFrequency) return false;
    const std::string pref = BubbleOfferPref + std::to_string(level);
    if (VeskPrefAdapter::GetInt(pref, 0) != 0) return false;
    if (Mod(level - d.startLevel, d.showFrequency) != 0) return false;
    _isLevelOffer = true;
    VeskPrefAdapter::SetInt(pref, 1);
    VeskPrefAdapter::Save();
    return true;
}

void BubbleOfferController::ShowMergeBubbleOffer(int maxHookLevel) {
    GridManager* board = GridManager::Instance();
    if (!BoardHasRoom(board)) return;
    if (maxHookLevel < _bubbleOfferData.mergeOfferLevel) return;
    const float roll = std::uniform_real_distribution<float>(0.f, 1.f)(Random());
    if (roll > _bubbleOfferData.mergeOfferProbability) return;
    _isLevelOffer = false;
    SpawnBubble();
}

void BubbleOfferController::SpawnBubble() {
    if (GridManager* board = GridManager::Instance()) board->SpawnGridObject(GridObjectType::BubbleOffer, 1, nullptr);
}
