#pragma once
// The vibration motor as the game uses it: the platform's presets and a constant pattern.
// There is no device on the desktop, so the built-in one records what it was asked to play
// (tests read the same record). One per process, like the audio back end.
#include <cstdint>
#include <string>
#include <vector>

enum class HapticPreset : int32_t { LightImpact = 0, MediumImpact = 1, Failure = 2, Selection = 3 };

class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    virtual void PlayPreset(HapticPreset preset) = 0;
    virtual void PlayConstant(float intensity, float sharpness, float duration) = 0;
    virtual void Stop() = 0;

    static HapticDevice& Current();
    // Installs d (not owned) and returns the previous one; null restores the built-in recorder.
    static HapticDevice* Set(HapticDevice* d);
};

class RecordingHapticDevice : public HapticDevice {
public:
    struct Entry {
        std::string what;  // "LightImpact", ..., "Constant", "Stop"
        float intensity = 0.f;
        float sharpness = 0.f;
        float duration = 0.f;
    };

    void PlayPreset(HapticPreset preset) override;
    void PlayConstant(float intensity, float sharpness, float duration) override;
    void Stop() override;

    // The latest entries, oldest first: at least the last kKeptEntries, so a long session's
    // record stays bounded.
    const std::vector<Entry>& entries() const { return entries_; }
    void Clear() { entries_.clear(); }
    static constexpr size_t kKeptEntries = 256;

    static RecordingHapticDevice& Default();
    static std::string PresetName(HapticPreset preset);

private:
    void Add(Entry e);

    std::vector<Entry> entries_;
};
