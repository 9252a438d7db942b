#include "presentation/haptic_device.h"

namespace {
HapticDevice* g_device = nullptr;
}

HapticDevice& HapticDevice::Current() { return g_device ? *g_device : RecordingHapticDevice::Default(); }

HapticDevice* HapticDevice::Set(HapticDevice* d) {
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

void RecordingHapticDevice::PlayPreset(HapticPreset preset) { entries_.push_back({PresetName(preset)}); }

void RecordingHapticDevice::PlayConstant(float intensity, float sharpness, float duration) {
    entries_.push_back({"Constant", intensity, sharpness, duration});
}

void RecordingHapticDevice::Stop() { entries_.push_back({"Stop"}); }
