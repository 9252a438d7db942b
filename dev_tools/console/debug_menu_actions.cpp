/*
 * Gives the developer menu plain functions that forward to the game's managers. Managers and scene
 * objects are looked up at the moment of the call, so no pointer to them is kept from one scene to
 * the next, and a null lookup leaves that step undone. Preferences and the ad events are reached
 * through static calls instead. ParseHtmlColor does work of its own and supplies the colour for
 * SetCamBg.
 */
#include "dev_tools/console/debug_menu_actions.h"

#include <cctype>
#include <map>
#include <optional>

#include "dev_tools/camera/debug_camera_settings_canvas_controller.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/world.h"
#include "foundation/currency_manager.h"
#include "foundation/device_quality_manager.h"
#include "foundation/game_session.h"
#include "foundation/render_settings.h"
#include "foundation/sdk/params.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "level_play/throw/throw_manager.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "monetization/ad_manager.h"
#include "presentation/ui_manager.h"

namespace debug_menu {
namespace {

constexpr const char* kGreenScreen = "environment_bg_green_screen_close";

// May be null when no world is current, so callers test it before use.
engine::World* World() { return engine::World::CurrentOrNull(); }

VeskGameManager* Game() {
    engine::World* w = World();
    return w ? w->FindFirstObjectOfType<VeskGameManager>() : nullptr;
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Folding the case lets "F" and "f" both give 15. The cast to unsigned char is needed because
    // tolower is undefined for negative values other than EOF.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

}  // namespace

std::optional<glm::vec4> ParseHtmlColor(const std::string& text) {
    static const std::map<std::string, glm::vec4> kNames = {
        {"red", {1, 0, 0, 1}},        {"cyan", {0, 1, 1, 1}},       {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}}, {"lime", {0, 1, 0, 1}},  {"green", {0, 0.5f, 0, 1}},
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},      {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"magenta", {1, 0, 1, 1}},    {"orange", {1, 0.65f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
    };
    if (text.empty()) return std::nullopt;
    // Without a leading "#" the text is taken as a name, whatever its case: "Red" finds "red".
    // Bare digits such as "FF0000" are not a name and give nullopt.
    if (text[0] != '#') {
        std::string lower;
        for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto it = kNames.find(lower);
        return it == kNames.end() ? std::nullopt : std::optional<glm::vec4>(it->second);
    }
    const std::string hex = text.substr(1);
    // Only these digit counts divide evenly into three or four channels. Rejecting the rest here
    // also keeps the indexing below within the text.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    const bool shortForm = hex.size() <= 4;
    // One digit a channel in the short forms, two in the long: 3 digits and 6 digits both give
    // three channels, 4 and 8 give four.
    const size_t channels = shortForm ? hex.size() : hex.size() / 2;
    // Alpha starts at 1, so the forms without an alpha channel come out opaque.
    glm::vec4 colour(1.f);
    for (size_t i = 0; i < channels; ++i) {
        int value = 0;
        for (size_t d = 0; d < (shortForm ? 1u : 2u); ++d) {
            // In "#1A2B3C" channel 1 reads digits 2 and 3, "2B", which makes 2 * 16 + 11 = 43.
            auto digit = HexDigit(hex[shortForm ? i : i * 2 + d]);
            if (!digit) return std::nullopt;
            value = value * 16 + *digit;
        }
        // Multiplying by 17 repeats the digit, as the short form requires: 8 becomes 136, the same
        // as "88", and F becomes 255.
        if (shortForm) value = value * 17;
        colour[static_cast<int>(i)] = static_cast<float>(value) / 255.f;
    }
    return colour;
}

void CompleteLevel() {
    engine::World* w = World();
    // The level is completed through the session's flow, yet a game manager must also be in the
    // scene; without one nothing happens.
    if (!w || !Game()) return;
    // The flow itself may be absent, and then the call does nothing.
    if (IGameFlow* flow = GameSession::Of(*w).FlowOrNull()) flow->OnLevelCompleted(nullptr);
}

void SkipLevel() {
    if (auto* game = Game()) game->SkipLevel();
}

void JumpToLevel(int levelIndex) {
    if (auto* game = Game()) game->JumpToLevel(levelIndex);
}

void PreviousLevel() {
    if (auto* game = Game()) game->PreviousLevel();
}

void RestartLevel() {
    if (auto* game = Game()) game->RestartLevel();
}

void AddGold(int amount, const std::string& source) {
    if (auto* currency = CurrencyManager::Instance()) currency->AddGold(amount, source);
}

void AddMoney(int amount, const std::string& source) {
    if (auto* currency = CurrencyManager::Instance()) currency->AddMoney(amount, source);
}

void ClearPlayerPrefs() {
    VeskPrefAdapter::DeleteAll();
    // The deletion is saved before scene 0 loads, so the scene starts from the emptied
    // preferences.
    VeskPrefAdapter::Save();
    if (auto* w = World()) w->LoadScene(0);
}

void SetCamBg(const std::string& hex) {
    // The text is stored before it is parsed, so one that is not a colour is kept too, although
    // the camera then turns green.
    VeskPrefAdapter::SetString("console_hex_color", hex);
    const glm::vec4 colour = ParseHtmlColor(hex).value_or(glm::vec4(0.f, 1.f, 0.f, 1.f));
    // The camera and the backdrop are handled separately: with no main camera the backdrop is
    // still switched off, and with no backdrop the camera keeps its new colour and an error is
    // logged.
    if (engine::Camera* camera = engine::Camera::main()) {
        camera->SetClearFlags(engine::Camera::ClearFlags::SolidColor);
        camera->SetBackgroundColor(colour);
    }
    engine::World* w = World();
    engine::GameObject* backdrop = w ? w->FindByName(kGreenScreen) : nullptr;
    if (!backdrop) {
        engine::Log::Error(std::string("SetCamBg: no object named ") + kGreenScreen);
        return;
    }
    backdrop->SetActive(false);
}

void ShowCanvases() {
    if (auto* w = World()) w->LoadScene(0);
}

void HideCanvases() {
    if (auto* ui = UiManager::Instance()) ui->Dev_DisableUiSystem();
}

void OpenCameraEditor() {
    if (auto* editor = UiManager::Get<DebugCameraSettingsCanvasController>()) editor->Show(nullptr);
}

void EnableDebugging() {
    // The throw lane and the grid are independent, so one that is missing does not stop the other
    // from being switched.
    if (auto* lane = ThrowManager::Instance()) lane->Dev_EnableDebugging();
    engine::World* w = World();
    if (auto* grid = w ? w->FindFirstObjectOfType<GridController>() : nullptr) grid->Dev_EnableDebugging();
}

void DisableDebugging() {
    if (auto* lane = ThrowManager::Instance()) lane->Dev_DisableDebugging();
    engine::World* w = World();
    if (auto* grid = w ? w->FindFirstObjectOfType<GridController>() : nullptr) grid->Dev_DisableDebugging();
}

void ExportPrefs() { VeskPrefAdapter::ExportPrefs(true); }

void ImportPrefs(const std::string& json) { VeskPrefAdapter::ImportPrefs(json); }

void DisplayBanner() {
    if (auto* ads = AdManager::Instance()) ads->DisplayBanner();
}

void HideBanner() {
    if (auto* ads = AdManager::Instance()) ads->HideBanner();
}

void DisplayInter() {
    if (auto* ads = AdManager::Instance()) ads->DisplayInterstitial(false);
}

void DisplayRewarded() {
    if (auto* ads = AdManager::Instance()) {
        // The ad rules may hold the bag until the ad's result: it outlives the call.
        static std::optional<Params> params;
        params = Params::New();
        ads->DisplayRewarded(RewardType::DebugRewarded, &*params);
    }
}

// RemoveAds and EnableAds raise the same event and differ only in the flag, so the listeners
// decide what changes.
void RemoveAds() { AdManager::GetEvents().InvokeOnNoAds(true); }

void EnableAds() { AdManager::GetEvents().InvokeOnNoAds(false); }

void SpawnObject(GridObjectType type, int level) {
    if (auto* grid = GridManager::Instance()) grid->SpawnGridObject(type, level, nullptr);
}

void SetStuckCase() {
    if (auto* grid = GridManager::Instance()) grid->SetStuckState();
}

// This is the render settings' own level number; PrintQualityType reports the device quality
// manager's type, which comes from a different source.
void PrintQuality() { engine::Log::Info("Quality level: " + std::to_string(RenderSettings::qualityLevel())); }

void PrintQualityType() { engine::Log::Info("Quality type: " + ToString(DeviceQualityManager::GetQualityType())); }

void SetQuality(int tier) {
    // The cast does not check the number, so callers must pass the value of a QualityType entry.
    if (auto* quality = DeviceQualityManager::Instance()) quality->SetQuality(static_cast<QualityType>(tier));
}

}  // namespace debug_menu
