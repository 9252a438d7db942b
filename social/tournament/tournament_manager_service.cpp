/*
 * Keeps the held tournaments, results and server clock in step with the server. Init makes the
 * first fetch, and its completion starts a routine that repeats it. A tournaments reply that
 * matches the held list only moves the clock; a differing one first requests the joined list and
 * the results, then changes the state in one callback. Replies pass through Guard, which drops
 * them once the service is gone, while refreshing_ and boardsInFlight_ record what is still
 * awaited.
 */
#include "social/tournament/tournament_manager_service.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/remote_config.h"
#include "social/tournament/tournament_data_store.h"
#include "social/transport/generic_network_manager.h"

namespace {

// These five fields decide whether a reply counts as a change. A difference in anything else does
// not start the extra fetches.
bool AreTournamentDatasEqual(const TournamentData& a, const TournamentData& b) {
    return a.id == b.id && a.schedule_id == b.schedule_id && a.start_date == b.start_date &&
           a.end_date == b.end_date && a.state == b.state;
}

// Returns a copy of the shared pointer, so the object stays alive for the caller even if the list
// is replaced; null when the id is absent.
template <class List>
auto FindById(const List& list, int32_t id) -> typename List::value_type {
    for (auto& t : list)
        if (t->TournamentData.id == id) return t;
    return nullptr;
}

}  // namespace

TournamentManagerService::TournamentManagerService() {
    RemoteConfig& remote = RemoteConfig::GetInstance();
    _config.CheckInterval = remote.GetFloat("tournament_update_interval", 30.f);
    _config.EndingSoonInterval = remote.GetFloat("tournament_ending_soon_update_interval", 5.f);
    // Both handlers capture this without Guard, so the subscriptions held in tokens_ must not
    // outlive the service.
    tokens_ += TournamentResult::OnTournamentClaimed.Subscribe(
        [this](int32_t t, int32_t s) { HandleTournamentClaimed(t, s); });
    tokens_ += Tournament::OnTournamentJoined.Subscribe([this] { HandleTournamentJoined(); });
}

// Guard and the routine look at whether alive_ has expired, not at its value. It is the last
// member declared and therefore the first destroyed, so they are cut off before the rest of the
// state goes.
TournamentManagerService::~TournamentManagerService() { *alive_ = false; }

void TournamentManagerService::Init(std::function<void()> onComplete) {
    if (_tournamentManagerState.IsInitialized) {
        if (onComplete) onComplete();
        return;
    }
    // Queued before the check below, so a caller arriving during the first fetch is still told
    // when it completes.
    if (onComplete) initWaiters_.push_back(std::move(onComplete));
    if (initStarted_) return;  // the first call's fetch answers everyone
    initStarted_ = true;
    FetchTournamentData(true, Guard([this] {
        // Set before the waiters run, so they can already use the getters, and a waiter that calls
        // Init again is answered at once without touching the queue.
        _tournamentManagerState.IsInitialized = true;
        // The queue is moved into a local first, so running the callbacks never walks a member
        // that they could reach.
        std::vector<std::function<void()>> waiters = std::move(initWaiters_);
        initWaiters_.clear();
        for (auto& w : waiters) social_transport::RunCallback(w);
        ++loops_;
        social_transport::StartOnCore(UpdateTournamentsRoutine(alive_), {});
    }));
}

// Takes the weak pointer by value because the routine can be resumed after the service is
// destroyed. Each resumption has to test it before reading a member, which is why it comes first
// in the loop condition.
engine::Routine TournamentManagerService::UpdateTournamentsRoutine(std::weak_ptr<bool> alive) {
    while (!alive.expired() && _tournamentManagerState.IsInitialized) {
        // A slow refresh is waited for, never overlapped.
        engine::WaitUntil idle{[this, alive] { return alive.expired() || !refreshing_; }};
        co_await idle;
        if (alive.expired()) co_return;
        FetchTournamentData(false, {});
        // Chosen without waiting for the fetch just started, so it may still rest on the clock and
        // end dates of the previous reply.
        float wait = GetUpdateInterval();
        co_await engine::WaitForSecondsRealtime{wait};
    }
}

// Null means not initialised and leaves an error in the log; an initialised client without
// tournaments returns an empty list.
const TournamentManagerService::TournamentList* TournamentManagerService::GetTournaments() const {
    if (!EnsureInitialized()) return nullptr;
    return &_tournamentManagerState.Tournaments;
}

std::shared_ptr<Tournament> TournamentManagerService::GetTournamentById(int32_t tournamentId) const {
    if (!EnsureInitialized()) return nullptr;
    return FindById(_tournamentManagerState.Tournaments, tournamentId);
}

// The results can hold several schedules of one tournament: with schedules 3 and 5 of the same id,
// 5 is returned.
std::shared_ptr<TournamentResult> TournamentManagerService::GetTournamentResultById(int32_t tournamentId) const {
    if (!EnsureInitialized()) return nullptr;
    std::shared_ptr<TournamentResult> best;
    for (auto& r : _tournamentManagerState.TournamentResults)
        if (r->TournamentData.id == tournamentId && (!best || r->TournamentData.schedule_id > best->TournamentData.schedule_id))
            best = r;
    return best;
}

