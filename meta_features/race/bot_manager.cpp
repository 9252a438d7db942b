/*
 * Fills up to four slots with named bots, raises their levels after the player's levels or after
 * time away, and writes all the slots to the pref as JSON. A slot's index ties its bot to the
 * profile of the same index, so slots keep their positions in memory and in the save. Chance goes
 * through Draw, which a test can replace. The pool of names still to give is static, shared by all
 * instances, and runs down from race to race.
 */
#include "meta_features/race/bot_manager.h"

#include <algorithm>
#include <climits>

#include "foundation/data_manager.h"
#include "foundation/extensions/math_extensions.h"
#include "foundation/extensions/random_extensions.h"
#include "foundation/vesk_pref_adapter.h"
#include "meta_features/race/race_manager.h"

const std::vector<std::string>& BotManager::NamePool() {
    static const std::vector<std::string> names = {
        "Mia",     "Leo",     "Zoe",      "Max",      "Ava",     "Finn",    "Nora",    "Eli",    "Ruby",
        "Owen",    "Lily",    "Jack",     "Ivy",      "Noah",    "Ella",    "Sam",     "Maya",   "Theo",
        "Luna",    "Kai",     "Aria",     "Ben",      "Chloe",   "Dan",     "Emma",    "Hugo",   "Isla",
        "Jade",    "Oscar",   "Rosa",     "Tom",      "Vera",    "Wes",     "HookPro", "Zippy",  "Turbo",
        "Ace",     "Nitro",   "Blaze",    "Rocket",   "Ziggy",   "Dash",    "Pixel"};
    return names;
}

// The copy of the full pool is made on the first call only; later calls hand out the same vector,
// so names taken out stay out until a refill.
std::vector<std::string>& BotManager::RemainingNames() {
    static std::vector<std::string> remaining = NamePool();
    return remaining;
}

void BotManager::ResetNamePool() { RemainingNames() = NamePool(); }

void BotManager::Initialize(RaceManager* owner) {
    _owner = owner;
    _profiles = DataManager::InitSerializable<BotDecisionSerializableArray>(RemoteKey::BOT_DECISIONS)
                    .botDecisionSerializableArray;
    InitBots();
}

void BotManager::InitBots() {
    _bots = {};
    _botCount = 0;
    // With nothing saved, the slots stay empty and the count 0, and no JSON is parsed.
    if (VeskPrefAdapter::GetString(BotDataPref, "").empty()) return;
    const auto saved = DataManager::GetPref<BotSerializableArray>(BotDataPref).botSerializableArray;
    const int count = std::min(static_cast<int>(saved.size()), SlotCount);
    for (int i = 0; i < count; ++i)
        if (!saved[static_cast<size_t>(i)].botName.empty()) _bots[static_cast<size_t>(i)] = saved[static_cast<size_t>(i)];
    // Counts entries, free ones included: a save with names only in slots 0 and 2 gives 4, so the
    // loops over _botCount still reach slot 2.
    _botCount = count;
}

void BotManager::SpawnBots(int count) {
    _botCount = std::clamp(count, 0, SlotCount);
    _bots = {};
    // Each bot is in its slot before the next name is drawn, which lets GetRandomBotName see the
    // names this race already uses.
    for (int i = 0; i < _botCount; ++i) _bots[static_cast<size_t>(i)] = BotSerializable{GetRandomBotName(), 0};
    SaveBotData();
}

void BotManager::Refresh(BotRefreshType type) {
    switch (type) {
        case BotRefreshType::LevelFail: UpdateBotByLevel(false); break;
        case BotRefreshType::LevelComplete: UpdateBotByLevel(true); break;
        case BotRefreshType::SessionStart: UpdateBotByTime(); break;
    }
}

void BotManager::UpdateBotByLevel(bool success) {
    for (int i = 0; i < _botCount; ++i) {
        auto& bot = _bots[static_cast<size_t>(i)];
        // A free slot or a bot without a profile is passed over before any draw, so it uses up no
        // random number.
        if (!bot || i >= static_cast<int>(_profiles.size())) continue;
        const BotDecisionSerializable& profile = _profiles[static_cast<size_t>(i)];
        if (!CheckProbability(success ? profile.levelSuccessProbability : profile.levelFailProbability)) continue;
        const int gain = CheckProbability(profile.multipleLevelProbability) ? profile.multipleLevelAmount : 1;
        bot->botLevel = MathExtensions::AddClamped(bot->botLevel, gain);
    }
    SaveBotData();
}

int BotManager::OfflineSteps(int seconds, int durationSeconds, int targetLevels) {
    // The cast comes before the division, since whole numbers would give 0 for any time shorter
    // than the race. 10800 s of 86400 with target 20 is 0.125 x 20 = 2.5, so 2 steps.
    const float steps = static_cast<float>(seconds) / static_cast<float>(durationSeconds) * static_cast<float>(targetLevels);
    return MathExtensions::ClampToInt(steps);
}

void BotManager::UpdateBotByTime() {
    if (!_owner) return;
    const int steps = OfflineSteps(_owner->GetOfflineDuration(), _owner->GetRaceDuration(), _owner->GetRaceLevelCount());
    for (int i = 0; i < _botCount; ++i) {
        auto& bot = _bots[static_cast<size_t>(i)];
        if (!bot) continue;
        const int offset = i < static_cast<int>(_profiles.size()) ? _profiles[static_cast<size_t>(i)].timeBasedOffset : 0;
        // The offset is taken off the shared steps: 5 steps with offset 2 add 3, 0 steps with
        // offset 1 take one away. INT_MIN has no positive counterpart in an int, so INT_MAX stands
        // in for its negation.
        bot->botLevel = MathExtensions::AddClamped(bot->botLevel, MathExtensions::AddClamped(steps, offset == INT_MIN ? INT_MAX : -offset));
    }
    SaveBotData();
}

float BotManager::Draw() { return _draw ? _draw() : RandomExtensions::Range(0.f, 100.f); }

// The comparison is strict: a draw of 60 against 60 percent fails, 59.9 passes.
bool BotManager::CheckProbability(float percent) { return Draw() < percent; }

std::string BotManager::GetRandomBotName() {
    auto inRace = [this](const std::string& name) {
        return std::any_of(_bots.begin(), _bots.end(), [&](const auto& b) { return b && b->botName == name; });
    };
    auto& pool = RemainingNames();
    std::vector<size_t> candidates;
    // The second pass runs only if the first found no free name, and refills the pool before it
    // looks again.
    for (int pass = 0; pass < 2 && candidates.empty(); ++pass) {
        if (pass == 1) pool = NamePool();  // every name given: they may come back, never twice in one race
        for (size_t i = 0; i < pool.size(); ++i)
            if (!inRace(pool[i])) candidates.push_back(i);
    }
    // Reached only when even the full pool has no free name, which four slots can't cause with 43
    // different names.
    if (candidates.empty()) return "Bot";
    const size_t pick = candidates[static_cast<size_t>(RandomExtensions::Range(0, static_cast<int>(candidates.size())))];
    // Copied before the erase, which moves the later names down over this place.
    std::string name = pool[pick];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    return name;
}

void BotManager::SaveBotData() {
    BotSerializableArray save;
    // New entries have an empty name and level 0, which InitBots reads back as a free slot.
    save.botSerializableArray.resize(SlotCount);
    for (int i = 0; i < SlotCount; ++i)
        if (const auto& bot = _bots[static_cast<size_t>(i)]) save.botSerializableArray[static_cast<size_t>(i)] = *bot;
    VeskPrefAdapter::SetString(BotDataPref, DataManager::ToJson(save));
}
