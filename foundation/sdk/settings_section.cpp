/*
 * Pulls one subsystem's object out of the settings file in the data folder, giving null for
 * whatever stands in the way so that the caller can run on its defaults.
 */
#include "foundation/sdk/settings_section.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/json_record.h"
#include "foundation/sdk/sdk_settings.h"

namespace settings_section {

nlohmann::json Read(const std::string& dataDir, const char* member, const std::string& logPrefix,
                    const char* fallback) {
    std::ifstream in(std::filesystem::path(dataDir) / SdkSettings::FileName, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = engine::ParseJsonOrDiscarded(text.str());
    // Tested before find: a broken text and a valid root such as [1] both end here, without a
    // warning.
    if (!j.is_object()) return nullptr;
    auto it = j.find(member);
    if (it == j.end()) return nullptr;
    if (!it->is_object()) {
        engine::Log::Warning(logPrefix + "\"" + member + "\" is not an object; " + fallback);
        return nullptr;
    }
    return *it;
}

void WarnKept(const std::string& logPrefix, const std::string& key, const std::string& what) {
    engine::Log::Warning(logPrefix + "\"" + key + "\" " + what + "; its default is kept");
}

}  // namespace settings_section
