/*
 * Sets the canvas scaler's match from the kind of device, once on waking and again on Start.
 * Without a scaler, Awake logs an error and SetMatch does nothing.
 */
#include "presentation/screen_match_updater.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "foundation/game_constants.h"

void ScreenMatchUpdater::Awake() {
    _canvasScaler = GetComponent<engine::CanvasScaler>();
    if (!_canvasScaler) engine::Log::Error("ScreenMatchUpdater needs a CanvasScaler on " + gameObject().name());
    SetMatch();
}

void ScreenMatchUpdater::Start() { SetMatch(); }

void ScreenMatchUpdater::SetMatch() {
    if (!_canvasScaler) return;
    const float match = GameConstants::IsIpad() ? 1.f : 0.f;
    _canvasScaler->SetMatchWidthOrHeight(match);
    engine::Log::Info(fmt::format("canvas scaler {}", match));
}
