/*
 * Writes a series of settings files into a temporary folder, loads each one and checks which
 * values came from the file, which stayed built in and whether a warning was logged.
 */
#include "monetization/ad_kit/quorvik_mediation_ids.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/testing/log_capture.h"

namespace {

TEST(QuorvikMediationIdsTest, LaysTheSettingsFileOverTheBuiltInIds) {
    struct Case {
        const char* file;  // null: no file
        std::string appKey, interstitial;
        double loadDelay;
        bool warned;
    };
    // Default-constructed without reading a file, so it supplies the expected defaults for the
    // cases below.
    const QuorvikMediationIds builtIn;
    // In order: no file, a file without the section, three good members, two members of the wrong
    // type, a section that is not an object, and text that is not JSON. The last expects the
    // defaults without a captured warning.
    const Case cases[] = {
        {nullptr, builtIn.AppKey, builtIn.InterstitialAdUnitAndroid, 1.5, false},
        {R"({"publisher_url": "http://127.0.0.1:1"})", builtIn.AppKey, builtIn.InterstitialAdUnitAndroid, 1.5, false},
        {R"({"ad_kit": {"AppKey": "key-2", "InterstitialAdUnitAndroid": "0011223344556677", "StandInLoadDelay": 0.25}})",
         "key-2", "0011223344556677", 0.25, false},
        {R"({"ad_kit": {"AppKey": 7, "StandInLoadDelay": "soon"}})", builtIn.AppKey, builtIn.InterstitialAdUnitAndroid,
         1.5, true},
        {R"({"ad_kit": []})", builtIn.AppKey, builtIn.InterstitialAdUnitAndroid, 1.5, true},
        {"{broken", builtIn.AppKey, builtIn.InterstitialAdUnitAndroid, 1.5, false},
    };
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("throwline_ad_ids_" + std::to_string(getpid()));
    for (const auto& c : cases) {
        // Clears the previous case's file, without which a case with no file could read an old
        // one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The temporary stream is destroyed at the end of this statement, so the text is flushed
        // and closed before Load opens the file.
        if (c.file) std::ofstream(dir / "settings.json") << c.file;
        // Made anew for each case and before Load, so it holds only this case's warnings.
        engine::testing::LogCapture warnings(engine::LogType::Warning);
        const auto ids = QuorvikMediationIds::Load(dir.string());
        EXPECT_EQ(ids.AppKey, c.appKey) << (c.file ? c.file : "no file");
        EXPECT_EQ(ids.InterstitialAdUnitAndroid, c.interstitial);
        // Exact comparison works here because 1.5 and 0.25 have exact binary forms.
        EXPECT_EQ(ids.StandInLoadDelay, c.loadDelay);
        EXPECT_EQ(!warnings.messages.empty(), c.warned);
        // A warning names the member, never a value.
        for (auto& w : warnings.messages) EXPECT_EQ(w.find("7"), std::string::npos) << w;
    }
    std::filesystem::remove_all(dir);
    // The built-in key and ids have their build's form.
    EXPECT_EQ(builtIn.AppKey.size(), 86u);
    for (const std::string* id : {&builtIn.BannerAdUnitAndroid, &builtIn.InterstitialAdUnitAndroid, &builtIn.RewardedAdUnitAndroid})
        EXPECT_EQ(id->find_first_not_of("0123456789abcdef"), std::string::npos);
}

}  // namespace
