// The game played with every remote value at an extreme: numbers, lists and the shipped
// tables with each number replaced. Nothing may be undefined on the way (the sanitizer tree
// stops at the first conversion out of range or overflow) and the board must stay playable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "app/autoplay.h"
#include "app/run_test_support.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "foundation/remote_config_utility.h"
#include "foundation/remote_key.h"
#include "foundation/vesk_compression.h"

namespace {

namespace fs = std::filesystem;

// One way of being extreme: the text of every number-valued remote key (and the items of
// list-valued ones), and what the tables' numbers become: those with a fraction, and whole
// ones (nullptr: kept, so records whose integers would not parse still reach the game).
struct Extreme {
    const char* name;
    const char* number;
    const char* tableNumber;
    const char* integer;
};

std::ostream& operator<<(std::ostream& os, const Extreme& e) { return os << e.name; }

// Integers replaced by e.integer, other numbers by e.number, positions "x;z" by two of them.
void Replace(nlohmann::json& j, const Extreme& e) {
    if (j.is_object() || j.is_array()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (j.is_object() && it.key() == "positionData" && it->is_string())
                *it = std::string(e.number) + ";" + e.number;
            else
                Replace(*it, e);
        }
    } else if (j.is_number_integer() || j.is_number_unsigned()) {
        if (e.integer) j = nlohmann::json::parse(e.integer);
    } else if (j.is_number_float()) {
        j = nlohmann::json::parse(e.tableNumber);
    }
}

std::optional<std::string> ReplacedTable(const std::string& resource, const Extreme& e) {
    auto text = engine::Resources::LoadText(resource);
    if (!text) return std::nullopt;
    auto j = nlohmann::json::parse(*text);
    Replace(j, e);
    return j.dump();
}

// Every remote key under the name this version reads, at the extreme.
nlohmann::json ExtremeRemoteConfig(const Extreme& e) {
    nlohmann::json config = nlohmann::json::object();
    for (const RemoteKeyInfo& row : AllRemoteKeys()) {
        std::string name = RemoteBaseName(row.key);
        if (row.versioned) name += "_v" + RemoteConfigUtility::GetApplicationVersion();
        std::string value = e.number;
        if (row.kind == RemoteKeyKind::String) value = value + ";" + e.number + ";" + e.number;
        if (row.kind == RemoteKeyKind::DataManagerJson || row.kind == RemoteKeyKind::Json) {
            const std::string resource = row.key == RemoteKey::OBJECT_POWER_DATA ? "ObjectPowerData" : row.name;
            if (auto table = ReplacedTable(resource, e)) value = *table;
        }
        if (row.key == RemoteKey::LEVEL_DATA) {
            auto levels = nlohmann::json::parse(VeskCompression::Decompress(*engine::Resources::LoadText("DefaultLevel")));
            Replace(levels, e);
            value = VeskCompression::Compress(levels.dump());
        }
        config[name] = value;
    }
    return config;
}

class OutsideNumbersRunTest : public run_test::RunTest, public ::testing::WithParamInterface<Extreme> {
protected:
    OutsideNumbersRunTest() : RunTest("throwline_outside_numbers") {}

    // The autoplayer on this test's data folder for 300 frames, or as extra says; the dump.
    nlohmann::json Play(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{"--headless", "--seed", "3", "--dump-state",
                                      "--data-dir", (dir / "data").string(), "--autoplay"};
        if (std::find(extra.begin(), extra.end(), "--autoplay-levels") == extra.end() &&
            std::find(extra.begin(), extra.end(), "--frames") == extra.end())
            args.insert(args.end(), {"--frames", "300"});
        args.insert(args.end(), extra.begin(), extra.end());
        return RunAutoplay(args, true);
    }

    static void ExpectPlayable(const nlohmann::json& dump, int frames = 300) {
        EXPECT_GE(dump.value("frame", 0), 1);
        EXPECT_LE(dump.value("frame", 0), frames);
        const size_t cells = dump.contains("board") ? dump["board"].size() : 0;
        EXPECT_GE(cells, 10u) << "at least two rows of five";
        EXPECT_LE(cells, 50u) << "at most ten rows of five";
        EXPECT_GE(dump.value("level", 0), 1);
    }

    // Every stored number of the data folder at the extreme, and the numbers of every stored
    // JSON text.
    void MakeStoreExtreme(const Extreme& e) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "data" / "prefs.sqlite3").string().c_str(), &db), SQLITE_OK);
        std::vector<std::pair<std::string, std::string>> texts;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE type = 2", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            texts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                               reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        ASSERT_FALSE(texts.empty()) << "the first run stored nothing";
        auto exec = [&](const std::string& sql) {
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        };
        if (e.integer) exec(std::string("UPDATE prefs SET value = ") + e.integer + " WHERE type = 0");
        exec(std::string("UPDATE prefs SET value = '") + e.number + "' WHERE type = 1");
        for (auto& [key, text] : texts) {
            // Numbers kept as text (times, counters of the SDK's files) too.
            auto j = nlohmann::json::parse(text, nullptr, false);
            if (j.is_discarded()) continue;
            Replace(j, e);
            sqlite3_prepare_v2(db, "UPDATE prefs SET value = ?1 WHERE key = ?2", -1, &st, nullptr);
            const std::string replaced = j.dump();
            sqlite3_bind_text(st, 1, replaced.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, key.c_str(), -1, SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        std::filesystem::remove(dir / "data" / "prefs.sqlite3.last-good");
    }
};

TEST_P(OutsideNumbersRunTest, EveryRemoteValueAtAnExtremeStillPlaysOnAPlayableBoard) {
    const fs::path config = dir / "remote.json";
    std::ofstream(config) << ExtremeRemoteConfig(GetParam()).dump();
    // Until a level is won where the extremes let one be won, so its reward is paid too.
    ExpectPlayable(Play({"--remote-config", config.string(), "--frames", "1500", "--autoplay-levels", "1"}), 1500);
}

TEST_P(OutsideNumbersRunTest, EveryStoredNumberAtAnExtremeStillPlaysOnAPlayableBoard) {
    // Two levels won leave a store of every kind: balances, counters, the board, records.
    Play({"--autoplay-levels", "2"});
    MakeStoreExtreme(GetParam());
    // Until a level is won, so its reward lands on the stored balances.
    ExpectPlayable(Play({"--frames", "1500", "--autoplay-levels", "1"}), 1500);
}

INSTANTIATE_TEST_SUITE_P(Extremes, OutsideNumbersRunTest,
                         ::testing::Values(Extreme{"Huge", "1e30", "1e30", "2147483647"},
                                           Extreme{"HugeNegative", "-1e30", "-1e30", "-2147483648"},
                                           Extreme{"IntMax", "2147483647", "2147483647.0", "2147483647"},
                                           Extreme{"IntMin", "-2147483648", "-2147483648.0", "-2147483648"},
                                           Extreme{"Zero", "0", "0.0", "0"},
                                           Extreme{"MinusOne", "-1", "-1.0", "-1"},
                                           Extreme{"HugeFloats", "1e30", "1e30", nullptr},
                                           Extreme{"NotANumber", "NaN", "null", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
