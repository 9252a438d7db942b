#pragma once
// The debug console drawn over the game: the latest log lines, the current panel's actions
// as buttons, the variables (tap one, type, Return to keep it) and the second panel's frame
// figures. The backquote key opens and closes it while the console is enabled.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui_text.h"

class DebugConsoleView : public engine::Component {
public:
    static constexpr int SortingOrder = 1000;
    static constexpr int LogLinesShown = 12;

    // Opens or closes the view (as the key does); nothing while the console is off.
    void SetOpen(bool open);
    bool isOpen() const;
    // The variable being typed into, or empty.
    const std::string& editing() const { return _editing; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply(bool open);
    void Rebuild();
    void Refresh();
    void Type();

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasGroup> _group;
    engine::Ref<engine::GameObject> _actionsRoot;
    engine::Ref<engine::Text> _log, _title, _figures;
    std::vector<engine::Ref<engine::Text>> _variableLabels;
    uint64_t _builtVersion = UINT64_MAX;
    std::string _editing, _buffer;
    float _smoothedFrame = 1.f / 60.f;
    bool _applied = false;
};
