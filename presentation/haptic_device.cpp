/*
 * Hands out the haptic device in use, falling back to one that records each call as an entry while
 * none is set.
 */
#include "presentation/haptic_device.h"

#include <cstddef>
#include <utility>

namespace {
HapticDevice* g_device = nullptr;
}

HapticDevice& HapticDevice::Current() { return g_device ? *g_device : RecordingHapticDevice::Default(); }

HapticDevice* HapticDevice::Set(HapticDevice* d) {
    // Never null: with no device set it is the default recorder, so passing the result back to Set
    // restores what was used before. Set keeps a bare pointer, so the caller must keep the device
    // alive while it is set.
    HapticDevice* prev = &Current();
    g_device = d;
    return prev;
}

RecordingHapticDevice& RecordingHapticDevice::Default() {
    static RecordingHapticDevice device;
    return device;
}

std::string RecordingHapticDevice::PresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::LightImpact: return "LightImpact";
        case HapticPreset::MediumImpact: return "MediumImpact";
        case HapticPreset::Failure: return "Failure";
        case HapticPreset::Selection: return "Selection";
    }
    return "Unknown";
}

// Drops the older half before the record reaches twice the kept count: each entry is moved
// about once.
void RecordingHapticDevice::Add(Entry e) {
    // With K for kKeptEntries, the trim starts at 2K - 1 entries, keeps the newest K - 1, and the
    // new entry makes K.
    if (entries_.size() + 1 >= 2 * kKeptEntries)
        entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(kKeptEntries - 1));
    entries_.push_back(std::move(e));
}

void RecordingHapticDevice::PlayPreset(HapticPreset preset) { Add({PresetName(preset)}); }

void RecordingHapticDevice::PlayConstant(float intensity, float sharpness, float duration) {
    Add({"Constant", intensity, sharpness, duration});
}

void RecordingHapticDevice::Stop() { Add({"Stop"}); }
