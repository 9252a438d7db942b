/*
 * Wraps the caller's callbacks in handlers that consult the data store, asks TournamentOps for a
 * routine with those handlers, and starts it on the core. Reads fall back to stored records, a
 * single score falls back to the offline queue, and SyncOfflineScores later sends that queue as
 * one batch. Join, claim and the match calls store nothing and pass errors on. The handlers
 * capture values and not the repository itself; what they share is the store singleton and the
 * in-flight map, which has no lock, so calls and handlers have to run on one thread.
 */
#include "social/tournament/tournament_repository.h"

#include <memory>
#include <map>
#include <utility>

#include "engine/clock.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/remote_config.h"
#include "social/tournament/tournament_data_store.h"
#include "social/transport/social_utils.h"

namespace {

constexpr const char* kTag = "TOURNAMENT";

// A pair's batch is in flight while its reply handlers live: a routine dropped unanswered
// (its world gone) frees the pair too.
std::map<std::pair<int32_t, int32_t>, std::weak_ptr<int>>& InFlight() {
    // The map holds weak pointers, so an entry never keeps its own token alive; the handlers that
    // captured the token do.
    static std::map<std::pair<int32_t, int32_t>, std::weak_ptr<int>> pairs;
    return pairs;
}

// Has a side effect: an expired entry, left by handlers that were destroyed without running, is
// erased on the way, so the pair can be sent again.
bool IsInFlight(const std::pair<int32_t, int32_t>& pair) {
    auto it = InFlight().find(pair);
    if (it == InFlight().end()) return false;
    if (!it->second.expired()) return true;
    InFlight().erase(it);
    return false;
}

// Both bounds belong to the range: 4002 and 4005 count as ended, 4001 does not.
bool IsEndedCode(int64_t code) { return code >= 4002 && code <= 4005; }

TournamentDataStore& Store() { return TournamentDataStore::Instance(); }

void Start(engine::Routine routine, const TournamentOps::OnError& onError) {
    social_transport::StartOnCore(std::move(routine), onError);
}

// A read: a reply with a record is stored and answered; anything else answers the fallback.
template <class T, class Make>
void Read(Make make, const TournamentOps& ops, std::function<void(const T&)> store, std::function<T()> fallback,
          std::function<void(const T&)> onResponse) {
    // The one place that tolerates an empty callback, so the branches below can answer without
    // checking.
    auto answer = [onResponse](const T& v) {
        if (onResponse) onResponse(v);
    };
    auto reply = [store, fallback, answer](const GenericResponse<T>& r) {
        if (!r.data) return answer(fallback());
        // Stored before answering, so a callback that looks into the store already finds this
        // reply there.
        store(*r.data);
        answer(*r.data);
    };
    // The error text is dropped on purpose of the contract: a read answers with a record even when
    // it fails.
    auto failed = [fallback, answer](const std::string&) { answer(fallback()); };
    Start(make(ops, reply, failed), failed);
}

}  // namespace

// The status is tested first and the body is parsed only if that does not settle it. A status of
// 400 with "error_code" 4003 in the body gives true; a 500 with an empty body gives false.
bool TournamentRepository::IsTournamentEnded(const engine::HttpResponse& failed) {
    if (IsEndedCode(failed.status)) return true;
    return IsEndedCode(SocialUtils::GetTournamentErrorResponse(failed).ErrorCode);
}

size_t TournamentRepository::batchesInFlight() {
    size_t n = 0;
    // Expired tokens are skipped, not erased, because an abandoned entry stays in the map until
    // its pair is next looked up.
    for (auto& [pair, token] : InFlight()) n += !token.expired();
    return n;
}

void TournamentRepository::GetTournaments(std::function<void(const TournamentsResponse&)> onResponse) const {
    Read<TournamentsResponse>(
        [](const TournamentOps& o, auto ok, auto err) { return o.GetTournaments(ok, err); }, _tournamentOps,
        [](const TournamentsResponse& r) { Store().SetTournaments(r); },
        [] {
            // Only the list is taken from the store. A stored server_time of 1500 would be stale
            // by now, so the fallback reports the device's current time in Unix seconds, with an
            // empty list if nothing was stored.
            TournamentsResponse r;
            if (auto stored = Store().GetTournaments()) r.tournaments = stored->tournaments;
            r.server_time = engine::Clock::ToUnixSeconds(engine::Clock::UtcNow());
            return r;
        },
        std::move(onResponse));
}

