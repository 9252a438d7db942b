/*
 * Plays short vibrations on the current haptic device, behind two on/off switches and one time
 * gate shared by the whole process. The preset calls funnel through one method that checks the
 * switches, then the gate, plays, records and shuts the gate again; the continuous calls run the
 * same steps themselves, and the medium one plays even through a shut gate. The gate is a pair of
 * static times that belongs to no single manager, while the record of what fired is kept per
 * instance and feeds the state dump.
 */
#include "presentation/haptic_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/state_dump.h"
#include "engine/world.h"
#include "foundation/remote_config_utility.h"

void HapticManager::SetEnabled(bool state) { HapticSwitch::settingsEnable = state; }

double HapticManager::Now() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->time().realtimeSinceStartup : 0.0;
}

bool HapticManager::GateOpen() {
    const double now = Now();
    // After a haptic at 1.0 s with a 0.2 s delay, 1.1 is refused and 1.2 passes; a reading of 0.05
    // lies before the closing and passes too.
    return now >= s_opensAt || now < s_closedAt;
}

void HapticManager::ResetGate() { s_closedAt = s_opensAt = 0; }

[[gnu::hot]] HapticManager* HapticManager::Find() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->FindFirstObjectOfType<HapticManager>() : nullptr;
}

void HapticManager::Light() {
    if (auto* haptics = Find()) haptics->HapticLight();
}

void HapticManager::Medium() {
    if (auto* haptics = Find()) haptics->HapticMedium();
}

void HapticManager::Awake() {
    auto& remote = RemoteConfigUtility::GetInstance();
    // Each field goes in as its own fallback, so a key without a remote value keeps the field's
    // default.
    _remoteEnable = remote.GetRemoteWithKey(RemoteKey::HAPTIC_ENABLE, _remoteEnable, true);
    m_continuousIntensity = remote.GetRemoteWithKey(RemoteKey::HAPTIC_INTENSITY, m_continuousIntensity, true);
    m_continuousSharpness = remote.GetRemoteWithKey(RemoteKey::HAPTIC_SHARPNESS, m_continuousSharpness, true);
    m_continuousDuration = remote.GetRemoteWithKey(RemoteKey::HAPTIC_DURATION, m_continuousDuration, true);
    HapticDelay = remote.GetRemoteWithKey(RemoteKey::HAPTIC_DELAY, HapticDelay, true);
    // Copied once here, so changing HapticDelay after waking doesn't move the gate.
    _hapticDelay = HapticDelay;
    engine::Ref<HapticManager> self(this);
    engine::StateDump::Register(DumpKey, [self] { return self ? self->ToJson() : nlohmann::ordered_json::array(); });
    engine::StateDump::Register(CountsDumpKey,
                                [self] { return self ? self->CountsJson() : nlohmann::ordered_json::object(); });
}

void HapticManager::OnDestroy() {
    engine::StateDump::Unregister(DumpKey);
    engine::StateDump::Unregister(CountsDumpKey);
}

void HapticManager::StartDelay() {
    const double now = Now();
    const double opens = now + std::max(0.f, _hapticDelay);
    if (GateOpen()) {
        s_closedAt = now;
        s_opensAt = opens;
    } else {
        // Reached when ContinuousMedium plays through a shut gate: if it opens at 1.2 and a play
        // at 1.1 asks for 1.3, 1.2 stays, so steady rumbling can't hold the gate shut for good.
        s_opensAt = std::min(s_opensAt, opens);
    }
}

void HapticManager::Record(const std::string& what) {
    _fired.push_back({what, gameObject().world().time().frameCount});
    if (_fired.size() > KeptFired) _fired.pop_front();
    ++_firedCounts[what];
}

void HapticManager::Preset(HapticPreset preset, const char* name) {
    // The switches come before the gate, so a silenced haptic is neither logged as overuse nor
    // recorded.
    if (!HapticSwitch::settingsEnable || !_remoteEnable) return;
    if (!GateOpen()) {
        if (!DisableLog) engine::Log::Error(OveruseLog);
        return;
    }
    HapticDevice::Current().PlayPreset(preset);
    Record(name);
    StartDelay();
}

void HapticManager::HapticLight() { Preset(HapticPreset::LightImpact, "HapticLight"); }
void HapticManager::HapticMedium() { Preset(HapticPreset::MediumImpact, "HapticMedium"); }
void HapticManager::HapticFailure() { Preset(HapticPreset::Failure, "HapticFailure"); }
void HapticManager::HapticUpgrade() { Preset(HapticPreset::Selection, "HapticUpgrade"); }

void HapticManager::ContinuousLight() {
    if (!HapticSwitch::settingsEnable || !_remoteEnable || !GateOpen()) return;
    HapticDevice::Current().PlayConstant(m_continuousIntensity, m_continuousSharpness, m_continuousDuration);
    Record("ContinuousLight");
    StartDelay();
    _previousHaptic = TapticWeight::Light;
}

void HapticManager::ContinuousMedium() {
    if (!HapticSwitch::settingsEnable || !_remoteEnable) return;
    // _previousHaptic starts as Light and presets leave it alone, so a preset fired before any
    // continuous call is stopped here too. Stopping also opens the gate, which makes StartDelay
    // begin a full new delay; after a Medium the old opening time stands.
    if (!GateOpen() && _previousHaptic == TapticWeight::Light) StopHaptic();
    HapticDevice::Current().PlayConstant(m_continuousIntensity, m_continuousSharpness, m_continuousDuration);
    Record("ContinuousMedium");
    StartDelay();
    _previousHaptic = TapticWeight::Medium;
}

void HapticManager::StopHaptic() {
    HapticDevice::Current().Stop();
    s_opensAt = Now();
}

nlohmann::ordered_json HapticManager::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Fired& f : _fired) out.push_back({{"haptic", f.haptic}, {"frame", f.frame}});
    return out;
}

nlohmann::ordered_json HapticManager::CountsJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [name, count] : _firedCounts) out[name] = count;
    return out;
}
