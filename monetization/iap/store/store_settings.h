#pragma once
// The store's settings: the key receipts are signed and checked with, and the stand-in
// store's behaviour. Built-in defaults, then the "iap_store" object of the data folder's
// settings.json (a member per field, by the field's name). The key is never written to a
// log line.
#include <map>
#include <string>

struct StoreSettings {
    static constexpr const char* SettingsMember = "iap_store";

    std::string StoreKey = "s7Hq2LmX9vRb4TnW-8cKp3YdJ6fZa1Ge5UoNiQ0wVx";

    // The stand-in store: the answer to a purchase when there is no window to ask in
    // ("confirm", "cancel" or "decline"), the seconds it takes to answer initialisation and
    // a purchase asked headless, and what it sells (every other product id is unknown to it).
    struct Product {
        std::string Title;
        double Price = 0;
        std::string Currency = "USD";
    };
    std::string StandInHeadlessAnswer = "confirm";
    double StandInResponseSeconds = 0.5;
    std::map<std::string, Product> StandInProducts = {{"com.vesk.throwline.noads", {"No Ads", 2.99, "USD"}}};

    // Defaults overlaid with <dataDir>/settings.json; a member of the wrong type or value
    // keeps its default with a warning naming the member.
    static StoreSettings Load(const std::string& dataDir);
    static StoreSettings FromLaunchOptions();
};
