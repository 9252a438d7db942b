/*
 * Keeps scores that wait for delivery, one JSON list per tournament and schedule pair, plus an
 * index of the list keys so that waiting queues can be found again after a restart. Nothing is
 * cached: a change loads the whole list, edits it and writes it back, so two changes must not
 * overlap. Using a queue registers its key, deleting the queue takes the key out again, and the
 * pairs are recovered by parsing the indexed keys.
 */
#include "social/tournament/tournament_data_store.h"

#include <algorithm>
#include <cctype>

#include "engine/clock.h"
#include "engine/prefs_store.h"
#include "foundation/sdk/drovmark_log.h"

namespace {

constexpr const char* kTag = "TOURNAMENT";

// A decimal 32-bit integer with an optional sign and blanks around it.
bool ParseId(std::string text, int32_t& out, std::string& why) {
    // Takes unsigned char because isspace is undefined for negative char values.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    size_t start = 0;
    while (start < text.size() && blank(text[start])) ++start;
    text = text.substr(start);
    try {
        size_t used = 0;
        long long v = std::stoll(text, &used, 10);
        // stoll stops at the first character it cannot use: for "12x" it returns 12 with used at 2
        // of 3, which is refused here. Trailing blanks were cut beforehand so that "12 " passes.
        if (used != text.size()) {
            why = "Input string was not in a correct format.";
            return false;
        }
        // Parsing in 64 bits lets 3000000000 be read and then refused by range. Text too long even
        // for 64 bits throws out_of_range and ends with the same message.
        if (v < INT32_MIN || v > INT32_MAX) {
            why = "Value was either too large or too small for an Int32.";
            return false;
        }
        out = static_cast<int32_t>(v);
        return true;
    } catch (const std::out_of_range&) {
        why = "Value was either too large or too small for an Int32.";
    } catch (const std::exception&) {
        why = "Input string was not in a correct format.";
    }
    return false;
}

}  // namespace

TournamentDataStore& TournamentDataStore::Instance() {
    static TournamentDataStore store;
    return store;
}

std::string TournamentDataStore::PrepareBoardPrefKey(int32_t tournamentId, int32_t scheduleId) {
    return std::string(TournamentBoardResponseStoreKey) + "-" + std::to_string(tournamentId) + "-" +
           std::to_string(scheduleId);
}

std::string TournamentDataStore::GetOfflineScoresKey(int32_t tournamentId, int32_t scheduleId) {
    std::string key = OfflineScoresKeyPrefix + std::to_string(tournamentId) + "_" + std::to_string(scheduleId);
    // The index entry is written before the caller stores any queue, so an interruption between
    // the two leaves an entry whose queue reads as empty, not a queue that the index misses. It
    // also means that merely reading a queue registers it.
    AddKeyToIndex(key);
    return key;
}

void TournamentDataStore::SaveOfflineScore(int32_t tournamentId, int32_t scheduleId, int32_t score) {
    // Loads the queue, appends and writes it back whole. Equal scores stay separate entries, and a
    // missing queue starts as an empty list.
    std::vector<OfflineScore> queue = GetOfflineScores(tournamentId, scheduleId);
    queue.push_back({score, engine::Clock::ToUnixSeconds(engine::Clock::UtcNow())});
    WriteQueue(GetOfflineScoresKey(tournamentId, scheduleId), queue);
}

std::vector<TournamentDataStore::OfflineScore> TournamentDataStore::GetOfflineScores(int32_t tournamentId,
                                                                                    int32_t scheduleId) {
    return Load<std::vector<OfflineScore>>(GetOfflineScoresKey(tournamentId, scheduleId)).value_or(
        std::vector<OfflineScore>{});
}

std::vector<TournamentDataStore::OfflineScore> TournamentDataStore::PeekOfflineScores(int32_t tournamentId,
                                                                                     int32_t scheduleId) const {
    // Builds the key by hand because GetOfflineScoresKey would write to the index. The format must
    // stay the same in both places.
    std::string key = OfflineScoresKeyPrefix + std::to_string(tournamentId) + "_" + std::to_string(scheduleId);
    return Load<std::vector<OfflineScore>>(key).value_or(std::vector<OfflineScore>{});
}

void TournamentDataStore::DeleteOfflineScores(int32_t tournamentId, int32_t scheduleId) {
    std::string key = GetOfflineScoresKey(tournamentId, scheduleId);
    DeleteKey(key);
    RemoveKeyFromIndex(key);
    Flush();
}

void TournamentDataStore::DeleteSentOfflineScores(int32_t tournamentId, int32_t scheduleId,
                                                  const std::vector<OfflineScore>& sent) {
    // The queue is read again here, so scores added while the batch was on its way are seen and
    // kept.
    std::vector<OfflineScore> queue = GetOfflineScores(tournamentId, scheduleId);
    for (const OfflineScore& s : sent) {
        // Entries are equal when score and timestamp both match, and one is erased per sent entry:
        // a queue of A, B, A with A, B sent keeps one A. A sent entry that is no longer stored is
        // skipped.
        auto it = std::find(queue.begin(), queue.end(), s);
        if (it != queue.end()) queue.erase(it);
    }
    // Deleting, rather than storing an empty list, also takes the key out of the index, so the
    // pair is no longer listed as having scores.
    if (queue.empty()) return DeleteOfflineScores(tournamentId, scheduleId);
    WriteQueue(GetOfflineScoresKey(tournamentId, scheduleId), queue);
}

