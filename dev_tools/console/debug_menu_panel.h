#pragma once
// The developer menu as a tree of panels: actions are added by slash-separated path
// ("1.Level/Skip Level"), each path part before the last naming a sub-panel. A sub-panel is
// entered through the "-> <name>" action of its parent and left through its own first
// action, "<- Back"; the panel manager decides what entering and leaving do.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DebugMenuPanel;

class IPanelManager {
public:
    virtual ~IPanelManager() = default;
    virtual void PopPanel() = 0;
    virtual void PushPanel(DebugMenuPanel* panel) = 0;
};

struct DebugMenuAction {
    std::string Name;
    std::function<void()> Action;
    void SetName(std::string name) { Name = std::move(name); }
};

class DebugMenuPanel {
public:
    DebugMenuPanel(std::string name, IPanelManager* manager) : name_(std::move(name)), manager_(manager) {}

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<DebugMenuPanel>>& SubPanelList() const { return subPanels_; }
    const std::vector<std::shared_ptr<DebugMenuAction>>& ActionList() const { return actions_; }

    // Walks (creating what is missing) the sub-panels the action's name names and appends the
    // action, under its last path part, to the last of them.
    void AddAction(std::shared_ptr<DebugMenuAction> action);
    // A new sub-panel with "<- Back" first; the parent gets "-> <name>", which runs
    // onPanelEnter when given and enters the panel otherwise.
    DebugMenuPanel* AddSubPanel(const std::string& name, std::function<void(DebugMenuPanel*)> onPanelEnter);
    // The panels of all but the last part of path as AddAction walks them, then the last part
    // as a sub-panel with onPanelEnter.
    DebugMenuPanel* AddPanel(const std::string& path, std::function<void(DebugMenuPanel*)> onPanelEnter);
    // Walks the action's path without creating anything and removes that action object from
    // the last panel; a missing panel removes nothing.
    void RemoveAction(const std::shared_ptr<DebugMenuAction>& action);

    // The sub-panel of that name, or null.
    DebugMenuPanel* SubPanel(const std::string& name) const;

private:
    // The sub-panel named by the first part of path, made when missing; the rest of the path
    // is left in path. Null when path has no "/".
    DebugMenuPanel* Walk(std::string& path, bool create);

    std::string name_;
    IPanelManager* manager_;
    std::vector<std::unique_ptr<DebugMenuPanel>> subPanels_;
    std::vector<std::shared_ptr<DebugMenuAction>> actions_;
};
