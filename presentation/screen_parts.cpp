/*
 * Builds user interface objects in code by stacking small steps: a button is an image with more on
 * it, and images and texts are rectangles with a component added. Each function creates a named
 * child of the given parent and returns the part that callers go on to set up. The objects are
 * made in the given world, and the returned pointers are plain references into it.
 */
#include "presentation/screen_parts.h"

namespace ScreenParts {

engine::GameObject* HiddenScreenObject(engine::World& world, engine::Transform& parent, const std::string& name,
                                       int sortingOrder) {
    engine::GameObject* go = world.CreateGameObject(name, &parent);
    go->AddComponent<engine::RectTransform>()->StretchToParent();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    // The canvas and the group are both switched off, so a screen that shows itself has to turn on
    // both.
    canvas->SetEnabled(false);
    go->AddComponent<engine::CanvasGroup>()->SetShown(false);
    return go;
}

engine::RectTransform* AddRect(engine::World& world, engine::Transform& parent, const std::string& name,
                               glm::vec2 pos, glm::vec2 size) {
    auto* rect = world.CreateGameObject(name, &parent)->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(pos);
    rect->SetSizeDelta(size);
    return rect;
}

engine::Image* AddImage(engine::World& world, engine::Transform& parent, const std::string& name, glm::vec2 pos,
                        glm::vec2 size, glm::vec4 colour, const std::string& sprite) {
    auto* rect = AddRect(world, parent, name, pos, size);
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetSprite(sprite);
    return image;
}

engine::Text* AddText(engine::World& world, engine::Transform& parent, const std::string& name, glm::vec2 pos,
                      glm::vec2 size, const std::string& text, int fontSize) {
    auto* rect = AddRect(world, parent, name, pos, size);
    auto* label = rect->gameObject().AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    // A label lies over its button, so catching taps here would keep them from the image below.
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* AddButton(engine::World& world, engine::Transform& parent, const std::string& name, glm::vec2 pos,
                          glm::vec2 size, const std::string& label, glm::vec4 colour) {
    // No sprite is passed, so the button is a plain rectangle of the given colour.
    engine::Image* image = AddImage(world, parent, name, pos, size, colour);
    auto* button = image->gameObject().AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    // The label is a child of the button at its centre and of the same size, so it moves along
    // with it. A button named "Play" gets a child "PlayLabel"; an empty label makes no child.
    if (!label.empty()) AddText(world, image->transform(), name + "Label", {0.f, 0.f}, size, label, 44);
    return button;
}

}  // namespace ScreenParts