void TournamentDataStore::DropOfflineScores(int32_t tournamentId, int32_t scheduleId, const std::string& reason) {
    // Logging comes before the delete because the scores cannot be read afterwards. An empty queue
    // logs nothing but still loses its index entry.
    for (const OfflineScore& s : GetOfflineScores(tournamentId, scheduleId))
        DrovmarkLog::LogError(kTag, "Dropped queued score " + std::to_string(s.Score) + " of tournament " +
                                        std::to_string(tournamentId) + " schedule " + std::to_string(scheduleId) +
                                        ": " + reason);
    DeleteOfflineScores(tournamentId, scheduleId);
}

std::vector<std::pair<int32_t, int32_t>> TournamentDataStore::GetAllOfflineScoreTournaments() {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    // Walks a copy of the index, so removing keys inside the loop does not disturb it. Pairs come
    // out in index order, and one whose queue was merely read can appear with no scores.
    for (const std::string& key : GetAllKeysFromIndex()) {
        int32_t t = 0, s = 0;
        if (ParseTournamentKey(key, t, s)) {
            pairs.emplace_back(t, s);
        } else {
            // A key that cannot be parsed leads to no tournament, so it is removed with its entry
            // and does not come up again on the next call.
            DeleteKey(key);
            RemoveKeyFromIndex(key);
            Flush();
        }
    }
    return pairs;
}

void TournamentDataStore::CleanupAllOfflineScores() {
    for (const std::string& key : GetAllKeysFromIndex()) {
        // Index entries without the queue prefix are left alone, both the entry and the value it
        // names.
        if (key.rfind(OfflineScoresKeyPrefix, 0) != 0) continue;
        DeleteKey(key);
        RemoveKeyFromIndex(key);
    }
    Flush();
    DrovmarkLog::Log(kTag, "Cleaned up all offline tournament scores");
}

bool TournamentDataStore::ParseTournamentKey(const std::string& key, int32_t& tournamentId, int32_t& scheduleId) {
    // Both outputs are set only after both numbers have parsed, so a failure leaves 0 and 0, not
    // half a result.
    tournamentId = 0;
    scheduleId = 0;
    std::string rest = key;
    const std::string prefix = OfflineScoresKeyPrefix;
    // "OfflineScores_Tournament_12_3" becomes "12_3", which splits into "12" and "3" and gives
    // tournament 12, schedule 3.
    for (size_t at; (at = rest.find(prefix)) != std::string::npos;) rest.erase(at, prefix.size());
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = rest.find('_', from)) != std::string::npos; from = at + 1)
        parts.push_back(rest.substr(from, at - from));
    // The text after the last underscore is always a part, even when empty: "12_" gives "12" and
    // "", and the empty one fails in ParseId.
    parts.push_back(rest.substr(from));
    // A wrong number of parts, as in "12_3_4", fails without a log line; number errors are logged
    // below.
    if (parts.size() != 2) return false;
    int32_t t = 0, s = 0;
    std::string why;
    if (!ParseId(parts[0], t, why) || !ParseId(parts[1], s, why)) {
        DrovmarkLog::LogError(kTag, "Failed to parse tournament key: " + key + " + " + why);
        return false;
    }
    tournamentId = t;
    scheduleId = s;
    return true;
}

std::vector<std::string> TournamentDataStore::GetAllKeysFromIndex() const {
    std::string text = ReadText(OfflineScoresKeyIndex);
    if (text.empty()) return {};
    std::vector<std::string> keys;
    // Text that is not a valid list counts as an empty index, the same as no text.
    if (!engine::TryFromJsonText(text, keys)) return {};
    return keys;
}

void TournamentDataStore::AddKeyToIndex(const std::string& key) {
    std::vector<std::string> keys = GetAllKeysFromIndex();
    // Keeps the index free of duplicates and in order of first use, and spares a write and a flush
    // when the key is already known.
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return;
    keys.push_back(key);
    SaveKeyIndex(keys);
}

void TournamentDataStore::RemoveKeyFromIndex(const std::string& key) {
    std::vector<std::string> keys = GetAllKeysFromIndex();
    auto it = std::find(keys.begin(), keys.end(), key);
    // Nothing is written when the key is absent, so removing twice is harmless.
    if (it == keys.end()) return;
    keys.erase(it);
    SaveKeyIndex(keys);
}

void TournamentDataStore::SaveKeyIndex(const std::vector<std::string>& keys) {
    WriteText(OfflineScoresKeyIndex, engine::ToJsonText(keys));
    Flush();
}

void TournamentDataStore::WriteQueue(const std::string& key, const std::vector<OfflineScore>& queue) {
    Save(key, queue);
    Flush();  // a queued score must outlive a kill
}

std::string TournamentDataStore::ReadText(const std::string& key) {
    // A missing key reads as empty text, which GetAllKeysFromIndex takes as an index with no
    // queues.
    return engine::PrefsStore::Instance().GetString(key, "");
}

void TournamentDataStore::WriteText(const std::string& key, const std::string& text) {
    // Sets the value without flushing. The queue and index writers call Flush themselves, while
    // the setters for saved tournament replies do not.
    engine::PrefsStore::Instance().SetString(key, text);
}

void TournamentDataStore::DeleteKey(const std::string& key) { engine::PrefsStore::Instance().DeleteKey(key); }

void TournamentDataStore::Flush() { engine::PrefsStore::Instance().Save(); }