void TournamentRepository::GetMyTournaments(std::function<void(const MyTournamentsResponse&)> onResponse) const {
    Read<MyTournamentsResponse>(
        [](const TournamentOps& o, auto ok, auto err) { return o.GetMyTournaments(ok, err); }, _tournamentOps,
        [](const MyTournamentsResponse& r) { Store().SetMyTournamentsResponse(r); },
        [] { return Store().GetMyTournamentsResponse().value_or(MyTournamentsResponse{}); }, std::move(onResponse));
}

void TournamentRepository::GetMyTournamentResults(
    std::function<void(const MyTournamentResultsResponse&)> onResponse) const {
    Read<MyTournamentResultsResponse>(
        [](const TournamentOps& o, auto ok, auto err) { return o.GetMyTournamentResults(ok, err); }, _tournamentOps,
        [](const MyTournamentResultsResponse& r) { Store().SetMyTournamentResults(r); },
        [] { return Store().GetMyTournamentResults().value_or(MyTournamentResultsResponse{}); },
        std::move(onResponse));
}

void TournamentRepository::GetBoard(int32_t tournamentId, int32_t scheduleId,
                                    std::function<void(const TournamentBoardResponse&)> onResponse) const {
    // The two-parameter lambda selects the other overload; a one-parameter lambda would call this
    // one again.
    GetBoard(tournamentId, scheduleId, [onResponse](const TournamentBoardResponse& b, bool) {
        if (onResponse) onResponse(b);
    });
}

void TournamentRepository::GetBoard(int32_t tournamentId, int32_t scheduleId,
                                    std::function<void(const TournamentBoardResponse&, bool)> onResponse) const {
    // Written out instead of using Read because the stored copy is keyed by the pair and the
    // caller also learns where the board came from.
    auto reply = [tournamentId, scheduleId, onResponse](const GenericResponse<TournamentBoardResponse>& r) {
        TournamentBoardResponse board;
        if (r.data) {
            board = *r.data;
            Store().SetTournamentBoardResponse(tournamentId, scheduleId, board);
        } else {
            board = Store().GetTournamentBoardResponse(tournamentId, scheduleId).value_or(TournamentBoardResponse{});
        }
        // False covers both a failed request and a reply without a record, since either way the
        // board came from the store or is empty.
        if (onResponse) onResponse(board, r.data.has_value());
    };
    // A failure is replayed as a response without data, so both paths share the fallback in reply.
    auto failed = [reply](const std::string&) { reply(GenericResponse<TournamentBoardResponse>{}); };
    Start(_tournamentOps.GetBoard(tournamentId, scheduleId, reply, failed), failed);
}

void TournamentRepository::JoinTournament(int32_t tournamentId, int32_t scheduleId, int32_t segmentId,
                                          std::function<void(const TournamentJoinResponse&)> onResponse,
                                          OnError onError) const {
    // A reply without a record still counts as a successful join and gives an empty board. The
    // board is not stored here.
    auto reply = [onResponse](const GenericResponse<TournamentJoinResponse>& r) {
        if (onResponse) onResponse(r.data.value_or(TournamentJoinResponse{}));
    };
    Start(_tournamentOps.JoinTournament(tournamentId, scheduleId, segmentId, reply, onError), onError);
}

void TournamentRepository::ClaimTournament(int32_t tournamentId, int32_t scheduleId, std::function<void()> onResponse,
                                           OnError onError) const {
    // The reply's content is ignored: its arrival alone means success.
    auto reply = [onResponse](const GenericResponse<TournamentFinishResponse>&) {
        if (onResponse) onResponse();
    };
    Start(_tournamentOps.ClaimTournament(tournamentId, scheduleId, reply, onError), onError);
}

void TournamentRepository::AddScore(int32_t tournamentId, int32_t scheduleId, int32_t score,
                                    std::function<void(int32_t)> onSuccess, OnError onError) const {
    // The delivered flag is dropped, so a caller of this overload cannot tell a queued score from
    // one the server counted.
    AddScore(
        tournamentId, scheduleId, score,
        [onSuccess](int32_t counted, bool) {
            if (onSuccess) onSuccess(counted);
        },
        std::move(onError));
}

