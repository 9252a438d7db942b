/*
 * Runs the preferences adapter against the process-wide store and checks what each use leaves in
 * three places: the value returned, the registry entry, and the document that is saved or
 * exported. Store and registry are statics that outlive a test, so the first fixture empties both
 * before and after each test, and the table tests do it again for each row. Int reads kept inside
 * the adapter are not emptied by that, so they must notice such changes by themselves; several
 * tests here aim at exactly that. The second fixture starts the SDK and collects the events it
 * records, to check the start-up export.
 */
#include "foundation/vesk_pref_adapter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/world.h"
#include "foundation/remote_config_utility.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/sdk/sdk_test_fixture.h"

namespace {

// Goes past the adapter, so nothing is recorded: the tests use it to change a value behind the
// registry's back and to check a value without adding an entry.
engine::PrefsStore& Store() { return engine::PrefsStore::Instance(); }

// Looking an entry up builds the registry from the saved document when none is in memory. The
// pointer leads into the registry's own vector, so use it before the next key is added or removed.
const StoredPref* Entry(const std::string& key) {
    for (const auto& e : VeskPrefAdapter::ReadStoredPrefData())
        if (e.prefKey == key) return &e;
    return nullptr;
}

// Uses the same serializer as the adapter's save, so whole texts can be compared; the order of the
// entries therefore matters as much as their values.
std::string Doc(const std::vector<StoredPref>& entries) { return engine::ToJsonText(PrefKeyData{entries}); }

class PrefAdapterTest : public ::testing::Test {
protected:
    // An import ends by asking the current world for scene 0; this one gives it a game to restart.
    engine::World world;
    // Counts error lines logged since SetUp; a test that loops over several faults sets it back to
    // 0 for each.
    int errors = 0;
    int logId = 0;

    void SetUp() override {
        Reset();
        // An import loads scene 0, so it has to be registered even though it builds nothing.
        world.RegisterScene(0, [](engine::World&) {});
        logId = engine::Log::AddListener([this](const engine::LogEntry& e) {
            if (e.type == engine::LogType::Error) ++errors;
        });
    }
    void TearDown() override {
        // The listener writes to this fixture's counter, so it must be gone before the fixture is
        // destroyed.
        engine::Log::RemoveListener(logId);
        Reset();
    }
    // The store is emptied directly, which leaves the registry untouched, so that is forgotten in
    // a step of its own. Culture and clipboard are process-wide too and would leak into the next
    // test.
    static void Reset() {
        Store().DeleteAll();
        VeskPrefAdapter::ForgetRegistry();
        engine::Application::SetCultureDecimalSeparator('.');
        engine::Application::SetClipboard("");
    }
    // A later run of the app: the store as saved, no registry in memory yet.
    static void Restart() {
        // The quit save must come first: with the registry already forgotten there is nothing
        // built to save, and the saved document would stay as it was.
        VeskPrefAdapter::OnApplicationQuit();
        VeskPrefAdapter::ForgetRegistry();
    }
    // Runs one frame before reading the count, so that a scene load asked for by an import shows
    // in it.
    int SceneLoadsAfterFrame() {
        world.Step(1.f / 60.f);
        return world.sceneLoadCount();
    }
};

TEST_F(PrefAdapterTest, ExportListsEveryRecordedKeyInFirstSeenOrder) {
    // On an empty store this read returns its default 1, and that alone gives Sound the first
    // place in the export.
    EXPECT_EQ(VeskPrefAdapter::GetInt("Sound", 1), 1);
    VeskPrefAdapter::SetFloat("speed", 1.25f);
    VeskPrefAdapter::SetString("name", "say \"hi\"");
    VeskPrefAdapter::SetInt("level", 3);
    // Sound already has an entry, so this changes its value from 1 to 0 in place; it stays first
    // in the document instead of moving behind level.
    VeskPrefAdapter::SetInt("Sound", 0);
    VeskPrefAdapter::GetString("player_pref");  // no default: not recorded
    VeskPrefAdapter::HasKey("gold");

    // Spelled out by hand instead of built with Doc, so a change to field names, field order or
    // quote escaping shows here. gold is missing because asking whether a key exists records
    // nothing.
    const std::string expected =
        R"({"data":[{"prefKey":"Sound","prefType":"int","value":"0"},)"
        R"({"prefKey":"speed","prefType":"float","value":"1.25"},)"
        R"({"prefKey":"name","prefType":"string","value":"say \"hi\""},)"
        R"({"prefKey":"level","prefType":"int","value":"3"}]})";
    EXPECT_EQ(VeskPrefAdapter::ExportPrefs(true), expected);
    EXPECT_EQ(engine::Application::clipboard(), expected);
    EXPECT_EQ(Store().GetString(VeskPrefAdapter::VESK_ALL_KEYS_PREF_KEY), expected);
}

