/*
 * Owns the cell states: it loads them from the preferences, replaces the ones that fail
 * validation, and draws new offers by weighted chance. A renewal picks a tier, asks TierUtility
 * for an object that suits the player's progress, and lets the cell save and announce itself. Paid
 * and partly watched offers are passed over. Around the draws it tries to keep one free offer in
 * the row and marks a single Tier1 offer as the best.
 */
#include "merge_board/shop/shop_grid_serializable_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"
#include "foundation/data_manager.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "merge_board/grid_manager.h"
#include "merge_board/incremental/incremental_manager.h"
#include "merge_board/spawn_controller.h"

ShopGridSerializableManager::ShopGridSerializableManager() = default;
ShopGridSerializableManager::~ShopGridSerializableManager() = default;

// Draws come from the current world's generator, so a world must exist before an offer is picked.
std::mt19937& ShopGridSerializableManager::Random() const { return engine::World::Current().random(); }

int ShopGridSerializableManager::UnlockLevel(int index) const {
    const auto& levels = _tierDataList.gridUnlockLevels;
    // A table short of unlock levels leaves the cells it does not name locked for good.
    return index < static_cast<int>(levels.size()) ? levels[size_t(index)] : VeskGameManager::kMaxLevelIndex;
}

void ShopGridSerializableManager::Initialize() {
    // A second run would append another set of cells and subscribe to level starts again.
    if (_initialized) return;
    _initialized = true;
    // The table comes before the cells, because each cell looks up its tier row in its constructor
    // and Validate needs the rows as well.
    _tierDataList = DataManager::InitSerializable<TierDataList>(RemoteKey::TIER_DATA);
    _tierUtility = std::make_unique<TierUtility>(_tierDataList);
    for (int i = 0; i < CellCount; ++i) {
        const std::string text = VeskPrefAdapter::GetString(GetPrefKey(i), "");
        ShopGridPref pref;
        pref.Index = i;
        // Missing and blank text both mean a cell that was never saved, and give a new offer
        // without an error.
        bool fresh = text.find_first_not_of(" \t\r\n") == std::string::npos;
        if (!fresh) {
            std::string error;
            ShopGridPref saved;
            // Parsed into a separate record, so a partly read or rejected one leaves pref at its
            // defaults with the right index. Those defaults are unpaid with no ads watched, which
            // RefreshGridSpawn requires.
            std::string why = engine::TryFromJsonText(text, saved, &error) ? Validate(saved, i) : "it does not parse (" + error + ")";
            if (why.empty()) {
                pref = saved;
            } else {
                engine::Log::Error("ShopGridSerializableManager: saved shop cell " + std::to_string(i) + " " + why +
                                   "; a new offer replaces it");
                fresh = true;
            }
        }
        _dataList.push_back(std::make_unique<ShopGridSerializable>(this, pref, UnlockLevel(i)));
        if (fresh) RefreshGridSpawn(*_dataList.back(), false);
    }
    // The free offer comes first: it may turn a Tier1 cell into Tier5, and the best offer must be
    // chosen from the final tiers.
    ValidateFreeIndex();
    ValidateBestOffer();
    _levelStartToken = VeskGameManager::OnLevelStart.Subscribe([this] { Refresh(); });
}

// Returns an empty text for a usable record, otherwise the end of a sentence that the caller's
// error message begins.
std::string ShopGridSerializableManager::Validate(const ShopGridPref& pref, int index) const {
    if (pref.Index != index) return "names the index " + std::to_string(pref.Index);
    const TierData* row = GetRemoteTierData(pref.Tier);
    if (!row) return "has the tier " + ToString(pref.Tier) + ", which the tier table lacks";
    const GridObjectType type = pref.objectDefinition.gridObjectType;
    if (type != GridObjectType::Hook && type != GridObjectType::Chest && type != GridObjectType::Cash)
        return "offers the kind " + ToString(type);
    GridManager* board = GridManager::Instance();
    // Without a board the record's own level serves as the limit, so just the lower bound of 1 is
    // checked.
    const int top = board ? board->GetMaxLevelObjectType(type) : pref.objectDefinition.objectLevel;
    if (pref.objectDefinition.objectLevel < 1 || pref.objectDefinition.objectLevel > top)
        return "offers a " + ToString(type) + " of level " + std::to_string(pref.objectDefinition.objectLevel);
    // An offer of 2 ads allows counts from 0 to 2; any other cost type allows 0 alone.
    const int maxAds = row->costType == CostType::Ad ? row->costAmount : 0;
    if (pref.WatchedAdCount < 0 || pref.WatchedAdCount > maxAds)
        return "counts " + std::to_string(pref.WatchedAdCount) + " watched ads";
    if (pref.IsUsed && pref.IsUsable) return "is both used and waiting to be taken";
    return {};
}

ShopProgress ShopGridSerializableManager::Progress() const {
    ShopProgress p;
    if (auto* incremental = IncrementalManager::Instance())
        p.boughtHookLevel = incremental->GetNextHarpoonLevelFromBarIncremental(DataType::BuyHarpoon);
    p.maxHookLevel = SpawnController::GetMaxHookLevel();
    GridManager* board = GridManager::Instance();
    p.topHookLevel = board ? board->GetMaxLevelObjectType(GridObjectType::Hook) : p.boughtHookLevel;
    return p;
}

