#pragma once
// What the developer menu's actions do, each on the current world's game; an action whose
// manager is missing does nothing (a level action) or logs it.
#include <optional>
#include <string>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "merge_board/grid_object_type.h"

namespace debug_menu {

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name of the HTML set this menu knows;
// nullopt for anything else.
std::optional<glm::vec4> ParseHtmlColor(const std::string& text);

void CompleteLevel();
void SkipLevel();
// levelIndex is zero-based: 1 opens the level numbered 2.
void JumpToLevel(int levelIndex);
void PreviousLevel();
void RestartLevel();
void AddGold(int amount, const std::string& source);
void AddMoney(int amount, const std::string& source);
void ClearPlayerPrefs();
// Stores hex, clears the main camera to it (opaque green when it does not parse) and
// switches the green-screen backdrop off.
void SetCamBg(const std::string& hex);
// Loads scene 0: every screen comes back.
void ShowCanvases();
void HideCanvases();
void OpenCameraEditor();
void EnableDebugging();
void DisableDebugging();
void ExportPrefs();
void ImportPrefs(const std::string& json);
void DisplayBanner();
void HideBanner();
void DisplayInter();
void DisplayRewarded();
void RemoveAds();
void EnableAds();
void SpawnObject(GridObjectType type, int level);
void SetStuckCase();
void PrintQuality();
void PrintQualityType();
void SetQuality(int tier);

}  // namespace debug_menu
