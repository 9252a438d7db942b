/*
 * Checks how stored names and texts turn into the values a remote read gives, with the store, the
 * platform and the application version set by hand. The tests share one fixture that starts from
 * an empty store on Android at version 1.5 and gathers error lines through a log listener. Case
 * tables drive name resolution, name complaints and typed parsing, while single scenarios cover
 * JSON, the key table's defaults and late values. The final test makes random changes and compares
 * each answer with one worked out from scratch. Store, platform, version and utility are
 * process-wide, so whatever a test changes must be reset before the next.
 */
#include "foundation/remote_config_utility.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/log.h"
#include "foundation/remote_key_name.h"

namespace {

using engine::RuntimePlatform;

// A small record for the JSON reads. Its own defaults (1 and no steps) differ from the default the
// test passes in, so a fallback to the wrong one would show.
struct Knob {
    float speed = 1.f;
    std::vector<int> steps;
};
JSON_RECORD(Knob, speed, steps)

class RemoteConfigUtilityTest : public ::testing::Test {
protected:
    // Starts from known state, because the singletons keep whatever an earlier test left. Tests
    // that write names ending in "_v1.5" rely on the version set here.
    void SetUp() override {
        RemoteConfig::GetInstance().Clear();
        engine::Application::SetPlatform(RuntimePlatform::Android);
        engine::Application::SetVersion("1.5");
        // The listener captures this, so it must be removed before the fixture is destroyed. It
        // keeps error entries only, so an empty errors list says nothing about warnings.
        listener = engine::Log::AddListener([this](const engine::LogEntry& e) {
            if (e.type == engine::LogType::Error) errors.push_back(e.message);
        });
    }
    void TearDown() override {
        engine::Log::RemoveListener(listener);
        RemoteConfig::GetInstance().Clear();
        engine::Application::SetPlatform(RuntimePlatform::Android);
        engine::Application::SetVersion("0.1.0");
    }
    // Adds to what is stored and replaces the value of a name already there. Tests that store
    // several names one call at a time depend on the earlier ones staying.
    static void Store(const std::map<std::string, std::string>& values) {
        RemoteConfig::GetInstance().SetValues(values);
    }