void ShopGridSerializableManager::SavePref(const ShopGridPref& pref) const {
    const SavedText& saved = TextOf(pref);
    VeskPrefAdapter::SetString(saved.key, saved.text);
    VeskPrefAdapter::Save();
}

// Keeps one text per cell index and rebuilds it when the record differs, so saving an unchanged
// cell skips the JSON work. The reference shows the latest record for that index; a later call may
// rewrite it.
const ShopGridSerializableManager::SavedText& ShopGridSerializableManager::TextOf(const ShopGridPref& pref) const {
    auto it = std::find_if(_savedTexts.begin(), _savedTexts.end(),
                           [&](const SavedText& s) { return s.pref.Index == pref.Index; });
    if (it == _savedTexts.end())
        it = _savedTexts.insert(_savedTexts.end(), {pref, engine::ToJsonText(pref), GetPrefKey(pref.Index)});
    if (!(it->pref == pref)) {
        it->pref = pref;
        it->text = engine::ToJsonText(pref);
    }
    return *it;
}

// Lays the probabilities end to end, smallest first, and returns the tier whose stretch holds the
// roll. Weights 0.5, 0.2 and 0.3 become 0 to 0.2, 0.2 to 0.5 and 0.5 to 1, so a roll of 0.35 picks
// the row weighted 0.3. A roll on a border goes to the earlier stretch, and one past the total
// gives Tier5.
TierType ShopGridSerializableManager::PickTier(const std::vector<TierRandom>& weights, float roll) {
    std::vector<const TierRandom*> order;
    for (const auto& row : weights) order.push_back(&row);
    std::stable_sort(order.begin(), order.end(),
                     [](const TierRandom* a, const TierRandom* b) { return a->probability < b->probability; });
    float s = 0.f;
    for (const TierRandom* row : order) {
        if (s <= roll && roll <= s + row->probability) return static_cast<TierType>(row->level);
        s += row->probability;
    }
    return TierType::Tier5;
}

TierType ShopGridSerializableManager::GetTierForGrid() {
    const float roll = std::uniform_real_distribution<float>(0.f, 1.f)(Random());
    return PickTier(_tierDataList.tierProbabilityList, roll);
}

// Cells that cannot be refreshed are left out, since RefreshGridSpawn would skip them and no free
// offer would appear. The empty check must come before the draw, where size minus 1 would wrap
// around.
int ShopGridSerializableManager::GetFreeIndex() {
    std::vector<int> candidates;
    for (const auto& cell : _dataList)
        if (cell->IsRefreshable() && cell->IsUnlocked()) candidates.push_back(cell->GetIndex());
    if (candidates.empty()) return -1;
    return candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(Random())];
}

void ShopGridSerializableManager::RefreshGridSpawn(ShopGridSerializable& cell, bool isFree) {
    if (!cell.IsRefreshable()) return;
    const TierType tier = isFree ? TierType::Tier5 : GetTierForGrid();
    cell.UpdateObject(tier, _tierUtility->GetTierObjectDefinition(tier, Progress(), Random()));
    cell.Refresh();
}

void ShopGridSerializableManager::RefreshGridSpawnAll() {
    // With no candidate this is -1, which matches no cell, so each renewed cell gets a weighted
    // tier.
    const int freeIndex = GetFreeIndex();
    for (const auto& cell : _dataList) RefreshGridSpawn(*cell, cell->GetIndex() == freeIndex);
    ValidateBestOffer();
}

void ShopGridSerializableManager::ValidateFreeIndex() {
    for (const auto& cell : _dataList)
        if (cell->GetCostType() == CostType::Free) return;
    const int index = GetFreeIndex();
    if (index < 0) return;
    if (ShopGridSerializable* cell = Cell(index)) RefreshGridSpawn(*cell, true);
}

void ShopGridSerializableManager::ValidateBestOffer() {
    bool found = false;
    for (const auto& cell : _dataList) {
        // The first Tier1 cell wins: with Tier1 in cells 1 and 3, cell 1 is marked. The others are
        // set to false, which clears an older mark.
        const bool best = !found && cell->GetTier() == TierType::Tier1;
        found = found || best;
        cell->SetBestOffer(best);
    }
}

// Runs at each level start and changes no offer; the listeners put fresh objects on the cells that
// can be refreshed.
void ShopGridSerializableManager::Refresh() {
    // Each cell's new object snaps onto it and asks for a board save: one save for the row.
    GridManager::SaveBatch saves;
    for (const auto& cell : _dataList) cell->Refresh();
}

ShopGridSerializable* ShopGridSerializableManager::Cell(int index) const {
    if (index < 0 || index >= static_cast<int>(_dataList.size())) return nullptr;
    return _dataList[size_t(index)].get();
}

// Writes each cell a last time, then ends the level-start subscription, so later level starts no
// longer reach the row.
void ShopGridSerializableManager::OnQuit() {
    for (const auto& cell : _dataList) cell->Save();
    _levelStartToken.Reset();
}
