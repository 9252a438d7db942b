#pragma once
// Short vibrations for game moments: a light impact for presses, picks and snaps, a medium
// one for hits and breaks. One global rate limit: after any haptic, preset haptics are
// refused for HapticDelay seconds. Off while the player's switch or the remote switch is off.
// The gate keeps its own clock (the time it reopens), so it opens again whatever becomes of
// the manager that closed it. What fired is kept for --dump-state: the last KeptFired in
// "haptics" ([{"haptic", "frame"}, ...]), so a long run stays bounded, and how many of each
// fired in the whole run in "hapticCounts" ({"HapticLight": 40, ...}).
//
//   HapticManager::Light();   // HapticLight() on the scene's manager, when there is one
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/haptic_switch.h"
#include "foundation/scene_singleton.h"
#include "presentation/haptic_device.h"

enum class TapticWeight : int32_t { Light = 0, Medium = 1, Heavy = 2 };

class HapticManager : public SceneSingleton<HapticManager> {
public:
    static constexpr const char* DumpKey = "haptics";
    static constexpr const char* CountsDumpKey = "hapticCounts";
    static constexpr size_t KeptFired = 256;
    static constexpr const char* OveruseLog =
        "[Haptic Manager] You may using Haptics a lot.Try to use continuous haptic";

    // The player's haptic switch (kept in HapticSwitch, where the settings set it);
    // haptics stay silent while it is off.
    static void SetEnabled(bool state);
    static bool settingsEnabled() { return HapticSwitch::settingsEnable; }

    // The rate-limit gate: open, or shut until its reopening time. Times are seconds of the
    // current world's real-time clock; a clock that reads before the closing (a new world)
    // finds the gate open.
    static bool GateOpen();
    static void ResetGate();

    // The scene's manager without the missing-instance error, and the game's two calls on it.
    static HapticManager* Find();
    static void Light();
    static void Medium();

    void HapticLight();
    void HapticMedium();
    void HapticFailure();
    void HapticUpgrade();
    void ContinuousLight();
    void ContinuousMedium();
    void StopHaptic();
    void SetActiveHaptic(bool isActive) { _remoteEnable = isActive; }

    bool DisableLog = true;
    float HapticDelay = 0.2f;
    float m_continuousIntensity = 0.3f;
    float m_continuousSharpness = 0.f;
    float m_continuousDuration = 0.5f;

    bool remoteEnabled() const { return _remoteEnable; }
    float gateDelay() const { return _hapticDelay; }

    struct Fired {
        std::string haptic;
        int64_t frame;
    };
    // The last KeptFired, oldest first.
    const std::deque<Fired>& fired() const { return _fired; }
    // Every haptic of the run by name.
    const std::map<std::string, int64_t>& firedCounts() const { return _firedCounts; }
    nlohmann::ordered_json ToJson() const;
    nlohmann::ordered_json CountsJson() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static double Now();
    void Preset(HapticPreset preset, const char* name);
    // The delay routine: the gate shuts for _hapticDelay seconds; with several running, the
    // first to end opens it.
    void StartDelay();
    void Record(const std::string& what);

    bool _remoteEnable = true;
    float _hapticDelay = 0.2f;  // the reusable wait, made from HapticDelay when waking
    TapticWeight _previousHaptic = TapticWeight::Light;
    std::deque<Fired> _fired;
    std::map<std::string, int64_t> _firedCounts;

    inline static double s_closedAt = 0;
    inline static double s_opensAt = 0;
};
