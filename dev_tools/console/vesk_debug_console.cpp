/*
 * Builds a tree of menu panels and mirrors the top of a panel stack into the engine's debug
 * console. Awake settles _enabled first, since the log level and RunPath depend on it; Start then
 * builds the tree and puts its root on the stack. Moves through the menu follow one order:
 * unregister the top panel's names, change the stack, register the new top's names. RunPath takes
 * another way and searches the tree from the root without consulting the stack. Callbacks that
 * need the component hold an engine::Ref to it and test that before use.
 */
#include "dev_tools/console/vesk_debug_console.h"

#include "dev_tools/console/debug_menu_actions.h"
#include "engine/debug_console.h"
#include "engine/log.h"
#include "foundation/remote_config_utility.h"
#include "foundation/routine_manager.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/vesk_pref_adapter.h"
#include "monetization/ad_entry/ad_utility.h"

namespace {

engine::DebugConsole& Console(engine::Component& c) { return engine::DebugConsole::Of(c.gameObject().world()); }

// Keeps empty parts, so even an empty text gives one part: "a;;b" gives "a", "" and "b". RunPath
// relies on this when it calls parts.back().
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(sep, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

}  // namespace

bool VeskDebugConsole::ComputeEnabled(bool remoteEnabled, const std::string& idList, const std::string& advertisingId) {
    if (remoteEnabled) return true;
    // A device without an id never matches an empty entry ("a;;b", a trailing ";").
    if (advertisingId.empty() || idList.find_first_not_of(" \t\r\n") == std::string::npos) return false;
    // Entries are compared untrimmed, so a blank beside a ";" belongs to the id: "id-a; id-b" does
    // not match "id-b".
    for (const std::string& id : Split(idList, ';'))
        if (id == advertisingId) return true;
    return false;
}

void VeskDebugConsole::Awake() {
    // Goes first because InitLogLevel reads the _enabled set here.
    ProductionInit();
    InitLogLevel();
    engine::Ref<VeskDebugConsole> self(this);
    // Should the source be asked once the component is gone, the Ref test makes the answer false.
    AdUtility::SetDebugConsoleSource([self] { return self && self->IsDebugConsoleEnabled(); });
}

void VeskDebugConsole::Start() { InitDebugMenu(); }

void VeskDebugConsole::OnDestroy() {
    // The names are read from the top panel, so this needs the panel tree to be still there.
    UnregisterPeekPanelActions();
    AdUtility::SetDebugConsoleSource(nullptr);
    engine::Log::SetStderrLevel(engine::LogType::Info);
}

void VeskDebugConsole::ProductionInit() {
    auto& remote = RemoteConfigUtility::GetInstance();
    const DrovmarkCore* core = DrovmarkCore::Instance();
    // Without a DrovmarkCore instance the id is empty, which leaves the remote switch as the only
    // way to enable.
    _enabled = ComputeEnabled(remote.GetBool(RemoteKey::DEV_CONSOLE_ENABLED),
                              remote.GetString(RemoteKey::DEV_CONSOLE_ENABLED_IDFA_LIST), core ? core->idfa : "");
    Console(*this).SetEnabled(_enabled);
}

void VeskDebugConsole::InitLogLevel() {
    engine::Log::SetStderrLevel(_enabled ? engine::LogType::Info : engine::LogType::Warning);
}

void VeskDebugConsole::InitDebugMenu() {
    auto& console = Console(*this);
    console.AddIntVariable(LevelVariable, 1);
    console.AddTextVariable(ColorVariable, "#FFFFF");
    console.AddTextVariable(PrefJsonVariable, "");
    // On a repeated run the old top panel must be unregistered before the stack is cleared and
    // _main replaced, because the names come from it. On the first run the stack is empty and this
    // does nothing.
    UnregisterPeekPanelActions();
    _stack.clear();
    _main = std::make_unique<DebugMenuPanel>("MainPanel", this);
    AddActions(*_main);
    _stack.push_back(_main.get());
    RegisterPeekPanelActions();
}

void VeskDebugConsole::PushPanel(DebugMenuPanel* panel) {
    if (!panel) return;
    engine::Ref<VeskDebugConsole> self(this);
    // The swap waits, so the entry that asked for it finishes while its own panel is still
    // registered. The panel is held as a plain pointer meanwhile and has to stay in the tree until
    // the routine runs.
    StartRoutine(RoutineManager::EndOfFrameInvoke(
        [self, panel] {
            if (!self) return;
            // Must come before the push, since it takes the names from the current top.
            self->UnregisterPeekPanelActions();
            self->_stack.push_back(panel);
            self->RegisterPeekPanelActions();
        },
        1));
}

void VeskDebugConsole::PopPanel() {
    engine::Ref<VeskDebugConsole> self(this);
    // The depth is tested when the routine runs, not when the pop is asked for: with two panels on
    // the stack and two pops waiting, the first leaves one panel and the second does nothing.
    StartRoutine(RoutineManager::EndOfFrameInvoke(
        [self] {
            // The main panel has no way back.
            if (!self || self->_stack.size() < 2) return;
            self->UnregisterPeekPanelActions();
            self->_stack.pop_back();
            self->RegisterPeekPanelActions();
        },
        1));
}

void VeskDebugConsole::RegisterPeekPanelActions() {
    const DebugMenuPanel* top = TopPanel();
    if (!top) return;
    auto& console = Console(*this);
    for (const auto& action : top->ActionList()) console.RegisterAction(action->Name, action->Action);
}

void VeskDebugConsole::UnregisterPeekPanelActions() {
    const DebugMenuPanel* top = TopPanel();
    if (!top) return;
    auto& console = Console(*this);
    // The name is the key, so an action must keep its Name between registering and unregistering.
    for (const auto& action : top->ActionList()) console.UnregisterAction(action->Name);
}

std::string VeskDebugConsole::RunPath(const std::string& path) {
    if (!_enabled) return "the developer console is not enabled on this device";
    if (!_main) return "the developer menu is not built yet";
    const std::vector<std::string> parts = Split(path, '/');
    const DebugMenuPanel* panel = _main.get();
    // Stops before the last part, which names the action. "1.Level/Skip Level" enters one panel; a
    // path without "/" skips the loop and is looked up in the main panel.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        panel = panel->SubPanel(parts[i]);
        if (!panel) return "no menu panel \"" + parts[i] + "\" in \"" + path + "\"";
    }
    for (const auto& action : panel->ActionList())
        if (action->Name == parts.back()) {
            // An action without a function counts as found: nothing runs and the answer is still
            // empty.
            if (action->Action) action->Action();
            return "";
        }
    return "no action \"" + parts.back() + "\" in \"" + path + "\"";
}

