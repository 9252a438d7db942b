/*
 * Looks up a camera's clear settings component, adding a default one when absent.
 */
#include "foundation/camera_background.h"

#include "engine/game_object.h"

CameraBackground& CameraBackground::Of(engine::Camera& camera) {
    if (auto* existing = camera.GetComponent<CameraBackground>()) return *existing;
    return *camera.gameObject().AddComponent<CameraBackground>();
}