// Extends the last reported time by the whole seconds passed since it arrived. With 1000 received
// at 20.0 and the clock now at 22.7, the result is 1002.
int64_t TournamentManagerService::GetServerTime() const {
    double elapsed = engine::Time::realtimeSinceStartupAsDouble() - _lastServerTimeUpdateTime;
    return _tournamentManagerState.ServerTime + static_cast<int64_t>(std::trunc(elapsed));
}

void TournamentManagerService::IsOnline(std::function<void(bool)> onResult) const {
    _tournamentOps.TournamentHealthCheck(
        [onResult] {
            if (onResult) onResult(true);
        },
        [onResult] {
            if (onResult) onResult(false);
        });
}

// One tournament close to its end is enough for the short interval. With a CheckInterval of 30, an
// end 30 seconds away qualifies and one 31 away does not; a tournament at or past its end gives 0
// or less and is skipped.
float TournamentManagerService::GetUpdateInterval() const {
    for (auto& t : _tournamentManagerState.Tournaments) {
        float d = static_cast<float>(t->TournamentData.end_date - _tournamentManagerState.ServerTime);
        if (d >= 1.f && d <= _config.CheckInterval) return _config.EndingSoonInterval;
    }
    return _config.CheckInterval;
}

bool TournamentManagerService::EnsureInitialized() const {
    if (_tournamentManagerState.IsInitialized) return true;
    DrovmarkLog::LogError(Tag, NotInitialized);
    return false;
}

// The two values belong together: GetServerTime adds the time elapsed since the second to the
// first, so setting one alone would shift the clock.
void TournamentManagerService::SetServerTime(int64_t time) {
    _tournamentManagerState.ServerTime = time;
    _lastServerTimeUpdateTime = engine::Time::realtimeSinceStartupAsDouble();
}

void TournamentManagerService::FetchTournamentData(bool isInitialFetch, std::function<void()> onComplete) {
    refreshing_ = true;
    // Lowers the flag before calling onComplete, since Init's completion starts the routine, which
    // waits for that flag.
    auto done = [this, onComplete] {
        refreshing_ = false;
        if (onComplete) onComplete();
    };
    _tournamentRepository.GetTournaments(Guard([this, isInitialFetch, done](
                                                                               const TournamentsResponse& reply) {
        TournamentList fresh;
        for (const TournamentData& d : reply.tournaments) fresh.push_back(std::make_shared<Tournament>(d));
        if (CheckTournamentStates(fresh)) {
            ApplyChange(reply, std::move(fresh), isInitialFetch, done);
        } else {
            SetServerTime(reply.server_time);
            done();
        }
        // Runs after either branch, so queues are handled on unchanged replies as well. It does
        // not wait for the joined list or the results.
        SyncOfflineScores();
    }));
}

// Both replies are collected before anything held is changed, so readers keep the old lists while
// the requests run and never see new tournaments beside old results.
void TournamentManagerService::ApplyChange(const TournamentsResponse& reply, TournamentList fresh,
                                           bool isInitialFetch, std::function<void()> onComplete) {
    int64_t serverTime = reply.server_time;
    _tournamentRepository.GetMyTournaments(Guard(
        [this, fresh, serverTime, isInitialFetch, onComplete](const MyTournamentsResponse& joined) {
            _tournamentRepository.GetMyTournamentResults(Guard(
                [this, fresh, serverTime, isInitialFetch, onComplete, joined](
                    const MyTournamentResultsResponse& results) {
                    // Must come before the joined marks are set, because those are matched against
                    // the schedule ids this step installs.
                    UpdateTournamentState(fresh, serverTime);
                    if (!joined.tournaments.empty()) {
                        ProcessJoinedTournaments(joined);
                        TournamentList& held = _tournamentManagerState.Tournaments;
                        // A single joined tournament leads to board requests for the whole held
                        // list, joined or not.
                        if (std::any_of(held.begin(), held.end(), [](auto& t) { return t->HasJoined; }))
                            FetchBoardsForJoinedTournaments(held, {});
                    }
                    RebuildResults(results);
                    // Silent for the first fetch, whose completion is reported through the waiters
                    // of Init.
                    if (!isInitialFetch) OnTournamentsUpdated.Invoke();
                    if (onComplete) onComplete();
                }));
        }));
}

// The first loop finds tournaments that disappeared, the second those that are new or altered.
// With 1 and 2 held, a reply of only 1 is caught by the first and a reply of 1, 2 and 3 by the
// second. Order alone is not a change.
bool TournamentManagerService::CheckTournamentStates(const TournamentList& fresh) const {
    const TournamentList& held = _tournamentManagerState.Tournaments;
    for (auto& h : held)
        if (!FindById(fresh, h->TournamentData.id)) return true;
    for (auto& f : fresh) {
        auto h = FindById(held, f->TournamentData.id);
        if (!h || !AreTournamentDatasEqual(h->TournamentData, f->TournamentData)) return true;
    }
    return false;
}

