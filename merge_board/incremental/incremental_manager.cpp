/*
 * Turns purchases into hook levels by way of a price table. Awake loads the table, while the
 * progress is read again through GetSavedLevel on each query, so the class holds no copy that
 * could go stale. IncreaseLevel changes the progress: it saves the new count, moves on when the
 * bar is full and then tells the listeners of OnUpgrade. It takes no money itself. Two state dump
 * entries report the level and the price while the manager lives.
 */
#include "merge_board/incremental/incremental_manager.h"

#include <algorithm>
#include <limits>

#include "engine/log.h"
#include "engine/state_dump.h"
#include "engine/world.h"
#include "foundation/currency_manager.h"
#include "foundation/data_manager.h"
#include "foundation/vesk_pref_adapter.h"

namespace {
// OnDestroy unregisters by this list, so its names must match those registered in Awake.
const char* const kDumpKeys[] = {"hookLevel", "hookPrice"};
}

void IncrementalManager::Awake() {
    // A duplicate returns before it loads or registers anything. Its _dumpRegistered stays false,
    // so its OnDestroy leaves the first manager's dump entries in place. Instances already being
    // destroyed do not count, so a replacement can take over.
    for (IncrementalManager* other : gameObject().world().FindObjectsOfType<IncrementalManager>(true)) {
        if (other != this && !other->IsDestroying()) {
            engine::Log::Warning("IncrementalManager: a second instance removes itself");
            gameObject().world().Destroy(this);
            return;
        }
    }
    _incrementalDataList = DataManager::InitSerializable<IncrementalDataList>(RemoteKey::INCREMENTAL_DATAS);
    engine::Ref<IncrementalManager> self(this);
    engine::StateDump::Register("hookLevel", [self]() -> nlohmann::ordered_json {
        if (!self) return nullptr;
        return self->GetNextHarpoonLevelFromBarIncremental(DataType::BuyHarpoon);
    });
    engine::StateDump::Register("hookPrice", [self]() -> nlohmann::ordered_json {
        if (!self) return nullptr;
        // The value is text at the maximum and a number otherwise, so readers of the dump must
        // accept both.
        if (self->IsMaxLevel(DataType::BuyHarpoon)) return "MAX";
        return self->GetCurrentCost(DataType::BuyHarpoon);
    });
    _dumpRegistered = true;
}

void IncrementalManager::Start() {
    // The stored flag limits the gift to one per save. The amount comes from the level 1 row,
    // which needs the table loaded in Awake.
    if (VeskPrefAdapter::GetInt(IsFirstPref, 0) != 0) return;
    const ButtonLevelData* first = GetRemoteButtonLevelData(DataType::BuyHarpoon, 1);
    if (auto* currency = CurrencyManager::Instance()) currency->AddMoney(first ? first->cost : 0, "first", 0.f);
    VeskPrefAdapter::SetInt(IsFirstPref, 1);
}

void IncrementalManager::OnDestroy() {
    if (!_dumpRegistered) return;
    for (const char* key : kDumpKeys) engine::StateDump::Unregister(key);
}

const IncrementalData* IncrementalManager::GetData(DataType type) const {
    for (const auto& entry : _incrementalDataList.incrementalDataList)
        if (ParseDataType(entry.type) == type) return &entry;
    return nullptr;
}

const ButtonLevelData* IncrementalManager::GetRemoteButtonLevelData(DataType type, int level) const {
    const IncrementalData* entry = GetData(type);
    if (!entry) return nullptr;
    for (const auto& row : entry->data)
        if (row.level == level) return &row;
    return nullptr;
}

int IncrementalManager::GetMaxLevel(DataType type) const {
    const IncrementalData* entry = GetData(type);
    // The rows need not be sorted, so all are looked at.
    int best = 0;
    if (entry)
        for (const auto& row : entry->data) best = std::max(best, row.level);
    return best;
}