TEST_F(PrefAdapterTest, ExportWithoutSavingFirstReturnsTheDocumentSavedLast) {
    VeskPrefAdapter::SetInt("level", 1);
    Restart();
    // The first recorded use after the restart loads level 1 from the saved document, then changes
    // the entry to 2 in memory. The document in the store still says 1, which is what the export
    // without a save must return.
    VeskPrefAdapter::SetInt("level", 2);
    EXPECT_EQ(VeskPrefAdapter::ExportPrefs(false), Doc({{"level", "int", "1"}}));
    EXPECT_EQ(VeskPrefAdapter::ExportPrefs(true), Doc({{"level", "int", "2"}}));
}

TEST_F(PrefAdapterTest, EachOperationRecordsItsTypeAndValue) {
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* key;
        const char* type;  // null: the key has no entry
        const char* value;
    };
    // 0.1f is recorded as "0.1" because the shortest text that reads back the same is used, and
    // 1e-7f as "1e-07" because an exponent is written with at least two digits. In the mixed row
    // the int 5 gives the string read its default, so the key's one entry turns from int 5 into
    // string "dflt".
    const Case cases[] = {
        {"int read on a fresh install records the default", [] { VeskPrefAdapter::GetInt("Sound", 1); }, "Sound",
         "int", "1"},
        {"int read without default", [] { VeskPrefAdapter::GetInt("coins"); }, "coins", "int", "0"},
        {"int written", [] { VeskPrefAdapter::SetInt("coins", -42); }, "coins", "int", "-42"},
        {"float written", [] { VeskPrefAdapter::SetFloat("t", 0.1f); }, "t", "float", "0.1"},
        {"float read with default", [] { VeskPrefAdapter::GetFloat("t", 2.5f); }, "t", "float", "2.5"},
        {"float stored, read", [] { Store().SetFloat("t", 1e-7f); VeskPrefAdapter::GetFloat("t"); }, "t", "float",
         "1e-07"},
        {"string read with default", [] { VeskPrefAdapter::GetString("s", "none"); }, "s", "string", "none"},
        {"int written, read as string, takes the string default",
         [] { VeskPrefAdapter::SetInt("mixed", 5); VeskPrefAdapter::GetString("mixed", "dflt"); }, "mixed", "string",
         "dflt"},
        {"string read without default", [] { VeskPrefAdapter::GetString("board"); }, "board", nullptr, nullptr},
        {"has-key", [] { VeskPrefAdapter::HasKey("h"); }, "h", nullptr, nullptr},
        {"the registry's own key", [] { VeskPrefAdapter::GetString(VeskPrefAdapter::VESK_ALL_KEYS_PREF_KEY, ""); },
         VeskPrefAdapter::VESK_ALL_KEYS_PREF_KEY, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Rows share keys such as "t" and "coins"; an entry left by the row before could pass for
        // one this row failed to record.
        Reset();
        c.run();
        const StoredPref* e = Entry(c.key);
        if (!c.type) {
            EXPECT_EQ(e, nullptr) << c.what;
            continue;
        }
        // Must be an ASSERT: the lines after it read through the pointer.
        ASSERT_NE(e, nullptr) << c.what;
        EXPECT_EQ(e->prefType, c.type) << c.what;
        EXPECT_EQ(e->value, c.value) << c.what;
    }
}

