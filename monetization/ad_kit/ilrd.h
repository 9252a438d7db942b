#pragma once
// One impression-level record of an ad step (request, load, show, failure ...), sent to the
// publisher SDK as the JSON object ConvertToJson writes: its fields as keys, in declaration
// order, empty texts and unset numbers as null.
#include <optional>
#include <string>

#include "monetization/ad_kit/ad_mediation_sdk.h"

struct Ilrd {
    std::optional<double> revenue;
    std::optional<double> eCPM;
    std::string adUnitName;
    std::optional<int> consecutiveFailCycles;
    std::optional<int> maxConsecutiveFailCycles;
    std::string networkName;
    std::string adUnitId;
    std::string placement;
    std::string networkPlacement;
    std::string creativeId;
    std::string adFormat;  // QVAdFormat
    int cycleId = 0;
    bool isReadyToShow = false;
    std::string errorMessage;
    std::string adLoadFailInfo;

    // From an ad's information: the revenue, or with isUsedEcpm the revenue x 1000 as eCPM.
    static Ilrd CreateIlrd(const MediationAdInfo& adInfo, const std::string& adFormat, int cycleId,
                           bool isUsedEcpm);
    // A request: the unit, the format and the cycle only.
    static Ilrd CreateIlrd(const std::string& adUnitId, const std::string& adFormat, int cycleId);
    static Ilrd CreateError(const MediationErrorInfo& errorInfo, const std::string& adUnitId,
                            const std::string& adFormat, int cycleId);

    // The record's JSON text; empty (with an error line) when it cannot be written.
    static std::string ConvertToJson(const Ilrd& record);
};
