#pragma once
// Writes the versions of the mediation network adapters shipped in the build (the text
// resource "MediationNetworkVersions") into crash-report custom keys, so crash reports can
// be matched to ad-network versions. Every failure is logged and swallowed.
#include <map>
#include <string>

#include "engine/json_record.h"

struct NetworkVersionInfo {
    std::string android;
    std::string ios;
};
JSON_RECORD(NetworkVersionInfo, android, ios)

struct NetworkVersionsData {
    std::map<std::string, NetworkVersionInfo> networks;
};
JSON_RECORD(NetworkVersionsData, networks)

class MediationVersionReporter {
public:
    static constexpr const char* ResourceName = "MediationNetworkVersions";
    static void ReportVersionsToCrashReporter();
};