void TournamentManagerService::UpdateTournamentState(TournamentList fresh, int64_t time) {
    TournamentList& held = _tournamentManagerState.Tournaments;
    // Tournaments missing from the reply leave the list below, but callers may still hold their
    // pointers, so they are marked as completed first.
    for (auto& h : held)
        if (!FindById(fresh, h->TournamentData.id)) h->TournamentData.state = TournamentState::Completed;
    TournamentList next;
    for (auto& f : fresh) {
        auto h = FindById(held, f->TournamentData.id);
        if (!h) {
            next.push_back(f);
            continue;
        }
        // Has to run before the data is overwritten, while the old schedule id can still be
        // compared. Going from schedule 3 to 4 clears the mark, since joining applied to 3 only.
        if (h->TournamentData.schedule_id != f->TournamentData.schedule_id) h->HasJoined = false;
        h->TournamentData = f->TournamentData;
        next.push_back(h);
    }
    held = std::move(next);
    SetServerTime(time);
}

// Both ids must match: having joined schedule 3 of tournament 12 does not mark schedule 4 of it.
void TournamentManagerService::ProcessJoinedTournaments(const MyTournamentsResponse& joined) {
    for (auto& t : _tournamentManagerState.Tournaments) {
        t->HasJoined = std::any_of(joined.tournaments.begin(), joined.tournaments.end(), [&](auto& j) {
            return j.tournament_id == t->TournamentData.id && j.schedule_id == t->TournamentData.schedule_id;
        });
    }
}

void TournamentManagerService::FetchBoardsForJoinedTournaments(const TournamentList& tournaments,
                                                               std::function<void()> onComplete) {
    auto count = std::make_shared<size_t>(0);
    size_t total = tournaments.size();
    // Raised by the full number before the first request, so a reply that arrives early cannot
    // bring the count to zero while others are still to be sent.
    boardsInFlight_ += static_cast<int>(total);
    for (auto& t : tournaments)
        t->GetBoard(Guard([this, count, total, onComplete](const std::vector<BoardPlayer>&) {
            --boardsInFlight_;
            if (++*count == total && onComplete) onComplete();
        }));
}

// Follows the order of the reply and drops results it no longer lists. A result already held for
// the same id and schedule is updated in place, so pointers given out earlier show the new data.
void TournamentManagerService::RebuildResults(const MyTournamentResultsResponse& results) {
    ResultList next;
    for (const TournamentData& d : results.tournaments) {
        std::shared_ptr<TournamentResult> kept;
        for (auto& r : _tournamentManagerState.TournamentResults)
            if (r->TournamentData.id == d.id && r->TournamentData.schedule_id == d.schedule_id) kept = r;
        if (kept) {
            kept->TournamentData = d;
            next.push_back(kept);
        } else {
            next.push_back(std::make_shared<TournamentResult>(d));
        }
    }
    _tournamentManagerState.TournamentResults = std::move(next);
}

void TournamentManagerService::SyncOfflineScores() {
    TournamentDataStore& store = TournamentDataStore::Instance();
    std::vector<TournamentData> stored;
    if (auto reply = store.GetTournaments()) stored = reply->tournaments;
    for (const auto& pair : store.GetAllOfflineScoreTournaments()) {
        // Named copies: clang 14 cannot capture structured bindings.
        const auto& t = pair.first;
        const auto& s = pair.second;
        // The schedule must match too: a queue for 12/3 is dropped once the stored reply lists
        // only 12/4, and so is one whose tournament is in another state than Running.
        auto it = std::find_if(stored.begin(), stored.end(),
                               [&](const TournamentData& d) { return d.id == t && d.schedule_id == s; });
        if (it != stored.end() && it->state == TournamentState::Running) {
            _tournamentRepository.SyncOfflineScores(t, s);
        } else {
            store.DropOfflineScores(t, s, "the tournament is not running");
        }
    }
}

void TournamentManagerService::HandleTournamentJoined() {
    ++boardsInFlight_;  // the joined list, then one board
    _tournamentRepository.GetMyTournaments(Guard([this](const MyTournamentsResponse& j) {
        // Lowered here and raised again for the board within the same callback, so polling between
        // frames does not see the client settled too early.
        --boardsInFlight_;
        if (!j.tournaments.empty()) {
            ProcessJoinedTournaments(j);
            for (auto& t : _tournamentManagerState.Tournaments) {
                if (!t->HasJoined) continue;
                ++boardsInFlight_;
                t->GetBoard(Guard([this](const std::vector<BoardPlayer>&) { --boardsInFlight_; }));
                break;
            }
        }
        // Sent without waiting for the board requested above, so listeners may still find the
        // previous one.
        OnTournamentsUpdated.Invoke();
    }));
}

// The ids are not needed, because the whole result list is requested again. This request is not
// counted in boardsInFlight_, so isSettled does not wait for it.
void TournamentManagerService::HandleTournamentClaimed(int32_t, int32_t) {
    _tournamentRepository.GetMyTournamentResults(
        Guard([this](const MyTournamentResultsResponse& r) {
            RebuildResults(r);
            OnTournamentsUpdated.Invoke();
        }));
}
