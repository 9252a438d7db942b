#pragma once
// Player preferences: typed values by key, kept in memory and written to an SQLite file.
// Writes only mark keys dirty; every change of one frame goes into one transaction at the
// end of that frame (World::Step holds a FrameScope), so a killed process loses at most the
// frame in flight and never keeps half of one. Main thread only.
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
public:
    // Test tool: with THROWLINE_PREFS_KILL_AFTER_COMMIT=N in the environment (read by
    // Open), the process ends with std::_Exit(kKilledExitCode) right after the store's Nth
    // commit, as a kill at that point would; tests restart the game at every commit point.
    // A run that closes the store before its Nth commit says how many it made
    // ("prefs: N commit(s) ..." on stderr), so tests can count them with a large N.
    static constexpr const char* kKillAfterCommitEnv = "THROWLINE_PREFS_KILL_AFTER_COMMIT";
    static constexpr int kKilledExitCode = 86;
    static constexpr std::chrono::seconds kDefaultBackupInterval{5 * 60};

    // Without Open() the store lives in memory only.
    PrefsStore();
    ~PrefsStore();  // commits and closes
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The game's store.
    static PrefsStore& Instance();

    // Opens (or creates) the database at path and replaces the in-memory values with its
    // contents. Each case is logged:
    // - a "-wal" or "-journal" beside it that does not belong to it (another database's, or
    //   older than the file) is moved aside unplayed ("<log>.foreign-<unix seconds>");
    // - a damaged file is moved aside ("<path>.corrupt-<unix seconds>") and the last good
    //   copy (LastGoodPath) takes its place; without a usable one the store starts empty;
    // - a zero-length file is a new player;
    // - a file that cannot be written (read-only file or folder) is read, and what changes
    //   later stays in memory (isReadOnly()).
    // False when no file could be read (the store stays in memory).
    bool Open(const std::string& path);
    // Commits what is pending, refreshes the last good copy and closes the file; the values
    // stay in memory.
    void Close();
    bool isOpen() const { return db_ != nullptr || readOnly_; }
    bool isReadOnly() const { return readOnly_; }
    const std::string& path() const { return path_; }

    // Moves with every change of any store's values (a write that changes one, a delete, a
    // file read in): a value read from a store holds while this stays.
    static uint64_t changeCount() { return changes_; }

    // A key's entry, found once and read again without a search while layoutCount() stays.
    // Empty when the key is absent.
    class Place {
    public:
        explicit operator bool() const { return slot_ != nullptr; }

    private:
        friend class PrefsStore;
        const void* slot_ = nullptr;
    };
    Place Find(const std::string& key) const;
    // As GetInt(key, def), through a place this store gave.
    int GetInt(Place place, int def) const;
    // Moves whenever any store's entry may go (a delete, a clear, a file read in, a store
    // gone): a Place holds while this stays.
    static uint64_t layoutCount() { return layouts_; }

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // A missing key or one of another type reads as the default.
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    // Asks for this frame's commit to be synced to the disk; it does not commit mid-frame.
    // Outside any FrameScope no frame end will come, so it commits (synced) now.
    void Save();
    // Writes every change since the last commit in one transaction, now. On failure the
    // changes stay pending for the next commit.
    bool CommitDirty();
    bool hasPendingChanges() const { return clearAll_ || !dirtyKeys_.empty() || !dirtyGone_.empty(); }

    // The last good copy: written with SQLite's backup API to "<path>.last-good.tmp",
    // checked, then renamed over this name. Refreshed after a healthy open, at quit, at
    // Close and at the first commit once backupInterval of real time has passed.
    static std::string LastGoodPath(const std::string& path) { return path + ".last-good"; }
    bool Backup();
    void setBackupInterval(std::chrono::seconds interval) { backupInterval_ = interval; }

    // Brackets a frame (World::Step), the quit, a scene load outside a frame and a world's
    // teardown: writes inside wait for the end of the outermost scope, which commits every
    // store once. The end of a scope that saw a quit also syncs and refreshes the last good
    // copies.
    class FrameScope {
    public:
        enum class Kind { Frame, Quit };
        explicit FrameScope(Kind kind = Kind::Frame);
        ~FrameScope();
        FrameScope(const FrameScope&) = delete;
        FrameScope& operator=(const FrameScope&) = delete;
    };
    static bool inFrame();

private:
    using Value = std::variant<int, float, std::string>;
    // A value and whether it waits for the next commit.
    struct Slot {
        Value value;
        bool dirty = false;
    };
    using Values = std::unordered_map<std::string, Slot>;
    enum class OpenResult { Ok, Damaged, Failed };
    enum class Access { ReadWrite, ReadOnly, FileAlone };

    void Write(const std::string& key, Value v);
    void MarkDirty(Values::value_type& entry);
    void ForgetDirty();
    // What the next commit writes, in key order: each key once, written or deleted.
    std::vector<const std::string*> DirtyKeysInOrder() const;
    bool Commit(bool sync);
    void CountCommitForTests();
    bool OpenReadOnly(const std::string& path, const std::string& why, bool logsClear);
    bool RecoverDamaged(const std::string& path, const std::string& error);
    std::string RestoreLastGood(const std::string& path);
    OpenResult TryOpen(const std::string& path, Access access, std::string& error);
    int PrepareWrites(sqlite3* db);
    void MaybeBackup();
    void FinalizeWrites();
    void CloseDb();

    inline static uint64_t changes_ = 0;
    inline static uint64_t layouts_ = 0;
    // Hashed: a frame of events reads and writes dozens of keys with long shared prefixes.
    Values values_;
    // The dirty entries (stable while they live), and the deleted keys since the last
    // commit; a commit writes them in key order, as a new row's place follows it.
    std::vector<Values::value_type*> dirtyKeys_;
    std::set<std::string, std::less<>> dirtyGone_;
    bool clearAll_ = false;
    bool syncRequested_ = false;
    bool commitFailing_ = false;
    bool backupFailing_ = false;
    bool readOnly_ = false;
    int64_t killAfterCommit_ = 0;
    int64_t commits_ = 0;
    std::chrono::seconds backupInterval_ = kDefaultBackupInterval;
    std::chrono::steady_clock::time_point lastBackup_{};

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* bumpSeq_ = nullptr;
    // A transaction's ends, prepared once: most frames that write commit.
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
};

}  // namespace engine
