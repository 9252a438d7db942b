#pragma once
// Brands the start-up screen: the studio's logo when the app ships one, the camera
// background, and the publisher's logo objects shown or hidden by a small settings text.
// Runs each time it is enabled; every line it logs goes through DrovmarkLog.
#include <string>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/canvas.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/json_record.h"
#include "engine/object.h"
#include "engine/ui_image.h"

struct LogoColor {
    float r = 0.f, g = 0.f, b = 0.f, a = 1.f;
    glm::vec4 ToVec4() const { return {r, g, b, a}; }
};
JSON_RECORD(LogoColor, r, g, b, a)

struct DrovmarkBrandingDefaults {
    // RGB 48, 24, 103.
    static constexpr LogoColor QuorvikBackgroundColor{0.18823530f, 0.09411765f, 0.40392157f, 1.f};
};

struct LogoEditorSettingsModel {
    bool isQuorvikLogoEnabled = true;
    LogoColor backgroundColor = DrovmarkBrandingDefaults::QuorvikBackgroundColor;
};
JSON_RECORD(LogoEditorSettingsModel, isQuorvikLogoEnabled, backgroundColor)

class DrovmarkStudioLogoHelper : public engine::Component {
public:
    static constexpr const char* LogFilter = "DrovmarkStudioLogoHelper";
    // A Sprite data asset (engine/resources.h) under this id; its drawing id is the same.
    static constexpr const char* StudioLogoResource = "DrovmarkResources/StudioLogo";
    static constexpr const char* SettingsResource = "DrovmarkResources/LogoEditorSettings";
    // Room for the publisher's logo above the studio's.
    static constexpr float QuorvikLogoOffsetY = -60.f;
    static constexpr float CanvasScale = 0.1f;

    // Authored.
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> logoImage;
    std::vector<engine::Ref<engine::GameObject>> quorvikLogo;

    void OnEnable() override;

    // The settings text, or the defaults when it is missing, blank, null or unreadable.
    static LogoEditorSettingsModel LoadSettings();

private:
    void ShowStudioLogo();
    void ApplyBranding();
};
