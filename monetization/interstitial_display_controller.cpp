/*
 * Loads the level-based interstitial rules, tells whether they are in force and judges a single
 * moment against them. The gates on level number, wins and cool-down come first and can only
 * refuse; after them the win frequency and then the loss frequency can each grant an ad.
 */
#include "monetization/interstitial_display_controller.h"

#include "engine/log.h"
#include "foundation/data_manager.h"

namespace {

// n = 0 has only 0 as a multiple.
bool IsMultiple(int64_t x, int64_t n) { return n == 0 ? x == 0 : x % n == 0; }

}  // namespace

void InterstitialDisplayController::Init() {
    levelInterstitial = DataManager::InitSerializable<LevelInterstitialDisplaySettings>(
        RemoteKey::LEVEL_INTER_DISPLAY_SETTINGS);
}

// A cool-down alone does not count. levelFrequency needs a start of 0 or more beside it, since its
// default of 0 would otherwise switch the rules on.
bool InterstitialDisplayController::IsActive() const {
    const auto& s = levelInterstitial;
    return s.interShowLevel > 0 || s.isForAllSeasonStartLevel > 0 ||
           (s.levelFrequency >= 0 && s.levelStartLevelFrequency >= 0) || s.failFrequency >= 0;
}

bool InterstitialDisplayController::ShouldDisplayInterstitialDueLevel(double lastAdTime, double now,
                                                                      const Counters& c) const {
    const auto& s = levelInterstitial;
    if (s.interShowLevel > 0 && c.level < s.interShowLevel) {
        engine::Log::Info("[AdManager] interShowLevel return false");
        return false;
    }
    if (s.isForAllSeasonStartLevel > 0 && c.won < s.isForAllSeasonStartLevel) {
        engine::Log::Info("[AdManager] isForAllSeasonStartLevel return false");
        return false;
    }
    if (s.cooldownTime >= 0 && lastAdTime + s.cooldownTime > now) {
        engine::Log::Info("[AdManager] cooldownTime return false");
        return false;
    }
    if (s.levelFrequency >= 0) {
        // 64-bit so W - s cannot overflow.
        const int64_t w = c.won, n = s.levelFrequency, start = s.levelStartLevelFrequency;
        // With n = 3 and start = 2 the threshold is 5 wins, then 8 follows; without a start the
        // wins are 3, 6, 9.
        const int64_t threshold = start < 0 ? n : n + start;
        const int64_t counted = start < 0 ? w : w - start;
        if (w > 0 && w >= threshold) {
            if (IsMultiple(counted, n)) return true;
            // A miss does not return: the loss rule below may still grant the ad.
            engine::Log::Info("[AdManager] levelFrequency return false");
        }
    }
    // Requiring a loss keeps 0 from passing as a multiple, so a failFrequency of 0 never grants.
    if (c.lost > 0 && s.failFrequency >= 0 && IsMultiple(c.lost, s.failFrequency)) return true;
    return false;
}