    // The one shared instance, so a remote name it keeps can outlive a test. Clearing the store
    // and setting the version must therefore be enough to give fresh answers.
    RemoteConfigUtility& util = RemoteConfigUtility::GetInstance();
    std::vector<std::string> errors;
    int listener = 0;
};

// "k" in names stands for the key's base name.
struct ResolveCase {
    // Printed when the case fails, since the table loop gives no other hint of which row it was.
    const char* why;
    std::vector<std::string> names;
    RuntimePlatform platform;
    const char* version;
    bool versioned;
    // The name the read uses, which need not be stored: with only "k_v2.0" stored at version 1.5
    // it is "k_v1.5", whose read finds nothing and gives the default.
    const char* expected;
};

// Replaces a leading "k" by the real base name: with k = "level_data", "k_v1.5" becomes
// "level_data_v1.5". "other_v1.0" passes through unchanged, so a foreign name in the table must
// not begin with "k".
std::string Expand(const std::string& name, const std::string& k) {
    return name.rfind("k", 0) == 0 ? k + name.substr(1) : name;
}

TEST_F(RemoteConfigUtilityTest, ResolvesVersionAndPlatformVariants) {
    const auto A = RuntimePlatform::Android, I = RuntimePlatform::IPhonePlayer, E = RuntimePlatform::Editor;
    // The text-order rows decide the less obvious results. "k_v1.10" and "k_v1.9" agree up to
    // "k_v1.", then '1' sorts before '9', so 1.10 is a lower version for an app at 1.9.
    // "k_v1.4_os_android" is below "k_v1.4.2" because '_' is ordered before '.', so a 1.4.2 app
    // may take it.
    const ResolveCase cases[] = {
        {"unversioned bare name", {"k"}, A, "1.5", false, "k"},
        {"unversioned own platform", {"k", "k_os_android"}, A, "1.5", false, "k_os_android"},
        {"unversioned other platform ignored", {"k_os_android"}, I, "1.5", false, "k"},
        {"unversioned iOS platform", {"k", "k_os_ios"}, I, "1.5", false, "k_os_ios"},
        {"the editor counts as Android", {"k_os_android"}, E, "1.5", false, "k_os_android"},
        {"unversioned never takes version names", {"k_v1.5", "k_v1.5_os_android"}, A, "1.5", false, "k"},
        {"versioned ignores the bare name", {"k", "k_os_android"}, A, "2.0", true, "k_v2.0"},
        {"this version's platform name first", {"k_v1.5", "k_v1.5_os_android"}, A, "1.5", true, "k_v1.5_os_android"},
        {"then this version's name", {"k_v1.5", "k_v1.4_os_android", "k_v1.5_os_ios"}, A, "1.5", true, "k_v1.5"},
        {"lower version, plain", {"k_v1.2", "k_v1.2_os_ios"}, A, "1.3", true, "k_v1.2"},
        {"lower version, own platform", {"k_v1.2", "k_v1.2_os_ios"}, I, "1.3", true, "k_v1.2_os_ios"},
        {"own platform sorts after the plain name",
         {"k_v1.4", "k_v1.4_os_android"},
         A,
         "1.5",
         true,
         "k_v1.4_os_android"},
        {"other platform of this version only", {"k_v1.5_os_ios"}, A, "1.5", true, "k_v1.5"},
        {"only a higher version", {"k_v2.0"}, A, "1.5", true, "k_v1.5"},
        {"nearest lower of several", {"k_v1.1", "k_v1.3", "k_v1.7", "k_v1.2"}, A, "1.5", true, "k_v1.3"},
        {"versions compare as text", {"k_v1.10"}, A, "1.9", true, "k_v1.10"},
        {"1.8 lies between 1.10 and 1.9", {"k_v1.10", "k_v1.8"}, A, "1.9", true, "k_v1.8"},
        {"a version's platform name serves its patch versions",
         {"k_v1.4_os_android"},
         A,
         "1.4.2",
         true,
         "k_v1.4_os_android"},
        {"a patch version sorts after its version's platform name",
         {"k_v1.4_os_android", "k_v1.4.1"},
         A,
         "1.4.2",
         true,
         "k_v1.4.1"},
        {"nothing stored", {}, A, "1.5", true, "k_v1.5"},
        {"other keys' names are not candidates", {"other_v1.0", "k_os_android"}, A, "1.5", true, "k_v1.5"},
    };
    // The cases pass the versioned flag themselves, so the keys' own table flags play no part. Two
    // base names show that the result follows the key asked for.
    for (RemoteKey key : {RemoteKey::SOUND_ENABLE, RemoteKey::LEVEL_DATA}) {
        const std::string k = RemoteBaseName(key);
        for (auto& c : cases) {
            // Stored names add up, so without this the names of earlier cases would still be
            // candidates.
            RemoteConfig::GetInstance().Clear();
            for (auto& n : c.names) Store({{Expand(n, k), "x"}});
            engine::Application::SetPlatform(c.platform);
            engine::Application::SetVersion(c.version);
            EXPECT_EQ(util.GetDrovmarkKey(key, c.versioned), Expand(c.expected, k)) << c.why << " (" << k << ")";
        }
    }
}

// Plain byte order would put '.' before '_' and so "k_v1.4.1" before "k_v1.4_os_android"; the
// expected list has them the other way round. A name that is a prefix of another comes first, as
// "k_v1.4" does.
TEST_F(RemoteConfigUtilityTest, VersionNameOrder) {
    std::vector<std::string> names = {"k_v1.5", "k_v1.4.1", "k_v1.4_os_android", "k_v1.10", "k_v1.4", "k_v1.9"};
    std::sort(names.begin(), names.end(), RemoteConfigUtility::VersionNameLess);
    EXPECT_EQ(names,
              (std::vector<std::string>{"k_v1.10", "k_v1.4", "k_v1.4_os_android", "k_v1.4.1", "k_v1.5", "k_v1.9"}));
}

TEST_F(RemoteConfigUtilityTest, ReadsTheResolvedNameOnly) {
    // The resolved name holds garbage: the default, not an older version's value.
    Store({{"shop_enabled_level_v1.4", "soon"}, {"shop_enabled_level_v1.3", "5"}});
    // At version 1.5 the nearest lower name is the 1.4 one. Its text "soon" is no number, so the
    // result is 9 and not the 5 stored for 1.3.
    EXPECT_EQ(util.GetRemoteWithKey(RemoteKey::SHOP_ENABLED_LEVEL, 9.f, true), 9.f);
    // The resolved name stays the same and only its value changes, so this read also shows that
    // values are not kept.
    Store({{"shop_enabled_level_v1.4", "12"}});
    EXPECT_EQ(util.GetRemoteWithKey(RemoteKey::SHOP_ENABLED_LEVEL, 9.f, true), 12.f);
}

struct NameCase {
    const char* name;
    const char* problem;  // "" when a read takes the name; else a part of the warning
    std::optional<RemoteKey> readBy;  // the key whose read (table flag) takes it when stored alone
    RuntimePlatform platform = RuntimePlatform::Android;
};

// The app version is 1.5 here; BOSS_LEVELS is read by version, BUTTON_DELAY without.
TEST_F(RemoteConfigUtilityTest, NamesNoReadTakesAreToldWhy) {
    // An empty problem does not promise a read today: "boss_levels_v2.0" is accepted although an
    // app at 1.5 never takes it, hence its missing readBy. An upper-case name is matched to its
    // key first, so "BOSS_LEVELS" is told about both the case and the version.
    const NameCase cases[] = {
        {"boss_levels_v1.5", "", RemoteKey::BOSS_LEVELS},
        {"boss_levels_v1.2_os_ios", "", RemoteKey::BOSS_LEVELS, RuntimePlatform::IPhonePlayer},
        {"boss_levels_v2.0", "", std::nullopt},  // a later version's
        {"button_delay", "", RemoteKey::BUTTON_DELAY},
        {"button_delay_os_android", "", RemoteKey::BUTTON_DELAY},
        {"boss_levels", "boss_levels is read by version only, as \"boss_levels_v1.5\"", std::nullopt},
        {"boss_levels_os_android", "boss_levels is read by version only", std::nullopt},
        {"button_delay_v1.5", "button_delay is read without a version, as \"button_delay\"", std::nullopt},
        {"BUTTON_DELAY", "\"BUTTON_DELAY\" matches no remote key; names are lower case", std::nullopt},
        {"BOSS_LEVELS", "names are lower case; boss_levels is read by version only", std::nullopt},
        {"hook_price", "\"hook_price\" matches no remote key", std::nullopt},
        {"boss_levels_v", "\"boss_levels_v\" matches no remote key", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs with Android set for every row, so "boss_levels_v1.2_os_ios" must be accepted
        // whatever the running platform is.
        const std::string problem = RemoteConfigUtility::UnreadNameProblem(c.name);
        // An empty text is found in any string, so the expectation of no problem needs an equality
        // check instead of find.
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
        // The other half of the agreement: a name accepted above must also be the one a real read
        // resolves to when it is the only name stored.
        if (c.readBy) {
            RemoteConfig::GetInstance().Clear();
            Store({{c.name, "1"}});
            engine::Application::SetPlatform(c.platform);
            EXPECT_EQ(util.GetDrovmarkKey(*c.readBy, GetRemoteKeyInfo(*c.readBy).versioned), c.name);
            // Puts Android back, as the next row calls UnreadNameProblem before it sets a platform
            // of its own.
            engine::Application::SetPlatform(RuntimePlatform::Android);
        }
    }
}

struct TypedCase {
    const char* text;
    bool boolRead;           // default true
    float floatRead;         // default -1
    const char* stringRead;  // default "def"
};

// The bool default is true, so only a text really read as false changes the result: "0" gives true
// because it falls back, not because it was parsed. The float default of -1 matches no number in
// the table, so a fallback is easy to tell from a parsed value. A string read keeps its spaces, as
// " TRUE " shows, but a blank text gives the default.
TEST_F(RemoteConfigUtilityTest, TypedReadsOfStoredTexts) {
    const TypedCase cases[] = {
        {"false", false, -1.f, "false"}, {" TRUE ", true, -1.f, " TRUE "}, {"1", true, 1.f, "1"},
        {"0", true, 0.f, "0"},           {"2,5", true, 25.f, "2,5"},  // the comma groups thousands
        {"2.5", true, 2.5f, "2.5"},      {"", true, -1.f, "def"},          {"   ", true, -1.f, "def"},
        {"\t\n", true, -1.f, "def"},     {"a;b", true, -1.f, "a;b"},
    };
    for (auto& c : cases) {
        Store({{"level_order_v1.5", c.text}});
        EXPECT_EQ(util.GetRemoteWithKey(RemoteKey::LEVEL_ORDER, true, true), c.boolRead) << '"' << c.text << '"';
        EXPECT_EQ(util.GetRemoteWithKey(RemoteKey::LEVEL_ORDER, -1.f, true), c.floatRead) << '"' << c.text << '"';
        // The literal "def" takes the const char* overload; without that overload it would convert
        // to bool.
        EXPECT_EQ(util.GetRemoteWithKey(RemoteKey::LEVEL_ORDER, "def", true), c.stringRead) << '"' << c.text << '"';
    }
    EXPECT_TRUE(errors.empty()) << "unusable plain values fall back silently";
}

TEST_F(RemoteConfigUtilityTest, JsonReads) {
    // Differs from a default-constructed Knob in both fields, so the result shows that the
    // caller's default came back and not an empty record.
    const Knob def{3.f, {1}};
    auto read = [&] { return util.GetRemoteJsonWithKey(RemoteKey::THROW_CONFIG, def, true); };

    Store({{"throw_config_v1.5", R"({"speed":2.5,"steps":[4,5]})"}});
    Knob got = read();
    EXPECT_EQ(got.speed, 2.5f);
    EXPECT_EQ(got.steps, (std::vector<int>{4, 5}));
    EXPECT_TRUE(errors.empty());

    Store({{"throw_config_v1.5", "  "}});
    // Knob has no equality operator, so the records are compared through their JSON text.
    EXPECT_EQ(engine::ToJsonText(read()), engine::ToJsonText(def));
    EXPECT_TRUE(errors.empty()) << "empty text is no error";

    // Three ways to fail: text cut short, a field of the wrong type, and an array where a record
    // is expected.
    for (const char* bad : {R"({"speed":)", R"({"speed":"fast"})", "[1,2]"}) {
        // Emptied each round so that the count below covers this bad text alone.
        errors.clear();
        Store({{"throw_config_v1.5", bad}});
        EXPECT_EQ(engine::ToJsonText(read()), engine::ToJsonText(def)) << bad;
        ASSERT_EQ(errors.size(), 1u) << bad;
        // Compared in full, so the line must carry the resolved name with its version and the
        // default as JSON, where 3.f is written as 3.0.
        EXPECT_EQ(errors[0],
                  "[REMOTE_CONFIG_UTIL] [REMOTE_CONFIG_UTIL] Parsing remote key throw_config_v1.5 failed using default "
                  "value {\"speed\":3.0,\"steps\":[1]}.");
    }
}

TEST_F(RemoteConfigUtilityTest, TableDefaultsWhenNothingIsStored) {
    for (const RemoteKeyInfo& row : AllRemoteKeys()) {
        switch (row.fallback.type) {
            case RemoteDefault::Type::Bool:
                EXPECT_EQ(util.GetBool(row.key), row.fallback.boolValue) << row.name;
                break;
            case RemoteDefault::Type::Float:
                EXPECT_EQ(util.GetFloat(row.key), row.fallback.floatValue) << row.name;
                break;
            case RemoteDefault::Type::Text:
                EXPECT_EQ(util.GetString(row.key), row.fallback.textValue) << row.name;
                break;
            // These rows have no default to compare, and asking for one would log an error and
            // break the last check.
            case RemoteDefault::Type::None:
                break;
        }
    }
    EXPECT_TRUE(errors.empty());
}

// The bare "shredder_active" is stored as "false", yet the first read gives the table's true,
// because a versioned key ignores that name. Once the 1.0 name is stored it is the nearest lower
// version for 1.5, and its "false" is taken.
TEST_F(RemoteConfigUtilityTest, TableReadsUseTheRowsVersionedFlag) {
    // BUTTON_DELAY is read by its bare name, SHREDDER_ACTIVE only through version names.
    Store({{"button_delay", "3"}, {"button_delay_v1.5", "4"}, {"shredder_active", "false"}});
    EXPECT_EQ(util.GetFloat(RemoteKey::BUTTON_DELAY), 3.f);
    EXPECT_TRUE(util.GetBool(RemoteKey::SHREDDER_ACTIVE));
    Store({{"shredder_active_v1.0", "false"}});
    EXPECT_FALSE(util.GetBool(RemoteKey::SHREDDER_ACTIVE));
    Store({{"ignored_log_strings_v1.5", "timeout"}});
    EXPECT_EQ(util.GetString(RemoteKey::IGNORED_LOG_STRINGS), "timeout");
}

TEST_F(RemoteConfigUtilityTest, TableReadOfTheWrongTypeIsAnError) {
    Store({{"button_delay", "3"}});
    // The stored "3" makes no difference: the row's default is a float, so the bool read fails
    // before any value counts.
    EXPECT_FALSE(util.GetBool(RemoteKey::BUTTON_DELAY));
    EXPECT_EQ(util.GetString(RemoteKey::BOSS_LEVELS), "");
    // The row's kind is Float but it has no default, and it is the default that GetFloat asks for.
    EXPECT_EQ(util.GetFloat(RemoteKey::HAPTIC_DELAY), 0.f) << "a reader's own setting, not the table's";
    // One line for each of the three calls, in call order, so the first belongs to BUTTON_DELAY.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "[REMOTE_CONFIG_UTIL] Remote key BUTTON_DELAY has no bool default.");
}

TEST_F(RemoteConfigUtilityTest, TagKeysAndVersion) {
    RemoteConfig::GetInstance().Init(ConfigResponse{"group_c", {{"b", "a"}, {std::string("1"), std::string("2")}}});
    EXPECT_EQ(util.GetTag(), "group_c");
    // The keys went in as "b", "a" and are expected in sorted order.
    EXPECT_EQ(util.GetKeys(), (std::vector<std::string>{"a", "b"}));
    engine::Application::SetVersion("3.1");
    EXPECT_EQ(RemoteConfigUtility::GetApplicationVersion(), "3.1");
}

TEST_F(RemoteConfigUtilityTest, LaterValuesAreSeenByLaterReads) {
    // With nothing stored this resolves to the 1.5 name. Storing the 1.0 name must drop that
    // answer, or the second read would still give false.
    EXPECT_FALSE(util.GetRemoteWithKey(RemoteKey::AD_BREAK_ENABLED, false, true));
    Store({{"ad_break_enabled_v1.0", "true"}});
    EXPECT_TRUE(util.GetRemoteWithKey(RemoteKey::AD_BREAK_ENABLED, false, true));
}


// A name kept from one read to the next is the one the store's names give at that read:
// names come and go, the store is cleared, the platform and the version change.
TEST_F(RemoteConfigUtilityTest, KeptNamesMatchTheNamesWorkedOutAfreshAcrossRandomChanges) {
    const RemoteKey keys[] = {RemoteKey::BUTTON_DELAY, RemoteKey::ENABLE_RATE_APP, RemoteKey::RATE_APP_LEVEL_DRD};
    // Sorted as text these run 1.10, 1.4, 1.5, 2.0, so a change of version can turn a stored name
    // from usable to too high and back. "_v0.9" below is lower than all of them.
    const char* versions[] = {"1.4", "1.5", "1.10", "2.0"};
    const char* tails[] = {"",      "_os_ios", "_os_android",      "_v1.4",  "_v1.4_os_ios",
                           "_v1.5", "_v1.10",  "_v1.5_os_android", "_v2.0_os_ios", "_v0.9"};
    // The fixed seed lets a failing round be repeated with the same build.
    std::mt19937 rng(16);
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    // Three keys and ten tails give only 30 names, so rounds often store a name again or meet one
    // already there.
    auto someName = [&] { return RemoteBaseName(keys[pick(3)]) + tails[pick(10)]; };
    RemoteConfig& store = RemoteConfig::GetInstance();
    for (int round = 0; round < 1500; ++round) {
        // Values 5 and 6 both reach the default case, so adding a single name is the most frequent
        // change.
        switch (pick(7)) {
            case 0: store.Clear(); break;
            case 1: engine::Application::SetPlatform(pick(2) ? RuntimePlatform::IPhonePlayer : RuntimePlatform::Android); break;
            case 2: engine::Application::SetVersion(versions[pick(4)]); break;
            case 3: {
                ConfigResponse response;
                // Two names, which may be equal, arrive with a single value. The expected result
                // is built from GetKeys, so it follows whichever names the store ends up with.
                response.data.keys = {someName(), someName()};
                response.data.values = {"1"};
                store.Init(response);
                break;
            }
            case 4: break;  // read again with nothing changed
            default: Store({{someName(), "2"}}); break;
        }
        const bool ios = engine::Application::platform() == RuntimePlatform::IPhonePlayer;
        const std::string own = ios ? RemoteConfigUtility::IOSPlatform : RemoteConfigUtility::AndroidPlatform;
        const std::string other = ios ? RemoteConfigUtility::AndroidPlatform : RemoteConfigUtility::IOSPlatform;
        // All six pairs of key and flag are read every round, so each has a name kept from the
        // round before when the next change comes. The expected name is resolved from the store's
        // present names each time.
        for (RemoteKey key : keys)
            for (bool versioned : {false, true})
                ASSERT_EQ(util.GetDrovmarkKey(key, versioned),
                          RemoteKeyName::Resolve(RemoteBaseName(key), versioned, store.GetKeys(), own, other,
                                                 engine::Application::version()))
                    << "round " << round << ", " << RemoteBaseName(key) << (versioned ? " versioned" : "");
    }
}

}  // namespace
