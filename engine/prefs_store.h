#pragma once
// Player preferences: typed values by key, kept in memory and written to an SQLite file.
// Writes only mark keys dirty; the frame loop commits them in one transaction at the end
// of the frame (PrefsCommitSystem), so a killed process loses at most the frame in flight.
// Main thread only.
#include <map>
#include <set>
#include <string>
#include <variant>

#include "engine/world.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
public:
    // Without Open() the store lives in memory only.
    PrefsStore();
    ~PrefsStore();  // commits and closes
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The game's store.
    static PrefsStore& Instance();

    // Opens (or creates) the database at path and replaces the in-memory values with its
    // contents. A damaged file is moved aside ("<path>.corrupt-<unix seconds>") and the store
    // starts empty on a fresh file. False when no file could be used (the store stays in memory).
    bool Open(const std::string& path);
    // Commits what is pending and closes the file; the values stay in memory.
    void Close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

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

    // Commits now.
    void Save() { CommitDirty(); }
    // Writes every change since the last commit in one transaction. On failure the changes
    // stay pending for the next commit.
    bool CommitDirty();
    bool hasPendingChanges() const { return clearAll_ || !dirty_.empty(); }

    // Commits every live store (the frame loop calls this).
    static void CommitAll();

private:
    using Value = std::variant<int, float, std::string>;
    enum class OpenResult { Ok, Damaged, Failed };

    void Write(const std::string& key, Value v);
    void MarkDirty(const std::string& key);
    static void EnsureCommitSystem();
    OpenResult TryOpen(const std::string& path, std::string& error);
    void CloseDb();

    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;
    bool clearAll_ = false;
    bool commitFailing_ = false;

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

// Commits the preferences at the end of every frame and when the world quits; a store
// adds it to the current World on its first write.
class PrefsCommitSystem : public EngineSystem {
public:
    explicit PrefsCommitSystem(World&) {}
    ~PrefsCommitSystem() override;  // a world torn down still saves what its objects wrote
    void OnEndOfFrame() override;
    void OnQuit() override;
};

}  // namespace engine
