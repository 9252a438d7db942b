/*
 * Draws the world's debug console and feeds keyboard input back into it. Awake builds the fixed
 * parts once; Update then brings the canvas in line with the console's open state, rebuilds the
 * buttons when the action list has a new version, takes typed text and refreshes the labels. The
 * console owns the open state, actions, variables and log, while the view keeps only what it last
 * applied and the text being typed. Button listeners change the console or the editing state, and
 * later updates show the result.
 */
#include "dev_tools/console/debug_console_view.h"

#include <fmt/format.h>

#include "dev_tools/console/vesk_debug_console.h"
#include "engine/debug_console.h"
#include "engine/keyboard.h"
#include "engine/rect_transform.h"
#include "engine/time.h"
#include "engine/world.h"
#include "presentation/screen_parts.h"

namespace {

const glm::vec4 kBackdrop{0.05f, 0.05f, 0.08f, 0.95f};
const glm::vec4 kAction{0.22f, 0.42f, 0.8f, 1.f};
const glm::vec4 kVariable{0.35f, 0.35f, 0.4f, 1.f};
const glm::vec4 kEditing{0.85f, 0.55f, 0.1f, 1.f};

engine::DebugConsole& Console(engine::Component& c) { return engine::DebugConsole::Of(c.gameObject().world()); }

std::string VariableLabel(const engine::DebugConsole::Variable& v, const std::string& typing, bool editing) {
    // While editing, the typed text replaces the stored value and a trailing underscore serves as
    // the caret: "Level: 12_".
    const std::string value = editing ? typing + "_" : (v.isInt ? std::to_string(v.intValue) : v.text);
    return v.name + ": " + value;
}

}  // namespace

void DebugConsoleView::Awake() {
    using namespace ScreenParts;
    engine::World& world = gameObject().world();
    // Under the screens' root, the view's own object spans it and lets its canvas through.
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->StretchToParent();
    if (auto* own = GetComponent<engine::Canvas>()) own->SetEnabled(true);
    if (auto* own = GetComponent<engine::CanvasGroup>()) own->SetShown(true);
    engine::GameObject* screen = HiddenScreenObject(world, transform(), "DebugConsoleCanvas", SortingOrder);
    _canvas = screen->GetComponent<engine::Canvas>();
    _group = screen->GetComponent<engine::CanvasGroup>();
    engine::Transform& t = screen->transform();
    AddImage(world, t, "DebugConsoleBackdrop", {0.f, 0.f}, {1080.f, 1920.f}, kBackdrop);
    _title = AddText(world, t, "DebugConsoleTitle", {0.f, 890.f}, {1040.f, 70.f}, "DEVELOPER CONSOLE", 44);
    _figures = AddText(world, t, "DebugConsoleFigures", {0.f, 830.f}, {1040.f, 50.f}, "", 30);
    _log = AddText(world, t, "DebugConsoleLog", {0.f, 560.f}, {1040.f, 480.f}, "", 22);
    _log->SetAlignment(engine::TextAlignment::UpperLeft);
    // The buttons get a root of their own, so Rebuild can destroy everything under it without
    // touching the title, figures or log.
    _actionsRoot = &AddRect(world, t, "DebugConsoleActions", {0.f, -260.f}, {1080.f, 1100.f})->gameObject();
}

bool DebugConsoleView::isOpen() const { return _canvas && _canvas->enabled(); }

void DebugConsoleView::SetOpen(bool open) {
    auto& console = Console(*this);
    console.SetOpen(open);
    // Applies what the console reports after the request, not the request itself, so the view
    // cannot show open when the console stayed closed.
    Apply(console.open());
}

void DebugConsoleView::Apply(bool open) {
    if (auto* canvas = _canvas.get()) canvas->SetEnabled(open);
    if (auto* group = _group.get()) group->SetShown(open);
    // Closing abandons an unfinished edit. The buffer may keep its text, because tapping a
    // variable clears it before new typing.
    if (!open) _editing.clear();
    _applied = open;
}

void DebugConsoleView::Update() {
    auto& console = Console(*this);
    if (!console.enabled()) {
        // A console that is switched off while shown still has to be hidden once; after that
        // _applied is false and this branch does nothing more.
        if (_applied) Apply(false);
        return;
    }
    if (engine::Keyboard::GetKeyDown(engine::Key::Backquote)) SetOpen(!console.open());
    // Catches a change made directly on the console. After SetOpen above, the two states already
    // agree and this is skipped.
    if (console.open() != _applied) Apply(console.open());
    const float dt = engine::Time::unscaledDeltaTime();
    // Moves a tenth of the way to the new frame time: from 20 ms, a 30 ms frame gives 21 ms.
    // Starting at 1/60 and taking only positive steps keeps the average above zero, which the fps
    // division in Refresh needs. It runs before the open check, so the figure is current when the
    // console opens.
    if (dt > 0.f) _smoothedFrame += (dt - _smoothedFrame) * 0.1f;
    if (!console.open()) return;
    // _builtVersion starts at the largest 64-bit value, so the first open frame builds the buttons
    // as well.
    if (console.actionsVersion() != _builtVersion) Rebuild();
    // Typing comes before Refresh so that the labels show this frame's characters.
    Type();
    Refresh();
}

