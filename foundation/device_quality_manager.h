#pragma once
// Picks the rendering tier once per app run: weak or nearly flat devices get theirs from
// memory and battery at once, strong ones from a short frame-rate sample taken just after
// start. Also keeps the screen lit and asks for 60 frames per second.
#include <memory>
#include <optional>
#include <string>

#include "engine/application.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "foundation/render_settings.h"

enum class QualityType { High = 0, Medium = 1, Low = 2 };

// The member name ("Medium").
std::string ToString(QualityType type);

class DeviceQualityManager : public engine::Component {
public:
    static constexpr int LowMemoryMb = 3100;        // below: Low
    static constexpr int MediumMemoryMaxMb = 4499;  // up to: Medium; above: sample
    static constexpr float LowBatteryLevel = 0.1f;
    static constexpr float HighFps = 45.f;    // above: High
    static constexpr float MediumFps = 32.f;  // above: Medium, else Low
    static constexpr float SampleDelaySeconds = 0.5f;
    static constexpr int SampleFrameCount = 50;
    static constexpr int TargetFrameRate = 60;

    // The component that woke last; null once it is gone.
    static DeviceQualityManager* Instance();

    // Authored, one per tier.
    std::shared_ptr<const RenderPipelineSettings> lowQuality;
    std::shared_ptr<const RenderPipelineSettings> midQuality;
    std::shared_ptr<const RenderPipelineSettings> highQuality;

    engine::Event<> OnQualityChanged;

    void Awake() override;
    void OnDestroy() override;

    void SetQuality(QualityType type);
    // The tier chosen in this run (High until one is).
    static QualityType GetQualityType();
    // The engine's current quality level.
    int GetQuality() const;
    void AdjustQualityByFrameRate();
    void Dev_SetQualityLevel(QualityType type);

    // Nearly empty and not on the charger.
    static bool IsLowBattery(float level, engine::BatteryStatus status);
    // The tier the device facts decide, or nothing when the frame rate has to.
    static std::optional<QualityType> TierFromDevice(int memoryMb, bool lowBattery);
    static QualityType TierFromFps(float fps);
    // The remote render interval as a frame count: truncated, and never below 1.
    static int RenderIntervalFromRemote(float value);

private:
    engine::Routine SampleFrameRate();
    void InstallPipeline(QualityType type);

    inline static QualityType _qualityType = QualityType::High;
    float _fps = 0.f;
    bool setOnce = false;
};
