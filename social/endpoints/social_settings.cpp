#include "social/endpoints/social_settings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/json_record.h"
#include "engine/launch_options.h"
#include "engine/log.h"
#include "social/endpoints/social_const.h"

namespace {

constexpr const char* kLogPrefix = "[Social] settings.json: ";

std::optional<SocialSettings>& CurrentSettings() {
    static std::optional<SocialSettings> current;
    return current;
}

std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

nlohmann::json ReadSettingsFile(const std::string& dataDir) {
    std::ifstream in(std::filesystem::path(dataDir) / "settings.json", std::ios::binary);
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = engine::ParseJsonOrDiscarded(text.str());
    return j.is_object() ? j : nlohmann::json(nullptr);  // the SDK's reader reports a broken file
}

}  // namespace

SocialSettings SocialSettings::Load(const std::string& dataDir, const std::string& socialUrlOption) {
    SocialSettings s;
    std::string url = socialUrlOption;
    std::string chatUrl;
    nlohmann::json j = ReadSettingsFile(dataDir);
    if (j.is_object()) {
        if (auto it = j.find("social_url"); it != j.end()) {
            if (it->is_string()) {
                if (url.empty()) url = it->get<std::string>();
            } else {
                engine::Log::Warning(std::string(kLogPrefix) + "\"social_url\" is not a text; it is ignored");
            }
        }
        if (auto it = j.find("chat_url"); it != j.end()) {
            if (it->is_string() && !it->get<std::string>().empty()) {
                chatUrl = it->get<std::string>();
            } else {
                engine::Log::Warning(std::string(kLogPrefix) + "\"chat_url\" is not a text; it is ignored");
            }
        }
        if (auto it = j.find("social_timeout_bound_seconds"); it != j.end()) {
            if (it->is_number_integer() && it->get<int64_t>() >= 1 && it->get<int64_t>() <= 3600) {
                s.timeoutBoundSeconds = it->get<int>();
            } else {
                engine::Log::Warning(std::string(kLogPrefix) +
                                     "\"social_timeout_bound_seconds\" is not a whole number from 1 to 3600; "
                                     "its default is kept");
            }
        }
    }
    chatUrl = WithoutTrailingSlash(chatUrl);
    if (!chatUrl.empty()) {
        s.production.chatHost = chatUrl;
        s.development.chatHost = chatUrl;
    }
    url = WithoutTrailingSlash(url);
    if (!url.empty()) {
        s.production.proxyHost = url;
        s.development.proxyHost = url;
        s.hostStartsSocial = true;
    }
    return s;
}

SocialSettings SocialSettings::FromLaunchOptions() {
    const auto& o = engine::LaunchOptions::Current();
    return Load(o.dataDir, o.socialUrl);
}

const SocialSettings& SocialSettings::Current() {
    auto& current = CurrentSettings();
    if (!current) current = FromLaunchOptions();
    return *current;
}

void SocialSettings::SetCurrent(SocialSettings settings) {
    CurrentSettings() = std::move(settings);
    SocialConst::Rebuild();
}

void SocialSettings::Reset() {
    CurrentSettings().reset();
    SocialConst::Rebuild();
}
