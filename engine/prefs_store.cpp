#include "engine/prefs_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/clock.h"
#include "engine/log.h"

namespace engine {
namespace {

// Stored in the type column; never renumber, files on devices depend on them.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

std::vector<PrefsStore*>& LiveStores() {
    static std::vector<PrefsStore*> stores;
    return stores;
}

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string DbError(sqlite3* db, int rc) {
    std::string msg = sqlite3_errstr(rc);
    if (db) {
        const char* detail = sqlite3_errmsg(db);
        if (detail && msg != detail) msg += std::string(": ") + detail;
    }
    return msg;
}

// Shortest text that reads back as the same float, inf and nan included.
std::string FloatText(float f) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, res.ptr);
}

bool ParseFloat(const char* text, int len, float& out) {
    auto res = std::from_chars(text, text + len, out);
    return res.ec == std::errc() && res.ptr == text + len;
}

// Moves path and its WAL aside under one free name; a stale WAL must not be replayed
// into the fresh file.
bool MoveAside(const std::string& path, std::string& aside) {
    namespace fs = std::filesystem;
    std::string base = path + ".corrupt-" + std::to_string(Clock::ToUnixSeconds(Clock::UtcNow()));
    aside = base;
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) return false;
    if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", aside + "-wal", ec);
    fs::remove(path + "-shm", ec);
    return true;
}

}  // namespace

PrefsStore::PrefsStore() { LiveStores().push_back(this); }

PrefsStore::~PrefsStore() {
    Close();
    std::erase(LiveStores(), this);
}

PrefsStore& PrefsStore::Instance() {
    // Never destroyed: the frame loop and quit have committed by the time statics go away.
    static PrefsStore* store = new PrefsStore();
    return *store;
}

void PrefsStore::CommitAll() {
    auto stores = LiveStores();
    for (auto* s : stores)
        if (s->hasPendingChanges()) s->CommitDirty();
}

bool PrefsStore::Open(const std::string& path) {
    Close();
    std::string error;
    OpenResult r = TryOpen(path, error);
    if (r == OpenResult::Failed) {
        Log::Error("prefs: cannot open " + path + " (" + error + "); keeping preferences in memory only");
        return false;
    }
    if (r == OpenResult::Damaged) {
        std::string aside;
        values_.clear();
        dirty_.clear();
        clearAll_ = false;
        if (!MoveAside(path, aside)) {
            Log::Error("prefs: " + path + " is damaged (" + error +
                       ") and cannot be moved aside; keeping preferences in memory only");
            return false;
        }
        std::string retryError;
        if (TryOpen(path, retryError) != OpenResult::Ok) {
            Log::Error("prefs: " + path + " is damaged (" + error + "), moved to " + aside +
                       ", but a fresh file cannot be created (" + retryError + "); keeping preferences in memory only");
            return false;
        }
        Log::Error("prefs: " + path + " is damaged (" + error + "); moved to " + aside + ", starting empty");
    }
    return true;
}