// Buttons for the registered actions (the current panel's) and for the variables.
void DebugConsoleView::Rebuild() {
    engine::GameObject* root = _actionsRoot.get();
    if (!root) return;
    engine::World& world = gameObject().world();
    // Loops over a copy of the child list, so destroying a child cannot disturb the iteration.
    for (engine::Transform* child : std::vector<engine::Transform*>(root->transform().children()))
        world.Destroy(&child->gameObject());
    auto& console = Console(*this);
    _builtVersion = console.actionsVersion();
    const auto& actions = console.actions();
    engine::Ref<DebugConsoleView> self(this);
    for (size_t i = 0; i < actions.size(); ++i) {
        // Two columns, filled row by row: action 0 sits at (-262, 480), action 1 at (262, 480) and
        // action 3 at (262, 388).
        const float x = i % 2 == 0 ? -262.f : 262.f;
        const float y = 480.f - 92.f * static_cast<float>(i / 2);
        const std::string name = actions[i].name;
        engine::Button* b = ScreenParts::AddButton(world, root->transform(), "Console: " + name, {x, y}, {500.f, 80.f},
                                                   name, kAction);
        if (auto* label = b->gameObject().GetComponentInChildren<engine::Text>(true)) label->SetFontSize(30);
        // The listener holds the name rather than an index or a reference into the action list, so
        // it does not depend on that list staying the same. The Ref is tested before the view is
        // used.
        b->onClick.AddListener([self, name] {
            if (self) engine::DebugConsole::Of(self->gameObject().world()).Invoke(name);
        });
    }
    _variableLabels.clear();
    const auto& variables = console.variables();
    for (size_t i = 0; i < variables.size(); ++i) {
        const std::string name = variables[i].name;
        // Variables take one full-width column from y -330 downwards, 92 apart, so the second is
        // at -422.
        engine::Button* b = ScreenParts::AddButton(world, root->transform(), "ConsoleVariable: " + name,
                                                   {0.f, -330.f - 92.f * static_cast<float>(i)}, {1020.f, 80.f}, name,
                                                   kVariable);
        if (auto* label = b->gameObject().GetComponentInChildren<engine::Text>(true)) label->SetFontSize(30);
        b->onClick.AddListener([self, name] {
            if (!self) return;
            self->_editing = name;
            // Editing starts from empty text, not from the variable's present value.
            self->_buffer.clear();
        });
        // Labels are stored in the order of the variables, since Refresh pairs the two by index.
        _variableLabels.emplace_back(b->gameObject().GetComponentInChildren<engine::Text>(true));
    }
}

// Typed text goes to the variable being edited; Return keeps it, a refused value is dropped.
void DebugConsoleView::Type() {
    if (_editing.empty()) return;
    // The backquote is the key that opens and closes the console, so its character must not end up
    // in the value.
    for (char c : engine::Keyboard::inputString())
        if (c != '`') _buffer += c;
    if (engine::Keyboard::GetKeyDown(engine::Key::Backspace) && !_buffer.empty()) _buffer.pop_back();
    if (engine::Keyboard::GetKeyDown(engine::Key::Return)) {
        // Characters from this frame are already in the buffer, so text and Return arriving
        // together work. Editing ends whether or not the value is accepted.
        Console(*this).SetValue(_editing, _buffer);
        _editing.clear();
    }
}

void DebugConsoleView::Refresh() {
    auto& console = Console(*this);
    if (auto* title = _title.get()) {
        auto* menu = gameObject().world().FindFirstObjectOfType<VeskDebugConsole>();
        const DebugMenuPanel* top = menu ? menu->TopPanel() : nullptr;
        title->SetText("DEVELOPER CONSOLE  " + (top ? top->name() : std::string()));
    }
    if (auto* figures = _figures.get())
        figures->SetText(console.secondPanelOpen()
                             ? fmt::format("{:.1f} ms a frame, {:.0f} fps", _smoothedFrame * 1000.f, 1.f / _smoothedFrame)
                             : std::string());
    if (auto* log = _log.get()) {
        const auto& lines = console.logLines();
        std::string text;
        // Skips to the last 12 lines: with 30 in the log it starts at index 18, with 12 or fewer
        // at 0.
        const size_t from = lines.size() > LogLinesShown ? lines.size() - LogLinesShown : 0;
        // Cuts each line to 70 bytes, which keeps a long entry from taking up the panel.
        for (size_t i = from; i < lines.size(); ++i) text += lines[i].substr(0, 70) + "\n";
        log->SetText(text);
    }
    const auto& variables = console.variables();
    // Bounded by both lists, because the variables may have changed in number since the labels
    // were built.
    for (size_t i = 0; i < _variableLabels.size() && i < variables.size(); ++i)
        if (auto* label = _variableLabels[i].get())
            label->SetText(VariableLabel(variables[i], _buffer, variables[i].name == _editing));
}