void VeskDebugConsole::InitSecondDebugPanel() {
    auto& console = Console(*this);
    // A toggle: running the entry again closes the panel.
    console.SetSecondPanelOpen(!console.secondPanelOpen());
}

void VeskDebugConsole::PassRewarded() {
    _passRewarded = true;
    VeskPrefAdapter::SetInt(AdUtility::PassRewardedPrefKey, 1);
}

void VeskDebugConsole::AddActions(DebugMenuPanel& main) {
    using namespace debug_menu;
    engine::Ref<VeskDebugConsole> self(this);
    // Read when an entry runs, not when the menu is built, so the value the console holds at that
    // moment counts. 1 stands in when the component is gone.
    auto level = [self] { return self ? engine::DebugConsole::Of(self->gameObject().world()).GetInt(LevelVariable, 1) : 1; };
    auto text = [self](const char* name) {
        return self ? engine::DebugConsole::Of(self->gameObject().world()).GetText(name) : std::string();
    };
    // Capturing main by reference holds because add is used only during this call. The full path
    // goes in as the Name, and AddAction cuts it down to the last part.
    auto add = [&main](const std::string& path, std::function<void()> run) {
        main.AddAction(std::make_shared<DebugMenuAction>(DebugMenuAction{path, std::move(run)}));
    };
    // The order of these calls is the order of the entries, and a panel's entry appears where the
    // first path through it is added.
    add("1.Level/Complete Level", [] { CompleteLevel(); });
    add("1.Level/Skip Level", [] { SkipLevel(); });
    add("1.Level/Jump To Level", [level] { JumpToLevel(level()); });
    add("1.Level/Previous Level", [] { PreviousLevel(); });
    add("1.Level/Restart Level", [] { RestartLevel(); });
    add("2.Currency/Add Gold 10K", [] { AddGold(10000, "Console_10k"); });
    add("2.Currency/Add Currency 10K", [] { AddMoney(10000, "Console_10k"); });
    add("2.Currency/Add Currency 100K", [] { AddMoney(100000, "Console_100k"); });
    add("2.Currency/Add Currency 1M", [] { AddMoney(1000000, "Console_1M"); });
    add("2.Currency/Add Currency 1B", [] { AddMoney(1000000000, "Console_1B"); });
    add("3.Progression/Clear Player Prefs", [] { ClearPlayerPrefs(); });
    add("4.Creative/Set Bg Color/Green", [] { SetCamBg("#00B140"); });
    add("4.Creative/Set Bg Color/Blue", [] { SetCamBg("#0000FF"); });
    add("4.Creative/Set Bg Color/Pink", [] { SetCamBg("#FF00FF"); });
    add("4.Creative/Set Bg Color/Black", [] { SetCamBg("#000000"); });
    add("4.Creative/Set Bg Color/White", [] { SetCamBg("#FFFFFF"); });
    // The label must not contain "/", which would be taken for one more panel.
    add("4.Creative/Set Bg Color/With Color Code(ex:#FFFFFF)", [text] { SetCamBg(text(ColorVariable)); });
    // The colour set in the console is the fallback when no colour has been saved.
    add("4.Creative/Set Bg Color/Load Saved Color Code",
        [text] { SetCamBg(VeskPrefAdapter::GetString(HexColorPref, text(ColorVariable))); });
    add("4.Creative/Set Bg Color/Reset", [] { ShowCanvases(); });
    add("4.Creative/ShowUis", [] { ShowCanvases(); });
    add("4.Creative/HideUis", [] { HideCanvases(); });
    add("4.Creative/Camera Editor", [] { OpenCameraEditor(); });
    add(std::string("5.Utility/") + SecondPanelEntry, [self] {
        if (self) self->InitSecondDebugPanel();
    });
    add("5.Utility/Enable Debugging", [] { EnableDebugging(); });
    add("5.Utility/Disable Debugging", [] { DisableDebugging(); });
    add("5.Utility/Export Prefs", [] { ExportPrefs(); });
    add("5.Utility/Import Prefs", [text] { ImportPrefs(text(PrefJsonVariable)); });
    add("6.Monetization/Display Banner", [] { DisplayBanner(); });
    add("6.Monetization/Hide Banner", [] { HideBanner(); });
    add("6.Monetization/Display Interstitial", [] { DisplayInter(); });
    add("6.Monetization/Display Rewarded", [] { DisplayRewarded(); });
    add("6.Monetization/Remove Ads", [self] {
        RemoveAds();
        // The ads are removed even when the component is gone; only the rewarded pass needs it.
        if (self) self->PassRewarded();
    });
    add("6.Monetization/Enable Ads", [] { EnableAds(); });
    add("7.Game/Spawn Hook", [level] { SpawnObject(GridObjectType::Hook, level()); });
    add("7.Game/Spawn Chest", [level] { SpawnObject(GridObjectType::Chest, level()); });
    add("7.Game/Spawn Cash", [level] { SpawnObject(GridObjectType::Cash, level()); });
    add("7.Game/Set Stuck Case", [] { SetStuckCase(); });
    add("8.Performance/Print Quality", [] { PrintQuality(); });
    add("8.Performance/Print Quality Type", [] { PrintQualityType(); });
    // The index counts down in quality: 0 is high, 2 is low.
    add("8.Performance/Set Quality High", [] { SetQuality(0); });
    add("8.Performance/Set Quality Mid", [] { SetQuality(1); });
    add("8.Performance/Set Quality Low", [] { SetQuality(2); });
}
