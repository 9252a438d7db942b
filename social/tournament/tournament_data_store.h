#pragma once
// The last good tournament replies and the offline score queues, as JSON text in the
// preferences store (written directly, outside the game's key registry). A queue lives under
// "OfflineScores_Tournament_<tournament>_<schedule>" and every queue key in use is listed,
// in order of first registration, under "OfflineScores_KeyIndex". Queue changes are flushed
// at once, so a queued score survives the process being killed. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json_record.h"
#include "social/player/social_data_store.h"
#include "social/tournament/tournament_records.h"

class TournamentDataStore {
public:
    struct OfflineScore {
        int32_t Score = 0;
        int64_t Timestamp = 0;  // Unix seconds (UTC) when queued
        bool operator==(const OfflineScore&) const = default;
    };

    static constexpr const char* TournamentResponseDataStoreKey = "TournamentResponseStoreKey";
    static constexpr const char* MyTournamentsResponseDataStoreKey = "MyTournamentsResponseKey";
    static constexpr const char* MyTournamentResultsDataStoreKey = "MyTournamentResultsResponseKey";
    static constexpr const char* TournamentBoardResponseStoreKey = "TournamentBoardResponseKey";
    static constexpr const char* OfflineScoresKeyPrefix = "OfflineScores_Tournament_";
    static constexpr const char* OfflineScoresKeyIndex = "OfflineScores_KeyIndex";

    static TournamentDataStore& Instance();

    void SetTournaments(const TournamentsResponse& r) { Save(TournamentResponseDataStoreKey, r); }
    std::optional<TournamentsResponse> GetTournaments() const {
        return Load<TournamentsResponse>(TournamentResponseDataStoreKey);
    }
    void SetMyTournamentsResponse(const MyTournamentsResponse& r) { Save(MyTournamentsResponseDataStoreKey, r); }
    std::optional<MyTournamentsResponse> GetMyTournamentsResponse() const {
        return Load<MyTournamentsResponse>(MyTournamentsResponseDataStoreKey);
    }
    void SetMyTournamentResults(const MyTournamentResultsResponse& r) { Save(MyTournamentResultsDataStoreKey, r); }
    std::optional<MyTournamentResultsResponse> GetMyTournamentResults() const {
        return Load<MyTournamentResultsResponse>(MyTournamentResultsDataStoreKey);
    }
    void SetTournamentBoardResponse(int32_t tournamentId, int32_t scheduleId, const TournamentBoardResponse& r) {
        Save(PrepareBoardPrefKey(tournamentId, scheduleId), r);
    }
    std::optional<TournamentBoardResponse> GetTournamentBoardResponse(int32_t tournamentId, int32_t scheduleId) const {
        return Load<TournamentBoardResponse>(PrepareBoardPrefKey(tournamentId, scheduleId));
    }

    // Appends one entry stamped now, and flushes.
    void SaveOfflineScore(int32_t tournamentId, int32_t scheduleId, int32_t score);
    std::vector<OfflineScore> GetOfflineScores(int32_t tournamentId, int32_t scheduleId);
    // The same without registering the key (for the state dump).
    std::vector<OfflineScore> PeekOfflineScores(int32_t tournamentId, int32_t scheduleId) const;
    void DeleteOfflineScores(int32_t tournamentId, int32_t scheduleId);
    // Removes the entries a batch carried (one stored entry for each), keeping any queued
    // since; the queue and its index entry go when nothing is left.
    void DeleteSentOfflineScores(int32_t tournamentId, int32_t scheduleId, const std::vector<OfflineScore>& sent);
    // Deletes the queue after logging each of its scores with the reason: a score is never
    // dropped unseen.
    void DropOfflineScores(int32_t tournamentId, int32_t scheduleId, const std::string& reason);
    std::vector<std::pair<int32_t, int32_t>> GetAllOfflineScoreTournaments();
    void CleanupAllOfflineScores();

    static std::string PrepareBoardPrefKey(int32_t tournamentId, int32_t scheduleId);
    // The queue key (registering it in the index, as every use of a queue does).
    std::string GetOfflineScoresKey(int32_t tournamentId, int32_t scheduleId);
    static bool ParseTournamentKey(const std::string& key, int32_t& tournamentId, int32_t& scheduleId);
    std::vector<std::string> GetAllKeysFromIndex() const;

private:
    template <class T>
    void Save(const std::string& key, const T& data) const {
        WriteText(key, engine::ToJsonText(data));
    }
    template <class T>
    std::optional<T> Load(const std::string& key) const {
        return SocialDataStore::LoadEntry<T>(key);
    }

    void AddKeyToIndex(const std::string& key);
    void RemoveKeyFromIndex(const std::string& key);
    void SaveKeyIndex(const std::vector<std::string>& keys);
    void WriteQueue(const std::string& key, const std::vector<OfflineScore>& queue);

    static std::string ReadText(const std::string& key);
    static void WriteText(const std::string& key, const std::string& text);
    static void DeleteKey(const std::string& key);
    static void Flush();
};
JSON_RECORD(TournamentDataStore::OfflineScore, Score, Timestamp)
