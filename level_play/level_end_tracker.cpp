/*
 * Works out which new kind of level object the player is heading for and over which span of
 * levels. The remote list names the kinds, GetFirstAppearanceDict finds the level that introduces
 * each, and GetLevelEndProgressionData chains those levels into consecutive spans. Initialize runs
 * the three in that order and stores the steps; the getters then look up the step for a level.
 * Errors are logged and never leave Initialize.
 */
#include "level_play/level_end_tracker.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/log.h"
#include "foundation/remote_config_utility.h"
#include "foundation/vesk_game_manager.h"
#include "level_play/level_manager.h"

namespace {

bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// Blanks around the number are dropped, but the rest must be one integer that fits an int: " 7 "
// gives 7, while "7x" throws.
int ParseInt(const std::string& raw) {
    const auto first = raw.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) throw std::invalid_argument("empty part");
    const auto last = raw.find_last_not_of(" \t\r\n");
    const std::string s = raw.substr(first, last - first + 1);
    int value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || ptr != s.data() + s.size()) throw std::invalid_argument("\"" + s + "\" is not an integer");
    return value;
}

}  // namespace

// A blank text means no list at all, and so no steps. One bad part discards the whole list: "3;"
// has an empty second part, so the result is CarBase_1x1 alone.
std::optional<std::vector<ObjectType>> LevelEndTracker::ReadRemote() {
    const std::string text = RemoteConfigUtility::GetInstance().GetString(RemoteKey::LEVEL_END_OBJECT_LIST);
    if (IsBlank(text)) return std::nullopt;
    try {
        std::vector<ObjectType> kinds;
        size_t from = 0;
        while (true) {
            const size_t sep = text.find(';', from);
            kinds.push_back(static_cast<ObjectType>(
                ParseInt(text.substr(from, sep == std::string::npos ? std::string::npos : sep - from))));
            if (sep == std::string::npos) break;
            from = sep + 1;
        }
        return kinds;
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("[LevelEndTracker] LEVEL_END_OBJECT_LIST: ") + e.what());
        return std::vector<ObjectType>{ObjectType::CarBase_1x1};
    }
}

// Uses up levelObjectArray: a kind is erased once found, so later levels cannot claim it again.
// The break limits a level to one kind; another listed kind in the same level waits for a later
// level.
std::map<int, ObjectType> LevelEndTracker::GetFirstAppearanceDict(const LevelData& levelData,
                                                                  const std::vector<int>& levelOrder,
                                                                  std::vector<ObjectType>& levelObjectArray) {
    std::map<int, ObjectType> first;
    for (int levelId : levelOrder) {
        const LevelConfig* level = levelData.FindLevel(levelId);
        if (!level) continue;
        for (const ObjectConfig& object : level->ObjectList) {
            auto listed = std::find(levelObjectArray.begin(), levelObjectArray.end(), object.ObjectType);
            if (listed == levelObjectArray.end()) continue;
            // The insert fails when a level id comes up again in the order and holds another kind
            // still listed.
            if (!first.emplace(levelId, object.ObjectType).second)
                throw std::logic_error("level " + std::to_string(levelId) + " would record a second kind");
            levelObjectArray.erase(listed);
            break;
        }
    }
    return first;
}

// Each span starts where the last one ended. With order {4, 9, 2, 6} and new kinds in levels 9 and
// 6, the steps are 0 to 1 and 1 to 3.
std::vector<LevelEndProgressionData> LevelEndTracker::GetLevelEndProgressionData(
    const std::vector<int>& levelOrder, const std::map<int, ObjectType>& firstAppearanceDict) {
    std::vector<LevelEndProgressionData> steps;
    int previous = 0;
    for (size_t i = 0; i < levelOrder.size(); ++i) {
        auto found = firstAppearanceDict.find(levelOrder[i]);
        if (found == firstAppearanceDict.end()) continue;
        steps.push_back({found->second, previous, static_cast<int>(i)});
        previous = static_cast<int>(i);
    }
    return steps;
}

void LevelEndTracker::Initialize(const std::vector<int>& levelOrder, const LevelData& levelData) {
    // Set before the work, so a blank list or a failure is not tried again on each
    // GetCurrentProgression.
    _initialized = true;
    _levelEndProgressionData.clear();
    try {
        auto kinds = ReadRemote();
        if (!kinds) return;
        _levelEndProgressionData =
            GetLevelEndProgressionData(levelOrder, GetFirstAppearanceDict(levelData, levelOrder, *kinds));
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("[LevelEndTracker] ") + e.what());
        _levelEndProgressionData.clear();
    }
}

// Without a LevelManager the tracker stays uninitialised and the next call tries again. The
// pointer refers to the stored steps, so it is good only until the next Initialize.
const LevelEndProgressionData* LevelEndTracker::GetCurrentProgression() {
    if (!_initialized)
        if (auto* levels = LevelManager::Instance()) Initialize(levels->levelOrder(), levels->levelData());
    return GetProgressionData(VeskGameManager::GetLevel());
}

const LevelEndProgressionData* LevelEndTracker::GetProgressionData(int level) const {
    // Searching from the back finds the latest step already begun. With steps 0 to 1 and 1 to 3,
    // level 1 gets the first and level 2 the second; levels past the last target keep the last
    // step.
    for (auto it = _levelEndProgressionData.rbegin(); it != _levelEndProgressionData.rend(); ++it)
        if (it->StartLevelIndex < level) return &*it;
    return nullptr;
}
