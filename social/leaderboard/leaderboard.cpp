/*
 * Keeps the player's row and one board in step with the server. Init asks for the own row;
 * OnOwnRow stores it, makes the cache on first use and asks that for the board, whose arrival
 * completes the start. GetLeaderboard goes through the same cache and merges the own row in before
 * handing the container out. SetScore and AddScore change the row first and then share SendScore,
 * which undoes the change on failure. nextUnixSeconds, taken from the board's global records,
 * decides whether SetScore may run.
 */
#include "social/leaderboard/leaderboard.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "foundation/remote_read_names.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/remote_config.h"
#include "social/player/social.h"
#include "social/transport/generic_network_manager.h"

static const RemoteReadNames::Names kReadNames{Leaderboard::CachingIntervalKey};

namespace {

constexpr const char* kTag = "Leaderboard";
constexpr const char* kCacheTag = "LeaderboardCache";
constexpr const char* kNotInitialized = "Leaderboard not initialized!";

// Callers form the sum in 64 bits and hold it to the int32_t range here, so a score stops at the
// end instead of wrapping: 2147483640 + 100 gives 2147483647.
int32_t Clamped(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

Leaderboard::Leaderboard(int32_t leaderboardId) : leaderboardId(leaderboardId) {}

void Leaderboard::Init(std::function<void()> onResponse, OnError onError) {
    if (_isInitializeRequested) {
        DrovmarkLog::LogError(kTag, "Multiple init requested");
        return;
    }
    // The token expires with this leaderboard, so a reply or error that comes after its end is
    // dropped before a member or callback is touched.
    auto token = Token();
    auto failed = [token, onError](const std::string& e) {
        if (!token.expired() && onError) onError(e);
    };
    auto reply = [this, token, onResponse, onError](const std::optional<BoardPlayer>& row) {
        if (!token.expired()) OnOwnRow(row, onResponse, onError);
    };
    social_transport::StartOnCore(_leaderboardOps.GetScore(leaderboardId, reply, failed), failed);
}

void Leaderboard::OnOwnRow(const std::optional<BoardPlayer>& row, std::function<void()> onResponse,
                           OnError onError) {
    if (!row) {
        DrovmarkLog::LogError(kTag, NoOwnRow);
        if (onError) onError(NoOwnRow);
        return;
    }
    boardPlayer = std::make_shared<BoardPlayer>(*row);
    // A second Init before the first board came joins the same cache and fetch.
    if (!_leaderboardContainerCache) {
        // The interval is read once, when the cache is made; a remote value that changes later
        // does not reach this cache.
        int interval = RemoteConfig::GetInstance().GetInt(CachingIntervalKey, CachingIntervalDefault);
        _leaderboardContainerCache = LeaderboardContainerCache::CreateInstance(
            [this](auto ok, auto fail) { RequestLeaderboardContainer(std::move(ok), std::move(fail)); }, interval);
    }
    // The cache answers only while it (and so this leaderboard) lives.
    _leaderboardContainerCache->GetData(
        [this, onResponse](const std::shared_ptr<LeaderboardContainer>& board) {
            DrovmarkLog::Log(kTag, "Global Leaderboard cached");
            nextUnixSeconds = board->global.next;
            // Set only now that both row and board are here: an Init that failed leaves it false
            // and can be repeated.
            _isInitializeRequested = true;
            if (onResponse) onResponse();
        },
        [onError](const std::string& e) {
            DrovmarkLog::LogError(kTag, e);
            DrovmarkLog::LogError(kCacheTag, e);
            if (onError) onError(e);
        });
}

void Leaderboard::RequestLeaderboardContainer(LeaderboardContainerCache::OnValue onResponse,
                                              LeaderboardContainerCache::OnError onError) {
    // A board reply without a record has nothing to cache: it fails like any other.
    auto reply = [onResponse, onError](const std::optional<LeaderboardContainer>& board) {
        if (!board) return onError("The leaderboard sent no board.");
        onResponse(std::make_shared<LeaderboardContainer>(*board));
    };
    social_transport::StartOnCore(_leaderboardOps.GetLeaderboard(leaderboardId, reply, onError), onError);
}

void Leaderboard::GetLeaderboard(OnBoard onResponse, OnError onError) {
    // The cache exists only once OnOwnRow has been given a row, so a call before that fails with
    // NoCache.
    if (!_leaderboardContainerCache) {
        if (onError) onError(NoCache);
        DrovmarkLog::LogError(kTag, NoCache);
        return;
    }
    _leaderboardContainerCache->GetData(
        [this, onResponse](const std::shared_ptr<LeaderboardContainer>& board) {
            nextUnixSeconds = board->global.next;
            SortLeaderboardContainer(board, onResponse);
        },
        [onError](const std::string& e) {
            if (onError) onError(e);
        });
}

void Leaderboard::SortLeaderboardContainer(const std::shared_ptr<LeaderboardContainer>& container,
                                           const OnBoard& onResponse) {
    if (!boardPlayer) {
        DrovmarkLog::LogError(kTag, "Board player is not initialized before sorting the leaderboard.");
        return;
    }
    RenewPlayerData();
    // The cached container itself changes, so later callers get the merged lists too.
    for (LeaderboardRecords* records : {&container->global, &container->local}) {
        std::vector<LeaderboardRow> rows = records->GetRecords();
        auto merged = UpdatePlayer(boardPlayer, &rows);
        // UpdatePlayer can return early without sorting, so the sort here is needed. If the own
        // row is already in the list 90, 80, 70 as the 80 and drops to 60, it is below the last
        // row and the list comes back as 90, 60, 70; this makes it 90, 70, 60.
        if (auto sorted = SortLeaderboard(merged ? &*merged : nullptr)) records->records = std::move(*sorted);
    }
    if (onResponse) onResponse(container);
}

std::optional<std::vector<LeaderboardRow>> Leaderboard::UpdatePlayer(const LeaderboardRow& own,
                                                                     const std::vector<LeaderboardRow>* list) {
    if (!list) {
        DrovmarkLog::LogError(kTag, "Update Player operation failed. Target list is null");
        return std::nullopt;
    }
    std::vector<LeaderboardRow> rows = *list;
    if (rows.empty()) {
        rows.push_back(own);
        return rows;
    }
    // Only the last row is compared, which is the lowest in a list sorted highest first. With 90,
    // 70, 50 an own score of 40 returns the list as it came; 80 takes the place of the player's
    // old row, say the 50, and gives 90, 80, 70.
    if (rows.back() && own->score < rows.back()->score) return rows;
    for (auto& row : rows)
        if (row && row->socialId == own->socialId) {
            // The shared pointer is stored, not a copy of the record, so later changes to the own
            // row show in this list.
            row = own;
            break;
        }
    return SortLeaderboard(&rows);
}

std::optional<std::vector<LeaderboardRow>> Leaderboard::SortLeaderboard(const std::vector<LeaderboardRow>* list) {
    if (!list) return std::nullopt;
    std::vector<LeaderboardRow> rows = *list;
    std::stable_sort(rows.begin(), rows.end(), [](const LeaderboardRow& a, const LeaderboardRow& b) {
        // Two missing rows count as equal, which keeps the strict weak ordering std::stable_sort
        // needs, and no score is read through a null pointer.
        if (!a || !b) return a && !b;  // a missing row goes last
        return a->score > b->score;
    });
    return rows;
}

void Leaderboard::RenewPlayerData() {
    if (!_isInitializeRequested) {
        DrovmarkLog::LogError(kTag, kNotInitialized);
        return;
    }
    Player player = Social::Instance().GetPlayer();
    // No stored player: an empty record would wipe the row's identity, and the merge with it.
    if (!boardPlayer || player.socialId.empty()) return;
    boardPlayer->FillBaseData(player);
}

std::optional<BoardPlayer> Leaderboard::GetBoardPlayer() {
    if (!_isInitializeRequested) {
        DrovmarkLog::LogError(kTag, kNotInitialized);
        return std::nullopt;
    }
    RenewPlayerData();
    if (!boardPlayer) return std::nullopt;
    // The caller gets a clone, so its changes do not reach the row that the cached lists share.
    return boardPlayer->Clone();
}

void Leaderboard::SetScore(int32_t score, OnRow onResponse, OnError onError) {
    // A set needs the own row and a nextUnixSeconds of 0, which is also the value before the first
    // board. Otherwise nothing is sent and the row stays as it was.
    if (boardPlayer && nextUnixSeconds == 0) {
        int32_t before = boardPlayer->score;
        boardPlayer->score = score;
        SendScore(LeaderboardOps::SetOperation, score, before, score, std::move(onResponse), std::move(onError));
        return;
    }
    const char* text = boardPlayer ? Scheduled : NotInitialized;
    if (onError) onError(text);
    DrovmarkLog::LogError(kTag, text);
}

void Leaderboard::AddScore(int32_t scoreToAdd, OnRow onResponse, OnError onError) {
    if (!boardPlayer) {
        if (onError) onError(NotInitialized);
        DrovmarkLog::LogError(kTag, NotInitialized);
        return;
    }
    int32_t before = boardPlayer->score;
    boardPlayer->score = Clamped(int64_t{before} + scoreToAdd);
    // The server gets the amount to add; the scores before and after stay here for the undo.
    SendScore(LeaderboardOps::IncrementOperation, scoreToAdd, before, boardPlayer->score, std::move(onResponse),
              std::move(onError));
}

void Leaderboard::SendScore(const char* operation, int32_t amount, int32_t before, int32_t after, OnRow onResponse,
                            OnError onError) {
    const bool increment = std::string(operation) == LeaderboardOps::IncrementOperation;
    auto token = Token();
    // A later own row replaces boardPlayer with a new object, so the request holds on to the one
    // it changed.
    LeaderboardRow own = boardPlayer;
    auto reply = [this, token, own, increment, onResponse](const std::optional<BoardPlayer>& row) {
        if (token.expired()) return;
        if (onResponse) onResponse(own->Clone());
        if (increment && row) {
            own->score = row->score;
            // The count tells other requests still on the way that the row now holds a server
            // score, which their undo must leave alone.
            ++serverScoreCount_;
        }
    };
    uint64_t serverScores = serverScoreCount_;
    auto failed = [this, token, own, increment, amount, before, after, serverScores,
                   onError](const std::string& e) {
        if (token.expired()) return;
        // Only this change goes: a later reply's score stands, a later set keeps its value.
        if (serverScores == serverScoreCount_) {
            // From 10, adding 5 and then 3 gives 18. If the 5 fails, 18 is not its 15, so 5 is
            // subtracted and 13 remains; if the 3 fails instead, 18 matches and 15 comes back. A
            // failed set of 50 followed by a set of 70 leaves the 70.
            if (own->score == after) {
                own->score = before;
            } else if (increment) {
                own->score = Clamped(int64_t{own->score} - amount);
            }
        }
        DrovmarkLog::LogError(kTag, "Score not sent, the local score is put back: " + e);
        if (onError) onError(e);
    };
    social_transport::StartOnCore(
        _leaderboardOps.UpdateScore(*boardPlayer, leaderboardId, operation, amount, reply, failed), failed);
}