PrefsStore::OpenResult PrefsStore::TryOpen(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        error = DbError(db, code);
        sqlite3_close_v2(db);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);

    // Reads the first column of the first row of a pragma.
    auto pragma = [&](const char* sql, std::string* firstValue) {
        sqlite3_stmt* st = nullptr;
        int prc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (prc == SQLITE_OK) {
            prc = sqlite3_step(st);
            if (prc == SQLITE_ROW) {
                if (firstValue) {
                    const unsigned char* t = sqlite3_column_text(st, 0);
                    *firstValue = t ? reinterpret_cast<const char*>(t) : "";
                }
                prc = SQLITE_OK;
            } else if (prc == SQLITE_DONE) {
                prc = SQLITE_OK;
            }
        }
        sqlite3_finalize(st);
        return prc;
    };

    std::string check;
    if ((rc = pragma("PRAGMA journal_mode=WAL", nullptr)) != SQLITE_OK) return fail(rc);
    if ((rc = pragma("PRAGMA synchronous=NORMAL", nullptr)) != SQLITE_OK) return fail(rc);
    if ((rc = pragma("PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        error = "integrity check: " + check;
        sqlite3_close_v2(db);
        return OpenResult::Damaged;
    }
    rc = sqlite3_exec(db,
                      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    // A table of that name we cannot write with the upsert is as good as damaged.
    {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &st, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        bool key = false, type = false, value = false;
        int pkColumns = 0;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const unsigned char* n = sqlite3_column_text(st, 1);
            std::string name = n ? reinterpret_cast<const char*>(n) : "";
            int pk = sqlite3_column_int(st, 5);
            if (pk) ++pkColumns;
            if (name == "key") key = pk == 1;
            if (name == "type") type = true;
            if (name == "value") value = true;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return fail(rc);
        if (!key || !type || !value || pkColumns != 1) {
            error = "unexpected schema of table prefs";
            sqlite3_close_v2(db);
            return OpenResult::Damaged;
        }
    }

    std::map<std::string, Value> loaded;
    {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        int skipped = 0;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const char* k = reinterpret_cast<const char*>(sqlite3_column_blob(st, 0));
            std::string key(k ? k : "", sqlite3_column_bytes(st, 0));
            int type = sqlite3_column_int(st, 1);
            int storage = sqlite3_column_type(st, 2);
            if (type == kTypeInt && storage == SQLITE_INTEGER) {
                sqlite3_int64 v = sqlite3_column_int64(st, 2);
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                    loaded[key] = static_cast<int>(v);
                    continue;
                }
            } else if (type == kTypeFloat && storage == SQLITE_TEXT) {
                float f;
                const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                if (ParseFloat(t, sqlite3_column_bytes(st, 2), f)) {
                    loaded[key] = f;
                    continue;
                }
            } else if (type == kTypeString && storage == SQLITE_TEXT) {
                const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                loaded[key] = std::string(t, sqlite3_column_bytes(st, 2));
                continue;
            }
            ++skipped;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return fail(rc);
        if (skipped)
            Log::Warning("prefs: ignored " + std::to_string(skipped) + " unreadable row(s) in " + path);
    }

    sqlite3_stmt *upsert = nullptr, *del = nullptr, *delAll = nullptr;
    rc = sqlite3_prepare_v2(db,
                            "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                            -1, &upsert, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &del, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "DELETE FROM prefs", -1, &delAll, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(upsert);
        sqlite3_finalize(del);
        sqlite3_finalize(delAll);
        return fail(rc);
    }

    db_ = db;
    upsert_ = upsert;
    delete_ = del;
    deleteAll_ = delAll;
    path_ = path;
    values_ = std::move(loaded);
    dirty_.clear();
    clearAll_ = false;
    commitFailing_ = false;
    return OpenResult::Ok;
}

void PrefsStore::Close() {
    if (!db_) return;
    CommitDirty();
    CloseDb();
}

void PrefsStore::CloseDb() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    sqlite3_close_v2(db_);
    upsert_ = delete_ = deleteAll_ = nullptr;
    db_ = nullptr;
    path_.clear();
}

bool PrefsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void PrefsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    // Marked even when absent here: the file may hold a row we could not read.
    MarkDirty(key);
}

void PrefsStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
    EnsureCommitSystem();
}

int PrefsStore::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float PrefsStore::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void PrefsStore::SetInt(const std::string& key, int value) { Write(key, value); }
void PrefsStore::SetFloat(const std::string& key, float value) { Write(key, value); }
void PrefsStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }

void PrefsStore::Write(const std::string& key, Value v) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == v) return;
    values_[key] = std::move(v);
    MarkDirty(key);
}

void PrefsStore::MarkDirty(const std::string& key) {
    dirty_.insert(key);
    EnsureCommitSystem();
}

void PrefsStore::EnsureCommitSystem() {
    if (auto* w = World::CurrentOrNull()) w->Get<PrefsCommitSystem>();
}

bool PrefsStore::CommitDirty() {
    if (!hasPendingChanges()) return true;
    if (!db_) {
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    auto run = [](sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    };
    int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && clearAll_) rc = run(deleteAll_);
    for (auto d = dirty_.begin(); rc == SQLITE_OK && d != dirty_.end(); ++d) {
        const std::string& key = *d;
        auto it = values_.find(key);
        if (it == values_.end()) {
            sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            rc = run(delete_);
            continue;
        }
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        std::string floatText;
        const Value& v = it->second;
        if (auto* i = std::get_if<int>(&v)) {
            sqlite3_bind_int(upsert_, 2, kTypeInt);
            sqlite3_bind_int64(upsert_, 3, *i);
        } else if (auto* f = std::get_if<float>(&v)) {
            floatText = FloatText(*f);
            sqlite3_bind_int(upsert_, 2, kTypeFloat);
            sqlite3_bind_text(upsert_, 3, floatText.data(), static_cast<int>(floatText.size()), SQLITE_STATIC);
        } else {
            const auto& s = std::get<std::string>(v);
            sqlite3_bind_int(upsert_, 2, kTypeString);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        rc = run(upsert_);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        std::string error = DbError(db_, rc);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // Once per failing streak, not once per frame.
        if (!commitFailing_) Log::Error("prefs: commit to " + path_ + " failed (" + error + "); will retry");
        commitFailing_ = true;
        return false;
    }
    commitFailing_ = false;
    dirty_.clear();
    clearAll_ = false;
    return true;
}

PrefsCommitSystem::~PrefsCommitSystem() { PrefsStore::CommitAll(); }
void PrefsCommitSystem::OnEndOfFrame() { PrefsStore::CommitAll(); }
void PrefsCommitSystem::OnQuit() { PrefsStore::CommitAll(); }

}  // namespace engine
