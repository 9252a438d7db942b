#include "monetization/iap/store/store_settings.h"

#include <nlohmann/json.hpp>

#include "engine/launch_options.h"
#include "foundation/sdk/settings_section.h"

namespace {

constexpr const char* kLogPrefix = "[Store] settings.json: ";

void Warn(const std::string& member, const std::string& what) { settings_section::WarnKept(kLogPrefix, member, what); }

void Read(const nlohmann::json& j, const char* key, auto& out) { settings_section::ReadField(j, key, out, kLogPrefix); }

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
    const nlohmann::json j =
        settings_section::Read(dataDir, StoreSettings::SettingsMember, kLogPrefix, "the built-in settings are used");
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
