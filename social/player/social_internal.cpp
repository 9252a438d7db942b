/*
 * Starts the social layer by fetching the local player, and keeps that player in memory and in the
 * store. Init sends one request at a time and ends either in RunSuccessPath or in OnInitFailed,
 * which can still take the success path when a player is stored. Replies hold a weak pointer to
 * alive_, so one that arrives after this object is gone does not touch its members. Requests for
 * other players go to the cache by social id.
 */
#include "social/player/social_internal.h"

#include "foundation/remote_read_names.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/remote_config.h"
#include "social/player/social.h"

static const RemoteReadNames::Names kReadNames{"drovmark_chat_enabled"};

namespace {
constexpr const char* kFilter = "Social";
}

void SocialInternal::Init(const SocialConfig& config, OnDone onSuccess, OnText onFailed) {
    config_ = config;
    // The two refusals differ: after a completed Init the caller is told through onFailed, while a
    // call made during a running one gets a log line and no callback.
    if (_isInitialized) {
        const std::string text = "Multiple init requested";
        if (onFailed) onFailed(text);
        DrovmarkLog::LogError(kFilter, text);
        return;
    }
    if (initInFlight_) {
        DrovmarkLog::Log(kFilter, "Init is already waiting for the player; no second request is sent");
        return;
    }
    initInFlight_ = true;
    std::weak_ptr<int> alive = alive_;
    auto failed = [this, alive, onSuccess, onFailed](const std::string& text) {
        if (alive.expired()) return;
        // Cleared on failure too, or no later Init could send a request.
        initInFlight_ = false;
        OnInitFailed(text, onSuccess, onFailed);
    };
    auto reply = [this, alive, onSuccess, failed](const GenericResponse<Player>& r) {
        if (alive.expired()) return;
        // A success without a record is not a player: keep the stored one.
        if (!r.data) return failed("The player reply has no record");
        initInFlight_ = false;
        // Stored before the success path runs, so chat subscribers and the host's callback already
        // see the new player.
        SetPlayer(*r.data);
        RunSuccessPath(onSuccess);
        _isInitialized = true;
    };
    auto errorReply = [failed](const engine::HttpResponse& r) {
        failed(SocialUtils::GetTournamentErrorResponse(r).Message);
    };
    social_transport::StartOnCore(_socialOps.GetPlayer(reply, failed, errorReply), failed);
}

void SocialInternal::OnInitFailed(const std::string& text, const OnDone& onSuccess, const OnText& onFailed) {
    DrovmarkLog::LogError(kFilter, text);
    // Stays false even when the stored player lets the start succeed, so a later Init asks the
    // service again.
    _isInitialized = false;
    // A stored player with a social id is enough to go on: the host gets onSuccess and is not told
    // of the failure. On a first start nothing is stored, the id is empty and onFailed is called.
    if (!player().socialId.empty()) {
        RunSuccessPath(onSuccess);
        return;
    }
    if (onFailed) social_transport::RunCallback([&] { onFailed(text); });
    DrovmarkLog::LogError(kFilter, text);
}

void SocialInternal::RunSuccessPath(const OnDone& onSuccess) {
    if (RemoteConfig::GetInstance().GetBool("drovmark_chat_enabled", false)) Social::OnTeamChatStart.Invoke();
    if (onSuccess) social_transport::RunCallback(onSuccess);
}

const Player& SocialInternal::player() {
    // The flag is separate from the record because an empty Player is a valid result: with nothing
    // stored, the store is still read just once.
    if (!_isPlayerLoaded) {
        _player = Load<Player>(PlayerDataStoreKey).value_or(Player{});
        _isPlayerLoaded = true;
    }
    return _player;
}

void SocialInternal::SetPlayer(Player p) {
    _player = std::move(p);
    // Marks the record as loaded, or the first player() call after this would read it from the
    // store again.
    _isPlayerLoaded = true;
    Save(PlayerDataStoreKey, _player);
}

void SocialInternal::GetPlayer(const std::string& socialId, SocialIdPlayerCache::OnPlayer response, OnText onFailed,
                               OnText onError, bool forceRefresh) {
    _socialIdPlayerCache.GetPlayer(socialId, std::move(response), std::move(onFailed), std::move(onError),
                                   forceRefresh);
}

void SocialInternal::UpdatePlayer(const Player& newPlayer, OnDone onSuccess, OnText onFailed, OnText onError) {
    std::weak_ptr<int> alive = alive_;
    auto reply = [this, alive, onSuccess, onError](const GenericResponse<Player>& r) {
        // The inner handler captures by reference, so it has to run before this reply returns.
        HandleResponse<Player>(
            &r,
            [&](const std::optional<Player>& record) {
                // A 201, or a 200 without a record, keeps the stored player as it is.
                if (record && !alive.expired()) SetPlayer(*record);
                if (onSuccess) onSuccess();
            },
            onError);
    };
    auto failed = [onFailed](const engine::HttpResponse& r) {
        if (onFailed) onFailed(SocialUtils::GetTournamentErrorResponse(r).Message);
    };
    social_transport::StartOnCore(_socialOps.UpdatePlayer(newPlayer, reply, failed, onError), onError);
}
