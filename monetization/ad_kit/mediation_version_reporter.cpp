/*
 * Loads the version list, parses it and writes one crash-report key per network; a missing or
 * unusable list ends in a log line.
 */
#include "monetization/ad_kit/mediation_version_reporter.h"

#include <exception>

#include "engine/resources.h"
#include "foundation/sdk/drovmark_adapters.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/drovmark_log.h"

namespace {

constexpr const char* kTag = "MediationVersionReporter";

// Changes the ASCII letters A to Z only, whatever the locale; other bytes stay as they are.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

}  // namespace

void MediationVersionReporter::ReportVersionsToCrashReporter() {
    try {
        const auto text = engine::Resources::LoadText(ResourceName);
        if (!text) {
            DrovmarkLog::Log(kTag, "Mediation network versions file not found");
            return;
        }
        NetworkVersionsData data;
        std::string error;
        // A list that parses but names no network is treated like a parse failure.
        if (!engine::TryFromJsonText(*text, data, &error) || data.networks.empty()) {
            DrovmarkLog::Log(kTag, "Mediation network versions data failed to parse");
            return;
        }
        for (const auto& [name, versions] : data.networks) {
            auto* core = DrovmarkCore::Instance();
            auto analytics = core ? core->GetAdapter<IAnalyticsDrovmarkAdapter>() : nullptr;
            // Without a core or an analytics adapter no key is written, and nothing is logged.
            if (!analytics) continue;
            // A network "NetA" gives the key "mediation_network_neta_android_adapter".
            DrovmarkLog::LogCustomKey("mediation_network_" + Lower(name) + "_android_adapter", versions.android);
        }
    } catch (const std::exception& e) {
        DrovmarkLog::LogError(kTag, e.what());
    }
}
