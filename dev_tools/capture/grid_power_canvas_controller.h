#pragma once
// The level creator's overlay of one value per board column. Nothing in the running game
// shows it.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui_text.h"
#include "presentation/canvas_controller.h"

class GridPowerCanvasController : public CanvasController {
public:
    // The scene's overlay, found on first use; null without one.
    static GridPowerCanvasController* Instance();

    void SetTexts(std::vector<engine::Text*> texts);
    // Shows the overlay the first time; writes the values (text i: value i, else "None") on
    // the calls after it.
    void Show(const std::vector<std::string>& values);
    std::vector<std::string> shownTexts() const;

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::Text>> m_gridTextList;
    bool _shown = false;
};
