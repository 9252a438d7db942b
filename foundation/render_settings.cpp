/*
 * Holds the rendering switches in one process-wide state that the static getters and setters
 * share. Setters store what they are given without checking ranges or notifying anyone, so readers
 * have to ask again to see a change.
 */
#include "foundation/render_settings.h"

#include <utility>

namespace {

struct State {
    int qualityLevel = 0;
    std::shared_ptr<const RenderPipelineSettings> pipeline;
    int renderFrameInterval = 1;
    bool neverSleep = false;
};

State& Current() {
    // Built on the first call, so access during static start-up also finds the start values.
    static State state;
    return state;
}

}  // namespace

int RenderSettings::qualityLevel() { return Current().qualityLevel; }
void RenderSettings::SetQualityLevel(int level) { Current().qualityLevel = level; }

std::shared_ptr<const RenderPipelineSettings> RenderSettings::renderPipeline() { return Current().pipeline; }
void RenderSettings::SetRenderPipeline(std::shared_ptr<const RenderPipelineSettings> settings) {
    Current().pipeline = std::move(settings);
}

int RenderSettings::renderFrameInterval() { return Current().renderFrameInterval; }
void RenderSettings::SetRenderFrameInterval(int n) { Current().renderFrameInterval = n; }

bool RenderSettings::neverSleep() { return Current().neverSleep; }
void RenderSettings::SetNeverSleep(bool on) { Current().neverSleep = on; }
