#pragma once
// Developer overlay: one text per board column. Text i shows value i; a text the list has
// no value for shows "None". Without texts set up by the scene it makes one per board
// column when it wakes.
#include <string>
#include <vector>

#include "engine/object.h"
#include "presentation/canvas_controller.h"

namespace engine {
class Text;
}

class GridDebugCanvasController : public CanvasController {
public:
    // Scene set-up: the column texts, in the order the values come.
    void SetTexts(std::vector<engine::Text*> texts);
    // Fills the texts, then shows the overlay.
    void Show(const std::vector<std::string>& values);
    using CanvasController::Show;

    void Awake() override;

    std::vector<std::string> shownTexts() const;

private:
    std::vector<engine::Ref<engine::Text>> m_texts;
};