// Ends in one of three ways. A reply with a record reports added_score and true; an ended
// tournament drops the queue and calls onError; everything else queues the score and reports it
// with false. For a score of 50 and a dropped connection, the caller gets 50 and false.
void TournamentRepository::AddScore(int32_t tournamentId, int32_t scheduleId, int32_t score,
                                    std::function<void(int32_t, bool)> onSuccess, OnError onError) const {
    int timeout = RemoteConfig::GetInstance().GetInt(AddScoreTimeoutKey, AddScoreTimeoutDefault);
    auto queued = [tournamentId, scheduleId, score, onSuccess] {
        // Saved before the callback runs, so onSuccess already sees the score in the queue.
        Store().SaveOfflineScore(tournamentId, scheduleId, score);
        if (onSuccess) onSuccess(score, false);
    };
    auto reply = [queued, onSuccess](const GenericResponse<TournamentAddScoreResponse>& r) {
        if (!r.data) return queued();
        if (onSuccess) onSuccess(r.data->added_score, true);
    };
    auto error = [queued](const std::string&) { queued(); };
    auto failed = [tournamentId, scheduleId, score, queued, onError](const engine::HttpResponse& r) {
        // Other refusals, such as a 500 or code 4001, say nothing about the tournament being over,
        // so the score is kept for a later sync.
        if (!IsTournamentEnded(r)) return queued();
        DrovmarkLog::LogError(kTag, "Score " + std::to_string(score) + " of tournament " +
                                        std::to_string(tournamentId) + " refused: " + TournamentHasEnded);
        // Clears the whole queue of this pair, not just the current score, and does so before
        // onError, so the callback finds it empty. A queue of [9] becomes [] and the refused 50 is
        // not added.
        Store().DropOfflineScores(tournamentId, scheduleId, TournamentHasEnded);
        if (onError) onError(TournamentHasEnded);
    };
    Start(_tournamentOps.AddScore(score, tournamentId, scheduleId, timeout, reply, error, failed), error);
}

void TournamentRepository::AddMatch(int32_t tournamentId, int32_t scheduleId, std::vector<ScoreUpdate> updates,
                                    std::function<void()> onSuccess, OnError onError) const {
    // UnreadBody as the reply type: only the arrival matters. Unlike a score, a match that fails
    // is not queued, and its error goes to the caller.
    auto reply = [onSuccess](const GenericResponse<UnreadBody>&) {
        if (onSuccess) onSuccess();
    };
    Start(_tournamentOps.AddMatch(tournamentId, scheduleId, std::move(updates), reply, onError), onError);
}

void TournamentRepository::ListMatches(int32_t tournamentId, int32_t scheduleId,
                                       std::function<void(const TournamentListMatchesResponse&)> onResponse,
                                       OnError onError) const {
    auto reply = [onResponse](const GenericResponse<TournamentListMatchesResponse>& r) {
        if (onResponse) onResponse(r.data.value_or(TournamentListMatchesResponse{}));
    };
    Start(_tournamentOps.ListMatches(tournamentId, scheduleId, reply, onError), onError);
}

// Gives the caller no result: the outcome shows in the queue, in batchesInFlight and in the log.
void TournamentRepository::SyncOfflineScores(int32_t tournamentId, int32_t scheduleId) const {
    auto pair = std::make_pair(tournamentId, scheduleId);
    if (IsInFlight(pair)) return;  // its entries are on their way already
    // This snapshot serves twice, as the source of the request and as the list of entries to
    // delete after a reply.
    std::vector<TournamentDataStore::OfflineScore> sent = Store().GetOfflineScores(tournamentId, scheduleId);
    // Checked before a token exists, so an empty queue sends nothing and registers nothing.
    if (sent.empty()) return;
    std::vector<PlayerScore> scores;
    for (const auto& s : sent) scores.push_back({s.Score, s.Timestamp, false});
    // The batch has its own configuration key but shares the single score's default of 5.
    int timeout = RemoteConfig::GetInstance().GetInt(AddScoresTimeoutKey, AddScoreTimeoutDefault);
    auto token = std::make_shared<int>(0);
    // Registered before the routine starts, so a second call made before the reply returns early.
    // All three handlers below hold the token, and it expires once they are gone.
    InFlight()[pair] = token;
    // Only the entries sent go: scores queued meanwhile wait for the next batch.
    auto reply = [pair, sent, token](const GenericResponse<TournamentBulkAddScoresResponse>&) {
        (void)token;
        InFlight().erase(pair);
        Store().DeleteSentOfflineScores(pair.first, pair.second, sent);
    };
    // The queue is left alone, so the same entries go out again with the next sync.
    auto error = [pair, token](const std::string& e) {
        (void)token;
        InFlight().erase(pair);
        DrovmarkLog::LogError(kTag, "Failed to sync scores for Tournament " + std::to_string(pair.first) + ": " + e);
    };
    auto failed = [pair, token](const engine::HttpResponse& r) {
        (void)token;
        InFlight().erase(pair);
        // On an ended tournament the whole queue goes, including scores added since the batch
        // left; a normal reply removes only what was sent. Other statuses keep everything.
        if (IsTournamentEnded(r)) Store().DropOfflineScores(pair.first, pair.second, TournamentHasEnded);
    };
    Start(_tournamentOps.AddScores(tournamentId, scheduleId, std::move(scores), timeout, reply, error, failed), error);
}
