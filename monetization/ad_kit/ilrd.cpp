/*
 * Fills ad records from the mediation SDK's ad or error data and writes them as JSON. The builders
 * run inside Guarded and ConvertToJson has its own catch, so a standard exception is logged and
 * becomes an empty record or an empty string instead of reaching the caller.
 */
#include "monetization/ad_kit/ilrd.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "foundation/sdk/drovmark_log.h"

namespace {

constexpr const char* kTag = "Ilrd";

// Empty text is written as null, so a reader cannot tell it from a field that was not filled.
nlohmann::ordered_json Text(const std::string& s) { return s.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(s); }

// Unset becomes null while a set 0 stays 0, which keeps zero revenue apart from unknown revenue.
template <class T>
nlohmann::ordered_json Optional(const std::optional<T>& v) {
    return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json();
}

// A record that cannot be built is sent empty rather than not at all.
template <class Build>
Ilrd Guarded(Build&& build) {
    try {
        return build();
    } catch (const std::exception& e) {
        DrovmarkLog::LogError(kTag, std::string("Record not built: ") + e.what());
        return Ilrd{};
    }
}

}  // namespace

Ilrd Ilrd::CreateIlrd(const MediationAdInfo& adInfo, const std::string& adFormat, int cycleId, bool isUsedEcpm) {
    return Guarded([&] {
        Ilrd r;
        // Only one of the two amounts is assigned. A Revenue of 0.002 gives an eCPM of 2.
        if (isUsedEcpm)
            r.eCPM = adInfo.Revenue * 1000.0;
        else
            r.revenue = adInfo.Revenue;
        r.networkName = adInfo.NetworkName;
        r.adUnitId = adInfo.AdUnitIdentifier;
        r.placement = adInfo.Placement;
        r.networkPlacement = adInfo.NetworkPlacement;
        r.creativeId = adInfo.CreativeIdentifier;
        r.adFormat = adFormat;
        r.cycleId = cycleId;
        return r;
    });
}

Ilrd Ilrd::CreateIlrd(const std::string& adUnitId, const std::string& adFormat, int cycleId) {
    return Guarded([&] {
        Ilrd r;
        r.adUnitId = adUnitId;
        r.adFormat = adFormat;
        r.cycleId = cycleId;
        return r;
    });
}

Ilrd Ilrd::CreateError(const MediationErrorInfo& errorInfo, const std::string& adUnitId, const std::string& adFormat,
                       int cycleId) {
    return Guarded([&] {
        // This inner call has its own guard: if it fails it returns an empty record, and the error
        // texts below are still added.
        Ilrd r = CreateIlrd(adUnitId, adFormat, cycleId);
        r.errorMessage = errorInfo.Message;
        r.adLoadFailInfo = errorInfo.AdLoadFailureInfo;
        return r;
    });
}

std::string Ilrd::ConvertToJson(const Ilrd& r) {
    try {
        // The ordered type keeps keys in the order they are assigned, so moving a line changes the
        // text. Each key is written even when its value is null.
        nlohmann::ordered_json j;
        j["revenue"] = Optional(r.revenue);
        j["eCPM"] = Optional(r.eCPM);
        j["adUnitName"] = Text(r.adUnitName);
        j["consecutiveFailCycles"] = Optional(r.consecutiveFailCycles);
        j["maxConsecutiveFailCycles"] = Optional(r.maxConsecutiveFailCycles);
        j["networkName"] = Text(r.networkName);
        j["adUnitId"] = Text(r.adUnitId);
        j["placement"] = Text(r.placement);
        j["networkPlacement"] = Text(r.networkPlacement);
        j["creativeId"] = Text(r.creativeId);
        j["adFormat"] = Text(r.adFormat);
        j["cycleId"] = r.cycleId;
        j["isReadyToShow"] = r.isReadyToShow;
        j["errorMessage"] = Text(r.errorMessage);
        j["adLoadFailInfo"] = Text(r.adLoadFailInfo);
        // dump throws on text that is not valid UTF-8, which the catch below turns into an empty
        // string.
        return j.dump();
    } catch (const std::exception& e) {
        DrovmarkLog::LogError(kTag, std::string("Record not written: ") + e.what());
        return {};
    }
}
