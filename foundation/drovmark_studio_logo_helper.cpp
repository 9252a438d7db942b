/*
 * Each enable first checks the two scene references, then shows or hides the logo canvas, then
 * applies the branding from freshly loaded settings. The missing-sprite return in ShowStudioLogo
 * ends that step alone, so ApplyBranding still runs. A missing camera or an empty logo list is
 * logged and the rest goes on.
 */
#include "foundation/drovmark_studio_logo_helper.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/camera.h"
#include "engine/json_record.h"
#include "engine/rect_transform.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "foundation/sdk/drovmark_log.h"

namespace {

// Also true for an empty string, where the search finds nothing.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

void DrovmarkStudioLogoHelper::OnEnable() {
    // Both are needed: with one missing, even the background and the publisher's objects stay
    // untouched.
    if (!canvas || !logoImage) {
        DrovmarkLog::LogError(LogFilter, "Canvas or logoImage reference is missing.", false);
        return;
    }
    ShowStudioLogo();
    // The publisher's branding stands with or without a studio logo.
    ApplyBranding();
}

void DrovmarkStudioLogoHelper::ShowStudioLogo() {
    // The loaded sprite only tells whether the logo is there; the image is given the id, not this
    // object.
    auto logo = engine::Resources::LoadAsset<engine::Sprite>(StudioLogoResource);
    if (!logo) {
        DrovmarkLog::Log(LogFilter, "StudioLogo not found in resources. Hiding the canvas.");
        canvas->SetEnabled(false);
        return;
    }
    logoImage->SetSprite(StudioLogoResource);
    canvas->SetEnabled(true);

    engine::Transform& t = canvas->transform();
    // Placed before SetParent, which is told to keep the placement. The canvas thus stays at the
    // world origin even under a camera at 0, 5, -10.
    t.SetLocalScale(glm::vec3(CanvasScale));
    t.SetPosition(glm::vec3(0.f));
    if (auto* rect = canvas->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({0.f, 0.f});
        rect->SetSizeDelta({1.f, 1.f});
    }
    // Follows the camera from here on; it stays where it was put.
    if (engine::Camera* cam = engine::Camera::main()) t.SetParent(&cam->transform(), true);
    DrovmarkLog::Log(LogFilter, "StudioLogo loaded. Applying branding from LogoEditorSettings.");
}

LogoEditorSettingsModel DrovmarkStudioLogoHelper::LoadSettings() {
    auto text = engine::Resources::LoadText(SettingsResource);
    if (!text || IsBlank(*text)) {
        DrovmarkLog::Log(LogFilter, "LogoEditorSettings not found. Using default settings.");
        return {};
    }
    try {
        // A bare null is valid JSON but holds no settings, so it gives the defaults without an
        // error line.
        if (engine::ParseJson(*text).is_null()) return {};
        // Fields absent from the text keep their defaults: {"isQuorvikLogoEnabled":false} still
        // has the branding colour.
        return engine::FromJsonText<LogoEditorSettingsModel>(*text);
    } catch (const std::exception& e) {
        // Broken JSON and wrong types both end here, and the caller gets complete defaults, not a
        // half-read model.
        DrovmarkLog::LogError(LogFilter, std::string("Failed to parse LogoEditorSettings: ") + e.what(), false);
        return {};
    }
}

void DrovmarkStudioLogoHelper::ApplyBranding() {
    LogoEditorSettingsModel settings = LoadSettings();
    bool quorvik = settings.isQuorvikLogoEnabled;

    if (engine::Camera* cam = engine::Camera::main()) {
        cam->SetClearFlags(engine::Camera::ClearFlags::SolidColor);
        // The colour in the settings counts only while the publisher's logo is off.
        cam->SetBackgroundColor(quorvik ? DrovmarkBrandingDefaults::QuorvikBackgroundColor.ToVec4()
                                        : settings.backgroundColor.ToVec4());
    } else {
        DrovmarkLog::Log(LogFilter, "Main camera not found. Background colour not applied.");
    }

    if (!logoImage) {
        DrovmarkLog::Log(LogFilter, "logoImage is null.");
    } else if (auto* rect = logoImage->rectTransform()) {
        glm::vec2 pos = rect->anchoredPosition();
        // Sets y outright instead of adding to it, so repeated enables do not push the logo
        // further down. From 15, 40 it goes to 15, -60 or 15, 0.
        rect->SetAnchoredPosition({pos.x, quorvik ? QuorvikLogoOffsetY : 0.f});
    }

    if (quorvikLogo.empty()) DrovmarkLog::Log(LogFilter, "quorvikLogo list is empty.");
    for (auto& obj : quorvikLogo)
        if (obj) obj->SetActive(quorvik);
}