// An int read every step is kept between reads: each change behind it must still show in
// the value and in its registry entry.
TEST_F(PrefAdapterTest, ARepeatedIntReadFollowsEveryChangeSinceTheLastRead) {
    struct Case {
        const char* change;
        std::function<void()> apply;
        int defaultValue;
        int value;
        // Whatever is recorded here takes a place in front of "level", so removing it later moves
        // the entry of "level".
        std::function<void()> before = [] {};  // recorded ahead of "level"
    };
    // The row that removes an entry ahead is the hardest. The entries start as ahead 0, level 1,
    // behind 2; after the removal level is at 0 and behind at 1. The place kept for level is still
    // 1, where behind also holds int "3", so checking type and value there would wrongly pass. The
    // moved layout count rules that out, and the comparison of the entry's key then sends the
    // record to level by name.
    const Case cases[] = {
        {"another key written", [] { VeskPrefAdapter::SetInt("gold", 3); }, 0, 3},
        {"the store written directly", [] { Store().SetInt("level", 7); }, 0, 7},
        {"another key written, then its entry overwritten",
         [] {
             VeskPrefAdapter::SetInt("gold", 4);
             VeskPrefAdapter::CheckKeyIsUsed("level", "string", "3");
         },
         0, 3},
        {"an entry ahead removed, then its own overwritten",
         [] {
             VeskPrefAdapter::DeleteKey("ahead");
             VeskPrefAdapter::CheckKeyIsUsed("level", "float", "1.5");
         },
         0, 3, [] { VeskPrefAdapter::SetInt("ahead", 3); }},
        {"read as a string in between", [] { VeskPrefAdapter::GetString("level", "x"); }, 0, 3},
        {"the key deleted", [] { VeskPrefAdapter::DeleteKey("level"); }, 5, 5},
        {"everything deleted", [] { VeskPrefAdapter::DeleteAll(); }, 0, 0},
        {"the registry forgotten", [] { VeskPrefAdapter::ForgetRegistry(); }, 0, 3},
        {"its registry entry overwritten", [] { VeskPrefAdapter::CheckKeyIsUsed("level", "float", "1.5"); }, 0, 3},
        {"another default for a missing key", [] { Store().DeleteKey("level"); }, 9, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Reset();
        c.before();
        VeskPrefAdapter::SetInt("level", 3);
        // Same type and value as "level" on purpose: a read that looks at the neighbouring entry
        // by mistake finds nothing odd there.
        VeskPrefAdapter::SetInt("behind", 3);
        ASSERT_EQ(VeskPrefAdapter::GetInt("level", 0), 3);
        // The first read stores the kept value; this second one, with neither store nor registry
        // changed, is answered from it. The change that follows is then applied on top of a kept
        // read.
        ASSERT_EQ(VeskPrefAdapter::GetInt("level", 0), 3);
        c.apply();
        EXPECT_EQ(VeskPrefAdapter::GetInt("level", c.defaultValue), c.value);
        // The value alone is not enough: in rows such as the forgotten registry the store still
        // holds 3, and the read must nevertheless put the entry back as int.
        const StoredPref* e = Entry("level");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->prefType, "int");
        EXPECT_EQ(e->value, std::to_string(c.value));
    }
}

// A kept int read, and the store entry it reads through, against a plain read of the store
// after every random change: writes of every type through the adapter and to the store
// directly, deletes of one key and of all, the registry forgotten, other defaults.
TEST_F(PrefAdapterTest, RepeatedIntReadsGiveThePlainStoreReadAcrossRandomChanges) {
    // Three keys begin with the same text, so a lookup that stops at a shared start would mix them
    // up.
    const std::string keys[] = {"level", "level_gold", "level_gold_x", "money"};
    // The fixed seed gives the same sequence on each run, so a failing round number can be
    // reproduced.
    std::mt19937 rng(11);
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    for (int round = 0; round < 3000; ++round) {
        // A reference into the array, not a copy: the write below uses the same text object as the
        // reads, so it can take the path through the kept registry entry.
        const std::string& key = keys[pick(std::size(keys))];
        // Just 0 to 3, so a write often repeats the value already there, the case in which the
        // adapter may skip recording.
        const int value = static_cast<int>(pick(4));
        switch (pick(10)) {
            case 0: VeskPrefAdapter::SetString(key, "text"); break;
            case 1: VeskPrefAdapter::SetFloat(key, 1.5f); break;
            case 2: Store().SetInt(key, value); break;
            case 3: VeskPrefAdapter::DeleteKey(key); break;
            case 4: Store().DeleteKey(key); break;
            case 5:
                // Deleting everything is kept rare, about one round in 80, against seven in 80 for
                // forgetting the registry; otherwise the store would seldom hold enough to test
                // with.
                if (pick(8) == 0) VeskPrefAdapter::DeleteAll();
                else VeskPrefAdapter::ForgetRegistry();
                break;
            case 6: break;  // read again with nothing changed
            // Picks 7, 8 and 9 all land here, so three rounds in ten are plain int writes through
            // the adapter.
            default: VeskPrefAdapter::SetInt(key, value); break;
        }
        for (const std::string& read : keys) {
            // Gives 0 or 9. No round stores a 9, so a 9 coming back can only be the default, and
            // the switch between the two also tests a changed default for a kept read.
            const int def = static_cast<int>(pick(2)) * 9;
            // The expected value comes from the store itself, whatever type the key holds at that
            // moment, so the test needs no rules of its own for an int read of a string or a
            // float.
            const int plain = Store().GetInt(read, def);
            ASSERT_EQ(VeskPrefAdapter::GetInt(read, def), plain) << "round " << round << ", " << read;
            const StoredPref* e = Entry(read);
            ASSERT_NE(e, nullptr) << "round " << round << ", " << read;
            EXPECT_EQ(e->prefType, "int");
            EXPECT_EQ(e->value, std::to_string(plain));
        }
    }
}

