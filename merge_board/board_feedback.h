#pragma once
// The board's small player feedback in one place: the hover text over a refused object and
// the amount floating up from a sold object.
#include <string>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

class BoardFeedback {
public:
    static void HoverText(const std::string& text);
    static void ShowAmount(int amount, const glm::vec3& worldPosition);
};
