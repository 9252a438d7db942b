#pragma once
// The rendering switches the game sets on the device: the quality level, the render
// pipeline settings of that level, how often a frame is drawn and whether the screen may
// dim. The engine core has none of these yet, so they are kept here for whatever draws
// the frames to read. Main thread only.
#include <memory>
#include <string>

// An authored set of render pipeline settings (shadows, MSAA, render scale ...); the
// game only picks one per quality tier.
struct RenderPipelineSettings {
    std::string name;
};

class RenderSettings {
public:
    // 0 high, 1 medium, 2 low; 0 until set.
    static int qualityLevel();
    static void SetQualityLevel(int level);

    // Null: the built-in settings.
    static std::shared_ptr<const RenderPipelineSettings> renderPipeline();
    static void SetRenderPipeline(std::shared_ptr<const RenderPipelineSettings> settings);

    // A frame is drawn every n-th engine frame; 1 (the start value) draws every frame.
    static int renderFrameInterval();
    static void SetRenderFrameInterval(int n);

    // True keeps the screen lit while the game runs; false until set.
    static bool neverSleep();
    static void SetNeverSleep(bool on);
};
