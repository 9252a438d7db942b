/*
 * Copies the fields that Player and BoardPlayer share through one template, so both FillBaseData
 * overloads take the same set and leave the row's score alone.
 */
#include "social/player/player.h"

namespace {

template <class From>
void CopyBoardFields(BoardPlayer& to, const From& from) {
    to.playerName = from.playerName;
    to.country = from.country;
    to.socialId = from.socialId;
    to.profilePicture = from.profilePicture;
    to.status = from.status;
    to.badge = from.badge;
    to.serverId = from.serverId;
}

}  // namespace

void BoardPlayer::FillBaseData(const Player& p) { CopyBoardFields(*this, p); }

void BoardPlayer::FillBaseData(const BoardPlayer& p) { CopyBoardFields(*this, p); }
