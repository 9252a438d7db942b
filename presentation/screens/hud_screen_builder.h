#pragma once
// The top bar, the level-won screen and the settings screens, built in code under the
// canvas root with the names the runner's `click` and the tests look for:
//   top bar      "TopBarCanvas": "MoneyText", "GoldText", "LevelText", "LevelGoal" with
//                "GoalIcon0".."GoalIcon2", "ChallengeButton" with "ChallengeAlert"
//   success      "SuccessCanvas": "SuccessRewardedButton", "SuccessClaimButton",
//                "MultiplierBar" with "Segment0".."Segment4" and "Indicator"
//   settings     "SettingsButtonCanvas" with "SettingsButton"; "SettingsCanvas" with
//                "HapticButton", "SoundButton", "MusicButton", "SettingsCloseButton",
//                "PrivacyButton", "VersionText"
// Every screen starts hidden.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

namespace engine {
class Transform;
class World;
}  // namespace engine

class TopBarCanvasController;
class LevelEndMiniGameManager;
class SuccessCanvasController;
class SettingsButtonCanvas;
class SettingsCanvasController;

namespace HudScreens {

inline constexpr int GoalSlots = 3;
inline constexpr int MultiplierSegments = 5;

TopBarCanvasController* BuildTopBar(engine::World& world, engine::Transform& canvasRoot);
// "MultiplierBar" with its segments and indicator, centred at pos in parent (every screen
// with a level-end multiplier bar).
LevelEndMiniGameManager* BuildMultiplierBar(engine::World& world, engine::Transform& parent, glm::vec2 pos);
SuccessCanvasController* BuildSuccess(engine::World& world, engine::Transform& canvasRoot);
// The settings button's screen; the settings screen itself is built with it.
SettingsButtonCanvas* BuildSettings(engine::World& world, engine::Transform& canvasRoot);

}  // namespace HudScreens
