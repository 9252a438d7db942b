#pragma once
// Screen size in pixels. Screen points have their origin at the bottom-left corner, y up.
// Headless runs use the 1080x1920 portrait reference resolution.
namespace engine {

struct Screen {
    static int width();
    static int height();
    static float dpi();
    static void SetSize(int w, int h);
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;
};

}  // namespace engine