ButtonLevelPref IncrementalManager::ReadSaved(DataType type) const {
    ButtonLevelPref pref = DataManager::GetPref<ButtonLevelPref>(GetPrefString(type));
    // A damaged save may hold the int limits: one more purchase and one more level must fit.
    constexpr int kLast = std::numeric_limits<int>::max() - 1;
    pref.level = std::min(pref.level, kLast);
    pref.currentClickCount = std::min(pref.currentClickCount, kLast);
    return pref;
}

ButtonLevelPref IncrementalManager::GetSavedLevel(DataType type) const {
    ButtonLevelPref pref = ReadSaved(type);
    // A table change can leave a count at or beyond its level's bar; below the top level
    // that bar is full, so the progress stands at the next level.
    const ButtonLevelData* row = GetRemoteButtonLevelData(type, pref.level);
    // If level 2 was saved with 5 purchases and its bar now takes 4, this reads as level 3 with 0.
    // Only the returned copy changes; the save follows with the next purchase. The top level is
    // left out because its full bar is what marks the maximum.
    if (row && pref.level < GetMaxLevel(type) && pref.currentClickCount >= row->clickCount) {
        ++pref.level;
        pref.currentClickCount = 0;
    }
    return pref;
}

int IncrementalManager::GetLevel(DataType type) const { return GetSavedLevel(type).currentClickCount; }

int IncrementalManager::GetNextBarIncremental(DataType type) const {
    const ButtonLevelData* row = GetRemoteButtonLevelData(type, GetSavedLevel(type).level);
    return row ? row->clickCount : 0;
}

int IncrementalManager::GetNextHarpoonLevelFromBarIncremental(DataType type) const {
    return GetSavedLevel(type).level;
}

bool IncrementalManager::IsMax(DataType type, const ButtonLevelPref& pref) const {
    if (pref.level != GetMaxLevel(type)) return false;
    const ButtonLevelData* row = GetRemoteButtonLevelData(type, pref.level);
    return row && pref.currentClickCount >= row->clickCount;
}

bool IncrementalManager::IsMaxLevel(DataType type) const { return IsMax(type, GetSavedLevel(type)); }

int IncrementalManager::GetCurrentCost(DataType type) const {
    int level = GetSavedLevel(type).level;
    const ButtonLevelData* row = GetRemoteButtonLevelData(type, level);
    if (row) return row->cost;
    engine::Log::Exception("Button Level Data Cant be found " + std::to_string(level));
    return MissingRowCost;
}

void IncrementalManager::SaveButtonLevelData(DataType type, const ButtonLevelPref& pref) {
    // The check looks at the stored progress, not at pref. IncreaseLevel relies on this to stop at
    // the top level.
    if (IsMaxLevel(type)) return;
    VeskPrefAdapter::SetString(GetPrefString(type), DataManager::ToJson(pref));
}

void IncrementalManager::IncreaseLevel(DataType type) {
    ButtonLevelPref pref = GetSavedLevel(type);
    const ButtonLevelData* row = GetRemoteButtonLevelData(type, pref.level);
    ++pref.currentClickCount;
    // With a bar of 3 and a count of 2, this stores 3, and the block below then stores the next
    // level with 0. On the top level this save completes the maximum, so the second save is
    // refused and the stored level never passes the table's end.
    SaveButtonLevelData(type, pref);
    // At or beyond: a count past a shrunk bar must not keep the level from rising.
    if (row && pref.currentClickCount >= row->clickCount) {
        ++pref.level;
        pref.currentClickCount = 0;
        SaveButtonLevelData(type, pref);
    }
    // Sent after the saves, because listeners read the new level and price back from this manager.
    // It is sent at the maximum too.
    OnUpgrade.Invoke(type);
}

// Part of the save format: a changed kind name or suffix would make existing progress read as a
// fresh start.
std::string IncrementalManager::GetPrefString(DataType type) { return ToString(type) + "_pref_inc"; }
