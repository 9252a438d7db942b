#include "monetization/ad_kit/quorvik_ads_android.h"

#include <exception>

#include "engine/screen.h"
#include "foundation/sdk/drovmark_log.h"

namespace {

class ScreenDensityController : public QuorvikAdsAndroid::Controller {
public:
    float convertDpToPixel(float dp) override {
        const float dpi = engine::Screen::dpi();
        return dp * (dpi > 0.f ? dpi / 160.f : 1.f);
    }
};

struct Bridge {
    QuorvikAdsAndroid::CreateController create;
    std::unique_ptr<QuorvikAdsAndroid::Controller> controller;
};

Bridge& Current() {
    static Bridge bridge;
    return bridge;
}

}  // namespace

void QuorvikAdsAndroid::Init() {
    auto& b = Current();
    try {
        b.controller = b.create ? b.create() : std::make_unique<ScreenDensityController>();
    } catch (const std::exception& e) {
        b.controller.reset();
        DrovmarkLog::LogError("QuorvikAdsAndroid", std::string("Ads plugin controller failed: ") + e.what());
    }
}

float QuorvikAdsAndroid::ConvertDpToPixel(float dp) {
    auto& b = Current();
    return b.controller ? b.controller->convertDpToPixel(dp) : 0.f;
}

bool QuorvikAdsAndroid::HasController() { return Current().controller != nullptr; }

void QuorvikAdsAndroid::UseCreateController(CreateController create) { Current().create = std::move(create); }

void QuorvikAdsAndroid::Reset() {
    Current().controller.reset();
    Current().create = nullptr;
}
