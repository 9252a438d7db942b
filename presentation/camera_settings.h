#pragma once
// Tuning of the camera's follow of the leading hook tip (remote CAMERA_SETTINGS, resource
// "CAMERA_SETTINGS"); a member missing from the JSON keeps its default.
#include "engine/json_record.h"

struct CameraSettings {
    // Blend factor of the follow move whenever the followed tip changes with a reset.
    float lerpStart = 0.02f;
    // Growth of the blend factor per second.
    float lerpIncreaseAmount = 0.02f;
    // Lead in z by which a moving tip must pass the followed moving tip to take over.
    float ignoreMovingDistance = 1.f;
    // Within this z distance of a stopped followed tip, a moving tip takes over quietly.
    float ignoreFinishDistance = 1.f;
    // Seconds the search for the leading tip pauses after a reset switch from a stopped tip.
    float waitTime = 1.f;
};
JSON_RECORD(CameraSettings, lerpStart, lerpIncreaseAmount, ignoreMovingDistance, ignoreFinishDistance, waitTime)
