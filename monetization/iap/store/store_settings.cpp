#include "monetization/iap/store/store_settings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/json_record.h"
#include "engine/launch_options.h"
#include "engine/log.h"
#include "foundation/sdk/sdk_settings.h"

namespace {

constexpr const char* kLogPrefix = "[Store] settings.json: ";

void Warn(const std::string& member, const std::string& what) {
    engine::Log::Warning(std::string(kLogPrefix) + "\"" + member + "\" " + what + "; its default is kept");
}

template <class T>
void Read(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    const bool fits = std::is_same_v<T, std::string> ? it->is_string() : it->is_number();
    if (!fits) return Warn(key, "has the wrong type");
    out = it->get<T>();
}

nlohmann::json ReadSection(const std::string& dataDir) {
    std::ifstream in(std::filesystem::path(dataDir) / SdkSettings::FileName, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    // A broken file is the SDK settings' to report; the store keeps its defaults.
    nlohmann::json j = engine::ParseJsonOrDiscarded(text.str());
    if (!j.is_object()) return nullptr;
    auto it = j.find(StoreSettings::SettingsMember);
    if (it == j.end()) return nullptr;
    if (!it->is_object()) {
        engine::Log::Warning(std::string(kLogPrefix) + "\"iap_store\" is not an object; the built-in settings are used");
        return nullptr;
    }
    return *it;
}

void ReadProducts(const nlohmann::json& j, std::map<std::string, StoreSettings::Product>& out) {
    auto it = j.find("StandInProducts");
    if (it == j.end()) return;
    if (!it->is_object()) return Warn("StandInProducts", "is not an object");
    std::map<std::string, StoreSettings::Product> products;
    for (auto& [id, entry] : it->items()) {
        StoreSettings::Product p;
        if (!entry.is_object()) return Warn("StandInProducts", "holds a product that is not an object");
        Read(entry, "Title", p.Title);
        Read(entry, "Price", p.Price);
        Read(entry, "Currency", p.Currency);
        if (!(p.Price >= 0)) return Warn("StandInProducts", "holds a price below 0");
        products[id] = p;
    }
    out = std::move(products);
}

}  // namespace

StoreSettings StoreSettings::Load(const std::string& dataDir) {
    StoreSettings s;
    const nlohmann::json j = ReadSection(dataDir);
    if (j.is_null()) return s;
    std::string key = s.StoreKey;
    Read(j, "StoreKey", key);
    if (!key.empty())
        s.StoreKey = key;
    else
        Warn("StoreKey", "is empty");
    std::string answer = s.StandInHeadlessAnswer;
    Read(j, "StandInHeadlessAnswer", answer);
    if (answer == "confirm" || answer == "cancel" || answer == "decline")
        s.StandInHeadlessAnswer = answer;
    else
        Warn("StandInHeadlessAnswer", "is not \"confirm\", \"cancel\" or \"decline\"");
    double seconds = s.StandInResponseSeconds;
    Read(j, "StandInResponseSeconds", seconds);
    if (seconds >= 0 && seconds <= 3600)
        s.StandInResponseSeconds = seconds;
    else
        Warn("StandInResponseSeconds", "is not 0 to 3600");
    ReadProducts(j, s.StandInProducts);
    return s;
}

StoreSettings StoreSettings::FromLaunchOptions() { return Load(engine::LaunchOptions::Current().dataDir); }
