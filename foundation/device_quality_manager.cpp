/*
 * Chooses a quality tier and applies it to the render settings. Awake asks TierFromDevice first;
 * if memory and battery decide, SetQuality runs at once, otherwise the SampleFrameRate routine
 * measures for a while and then calls SetQuality itself. Each tier change goes through SetQuality,
 * which updates the stored tier, engine level, pipeline and frame interval before it tells
 * listeners. The stored tier is static and so outlives the component.
 */
#include "foundation/device_quality_manager.h"

#include <fmt/format.h>

#include <limits>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "foundation/remote_config_utility.h"
#include "foundation/remote_key.h"
#include "foundation/sdk/params.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_game_manager.h"

namespace {

// A static inside the function is built on first use, so it does not depend on the initialisation
// order of other files.
engine::Ref<DeviceQualityManager>& InstanceRef() {
    static engine::Ref<DeviceQualityManager> instance;
    return instance;
}

}  // namespace

std::string ToString(QualityType type) {
    switch (type) {
        case QualityType::High: return "High";
        case QualityType::Medium: return "Medium";
        case QualityType::Low: return "Low";
    }
    // Reached only by a value cast from outside the enumerators; 7 gives "7".
    return std::to_string(static_cast<int>(type));
}

DeviceQualityManager* DeviceQualityManager::Instance() { return InstanceRef().get(); }

bool DeviceQualityManager::IsLowBattery(float level, engine::BatteryStatus status) {
    // An unknown battery reads -1; only a battery that is really running down counts.
    bool draining = status == engine::BatteryStatus::Discharging || status == engine::BatteryStatus::NotCharging;
    return level < LowBatteryLevel && draining;
}

// A low battery outranks memory: 8000 MB at level 0.05 while discharging is Low. On a good battery
// 3100 MB is Medium and 4500 MB gives no answer.
std::optional<QualityType> DeviceQualityManager::TierFromDevice(int memoryMb, bool lowBattery) {
    if (memoryMb < LowMemoryMb || lowBattery) return QualityType::Low;
    if (memoryMb <= MediumMemoryMaxMb) return QualityType::Medium;
    return std::nullopt;
}

// Both limits are exclusive: exactly 45 is Medium and exactly 32 is Low.
QualityType DeviceQualityManager::TierFromFps(float fps) {
    if (fps > HighFps) return QualityType::High;
    if (fps > MediumFps) return QualityType::Medium;
    return QualityType::Low;
}

int DeviceQualityManager::RenderIntervalFromRemote(float value) {
    // A remote 0 (or a negative or NaN value) would stop drawing altogether.
    if (!(value >= 1.f)) return 1;
    // Converting a float beyond the int range is undefined. The int maximum rounds up to
    // 2147483648 as a float, so the comparison has to include equality.
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

void DeviceQualityManager::Awake() {
    // Set before a tier is chosen, because SetQuality may call listeners from inside Awake and
    // they may ask for Instance().
    InstanceRef() = engine::Ref<DeviceQualityManager>(this);
    int memory = engine::SystemInfo::systemMemorySize();
    engine::Log::Info(fmt::format("[QUALITY] System Memory: {}", memory));

    bool lowBattery = IsLowBattery(engine::SystemInfo::batteryLevel(), engine::SystemInfo::batteryStatus());
    if (auto tier = TierFromDevice(memory, lowBattery))
        SetQuality(*tier);
    else
        AdjustQualityByFrameRate();

    RenderSettings::SetNeverSleep(true);
    engine::Application::SetTargetFrameRate(TargetFrameRate);
}

void DeviceQualityManager::OnDestroy() {
    // An older component destroyed after a newer one woke must not clear the newer one's place.
    if (InstanceRef().get() == this) InstanceRef().reset();
}

void DeviceQualityManager::AdjustQualityByFrameRate() { StartRoutine(SampleFrameRate()); }

engine::Routine DeviceQualityManager::SampleFrameRate() {
    engine::Log::Info("[QUALITY] Sampling fps...");
    // The first frames after start are slow on every device.
    co_await engine::WaitForSeconds{SampleDelaySeconds};
    float sum = 0.f;
    for (int i = 0; i < SampleFrameCount; ++i) {
        // Real frame time: slow motion must not read as a fast device.
        sum += 1.f / engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    // This is the mean of the rates, not frames over total time: 25 frames at 64 and 25 at 16 give
    // 40, where 50 frames over their total time would give 25.6.
    _fps = sum / static_cast<float>(SampleFrameCount);
    engine::Log::Info(fmt::format("[QUALITY] FPS : default {}", _fps));
    engine::Log::Info(fmt::format("[QUALITY] FPS: {}", _fps));
    QualityType tier = TierFromFps(_fps);

    Params p = Params::New();
    p.Set("Fps", static_cast<double>(_fps));
    VeskEvent::Event("fps_data", VeskGameManager::GetLevelIndex() + 1, &p);
    SetQuality(tier);
}

void DeviceQualityManager::SetQuality(QualityType type) {
    // The comparison uses the engine's level because DeviceResolutionManager also sets it
    // directly. setOnce lets the first call through even when the level already matches, or no
    // pipeline would be installed.
    if (static_cast<int>(type) == RenderSettings::qualityLevel() && setOnce) return;
    setOnce = true;
    _qualityType = type;
    engine::Log::Info("[QUALITY] Setting Quality Level: " + ToString(type));
    RenderSettings::SetQualityLevel(static_cast<int>(type));
    InstallPipeline(type);

    // High keeps whatever interval is set.
    if (type != QualityType::High) {
        // Without a remote value, Medium and Low draw every second frame.
        float remote = RemoteConfigUtility::GetInstance().GetRemoteWithKey(RemoteKey::RENDER_INTERVAL, 2.f, true);
        RenderSettings::SetRenderFrameInterval(RenderIntervalFromRemote(remote));
    }
    // Comes last, so listeners find the new tier, level, pipeline and interval in place.
    OnQualityChanged.Invoke();
}

void DeviceQualityManager::InstallPipeline(QualityType type) {
    switch (type) {
        case QualityType::High: RenderSettings::SetRenderPipeline(highQuality); break;
        case QualityType::Medium: RenderSettings::SetRenderPipeline(midQuality); break;
        case QualityType::Low: RenderSettings::SetRenderPipeline(lowQuality); break;
    }
}

QualityType DeviceQualityManager::GetQualityType() { return _qualityType; }

int DeviceQualityManager::GetQuality() const { return RenderSettings::qualityLevel(); }

void DeviceQualityManager::Dev_SetQualityLevel(QualityType type) { SetQuality(type); }
