/*
 * Turns progress reports into announcements. Awake reads the remote switch and table, Register
 * applies the table to an asset and subscribes to its event, and OnProgress then runs on each
 * report. A threshold passed there goes out as analytics, is recorded for the state dump and is
 * shown on the banner.
 */
#include "meta_features/achievements/achievement_manager.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/state_dump.h"
#include "foundation/remote_config_utility.h"
#include "meta_features/achievements/achievement_analytics.h"
#include "presentation/screens/notification_canvas_controller.h"
#include "presentation/ui_manager.h"

namespace {
constexpr const char* kDumpKey = "achievements";
}

void AchievementManager::Awake() {
    _enabled = RemoteConfigUtility::GetInstance().GetRemoteWithKey(RemoteKey::ACHIEVEMENT_ENABLE, true, true);
    if (_enabled) _dataStore.Init();
    // The dump callback can be called later than this method, so it holds a checked reference
    // instead of a bare this.
    engine::Ref<AchievementManager> self(this);
    engine::StateDump::Register(kDumpKey, [self] {
        nlohmann::ordered_json out;
        if (!self) return out;
        out["enabled"] = self->_enabled;
        nlohmann::ordered_json registered = nlohmann::ordered_json::array();
        for (const AchievementProgressData* data : self->_progressData)
            registered.push_back({{"type", ToString(data->m_achievementType)},
                                  {"progress", data->GetPref()},
                                  {"order", data->GetOrder()},
                                  {"thresholds", data->SuccessValues}});
        out["registered"] = registered;
        nlohmann::ordered_json announced = nlohmann::ordered_json::array();
        for (const Announcement& a : self->_announcements)
            announced.push_back({{"type", ToString(a.type)}, {"level", a.level}});
        out["announced"] = announced;
        return out;
    });
}

void AchievementManager::OnDestroy() {
    _tokens.Clear();
    engine::StateDump::Unregister(kDumpKey);
}

void AchievementManager::Register(std::shared_ptr<AchievementEventSO> asset) {
    if (!_enabled || !asset) return;
    if (const AchievementRemoteSerializable* remote = _dataStore.GetRemoteValue(asset->GetAchievementType()))
        asset->SetRemote(*remote);
    // Points into the asset, so the shared pointer kept in _assets on the next line is what keeps
    // this address valid.
    _progressData.push_back(&asset->ProgressData);
    _assets.push_back(asset);
    engine::Ref<AchievementManager> self(this);
    _tokens += asset->EventAction.Subscribe([self](AchievementProgressData& data) {
        if (self) self->OnProgress(data);
    });
}

NotificationCanvasController* AchievementManager::Banner() {
    if (!_banner) _banner = UiManager::Get<NotificationCanvasController>();
    return _banner.get();
}

void AchievementManager::OnProgress(AchievementProgressData& data) {
    NotificationCanvasController* banner = Banner();
    // The banner is tested first because IsSuccess advances the stored index: without a banner the
    // threshold stays pending for a later report.
    if (!banner || !data.IsSuccess()) return;
    VeskEvent::AchievementAccomplished(data);
    // GetOrder is read after the advance, so passing the first threshold records level 1.
    _announcements.push_back({data.m_achievementType, data.GetOrder()});
    for (const auto& asset : _assets) {
        if (asset->GetAchievementType() != data.m_achievementType) continue;
        banner->Show(asset->UIItem, nullptr);
        // One banner a report, even if several assets share the type.
        break;
    }
    engine::Log::Info("[AchievementManager] Success");
}
