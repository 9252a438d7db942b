/*
 * Builds the SDK's settings in layers: the struct's defaults, then the valid values of the JSON
 * file, then a non-empty command-line address. The readers write to their target only when the key
 * is present with the right type, so whatever fails leaves the earlier layer in place. Load does
 * not throw on broken JSON; it logs a warning and goes on with the defaults.
 */
#include "foundation/sdk/sdk_settings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/application.h"
#include "engine/json_record.h"
#include "engine/launch_options.h"
#include "engine/log.h"

namespace {

constexpr const char* kLogPrefix = "[Drovmark] settings.json: ";

// Log lines name the key, never its value: the file holds secrets.
void ReadText(const nlohmann::json& j, const char* key, std::string& out) {
    // A missing key is silent, but a key present as null is not a text and does get the warning.
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_string()) {
        engine::Log::Warning(std::string(kLogPrefix) + "\"" + key + "\" is not a text; its default is kept");
        return;
    }
    out = it->get<std::string>();
}

void ReadBool(const nlohmann::json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // Nothing is converted: "yes" or 1 is refused and the earlier value stays.
    if (!it->is_boolean()) {
        engine::Log::Warning(std::string(kLogPrefix) + "\"" + key + "\" is not true or false; its default is kept");
        return;
    }
    out = it->get<bool>();
}

// Request paths begin with a slash, so one left here would be doubled. All trailing ones go, and
// an address of nothing but slashes becomes empty, which means offline.
std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

const std::string& SdkSettings::sdkKey() const {
    // Every platform other than iPhonePlayer gets the Android key.
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ? sdkKeyIos : sdkKeyAndroid;
}

SdkSettings SdkSettings::Load(const std::string& dataDir, const std::string& publisherUrlOption) {
    SdkSettings s;
    std::filesystem::path path = std::filesystem::path(dataDir) / FileName;
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened, for whatever reason, is treated like a missing one and logs
    // nothing.
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json j;
        try {
            j = engine::ParseJson(text.str());
        } catch (const engine::JsonError& e) {
            // The parser's own message quotes the text around the fault; keep it out of the log.
            engine::Log::Warning(std::string(kLogPrefix) +
                                 (e.byte() ? "not valid JSON (byte " + std::to_string(e.byte()) + ")" : e.what()) +
                                 "; the built-in settings are used");
            // Null passes by both branches below, so a parse failure is not reported a second time
            // as "not a JSON object".
            j = nullptr;
        }
        if (j.is_object()) {
            // Each key is judged on its own: a wrong type in one does not stop the others from
            // applying.
            ReadText(j, "publisher_url", s.publisherUrl);
            ReadText(j, "game_id", s.gameId);
            ReadText(j, "game_secret", s.gameSecret);
            ReadText(j, "sdk_key_android", s.sdkKeyAndroid);
            ReadText(j, "sdk_key_ios", s.sdkKeyIos);
            ReadBool(j, "logging_enabled", s.loggingEnabled);
        } else if (!j.is_null()) {
            engine::Log::Warning(std::string(kLogPrefix) + "not a JSON object; the built-in settings are used");
        }
    }
    if (!publisherUrlOption.empty()) s.publisherUrl = publisherUrlOption;
    // Done last so that it covers the address from the file and from the command line alike.
    s.publisherUrl = WithoutTrailingSlash(s.publisherUrl);
    return s;
}

SdkSettings SdkSettings::FromLaunchOptions() {
    const auto& o = engine::LaunchOptions::Current();
    return Load(o.dataDir, o.publisherUrl);
}
