#pragma once
// The developer menu in the on-device debug console (engine::DebugConsole). It decides when
// it wakes whether this device gets the console (the remote switch, or the device's
// advertising id in the remote list), opens the log to everything only then, builds the menu
// of panels at its start and keeps the console showing the actions of the top panel only.
// Entering and leaving panels take effect one frame later.
#include <memory>
#include <string>
#include <vector>

#include "dev_tools/console/debug_menu_panel.h"
#include "foundation/scene_singleton.h"

class VeskDebugConsole : public SceneSingleton<VeskDebugConsole>, public IPanelManager {
public:
    static constexpr const char* LevelVariable = "Level";
    static constexpr const char* ColorVariable = "Color Hex";
    static constexpr const char* PrefJsonVariable = "PrefJson";
    static constexpr const char* HexColorPref = "console_hex_color";
    // The entry that opens the console's second panel (the frame figures).
    static constexpr const char* SecondPanelEntry = "Frame Figures";

    // The enable rule: the remote switch, else an exact match of the advertising id in the
    // ";"-separated list.
    static bool ComputeEnabled(bool remoteEnabled, const std::string& idList, const std::string& advertisingId);

    bool IsDebugConsoleEnabled() const { return _enabled; }
    void PushPanel(DebugMenuPanel* panel) override;
    void PopPanel() override;
    void RegisterPeekPanelActions();
    void UnregisterPeekPanelActions();
    const DebugMenuPanel* TopPanel() const { return _stack.empty() ? nullptr : _stack.back(); }
    const DebugMenuPanel* MainPanel() const { return _main.get(); }

    // Runs the action at that menu path ("1.Level/Skip Level") wherever the menu stands;
    // an empty answer, else why it could not.
    std::string RunPath(const std::string& path);

    void ProductionInit();
    void InitLogLevel();
    void InitDebugMenu();
    void InitSecondDebugPanel();
    void PassRewarded();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void AddActions(DebugMenuPanel& main);

    bool _enabled = false;
    bool _passRewarded = false;
    std::unique_ptr<DebugMenuPanel> _main;
    std::vector<DebugMenuPanel*> _stack;
};
