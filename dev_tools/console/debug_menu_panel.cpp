/*
 * Builds a tree of menu panels out of names with slashes in them. Each part before a slash names a
 * sub panel, which Walk finds or creates, and the last part names the entry itself. A parent owns
 * its sub panels and lists an arrow action that enters each one, while the sub panel's own list
 * begins with the way back. Moving between panels is left to the panel manager they share.
 */
#include "dev_tools/console/debug_menu_panel.h"

#include <algorithm>

DebugMenuPanel* DebugMenuPanel::SubPanel(const std::string& name) const {
    for (auto& p : subPanels_)
        if (p->name_ == name) return p.get();
    return nullptr;
}

// Takes one step and shortens the caller's path by it: "1.Level/Skip Level" leads to "1.Level" and
// leaves "Skip Level". The result is null when no slash is left, or when the panel is missing and
// create is false.
DebugMenuPanel* DebugMenuPanel::Walk(std::string& path, bool create) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos) return nullptr;
    const std::string part = path.substr(0, slash);
    path = path.substr(slash + 1);
    DebugMenuPanel* next = SubPanel(part);
    if (!next && create) next = AddSubPanel(part, nullptr);
    return next;
}

void DebugMenuPanel::AddAction(std::shared_ptr<DebugMenuAction> action) {
    if (!action) return;
    DebugMenuPanel* panel = this;
    std::string rest = action->Name;
    while (rest.find('/') != std::string::npos) panel = panel->Walk(rest, true);
    // The panels now carry the path, so the action keeps only its last part.
    action->SetName(rest);
    panel->actions_.push_back(std::move(action));
}

DebugMenuPanel* DebugMenuPanel::AddSubPanel(const std::string& name, std::function<void(DebugMenuPanel*)> onPanelEnter) {
    auto sub = std::make_unique<DebugMenuPanel>(name, manager_);
    // The raw pointer stays good after the unique_ptr moves into subPanels_, because the panel
    // itself does not move.
    DebugMenuPanel* panel = sub.get();
    IPanelManager* manager = manager_;
    actions_.push_back(std::make_shared<DebugMenuAction>(DebugMenuAction{"-> " + name, [panel, manager, onPanelEnter] {
        // A given callback takes the place of the push, so it must open the panel itself if the
        // panel is to be shown.
        if (onPanelEnter)
            onPanelEnter(panel);
        else if (manager)
            manager->PushPanel(panel);
    }}));
    panel->actions_.push_back(std::make_shared<DebugMenuAction>(DebugMenuAction{"<- Back", [manager] {
        if (manager) manager->PopPanel();
    }}));
    subPanels_.push_back(std::move(sub));
    return panel;
}

DebugMenuPanel* DebugMenuPanel::AddPanel(const std::string& path, std::function<void(DebugMenuPanel*)> onPanelEnter) {
    DebugMenuPanel* panel = this;
    std::string rest = path;
    while (rest.find('/') != std::string::npos) panel = panel->Walk(rest, true);
    return panel->AddSubPanel(rest, std::move(onPanelEnter));
}

void DebugMenuPanel::RemoveAction(const std::shared_ptr<DebugMenuAction>& action) {
    // Null is turned away before its name is read.
    if (!action) return;
    DebugMenuPanel* panel = this;
    std::string rest = action->Name;
    while (panel && rest.find('/') != std::string::npos) panel = panel->Walk(rest, false);
    if (!panel) return;
    auto& list = panel->actions_;
    // Matches the very same action object, not its name, so another action with an equal name
    // stays.
    list.erase(std::remove(list.begin(), list.end(), action), list.end());
}
