/*
 * Turns a host's calls on a tournament or a finished result into repository requests for its id
 * and schedule. Calls that depend on state are checked against the data held here first, and a
 * refusal goes to onError without a request. Replies come through callbacks that may run after the
 * object is gone, so they carry copies of what they need. AddScore has the longest path: it sends
 * the score, gets the board, corrects the stored board where needed and then tells the host.
 */
#include "social/tournament/tournament.h"

#include <algorithm>

#include "social/player/social.h"
#include "social/tournament/tournament_data_store.h"
#include "social/tournament/tournament_manager.h"

void Tournament::Join(std::function<void(const std::vector<BoardPlayer>&)> onResponse, OnError onError,
                      int32_t segmentId) {
    if (!IsRunning()) {
        if (onError) onError(NotRunning);
        return;
    }
    _tournamentRepository.JoinTournament(
        TournamentData.id, TournamentData.schedule_id, segmentId,
        [this, alive = std::weak_ptr<bool>(alive_), onResponse](const TournamentJoinResponse& r) {
            // The captured this may be dangling by now, so it is touched only while alive_ still
            // exists. The event and the callback need no object and run either way. The flag is
            // set first, so a listener that reads HasJoined sees true.
            if (!alive.expired()) HasJoined = true;
            OnTournamentJoined.Invoke();
            if (onResponse) onResponse(r.board_players);
        },
        onError);
}

void Tournament::AddScore(int32_t score, std::function<void()> onResponse, OnError onError) {
    int32_t t = TournamentData.id, s = TournamentData.schedule_id;
    if (!HasJoined || !IsRunning()) {
        // A refusal also empties the offline queue of this pair, logging its scores with the same
        // text. The new score is neither sent nor queued.
        TournamentDataStore::Instance().DropOfflineScores(t, s, CannotAddScore);
        if (onError) onError(CannotAddScore);
        return;
    }
    // The reply below needs a repository for its board request; a copy keeps that request
    // independent of this object's lifetime.
    TournamentRepository repository = _tournamentRepository;
    _tournamentRepository.AddScore(
        t, s, score,
        [repository, t, s, onResponse](int32_t counted, bool delivered) {
            repository.GetBoard(t, s, [t, s, counted, delivered, onResponse](const TournamentBoardResponse& board,
                                                                              bool fresh) {
                // The server's board after a delivered score holds it already; any other
                // board gets it on the player's row.
                if (!(delivered && fresh)) {
                    // With the player's row at 40 and 10 counted, a board that lacks the score is
                    // stored with 50. A fresh board after delivery already says 50, and adding
                    // again would make it 60. If no row has the player's social id, the board is
                    // stored unchanged.
                    TournamentBoardResponse updated = board;
                    std::string me = Social::Instance().GetPlayer().socialId;
                    for (BoardPlayer& row : updated.board_players)
                        if (row.socialId == me) row.score += counted;
                    TournamentDataStore::Instance().SetTournamentBoardResponse(t, s, updated);
                }
                // Runs after the store is updated, so a host that reads the stored board here
                // finds the corrected row.
                if (onResponse) onResponse();
            });
        },
        onError);
}

void Tournament::AddMatch(std::vector<ScoreUpdate> scoreUpdates, std::function<void()> onResponse, OnError onError) {
    // Unlike AddScore, a refusal here leaves the offline score queue alone.
    if (!HasJoined || !IsRunning()) {
        if (onError) onError(CannotAddMatch);
        return;
    }
    _tournamentRepository.AddMatch(TournamentData.id, TournamentData.schedule_id, std::move(scoreUpdates),
                                   std::move(onResponse), std::move(onError));
}

void Tournament::ListMatches(std::function<void(const TournamentListMatchesResponse&)> onResponse, OnError onError) {
    // No state or membership check, so matches can also be requested for a pending or finished
    // tournament.
    _tournamentRepository.ListMatches(TournamentData.id, TournamentData.schedule_id, std::move(onResponse),
                                      std::move(onError));
}

void Tournament::GetBoard(std::function<void(const std::vector<BoardPlayer>&)> onResponse) {
    _tournamentRepository.GetBoard(TournamentData.id, TournamentData.schedule_id,
                                   [onResponse](const TournamentBoardResponse& b) {
                                       if (onResponse) onResponse(b.board_players);
                                   });
}

int64_t Tournament::GetRemainingSeconds() const {
    int64_t now = TournamentManager::GetServerTime();
    int64_t left = 0;
    if (TournamentData.state == TournamentState::Running) left = TournamentData.end_date - now;
    if (TournamentData.state == TournamentState::Pending) left = TournamentData.start_date - now;
    // Running counts to the end and Pending to the start; other states give 0. With an end of 1000
    // and a server time of 940, 60 seconds are left. The clamp covers a moment that has passed
    // while the held state has not changed yet: a start of 1000 at time 1010 gives 0, not -10.
    return std::max<int64_t>(left, 0);
}

void TournamentResult::GetBoard(std::function<void(const std::vector<BoardPlayer>&)> onResponse) {
    _tournamentRepository.GetBoard(TournamentData.id, TournamentData.schedule_id,
                                   [onResponse](const TournamentBoardResponse& b) {
                                       if (onResponse) onResponse(b.board_players);
                                   });
}

void TournamentResult::Claim(std::function<void()> onResponse, std::function<void(const std::string&)> onError) {
    if (TournamentData.state != TournamentState::Completed) {
        if (onError) onError(NotCompleted);
        return;
    }
    // Copied so that the reply can name the tournament even if this result has been destroyed.
    int32_t t = TournamentData.id, s = TournamentData.schedule_id;
    _tournamentRepository.ClaimTournament(
        t, s,
        [onResponse, t, s] {
            // The host's own callback runs before the event, the reverse of Join. The event is
            // raised even when no callback was given.
            if (onResponse) onResponse();
            OnTournamentClaimed.Invoke(t, s);
        },
        onError);
}
