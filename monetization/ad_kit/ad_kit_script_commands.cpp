/*
 * Registers a show-ad command that works in two stages: the argument is checked when the script is
 * parsed, and the returned closure looks up the wrapper and requests the ad when the command runs.
 */
#include "monetization/ad_kit/ad_kit_script_commands.h"

#include <string>
#include <vector>

#include "engine/script_commands.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"

using engine::ScriptCommands;
using engine::ScriptContext;
using engine::ScriptParse;

namespace {

ScriptParse ParseShowAd(const std::vector<std::string>& args) {
    if (args.size() != 1 || (args[0] != "interstitial" && args[0] != "rewarded"))
        return ScriptParse::Fail("expects interstitial or rewarded");
    // Reduced to a bool and captured by value, so the closure holds no reference to args.
    const bool rewarded = args[0] == "rewarded";
    return ScriptParse::Ok([rewarded](ScriptContext& ctx) {
        // Looked up at run time, so the wrapper need not exist at parsing.
        auto* wrapper = QVAdvertisementManager::StoredInstance();
        if (!wrapper) {
            ctx.Fail("show-ad: no ad wrapper in this scene");
            return;
        }
        if (rewarded)
            wrapper->showRewardedVideo(RewardedAdCategory::Other, RewardedAdSource::Other, "DebugRewarded");
        else
            wrapper->showInterstitial(InterstitialAdSource::Other);
    });
}

}  // namespace

void RegisterAdKitScriptCommands() { ScriptCommands::Register("show-ad", ParseShowAd); }