// Kept reads are found by the key text's address first: one text that holds key after key,
// with nothing written in between, reads each key's own value (a missing one its default).
TEST_F(PrefAdapterTest, OneKeyTextHoldingAnotherKeyReadsThatKey) {
    // The three values differ, so an answer taken from another key's kept read cannot pass by
    // luck.
    VeskPrefAdapter::SetInt("level", 3);
    VeskPrefAdapter::SetInt("lever", 8);
    VeskPrefAdapter::SetInt("level_gold", 5);
    // The second "level" is found by address with matching text. "lever" then sits at the same
    // address with the same length and one other letter, so comparing the text is what tells them
    // apart. Reading "lever" with default 1 must still give the stored 8, not a value tied to the
    // earlier default 0.
    const struct {
        const char* key;
        int defaultValue, value;
    } reads[] = {{"level", 0, 3}, {"level", 0, 3}, {"lever", 0, 8}, {"level_gold", 0, 5},
                 {"absent", 4, 4}, {"level", 0, 3}, {"lever", 1, 8}, {"absent", 4, 4}};
    // The adapter picks its slot by the address of this string object, which does not change when
    // another key is assigned to it, so all the reads below share one slot.
    std::string key;
    key.reserve(32);  // the same buffer for every key
    for (const auto& r : reads) {
        key = r.key;
        EXPECT_EQ(VeskPrefAdapter::GetInt(key, r.defaultValue), r.value) << r.key;
    }
    // Even a key that exists nowhere in the store is recorded, with the default its read returned.
    const StoredPref* absent = Entry("absent");
    ASSERT_NE(absent, nullptr);
    EXPECT_EQ(absent->value, "4");
}

