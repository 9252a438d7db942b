/*
 * Checks the app and device facts: defaults, setters, locale parsing, the order of quitting, and
 * the switch between the two clipboards. The state under test lasts for the whole process, so each
 * test has to leave it as it found it. The Application tests do this in the fixture's TearDown,
 * and the SystemInfo test saves and restores its values by hand.
 */
#include "engine/application.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/world.h"

namespace engine {
namespace {

// Filled by the quit hooks and by QuitRecorder, so one list shows the order across both; SetUp
// empties it.
std::vector<std::string> g_order;

struct QuitRecorder : Component {
    void OnApplicationQuit() override { g_order.push_back("component"); }
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { g_order.clear(); }
    // Runs after a failed ASSERT too, so one failing test does not pass its settings on to the
    // next. A new Application setting needs its default restored here.
    void TearDown() override {
        Application::SetVersion("0.1.0");
        Application::SetPlatform(RuntimePlatform::Android);
        Application::SetTargetFrameRate(-1);
        Application::SetLocaleName("");
        // Must come before SetClipboard, or the empty text would go to the back end and the
        // in-memory text would stay.
        Application::SetClipboardBackend(nullptr, nullptr);
        Application::SetClipboard("");
        Application::SetCultureDecimalSeparator('.');
    }
};

TEST_F(ApplicationTest, FactsHaveDefaultsAndCanBeSet) {
    EXPECT_EQ(Application::version(), "0.1.0");
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_FALSE(Application::isEditor());
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_EQ(Application::decimalSeparator(), '.');

    Application::SetVersion("1.4.2");
    Application::SetPlatform(RuntimePlatform::Editor);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::version(), "1.4.2");
    EXPECT_TRUE(Application::isEditor());
    EXPECT_EQ(Application::targetFrameRate(), 60);
    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    EXPECT_FALSE(Application::isEditor());
}

TEST_F(ApplicationTest, LanguageFollowsTheLocale) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Covers both separators, a language in upper case, a bare language, Chinese told apart by
    // region and by script, and a code the table lacks.
    const Case cases[] = {
        {"en_US", SystemLanguage::English},
        {"DE_de", SystemLanguage::German},
        {"pt_BR", SystemLanguage::Portuguese},
        {"ja", SystemLanguage::Japanese},
        {"zh_CN", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh-Hant-SG", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        Application::SetLocaleName(c.locale);
        EXPECT_EQ(Application::systemLanguage(), c.language) << c.locale;
    }
}

TEST_F(ApplicationTest, LocaleIsReadFromTheEnvironment) {
    const char* saved = std::getenv("LC_ALL");
    // Copied at once, because the setenv calls below may invalidate the pointer getenv returned.
    std::string keep = saved ? saved : "";
    struct Case {
        const char* lcAll;
        const char* locale;
    };
    // An encoding and a modifier are cut off. "C.UTF-8" becomes "C" only after that cut, and then
    // counts as no locale.
    const Case cases[] = {{"de_DE.UTF-8", "de_DE"}, {"fr_FR@euro", "fr_FR"}, {"C.UTF-8", "en_US"}, {"POSIX", "en_US"}};
    for (const auto& c : cases) {
        setenv("LC_ALL", c.lcAll, 1);
        // Drops the cached locale; without this each round would read back the first one.
        Application::SetLocaleName("");
        EXPECT_EQ(Application::localeName(), c.locale) << c.lcAll;
    }
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST_F(ApplicationTest, QuitRunsHooksThenQuitsTheWorld) {
    World world;
    world.CreateGameObject("a")->AddComponent<QuitRecorder>();
    auto token = Application::onQuit().Subscribe([] { g_order.push_back("hook"); });
    Application::Quit();
    EXPECT_EQ(g_order, (std::vector<std::string>{"hook", "component"}));
    EXPECT_TRUE(world.quitRequested());
}

// Needs every World from earlier tests to be gone, which the ASSERT checks before Quit relies on
// it.
TEST_F(ApplicationTest, QuitWithoutAWorldStillRunsHooks) {
    ASSERT_EQ(World::CurrentOrNull(), nullptr);
    auto token = Application::onQuit().Subscribe([] { g_order.push_back("hook"); });
    Application::Quit();
    EXPECT_EQ(g_order, std::vector<std::string>{"hook"});
}

TEST_F(ApplicationTest, ClipboardUsesTheBackendOnlyWhenBothHalvesAreGiven) {
    Application::SetClipboard("memory");
    EXPECT_EQ(Application::clipboard(), "memory");

    std::string window = "from window";
    // Both lambdas use window by reference, so a write through SetClipboard can be checked in the
    // variable itself.
    Application::SetClipboardBackend([&] { return window; }, [&](const std::string& t) { window = t; });
    EXPECT_EQ(Application::clipboard(), "from window");
    Application::SetClipboard("code");
    EXPECT_EQ(window, "code");

    // A getter alone removes the whole back end. "memory" comes back because "code" went to window
    // and never reached the in-memory text.
    Application::SetClipboardBackend([&] { return window; }, nullptr);
    EXPECT_EQ(Application::clipboard(), "memory") << "half a back end falls back to memory";
}

TEST_F(ApplicationTest, DecimalSeparatorRefusesCharactersThatBreakNumbers) {
    Application::SetCultureDecimalSeparator(',');
    EXPECT_EQ(Application::decimalSeparator(), ',');
    // A digit, the minus sign and two unprintable characters; after each one the comma set above
    // must still be in force.
    for (char bad : {'5', '-', '\n', '\0'}) {
        Application::SetCultureDecimalSeparator(bad);
        EXPECT_EQ(Application::decimalSeparator(), ',') << int(bad);
    }
}

TEST(SystemInfoTest, DetectedValuesArePlausibleAndSettersOverride) {
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    // The host decides the value, so the test accepts the unknown mark or anything in 0..1. It is
    // also the value put back at the end.
    float level = SystemInfo::batteryLevel();
    EXPECT_TRUE(level == -1.f || (level >= 0.f && level <= 1.f)) << level;
    EXPECT_FALSE(SystemInfo::deviceModel().empty());
    EXPECT_FALSE(SystemInfo::operatingSystem().empty());
    EXPECT_FALSE(SystemInfo::processorType().empty());
    std::string id = SystemInfo::deviceUniqueIdentifier();
    // 16 bytes of the hash as two hex digits each; the fallback id has the same form, so this
    // holds on a host without a machine id.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);

    // Reading first runs the detection, so real values are saved before the setters replace them.
    int mem = SystemInfo::systemMemorySize();
    auto status = SystemInfo::batteryStatus();
    std::string model = SystemInfo::deviceModel();
    SystemInfo::SetSystemMemorySize(2048);
    SystemInfo::SetBatteryLevel(0.15f);
    SystemInfo::SetBatteryStatus(BatteryStatus::Discharging);
    SystemInfo::SetDeviceModel("Phone X");
    SystemInfo::SetDeviceUniqueIdentifier("abc");
    EXPECT_EQ(SystemInfo::systemMemorySize(), 2048);
    EXPECT_EQ(SystemInfo::batteryLevel(), 0.15f);
    EXPECT_EQ(SystemInfo::batteryStatus(), BatteryStatus::Discharging);
    EXPECT_EQ(SystemInfo::deviceModel(), "Phone X");
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "abc");

    // There is no fixture here and no way back to undetected, so the saved values are set again.
    // The system and processor names were never changed.
    SystemInfo::SetSystemMemorySize(mem);
    SystemInfo::SetBatteryLevel(level);
    SystemInfo::SetBatteryStatus(status);
    SystemInfo::SetDeviceModel(model);
    SystemInfo::SetDeviceUniqueIdentifier(id);
}

}  // namespace
}  // namespace engine
