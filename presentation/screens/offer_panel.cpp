/*
 * Moves one offer panel between two marker rects and builds the parts it needs. Build places the
 * panel and both markers under the same parent, so their anchored positions can be compared and
 * copied directly. PlaceHidden and Slide then only read the markers and write the panel's
 * position. They share the one tween handle, and each stops a running slide before it moves the
 * panel.
 */
#include "presentation/screens/offer_panel.h"

#include <utility>

#include "engine/input.h"
#include "presentation/screen_parts.h"

void OfferPanel::PlaceHidden() {
    // A slide still running would go on writing the position and pull the panel back off its
    // hidden marker.
    slide.Kill();
    if (m_MainTransform && m_HideTransForm) m_MainTransform->SetAnchoredPosition(m_HideTransForm->anchoredPosition());
}

// The tween starts from where the panel stands, not from the opposite marker, so a slide turned
// round halfway goes back without a jump but still takes the full SlideDuration.
void OfferPanel::Slide(bool in, std::function<void()> arrived) {
    engine::RectTransform* main = m_MainTransform.get();
    engine::RectTransform* to = in ? m_StartTransform.get() : m_HideTransForm.get();
    // With the panel or the wanted marker missing nothing moves, and arrived is not called.
    if (!main || !to) return;
    slide.Kill();
    engine::Ref<engine::RectTransform> ref(main);
    engine::Tween& t = engine::Tweens::Value(main->anchoredPosition(), to->anchoredPosition(), SlideDuration,
                                             [ref](glm::vec2 p) {
                                                 // The tween can outlive the panel, so each step
                                                 // checks the reference before writing.
                                                 if (ref) ref->SetAnchoredPosition(p);
                                             })
                           .SetEase(engine::Ease::Linear)
                           .SetTarget(&main->gameObject());
    // The callback itself is the tween's: no wrapper to allocate, and a slide out has none.
    if (arrived) t.OnComplete(std::move(arrived));
    // Kept so that the next Slide or PlaceHidden can stop this tween.
    slide = t;
}

// Compares exactly, so it is false during the whole slide and turns true only once the panel
// stands on the shown marker.
bool OfferPanel::shownNow() const {
    return m_MainTransform && m_StartTransform &&
           m_MainTransform->anchoredPosition() == m_StartTransform->anchoredPosition();
}

OfferPanel::Built OfferPanel::Build(engine::World& world, engine::Transform& screen, const std::string& name,
                                    glm::vec2 pos, float hideShift, const std::string& caption,
                                    const std::string& buttonLabel, glm::vec4 colour) {
    const glm::vec2 size{260.f, 260.f};
    // The panel is created on this marker, so it starts out shown; a caller that wants it hidden
    // calls PlaceHidden afterwards.
    m_StartTransform = ScreenParts::AddRect(world, screen, name + "ShownAt", pos, size);
    // The shift is horizontal only: pos (400, 100) with hideShift 300 hides at (700, 100).
    m_HideTransForm = ScreenParts::AddRect(world, screen, name + "HiddenAt", pos + glm::vec2(hideShift, 0.f), size);
    engine::Image* panel = ScreenParts::AddImage(world, screen, name + "Panel", pos, size, {0.08f, 0.1f, 0.16f, 0.9f});
    m_MainTransform = panel->rectTransform();
    auto& p = panel->transform();
    ScreenParts::AddText(world, p, name + "Caption", {0.f, 95.f}, {250.f, 56.f}, caption, 36);
    Built built;
    built.amount = ScreenParts::AddText(world, p, name + "AmountText", {0.f, 25.f}, {250.f, 76.f}, "", 56);
    engine::Button* button =
        ScreenParts::AddButton(world, p, name + "Button", {0.f, -70.f}, {220.f, 90.f}, buttonLabel, colour);
    built.button = button->gameObject().AddComponent<VeskRewardedButton>();
    built.button->m_button = button;
    return built;
}

// A null button gives the origin; z is 0 as the point lies on the screen.
glm::vec3 ButtonScreenPoint(const VeskRewardedButton* button) {
    if (!button) return glm::vec3(0.f);
    const glm::vec2 p = engine::Input::ScreenCenterOf(button->gameObject());
    return {p.x, p.y, 0.f};
}
