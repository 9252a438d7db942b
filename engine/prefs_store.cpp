#include "engine/prefs_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "engine/clock.h"
#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stored in the type column; never renumber, files on devices depend on them.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// Never destroyed: a world torn down during exit still ends a FrameScope.
std::vector<PrefsStore*>& LiveStores() {
    static auto* stores = new std::vector<PrefsStore*>();
    return *stores;
}

struct FrameState {
    int depth = 0;
    bool quitSeen = false;
};
FrameState& Frames() {
    static FrameState state;
    return state;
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

// Runs a statement and reads the first column of its first row, if any.
int Pragma(sqlite3* db, const char* sql, std::string* firstValue) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW && firstValue) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            *firstValue = t ? reinterpret_cast<const char*>(t) : "";
        }
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

std::string TimeText(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buf;
}

std::string UnixNowText() { return std::to_string(Clock::ToUnixSeconds(Clock::UtcNow())); }

bool NonEmptyFile(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return !ec && size > 0;
}

// base, or base-1, base-2, ... whichever is free (with its -wal).
std::string FreeName(const std::string& base) {
    std::error_code ec;
    std::string name = base;
    for (int n = 1; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Moves path and its WAL aside under one free name; a stale WAL must not be replayed
// into the fresh file.
bool MoveAside(const std::string& path, std::string& aside) {
    aside = FreeName(path + ".corrupt-" + UnixNowText());
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) return false;
    if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", aside + "-wal", ec);
    fs::remove(path + "-shm", ec);
    return true;
}

void RemoveDbFiles(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
}

// A rename is only durable once its folder is synced.
void SyncFolderOf(const std::string& path) {
    std::error_code ec;
    fs::path dir = fs::absolute(path, ec).parent_path();
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// An "immutable" URI reads the file alone: no WAL, no journal, no lock.
std::string FileAloneUri(const std::string& path) {
    std::error_code ec;
    std::string out = "file:";
    for (unsigned char c : fs::absolute(path, ec).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out + "?immutable=1";
}

// What a database file reads as: healthy, and its identity row (see CreateSchema).
struct Snapshot {
    bool healthy = false;
    bool hasMeta = false;
    sqlite3_int64 id = 0;
    sqlite3_int64 seq = 0;
};

Snapshot ReadSnapshot(const std::string& target, int flags) {
    Snapshot s;
    sqlite3* db = nullptr;
    std::string check;
    if (sqlite3_open_v2(target.c_str(), &db, flags, nullptr) == SQLITE_OK &&
        Pragma(db, "PRAGMA quick_check", &check) == SQLITE_OK && check == "ok") {
        s.healthy = true;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT id, seq FROM store_meta WHERE rowid = 1", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            s.hasMeta = true;
            s.id = sqlite3_column_int64(st, 0);
            s.seq = sqlite3_column_int64(st, 1);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return s;
}

// Plays path's log (suffix "-wal" or "-journal") on a copy in the temp folder; nullopt
// when no copy could be made.
std::optional<Snapshot> ReplayOnCopy(const std::string& path, const std::string& suffix) {
    static int counter = 0;
    std::error_code ec;
    fs::path dir = fs::temp_directory_path(ec) /
                   ("throwline_prefs_check_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    fs::path copy = dir / "prefs.sqlite3";
    fs::remove_all(dir, ec);
    bool made = fs::create_directories(dir, ec) && fs::copy_file(path, copy, ec) &&
                fs::copy_file(path + suffix, copy.string() + suffix, ec);
    std::optional<Snapshot> s;
    if (made) s = ReadSnapshot(copy.string(), SQLITE_OPEN_READWRITE);
    fs::remove_all(dir, ec);
    return s;
}

// Header bytes 18 and 19 are 2 in a file that uses a write-ahead log.
bool UsesWal(const std::string& path) {
    char header[20] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const bool read = std::fread(header, 1, sizeof header, f) == sizeof header;
    std::fclose(f);
    return read && header[18] == 2 && header[19] == 2;
}

// Why the log beside path does not belong to it, or "" when it does (or cannot be told).
// Each of our commits bumps store_meta.seq, so a WAL of ours carries our id and never an
// older seq than the file. A rollback journal records only some pages, so it cannot be
// told that way; but the store always runs with a WAL, so a journal beside a WAL file was
// never written by it (at most one switching the file to WAL, whose change is whole).
std::string ForeignLogReason(const std::string& path, const std::string& suffix) {
    if (!NonEmptyFile(path) || !NonEmptyFile(path + suffix)) return "";
    if (suffix == "-journal" && UsesWal(path))
        return "the database uses a write-ahead log, a rollback journal is never its own";
    Snapshot alone = ReadSnapshot(FileAloneUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    auto played = ReplayOnCopy(path, suffix);
    if (!played || !alone.healthy) return "";  // a damaged file is handled by the open
    if (!played->healthy) return "the database is damaged with it and healthy without it";
    if (!alone.hasMeta) return "";  // a file from before the identity row
    if (!played->hasMeta || played->id != alone.id) return "it belongs to another database";
    if (played->seq < alone.seq) return "it is older than the database";
    return "";
}

// Moves foreign logs aside; false when one stays beside the file.
bool SetAsideForeignLogs(const std::string& path) {
    bool clear = true;
    for (const char* suffix : {"-wal", "-journal"}) {
        std::string why = ForeignLogReason(path, suffix);
        if (why.empty()) continue;
        std::string log = path + suffix;
        std::string aside = FreeName(log + ".foreign-" + UnixNowText());
        std::error_code ec;
        fs::rename(log, aside, ec);
        if (ec) {
            Log::Error("prefs: " + log + " does not belong to " + path + " (" + why +
                       ") and cannot be moved aside; reading the file without it");
            clear = false;
            continue;
        }
        if (std::string(suffix) == "-wal") fs::remove(path + "-shm", ec);
        Log::Warning("prefs: " + log + " does not belong to " + path + " (" + why + "); moved to " + aside +
                     " unplayed, the database opens as it is");
    }
    return clear;
}

// Tables of a new file, and the identity row older files get on their first open.
int CreateSchema(sqlite3* db) {
    return sqlite3_exec(db,
                        "BEGIN;"
                        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                        "CREATE TABLE IF NOT EXISTS store_meta(id INTEGER NOT NULL, seq INTEGER NOT NULL);"
                        "INSERT INTO store_meta(rowid, id, seq) SELECT 1, random(), 0 "
                        "  WHERE NOT EXISTS (SELECT 1 FROM store_meta WHERE rowid = 1);"
                        "COMMIT;",
                        nullptr, nullptr, nullptr);
}

// A table named prefs that the upsert cannot write is as good as damaged.
int CheckPrefsTable(sqlite3* db, bool& present, bool& usable) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool key = false, type = false, value = false;
    int columns = 0, pkColumns = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++columns;
        const unsigned char* n = sqlite3_column_text(st, 1);
        std::string name = n ? reinterpret_cast<const char*>(n) : "";
        int pk = sqlite3_column_int(st, 5);
        if (pk) ++pkColumns;
        if (name == "key") key = pk == 1;
        if (name == "type") type = true;
        if (name == "value") value = true;
    }
    sqlite3_finalize(st);
    present = columns > 0;
    usable = key && type && value && pkColumns == 1;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

using Loaded = std::unordered_map<std::string, std::variant<int, float, std::string>>;

// One row into out; false for a row of an unknown type or a value that does not fit it.
bool ReadRow(sqlite3_stmt* st, Loaded& out) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_blob(st, 0));
    std::string key(k ? k : "", sqlite3_column_bytes(st, 0));
    int type = sqlite3_column_int(st, 1);
    int storage = sqlite3_column_type(st, 2);
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(st, 2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out[key] = static_cast<int>(v);
        return true;
    }
    if (storage != SQLITE_TEXT) return false;
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
    int len = sqlite3_column_bytes(st, 2);
    if (type == kTypeString) {
        out[key] = std::string(t, len);
        return true;
    }
    float f;
    if (type != kTypeFloat || !ParseFloat(t, len, f)) return false;
    out[key] = f;
    return true;
}

int LoadValues(sqlite3* db, const std::string& path, Loaded& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    int skipped = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        if (!ReadRow(st, out)) ++skipped;
    sqlite3_finalize(st);
    if (skipped) Log::Warning("prefs: ignored " + std::to_string(skipped) + " unreadable row(s) in " + path);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int64_t KillSwitchFromEnv() {
    const char* v = std::getenv(PrefsStore::kKillAfterCommitEnv);
    if (!v || !*v) return 0;
    int64_t n = 0;
    auto res = std::from_chars(v, v + std::strlen(v), n);
    return res.ec == std::errc() && n > 0 ? n : 0;
}

}  // namespace

PrefsStore::PrefsStore() { LiveStores().push_back(this); }

PrefsStore::~PrefsStore() {
    Close();
    std::erase(LiveStores(), this);
    ++layouts_;
}

PrefsStore& PrefsStore::Instance() {
    // Never destroyed: the frame loop and quit have committed by the time statics go away.
    static PrefsStore* store = new PrefsStore();
    return *store;
}

bool PrefsStore::inFrame() { return Frames().depth > 0; }

PrefsStore::FrameScope::FrameScope(Kind kind) {
    ++Frames().depth;
    if (kind == Kind::Quit) Frames().quitSeen = true;
}

PrefsStore::FrameScope::~FrameScope() {
    FrameState& f = Frames();
    if (--f.depth > 0) return;
    const bool quit = f.quitSeen;
    f.quitSeen = false;
    auto stores = LiveStores();
    for (auto* s : stores) {
        if (s->hasPendingChanges()) s->Commit(s->syncRequested_ || quit);
        s->syncRequested_ = false;
        if (quit) s->Backup();
    }
}

bool PrefsStore::Open(const std::string& path) {
    Close();
    killAfterCommit_ = KillSwitchFromEnv();
    commits_ = 0;
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec)
        Log::Warning("prefs: " + path + " is empty (zero length); starting as a new player");
    if (!SetAsideForeignLogs(path)) return OpenReadOnly(path, "a log that is not its own is beside it", false);
    std::string error;
    OpenResult r = TryOpen(path, Access::ReadWrite, error);
    if (r == OpenResult::Failed) return OpenReadOnly(path, error, true);
    if (r == OpenResult::Damaged) return RecoverDamaged(path, error);
    // A file that just passed its check is the newest good copy.
    Backup();
    return true;
}

// Reads what the file holds when it cannot be written; logsClear is false while a log
// that must not be played is still beside it.
bool PrefsStore::OpenReadOnly(const std::string& path, const std::string& why, bool logsClear) {
    std::string error;
    OpenResult r = logsClear ? TryOpen(path, Access::ReadOnly, error) : OpenResult::Failed;
    if (r != OpenResult::Ok) r = TryOpen(path, Access::FileAlone, error);
    if (r != OpenResult::Ok) {
        Log::Error("prefs: cannot open " + path + " (" + why +
                   "); keeping preferences in memory only, progress cannot be saved");
        return false;
    }
    Log::Error("prefs: " + path + " cannot be written (" + why + "); the saved progress is read, " +
               std::to_string(values_.size()) + " value(s), but progress from now on cannot be saved");
    return true;
}

bool PrefsStore::RecoverDamaged(const std::string& path, const std::string& error) {
    ForgetDirty();
    values_.clear();
    ++layouts_;
    ++changes_;
    clearAll_ = false;
    std::string aside;
    if (!MoveAside(path, aside)) {
        Log::Error("prefs: " + path + " is damaged (" + error +
                   ") and cannot be moved aside; keeping preferences in memory only");
        return false;
    }
    const std::string restored = RestoreLastGood(path);
    if (!restored.empty()) {
        Log::Error("prefs: " + path + " is damaged (" + error + "); moved to " + aside + ", restored " + restored +
                   ", " + std::to_string(values_.size()) + " value(s)");
        return true;
    }
    std::string retryError;
    if (TryOpen(path, Access::ReadWrite, retryError) != OpenResult::Ok) {
        Log::Error("prefs: " + path + " is damaged (" + error + "), moved to " + aside +
                   ", but a fresh file cannot be created (" + retryError + "); keeping preferences in memory only");
        return false;
    }
    std::error_code ec;
    const bool hadCopy = fs::exists(LastGoodPath(path), ec);
    Log::Error("prefs: " + path + " is damaged (" + error + "); moved to " + aside + ", starting empty" +
               (hadCopy ? " (the last good copy is unusable too)" : " (no last good copy)"));
    Backup();
    return true;
}

// Copies the last good copy to path and opens it; what was restored, or "" (path then
// does not exist).
std::string PrefsStore::RestoreLastGood(const std::string& path) {
    const std::string copy = LastGoodPath(path);
    struct stat st{};
    if (::stat(copy.c_str(), &st) != 0) return "";
    const std::string tmp = path + ".restore.tmp";
    std::error_code ec;
    RemoveDbFiles(tmp);
    fs::copy_file(copy, tmp, ec);
    if (!ec) fs::rename(tmp, path, ec);
    std::string error;
    if (ec || TryOpen(path, Access::ReadWrite, error) != OpenResult::Ok) {
        RemoveDbFiles(tmp);
        RemoveDbFiles(path);
        return "";
    }
    SyncFolderOf(path);
    return "the last good copy of " + TimeText(st.st_mtime);
}

PrefsStore::OpenResult PrefsStore::TryOpen(const std::string& path, Access access, std::string& error) {
    const bool writable = access == Access::ReadWrite;
    const std::string target = access == Access::FileAlone ? FileAloneUri(path) : path;
    int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    if (access == Access::FileAlone) flags |= SQLITE_OPEN_URI;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &db, flags, nullptr);
    auto fail = [&](int code, const std::string& why = "") {
        error = why.empty() ? DbError(db, code) : why;
        sqlite3_close_v2(db);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    if (writable) {
        // SQLite quietly opens a write-protected file for reading only.
        if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");
        std::string mode;
        if ((rc = Pragma(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
        if (mode != "wal") return fail(SQLITE_CANTOPEN, "no write-ahead log can be made beside it");
        if ((rc = Pragma(db, "PRAGMA synchronous=NORMAL", nullptr)) != SQLITE_OK) return fail(rc);
    }
    std::string check;
    if ((rc = Pragma(db, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + check);
    if (writable && (rc = CreateSchema(db)) != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        // A table of ours with other columns: the file is not one we can use.
        return fail((rc & 0xff) == SQLITE_ERROR ? SQLITE_CORRUPT : rc, "unexpected schema: " + DbError(db, rc));
    }
    bool present = false, usable = false;
    if ((rc = CheckPrefsTable(db, present, usable)) != SQLITE_OK) return fail(rc);
    if (present && !usable) return fail(SQLITE_CORRUPT, "unexpected schema of table prefs");
    Loaded loaded;
    if (present && (rc = LoadValues(db, path, loaded)) != SQLITE_OK) return fail(rc);
    if (writable && (rc = PrepareWrites(db)) != SQLITE_OK) {
        const std::string why = "unexpected schema: " + DbError(db, rc);
        FinalizeWrites();
        return fail((rc & 0xff) == SQLITE_ERROR ? SQLITE_CORRUPT : rc, why);
    }
    if (writable) {
        db_ = db;
    } else {
        sqlite3_close_v2(db);  // read once; nothing more will be read or written
    }
    readOnly_ = !writable;
    path_ = path;
    ForgetDirty();  // before the entries it points at go
    values_.clear();
    ++layouts_;
    values_.reserve(loaded.size());
    for (auto& [key, value] : loaded) values_.emplace(key, Slot{std::move(value)});
    ++changes_;
    clearAll_ = false;
    commitFailing_ = false;
    backupFailing_ = false;
    return OpenResult::Ok;
}

int PrefsStore::PrepareWrites(sqlite3* db) {
    int rc = sqlite3_prepare_v2(db,
                                "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                -1, &upsert_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "DELETE FROM prefs", -1, &deleteAll_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "UPDATE store_meta SET seq = seq + 1 WHERE rowid = 1", -1, &bumpSeq_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "BEGIN", -1, &begin_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "COMMIT", -1, &commit_, nullptr);
    return rc;
}

void PrefsStore::Close() {
    if (db_) {
        Commit(true);
        Backup();
    }
    if (killAfterCommit_) {
        std::fprintf(stderr, "prefs: %lld commit(s) since opening; %s=%lld not reached\n",
                     static_cast<long long>(commits_), kKillAfterCommitEnv, static_cast<long long>(killAfterCommit_));
        killAfterCommit_ = 0;
    }
    CloseDb();
}

void PrefsStore::FinalizeWrites() {
    for (auto* st : {upsert_, delete_, deleteAll_, bumpSeq_, begin_, commit_}) sqlite3_finalize(st);
    upsert_ = delete_ = deleteAll_ = bumpSeq_ = begin_ = commit_ = nullptr;
}

void PrefsStore::CloseDb() {
    FinalizeWrites();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = false;
    path_.clear();
}

bool PrefsStore::Backup() {
    if (!db_) return false;
    lastBackup_ = std::chrono::steady_clock::now();
    const std::string dest = LastGoodPath(path_);
    const std::string tmp = dest + ".tmp";
    RemoveDbFiles(tmp);
    sqlite3* out = nullptr;
    int rc = sqlite3_open_v2(tmp.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(out, "main", db_, "main");
        rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(out);
        if (b) rc = rc == SQLITE_DONE ? sqlite3_backup_finish(b) : (sqlite3_backup_finish(b), rc);
    }
    std::string check;
    if (rc == SQLITE_OK && (rc = Pragma(out, "PRAGMA quick_check", &check)) == SQLITE_OK && check != "ok")
        rc = SQLITE_CORRUPT;
    std::string error = rc == SQLITE_OK ? "" : DbError(out, rc);
    sqlite3_close_v2(out);
    std::error_code ec;
    if (rc == SQLITE_OK) {
        // Logs left by whoever read the old copy must not be played into the new one.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(dest + suffix, ec);
        fs::rename(tmp, dest, ec);
        if (ec) error = ec.message();
    }
    if (!error.empty()) {
        RemoveDbFiles(tmp);
        if (!backupFailing_) Log::Warning("prefs: cannot refresh the last good copy " + dest + " (" + error + ")");
        backupFailing_ = true;
        return false;
    }
    SyncFolderOf(dest);
    backupFailing_ = false;
    return true;
}

void PrefsStore::MaybeBackup() {
    if (std::chrono::steady_clock::now() - lastBackup_ >= backupInterval_) Backup();
}

bool PrefsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void PrefsStore::DeleteKey(const std::string& key) {
    if (auto it = values_.find(key); it != values_.end()) {
        if (it->second.dirty) std::erase(dirtyKeys_, &*it);
        values_.erase(it);
        ++layouts_;
    }
    ++changes_;
    // Marked even when absent here: the file may hold a row we could not read.
    dirtyGone_.insert(key);
}

void PrefsStore::DeleteAll() {
    ForgetDirty();
    values_.clear();
    ++layouts_;
    ++changes_;
    clearAll_ = true;
}

void PrefsStore::MarkDirty(Values::value_type& entry) {
    if (entry.second.dirty) return;
    entry.second.dirty = true;
    dirtyKeys_.push_back(&entry);
}

// While the dirty entries still live: it clears their flags.
void PrefsStore::ForgetDirty() {
    for (Values::value_type* entry : dirtyKeys_) entry->second.dirty = false;
    dirtyKeys_.clear();
    dirtyGone_.clear();
}

std::vector<const std::string*> PrefsStore::DirtyKeysInOrder() const {
    std::vector<const std::string*> keys;
    keys.reserve(dirtyKeys_.size() + dirtyGone_.size());
    for (const Values::value_type* entry : dirtyKeys_) keys.push_back(&entry->first);
    // A key deleted, then written again, is a live dirty key too: listed once.
    for (const std::string& key : dirtyGone_)
        if (!values_.count(key)) keys.push_back(&key);
    std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    return keys;
}

PrefsStore::Place PrefsStore::Find(const std::string& key) const {
    Place place;
    if (auto it = values_.find(key); it != values_.end()) place.slot_ = &it->second;
    return place;
}

int PrefsStore::GetInt(Place place, int def) const {
    auto* v = std::get_if<int>(&static_cast<const Slot*>(place.slot_)->value);
    return v ? *v : def;
}

int PrefsStore::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto* v = std::get_if<int>(&it->second.value);
    return v ? *v : def;
}

float PrefsStore::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto* v = std::get_if<float>(&it->second.value);
    return v ? *v : def;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto* v = std::get_if<std::string>(&it->second.value);
    return v ? *v : def;
}

namespace {
// As the variants' ==: the same type and an equal value, so a NaN always counts as changed.
template <class T>
bool Holds(const std::variant<int, float, std::string>& held, T value) {
    auto* v = std::get_if<T>(&held);
    return v && *v == value;
}

// Ints and floats are compared and written in place: no value is built to be moved in. The
// entry written, or null when it already held the value.
template <class Map, class T>
typename Map::value_type* WriteNumber(Map& values, const std::string& key, T value) {
    auto [it, added] = values.try_emplace(key);
    if (!added && Holds(it->second.value, value)) return nullptr;
    it->second.value = value;
    return &*it;
}
}  // namespace

void PrefsStore::SetInt(const std::string& key, int value) {
    if (auto* entry = WriteNumber(values_, key, value)) {
        ++changes_;
        MarkDirty(*entry);
    }
}
void PrefsStore::SetFloat(const std::string& key, float value) {
    if (auto* entry = WriteNumber(values_, key, value)) {
        ++changes_;
        MarkDirty(*entry);
    }
}
void PrefsStore::SetString(const std::string& key, const std::string& value) {
    // Compared and written in place: a board's save is a long text, most often the one held.
    auto [it, added] = values_.try_emplace(key);
    Value& held = it->second.value;
    if (auto* text = std::get_if<std::string>(&held); text && !added) {
        if (*text == value) return;
        text->assign(value);
    } else {
        held = value;
    }
    ++changes_;
    MarkDirty(*it);
}

void PrefsStore::Write(const std::string& key, Value v) {
    // One search: most writes replace a value the store already holds.
    auto [it, added] = values_.try_emplace(key);
    if (!added && it->second.value == v) return;
    it->second.value = std::move(v);
    ++changes_;
    MarkDirty(*it);
}

void PrefsStore::Save() {
    if (inFrame()) {
        syncRequested_ = true;
        return;
    }
    Commit(true);
}

bool PrefsStore::CommitDirty() { return Commit(syncRequested_); }

bool PrefsStore::Commit(bool sync) {
    if (!hasPendingChanges()) return true;
    if (!db_) {
        // In memory only (or read-only): the values stay, nothing is written.
        ForgetDirty();
        clearAll_ = false;
        return true;
    }
    auto run = [](sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    };
    if (sync) Pragma(db_, "PRAGMA synchronous=FULL", nullptr);
    int rc = run(begin_);
    if (rc == SQLITE_OK && clearAll_) rc = run(deleteAll_);
    const std::vector<const std::string*> dirty = DirtyKeysInOrder();
    for (auto d = dirty.begin(); rc == SQLITE_OK && d != dirty.end(); ++d) {
        const std::string& key = **d;
        auto it = values_.find(key);
        if (it == values_.end()) {
            sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            rc = run(delete_);
            continue;
        }
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        std::string floatText;
        const Value& v = it->second.value;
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
    // Every commit of ours moves the identity row, so a log of ours always carries it.
    if (rc == SQLITE_OK) rc = run(bumpSeq_);
    if (rc == SQLITE_OK) rc = run(commit_);
    if (sync) Pragma(db_, "PRAGMA synchronous=NORMAL", nullptr);
    if (rc != SQLITE_OK) {
        std::string error = DbError(db_, rc);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // Once per failing streak, not once per frame.
        if (!commitFailing_) Log::Error("prefs: commit to " + path_ + " failed (" + error + "); will retry");
        commitFailing_ = true;
        return false;
    }
    commitFailing_ = false;
    ForgetDirty();
    clearAll_ = false;
    CountCommitForTests();
    MaybeBackup();
    return true;
}

void PrefsStore::CountCommitForTests() {
    if (!killAfterCommit_ || ++commits_ < killAfterCommit_) return;
    std::fprintf(stderr, "prefs: %s ends the process after commit %lld\n", kKillAfterCommitEnv,
                 static_cast<long long>(commits_));
    std::_Exit(kKilledExitCode);
}

}  // namespace engine
