#pragma once
// Lowers the render resolution on tall screens: a remote table maps screen heights to a
// scale factor, applied once during start-up.
#include <vector>

#include "engine/json_record.h"
#include "foundation/singleton.h"

struct ResolutionTuple {
    int Height = 0;        // pixels
    float Quality = 1.f;   // scale factor
};
JSON_RECORD(ResolutionTuple, Height, Quality)

// Remote QUALITY_RESOLUTION_DATA; rows from the tallest screen down.
struct QualityResolutionData {
    std::vector<ResolutionTuple> QualityList{{2500, 0.7f}, {2000, 0.75f}, {1500, 0.8f}, {1000, 0.9f}};

    // The factor of the first row whose height is below the current screen height; 1 when
    // no row is.
    float GetMyResolutionQuality() const;
};
JSON_RECORD(QualityResolutionData, QualityList)

class DeviceResolutionManager : public Singleton<DeviceResolutionManager> {
public:
    int OriginalWidth = 0;
    int OriginalHeight = 0;
    // Width over height when made; the applied factor after SetResolution.
    float Ratio = 1.f;
    float Quality = 1.f;

    // Measures the screen, applies the remote factor and sets the engine quality level to 1.
    void Init();
    // The screen resolution becomes the measured size times factor (whole pixels).
    void SetResolution(float factor);

private:
    friend class Singleton<DeviceResolutionManager>;
    DeviceResolutionManager();
};
