#include "foundation/device_resolution_manager.h"

#include <limits>

#include "engine/screen.h"
#include "foundation/remote_config_utility.h"
#include "foundation/remote_key.h"
#include "foundation/render_settings.h"
#include "foundation/vesk_event.h"

namespace {

// A remote factor is untrusted text: no NaN or overflow may reach the int conversion.
int WholePixels(float pixels) {
    if (!(pixels > 0.f)) return 0;
    if (pixels >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(pixels);
}

}  // namespace

float QualityResolutionData::GetMyResolutionQuality() const {
    int height = engine::Screen::height();
    for (const auto& row : QualityList)
        if (row.Height < height) return row.Quality;
    return 1.f;
}

DeviceResolutionManager::DeviceResolutionManager()
    : OriginalWidth(engine::Screen::width()),
      OriginalHeight(engine::Screen::height()),
      Ratio(static_cast<float>(OriginalWidth) / static_cast<float>(OriginalHeight)) {}

void DeviceResolutionManager::Init() {
    OriginalWidth = engine::Screen::width();
    OriginalHeight = engine::Screen::height();
    auto data = RemoteConfigUtility::GetInstance().GetRemoteJsonWithKey(RemoteKey::QUALITY_RESOLUTION_DATA,
                                                                        QualityResolutionData{}, true);
    Quality = data.GetMyResolutionQuality();
    SetResolution(Quality);
    RenderSettings::SetQualityLevel(1);
}

void DeviceResolutionManager::SetResolution(float factor) {
    // Float products on purpose: 1080 * 0.7f is 756 in float, 755.99... in double.
    int width = WholePixels(static_cast<float>(OriginalWidth) * factor);
    int height = WholePixels(static_cast<float>(OriginalHeight) * factor);
    // Phones always run full screen; the engine has no windowed mode to leave. A size of 0
    // is refused by the screen and keeps the old one.
    engine::Screen::SetSize(width, height);
    Ratio = factor;
    VeskEvent::SendResolutionQualityEvent(OriginalWidth, OriginalHeight, factor);
}
