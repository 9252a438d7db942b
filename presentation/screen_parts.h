#pragma once
// Building blocks for screens made in code: a hidden screen object with its canvas and fade
// group, and the images, texts and buttons on it. Names are the ones the runner's `click`
// and the tests look for.
#include <string>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/world.h"

namespace ScreenParts {

// A screen object covering its parent: canvas and group first, so the screen component
// added after them finds them when it wakes. It starts hidden (canvas off, alpha 0).
engine::GameObject* HiddenScreenObject(engine::World& world, engine::Transform& parent, const std::string& name,
                                       int sortingOrder = 0);

// A rectangle at pos (anchored at the parent's centre) of the given size.
engine::RectTransform* AddRect(engine::World& world, engine::Transform& parent, const std::string& name,
                               glm::vec2 pos, glm::vec2 size);
engine::Image* AddImage(engine::World& world, engine::Transform& parent, const std::string& name, glm::vec2 pos,
                        glm::vec2 size, glm::vec4 colour, const std::string& sprite = "");
// Texts never catch taps.
engine::Text* AddText(engine::World& world, engine::Transform& parent, const std::string& name, glm::vec2 pos,
                      glm::vec2 size, const std::string& text, int fontSize = 48);
// A coloured button with a label child named name + "Label".
engine::Button* AddButton(engine::World& world, engine::Transform& parent, const std::string& name, glm::vec2 pos,
                          glm::vec2 size, const std::string& label, glm::vec4 colour);

}  // namespace ScreenParts
