#pragma once
// The backdrop strip behind the bottom banner ad: its canvas stays on and its group fades
// in while the banner shows and out when it hides.
//
//   if (auto* backdrop = BannerController::Instance()) backdrop->Show();
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/rect_transform.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

class BannerController : public engine::Component {
public:
    static constexpr const char* ObjectName = "BannerCanvas";
    static constexpr const char* BackgroundName = "BannerBackground";
    // Just under the banner strip, above every screen.
    static constexpr int SortingOrder = 999;
    static constexpr float BackgroundHeight = 120.f;
    // The Android build's extra units on the strip's height (this build is that one).
    static constexpr float AndroidExtraHeight = 5.f;

    // The last that woke and still lives; null when there is none.
    static BannerController* Instance() { return _instance.get(); }
    // Its canvas under parent, with the strip along the bottom edge.
    static BannerController* Create(engine::World& world, engine::Transform& parent);

    float AnimationDuration = 0.3f;

    void Show();
    void Hide();
    engine::RectTransform* bannerBackground() const { return BannerBackground.get(); }
    engine::CanvasGroup* canvasGroup() const { return _group.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static engine::Ref<BannerController> _instance;
    engine::Ref<engine::RectTransform> BannerBackground;
    engine::Ref<engine::CanvasGroup> _group;
    engine::Ref<engine::Canvas> _canvas;
};