// A write through a key text that was just read goes to the registry entry kept with that
// read, and brings the read up to date. Entries move or are rebuilt in between: the write
// must still land on its own key's entry, and later changes must still show in the read.
TEST_F(PrefAdapterTest, AWriteAfterAReadOfTheSameKeyTextLandsOnItsOwnEntry) {
    // The read keeps place 1 for "count", between ahead 0 and behind 2. After the removal place 1
    // holds behind, after the rebuild it holds ahead, and after deleting everything it lies past
    // the end. In those rows the kept place must be refused and the entry found or added by name;
    // in the first and last rows it still fits and is used directly.
    const struct {
        const char* change;
        std::function<void()> apply;
        std::vector<StoredPref> after;  // the registry once "count" is written as 8
    } cases[] = {
        {"nothing", [] {}, {{"ahead", "int", "1"}, {"count", "int", "8"}, {"behind", "int", "2"}}},
        {"the entry ahead removed", [] { VeskPrefAdapter::DeleteKey("ahead"); },
         {{"count", "int", "8"}, {"behind", "int", "2"}}},
        {"the registry rebuilt from a document of another order",
         [] {
             Store().SetString(VeskPrefAdapter::VESK_ALL_KEYS_PREF_KEY,
                               Doc({{"behind", "int", "2"}, {"ahead", "int", "1"}, {"count", "int", "5"}}));
             // The document is only read when no registry is in memory, so the new order takes
             // effect with the next recorded use, which is the write of 8.
             VeskPrefAdapter::ForgetRegistry();
         },
         {{"behind", "int", "2"}, {"ahead", "int", "1"}, {"count", "int", "8"}}},
        {"everything deleted", [] { VeskPrefAdapter::DeleteAll(); }, {{"count", "int", "8"}}},
        {"the store written directly", [] { Store().SetInt("count", 6); },
         {{"ahead", "int", "1"}, {"count", "int", "8"}, {"behind", "int", "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Reset();
        const std::string key = "count";  // one text for every read and write
        VeskPrefAdapter::SetInt("ahead", 1);
        VeskPrefAdapter::SetInt(key, 5);
        VeskPrefAdapter::SetInt("behind", 2);
        // This read is what makes the adapter remember the text's address and the entry's place;
        // without it the write below would take the ordinary route by name.
        ASSERT_EQ(VeskPrefAdapter::GetInt(key, 0), 5);
        c.apply();
        VeskPrefAdapter::SetInt(key, 8);
        EXPECT_EQ(VeskPrefAdapter::GetInt(key, 0), 8);
        // Compares the whole document, so a write that landed on a neighbour's entry shows as well
        // as one missing from its own.
        EXPECT_EQ(VeskPrefAdapter::ExportPrefs(true), Doc(c.after));
        // The write of 8 brought the kept read up to date. If it had marked the read as current
        // for good, this change made past the adapter would go unnoticed and 8 would come back.
        Store().SetInt(key, 9);
        EXPECT_EQ(VeskPrefAdapter::GetInt(key, 0), 9) << "a change after the write shows";
        const StoredPref* e = Entry(key);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->value, "9");
    }
}

TEST_F(PrefAdapterTest, ALaterRunBuildsTheRegistryFromTheSavedDocument) {
    VeskPrefAdapter::SetInt("level", 4);
    VeskPrefAdapter::SetString("name", "x");
    Restart();
    // The first recorded use of the new run: it loads the two saved entries before adding its own,
    // so volume comes third rather than starting a registry that lacks the others.
    VeskPrefAdapter::GetFloat("volume", 0.5f);
    EXPECT_EQ(VeskPrefAdapter::ExportPrefs(true),
              Doc({{"level", "int", "4"}, {"name", "string", "x"}, {"volume", "float", "0.5"}}));
}

TEST_F(PrefAdapterTest, ADamagedSavedRegistryIsLoggedAndReplaced) {
    // One text is not JSON at all; the other is well formed but names a key twice, which the
    // document check refuses as well.
    for (const char* damaged : {"{not json", R"({"data":[{"prefKey":"a","prefType":"int","value":"1"},)"
                                             R"({"prefKey":"a","prefType":"int","value":"2"}]})"}) {
        Reset();
        errors = 0;
        Store().SetString(VeskPrefAdapter::VESK_ALL_KEYS_PREF_KEY, damaged);
        EXPECT_EQ(VeskPrefAdapter::GetInt("level", 2), 2) << "the read itself still works";
        // A second use must not report the damage again: the registry counts as built from the
        // moment loading starts, so the damaged text is parsed a single time and one error is
        // expected.
        VeskPrefAdapter::GetInt("level", 2);
        EXPECT_EQ(errors, 1) << damaged;
        EXPECT_EQ(VeskPrefAdapter::ExportPrefs(true), Doc({{"level", "int", "2"}})) << damaged;
    }
}

TEST_F(PrefAdapterTest, DeleteAllLeavesNoEntryToBeSavedBack) {
    VeskPrefAdapter::SetInt("level", 9);
    VeskPrefAdapter::SetString("player_pref", "{...}");
    VeskPrefAdapter::DeleteAll();
    // Deleting everything leaves no registry in memory, so the quit save writes nothing and the
    // document's key stays absent, instead of coming back with the old level 9.
    VeskPrefAdapter::OnApplicationQuit();
    EXPECT_FALSE(Store().HasKey(VeskPrefAdapter::VESK_ALL_KEYS_PREF_KEY));
    EXPECT_EQ(VeskPrefAdapter::ExportPrefs(true), "");

    // The next recorded use starts from an empty registry; the export then lists this read's
    // default and none of the deleted keys.
    VeskPrefAdapter::GetInt("level", 0);
    EXPECT_EQ(VeskPrefAdapter::ExportPrefs(true), Doc({{"level", "int", "0"}}));
}

TEST_F(PrefAdapterTest, DeleteKeyDropsOnlyThatEntry) {
    VeskPrefAdapter::SetInt("a", 1);
    VeskPrefAdapter::SetInt("b", 2);
    VeskPrefAdapter::SetInt("c", 3);
    VeskPrefAdapter::DeleteKey("b");
    EXPECT_FALSE(VeskPrefAdapter::HasKey("b"));
    // Removing b moved c from place 2 to place 1. This write checks that the index was rebuilt to
    // match; a stale 2 would lie past the end of the two remaining entries.
    VeskPrefAdapter::SetInt("c", 4);
    EXPECT_EQ(VeskPrefAdapter::ExportPrefs(true), Doc({{"a", "int", "1"}, {"c", "int", "4"}}));
}

TEST_F(PrefAdapterTest, ExportAndImportCarryThePlayerToAnotherInstall) {
    // Includes the largest finite float and a value small enough to need an exponent. Each must
    // come back exactly equal after its trip through text.
    const float floats[] = {0.1f, 1e-7f, -2.5f, 3.4028235e38f, 16777216.f};
    VeskPrefAdapter::SetInt("level", 12);
    VeskPrefAdapter::SetInt("min", std::numeric_limits<int>::min());
    for (size_t i = 0; i < std::size(floats); ++i) VeskPrefAdapter::SetFloat("f" + std::to_string(i), floats[i]);
    VeskPrefAdapter::SetString("player_pref", R"({"grid":[1,2]})");
    VeskPrefAdapter::SetString("empty", "");
    std::string exported = VeskPrefAdapter::ExportPrefs(true);

    Reset();  // the other install
    ASSERT_TRUE(VeskPrefAdapter::ImportPrefs(exported));
    EXPECT_EQ(Store().GetInt("level"), 12);
    EXPECT_EQ(Store().GetInt("min"), std::numeric_limits<int>::min());
    for (size_t i = 0; i < std::size(floats); ++i) EXPECT_EQ(Store().GetFloat("f" + std::to_string(i)), floats[i]);
    EXPECT_EQ(Store().GetString("player_pref"), R"({"grid":[1,2]})");
    // Checked by presence, because reading a missing key with an empty default would look the same
    // as the stored empty string.
    EXPECT_TRUE(Store().HasKey("empty"));
    EXPECT_EQ(VeskPrefAdapter::ExportPrefs(false), exported) << "the imported document is the saved registry";
    EXPECT_EQ(SceneLoadsAfterFrame(), 1) << "the game restarts from scene 0";
}

TEST_F(PrefAdapterTest, FloatsUseAPointOnACommaCultureDevice) {
    // Stands for a device whose culture writes 0,75; neither the recorded text nor the parsing of
    // an import may follow it.
    engine::Application::SetCultureDecimalSeparator(',');
    VeskPrefAdapter::SetFloat("volume", 0.75f);
    EXPECT_EQ(VeskPrefAdapter::ExportPrefs(true), Doc({{"volume", "float", "0.75"}}));

    ASSERT_TRUE(VeskPrefAdapter::ImportPrefs(Doc({{"volume", "float", "2.25"}, {"tiny", "float", "-1.5e-3"}})));
    EXPECT_EQ(Store().GetFloat("volume"), 2.25f);
    EXPECT_EQ(Store().GetFloat("tiny"), -1.5e-3f);
    // The registry keeps the parsed number written anew, not the imported spelling, so "-1.5e-3"
    // comes out as the shorter "-0.0015".
    EXPECT_EQ(VeskPrefAdapter::ExportPrefs(false), Doc({{"volume", "float", "2.25"}, {"tiny", "float", "-0.0015"}}));
}

// The registry of the running app must follow the import, or its next save (at quit)
// would put the values from before the import back.
TEST_F(PrefAdapterTest, AfterAnImportLaterSavesKeepTheImportedValues) {
    VeskPrefAdapter::SetInt("level", 2);
    VeskPrefAdapter::SetInt("gold", 50);
    ASSERT_TRUE(VeskPrefAdapter::ImportPrefs(Doc({{"level", "int", "7"}, {"Music", "int", "0"}})));
    VeskPrefAdapter::OnApplicationQuit();
    // level is updated in its old place, gold keeps its entry although the document does not name
    // it, and Music is appended, which gives this order.
    EXPECT_EQ(Store().GetString(VeskPrefAdapter::VESK_ALL_KEYS_PREF_KEY),
              Doc({{"level", "int", "7"}, {"gold", "int", "50"}, {"Music", "int", "0"}}));
    EXPECT_EQ(Store().GetInt("level"), 7);
    EXPECT_EQ(Store().GetInt("gold"), 50) << "keys the document does not name are kept";
}

// Only the registry's own key is left out: keys of its length, or sharing its start, are
// recorded like any other, whichever way they are used.
TEST_F(PrefAdapterTest, OnlyTheRegistrysOwnKeyIsNeverRecorded) {
    const std::string own = VeskPrefAdapter::VESK_ALL_KEYS_PREF_KEY;
    std::string sameLength = own;
    sameLength.back() = 'z';
    std::string sameStart = own.substr(0, own.size() - 1);
    // The own key, one that differs in its last letter, one a letter shorter and one a letter
    // longer: together they catch a comparison by length alone or by a shared start alone.
    const std::string keys[] = {own, sameLength, sameStart, own + "s"};
    for (const std::string& key : keys) {
        VeskPrefAdapter::SetInt(key, 4);
        EXPECT_EQ(VeskPrefAdapter::GetInt(key), 4) << key;
        // Written again through the text just read, so this write can go through the kept entry,
        // which has its own check for the registry's key apart from the one in the ordinary route.
        VeskPrefAdapter::SetInt(key, 5);
        EXPECT_EQ(Entry(key) != nullptr, key != own) << key;
        if (const StoredPref* entry = Entry(key); entry && key != own) {
            EXPECT_EQ(entry->value, "5") << key;
        }
    }
    VeskPrefAdapter::SetString(own, "text");
    VeskPrefAdapter::GetString(own, "");
    EXPECT_EQ(Entry(own), nullptr);
}

TEST_F(PrefAdapterTest, ARegistryEntryInsideAnImportDoesNotNestDocuments) {
    std::string inner = Doc({{"old", "int", "1"}});
    // Writing that entry as it stands would replace the saved document with the inner one. It is
    // skipped, and the document saved at the end lists level alone, without the inner "old".
    ASSERT_TRUE(VeskPrefAdapter::ImportPrefs(
        Doc({{"level", "int", "3"}, {VeskPrefAdapter::VESK_ALL_KEYS_PREF_KEY, "string", inner}})));
    EXPECT_EQ(VeskPrefAdapter::ExportPrefs(false), Doc({{"level", "int", "3"}}));
}

TEST_F(PrefAdapterTest, AHalfBadImportChangesNothing) {
    struct Case {
        const char* what;
        std::string json;
    };
    // The faulty entry comes last, behind two valid ones. An import that wrote as it went would
    // already have set level to 99 and created fresh by the time it met the fault.
    auto withBad = [](StoredPref bad) { return Doc({{"level", "int", "99"}, {"fresh", "int", "1"}, bad}); };
    // A number must use up its whole text: "12a", "1.0" as an int and "1,5" stop early, and the
    // blank in " 7" is not skipped. 3000000000 is above the int maximum of 2147483647, and 1e39 is
    // above the largest float, about 3.4e38. The first row shows that a skipped unknown type does
    // not end the checking: the bad int after it still refuses the whole document.
    const Case cases[] = {
        {"bad int after an unknown type", Doc({{"level", "int", "99"}, {"fresh", "int", "1"}, {"flag", "bool", "true"},
                                              {"n", "int", "12a"}})},
        {"int with letters", withBad({"n", "int", "12a"})},
        {"int out of range", withBad({"n", "int", "3000000000"})},
        {"int with a decimal point", withBad({"n", "int", "1.0"})},
        {"int empty", withBad({"n", "int", ""})},
        {"int with blanks", withBad({"n", "int", " 7"})},
        {"float with a comma", withBad({"v", "float", "1,5"})},
        {"float out of range", withBad({"v", "float", "1e39"})},
        {"float not a number", withBad({"v", "float", "fast"})},
        {"key twice", withBad({"level", "int", "5"})},
        {"value not a JSON string", R"({"data":[{"prefKey":"level","prefType":"int","value":99}]})"},
        {"data not a list", R"({"data":{"prefKey":"level"}})"},
        {"not JSON", R"({"data":[{"prefKey":"level","prefType":"int","value":"99"})"},
        {"empty text", ""},
    };
    for (const auto& c : cases) {
        Reset();
        VeskPrefAdapter::SetInt("level", 4);
        VeskPrefAdapter::SetFloat("v", 0.5f);
        // Taken after both values are recorded, as the state that the refused import must leave
        // exactly as it is.
        const std::string before = VeskPrefAdapter::ExportPrefs(true);
        const int loads = world.sceneLoadCount();

        std::string error;
        EXPECT_FALSE(VeskPrefAdapter::ImportPrefs(c.json, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(Store().GetInt("level"), 4) << c.what;
        EXPECT_EQ(Store().GetFloat("v"), 0.5f) << c.what;
        EXPECT_FALSE(Store().HasKey("fresh")) << c.what;
        EXPECT_EQ(VeskPrefAdapter::ExportPrefs(true), before) << c.what << ": the registry is unchanged";
        // The world lives through all rows, so its count is compared with the one taken before the
        // import, not with zero.
        EXPECT_EQ(SceneLoadsAfterFrame(), loads) << c.what << ": no restart";
    }
}

// A document from a newer or older build may carry types this one does not keep: those
// entries are skipped, the others imported as usual.
TEST_F(PrefAdapterTest, AnImportSkipsEntriesOfUnknownTypeAndAppliesTheRest) {
    int warnings = 0;
    const int id = engine::Log::AddListener([&](const engine::LogEntry& e) {
        // Looks at the message as well as the level, so other warnings logged during the import do
        // not count.
        if (e.type == engine::LogType::Warning && e.message.find("unknown type") != std::string::npos) ++warnings;
    });
    VeskPrefAdapter::SetInt("level", 4);
    std::string error;
    // The result goes into a variable so that the listener can be removed before the first ASSERT.
    // The second "level" has an empty type and is skipped before the check for repeated keys, so
    // it neither refuses the document nor overwrites the 9.
    const bool imported = VeskPrefAdapter::ImportPrefs(Doc({{"flag", "bool", "true"},
                                                            {"level", "int", "9"},
                                                            {"speed", "double", "x"},
                                                            {"name", "string", "kit"},
                                                            {"level", "", "1"},
                                                            {"volume", "float", "0.25"}}),
                                                       &error);
    // The listener refers to the local counter. A failing ASSERT leaves the function at once, so
    // removing the listener after it could leave a reference to a variable that is gone.
    engine::Log::RemoveListener(id);
    ASSERT_TRUE(imported) << error;
    EXPECT_EQ(warnings, 3) << "one line per skipped entry";
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(Store().GetInt("level"), 9) << "a skipped entry does not count as a second one of its key";
    EXPECT_EQ(Store().GetString("name"), "kit");
    EXPECT_EQ(Store().GetFloat("volume"), 0.25f);
    EXPECT_FALSE(Store().HasKey("flag"));
    EXPECT_FALSE(Store().HasKey("speed"));
    EXPECT_EQ(VeskPrefAdapter::ExportPrefs(false),
              Doc({{"level", "int", "9"}, {"name", "string", "kit"}, {"volume", "float", "0.25"}}));
    EXPECT_EQ(SceneLoadsAfterFrame(), 1) << "the game restarts on the imported state";
}

// The start-up step, two frames into the game.
class PrefEventTest : public SdkTest {
protected:
    // Grows through the whole test; the newest event is the last element.
    std::vector<EventData> sent;
    engine::EventToken recording;

    void SetUp() override {
        SdkTest::SetUp();
        StartCore();
        // Subscribed after the core has started, so events recorded before this point are not in
        // the list and the tests can count from zero.
        recording = Drovmark::onEventRecorded.Subscribe([this](const EventData& e) { sent.push_back(e); });
    }
    void TearDown() override {
        // The callback writes into this fixture, so it is unhooked before the base class takes the
        // SDK down.
        recording.Reset();
        SdkTest::TearDown();
    }
    static void SetExportSwitch(bool on) {
        // Asks the utility for the name behind the key, the same utility the adapter reads the
        // switch through, so the test does not depend on how that name is spelled.
        std::string name = RemoteConfigUtility::GetInstance().GetDrovmarkKey(RemoteKey::IS_EXPORT_PREF, true);
        RemoteConfig::GetInstance().SetValues({{name, on ? "true" : "false"}});
    }
    // The value of key in a registry document.
    static std::string ValueIn(const std::string& doc, const std::string& key) {
        for (const auto& e : engine::FromJsonText<PrefKeyData>(doc).data)
            if (e.prefKey == key) return e.value;
        // A marker instead of an empty text, since an empty text is a legal recorded value.
        return "(absent)";
    }
    std::string SentPref() const {
        // An event holds its parameters in two parallel arrays, so the slot whose key is "pref"
        // also gives the place of its value. At least one event must have been collected before
        // this is called.
        for (int i = 0; i < EventData::SlotCount; ++i)
            if (sent.back().key_string[i] == "pref") return sent.back().value_string[i];
        ADD_FAILURE() << "no pref parameter";
        return {};
    }
};

TEST_F(PrefEventTest, SwitchedOffItOnlySavesTheRegistry) {
    VeskPrefAdapter::SetInt("level", 5);
    VeskPrefAdapter::SendPrefEvent();
    EXPECT_TRUE(sent.empty());
    // Looks up level alone instead of comparing the whole document, so other keys recorded during
    // start-up would not matter.
    EXPECT_EQ(ValueIn(Store().GetString(VeskPrefAdapter::VESK_ALL_KEYS_PREF_KEY), "level"), "5");
}

TEST_F(PrefEventTest, SwitchedOnItSendsTheDocumentOfThePreviousRun) {
    SetExportSwitch(true);
    VeskPrefAdapter::SetInt("level", 5);
    VeskPrefAdapter::SendPrefEvent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, "session_start_pref");
    EXPECT_EQ(SentPref(), "") << "a first install has saved nothing yet";

    // These two steps end the first run: its level 5 goes into the saved document, then the
    // registry in memory is dropped.
    VeskPrefAdapter::OnApplicationQuit();
    VeskPrefAdapter::ForgetRegistry();
    // Loads the saved entry and changes it to 6 in memory only. With the switch on, the registry
    // is not saved before sending, so the document still holds 5.
    VeskPrefAdapter::SetInt("level", 6);
    VeskPrefAdapter::SendPrefEvent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(ValueIn(SentPref(), "level"), "5") << "not this run's 6";
    // The event itself does follow this run: it carries 7, one more than the 6 just stored, while
    // the document inside it is from the run before.
    EXPECT_EQ(sent[1].level, 7) << "at the current level";
}

}  // namespace
