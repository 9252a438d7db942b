/*
 * Fills a set of text labels by index from a list of strings and gives callers one scene-wide way
 * to reach them. SetTexts hands over the labels; calls to Show after the first write to them.
 */
#include "dev_tools/capture/grid_power_canvas_controller.h"

#include "engine/world.h"

namespace {
engine::Ref<GridPowerCanvasController> g_instance;
}

GridPowerCanvasController* GridPowerCanvasController::Instance() {
    // A null result is not settled: the next call searches again, so an overlay that appears later
    // is still found.
    if (auto* cached = g_instance.get()) return cached;
    engine::World* world = engine::World::CurrentOrNull();
    g_instance = world ? world->FindFirstObjectOfType<GridPowerCanvasController>() : nullptr;
    return g_instance.get();
}

void GridPowerCanvasController::Awake() {
    CanvasController::Awake();
    HideInstant();
}

void GridPowerCanvasController::SetTexts(std::vector<engine::Text*> texts) {
    // The new labels replace the old set, so repeated calls do not pile up.
    m_gridTextList.clear();
    for (auto* t : texts) m_gridTextList.emplace_back(t);
}

void GridPowerCanvasController::Show(const std::vector<std::string>& values) {
    if (!_shown) {
        _shown = true;
        CanvasController::Show();
        return;
    }
    // The labels set the count: with three labels and the values "4" and "7", the third reads
    // "None", and values beyond the last label are ignored.
    for (size_t i = 0; i < m_gridTextList.size(); ++i)
        if (auto* t = m_gridTextList[i].get()) t->SetText(i < values.size() ? values[i] : "None");
}

std::vector<std::string> GridPowerCanvasController::shownTexts() const {
    std::vector<std::string> out;
    for (const auto& t : m_gridTextList) out.push_back(t ? t->text() : "");
    return out;
}
