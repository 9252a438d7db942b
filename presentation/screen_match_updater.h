#pragma once
// Fits the canvas scaling to the screen's shape: tablets match the height, so the
// portrait layout keeps its full height on their wider screens; phones match the width.
// Needs a CanvasScaler on its own object.
#include "engine/canvas.h"
#include "engine/object.h"
#include "foundation/scene_singleton.h"

class ScreenMatchUpdater : public SceneSingleton<ScreenMatchUpdater> {
public:
    enum class MatchMode { Ipad = 0, IphoneX = 1, FullHD = 2 };

    void Awake() override;
    // Again on the first frame: the screen size may have settled by then.
    void Start() override;
    // Match 1 (height) on a tablet, 0 (width) otherwise.
    void SetMatch();

    bool IsDebug = false;

private:
    engine::Ref<engine::CanvasScaler> _canvasScaler;
};
