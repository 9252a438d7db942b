/*
 * Runs the notification banner as a loop between Show and Hide. Show fills the panel, asks for the
 * slide in and sets a timer that calls Hide; Hide asks for the slide out and passes the next
 * queued banner back to Show. _isEnable is true while no banner shows and decides whether Show
 * displays or queues. Slides go through their own queue, _moves, so a request never interrupts the
 * slide in progress.
 */
#include "presentation/screens/notification_canvas_controller.h"

#include <utility>

#include "presentation/screen_parts.h"

namespace {
// Gives text() something that outlives the call to refer to when there is no text component.
const std::string kNoText;
}

// Create attaches the panel only after this has run, so it sets the rest position itself; here it
// is read only if a panel is already present.
void NotificationCanvasController::Awake() {
    CanvasController::Awake();
    if (auto* group = m_group.get()) {
        _startX = group->anchoredPosition().x;
        _startY = group->anchoredPosition().y;
    }
}

// The panel's own width plus the gap, to the right of rest. For the panel from Create: -850 + 620
// + 10 = -220.
float NotificationCanvasController::shownX() const {
    const engine::RectTransform* group = m_group.get();
    return _startX + (group ? group->sizeDelta().x : 0.f) + EdgeGap;
}

const std::string& NotificationCanvasController::text() const {
    const engine::Text* t = m_notifText.get();
    return t ? t->text() : kNoText;
}

void NotificationCanvasController::Show(const NotificationUIItem& item, ScreenCallback onComplete) {
    if (!_isEnable) {
        _queue.push_back({item, std::move(onComplete)});
        return;
    }
    _isEnable = false;
    if (auto* image = m_notifImage.get()) {
        image->SetSprite(item.Sprite);
        glm::vec4 colour = image->color();
        // Alpha is set both ways because the image is reused: a banner with a picture must undo
        // the 0 left by one without.
        colour.a = item.Sprite.empty() ? 0.f : 1.f;
        image->SetColor(colour);
    }
    if (auto* text = m_notifText.get()) text->SetText(item.Text);
    AppendMove(shownX());
    engine::Ref<NotificationCanvasController> self(this);
    // Real time: a paused or slowed game does not keep a banner up.
    _hideCall = engine::Tweens::DelayedCall(ShowSeconds, [self] {
                    if (self) self->Hide();
                }).SetUpdate(true);
    CanvasController::Show(std::move(onComplete));
}

void NotificationCanvasController::Hide() {
    // Must come before the Show below, which would otherwise put the banner just taken from the
    // queue back into it.
    _isEnable = true;
    // Runs this banner's callback before the next Show hands over its own.
    ScreenTransition::RunOnce(_onComplete);
    // Requested ahead of the next banner's slide in, so the panel leaves before it returns: from
    // Create's rest of -850 it goes to -1050, then to -220.
    AppendMove(_startX - SlideOutDistance);
    if (_queue.empty()) return;
    // Moved out first, because pop_front destroys the element.
    Waiting next = std::move(_queue.front());
    _queue.pop_front();
    Show(next.item, std::move(next.onComplete));
}

void NotificationCanvasController::AppendMove(float x) {
    _moves.push_back(x);
    // A set _move means a slide is running, and its completion will fetch this target.
    if (!_move) StartNextMove();
}

void NotificationCanvasController::StartNextMove() {
    engine::RectTransform* group = m_group.get();
    if (!group || _moves.empty()) {
        // Without a panel nothing can slide, so waiting targets are dropped rather than piling up.
        _moves.clear();
        return;
    }
    const float x = _moves.front();
    _moves.pop_front();
    engine::Ref<engine::RectTransform> groupRef(group);
    engine::Ref<NotificationCanvasController> self(this);
    _move = engine::Tweens::To([groupRef] { return groupRef ? groupRef->anchoredPosition().x : 0.f; },
                               [groupRef](float v) {
                                   if (groupRef) groupRef->SetAnchoredPosition({v, groupRef->anchoredPosition().y});
                               },
                               x, MoveDuration)
                .SetTarget(&group->gameObject())
                .OnComplete([self] {
                    if (!self) return;
                    // Cleared first: with no target waiting, StartNextMove leaves _move alone, and
                    // a stale one would keep AppendMove from ever starting another slide.
                    self->_move = {};
                    self->StartNextMove();
                });
}

NotificationCanvasController* NotificationCanvasController::Create(engine::World& world, engine::Transform& root) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "NotificationCanvas", 60);
    constexpr glm::vec2 kSize{620.f, 150.f};
    // At rest the panel lies just off the left edge of the 1080-wide canvas.
    engine::RectTransform* panel = ScreenParts::AddRect(world, go->transform(), "NotificationPanel",
                                                        {-540.f - kSize.x * 0.5f, 700.f}, kSize);
    ScreenParts::AddImage(world, panel->transform(), "NotificationBackground", {0.f, 0.f}, kSize,
                          {0.12f, 0.14f, 0.22f, 0.92f})
        ->SetRaycastTarget(false);
    engine::Image* image = ScreenParts::AddImage(world, panel->transform(), "NotificationImage", {-230.f, 0.f},
                                                 {110.f, 110.f}, {1.f, 1.f, 1.f, 0.f});
    image->SetRaycastTarget(false);
    engine::Text* text =
        ScreenParts::AddText(world, panel->transform(), "NotificationText", {70.f, 0.f}, {440.f, 130.f}, "", 44);
    auto* screen = go->AddComponent<NotificationCanvasController>();
    screen->m_group = panel;
    screen->m_notifImage = image;
    screen->m_notifText = text;
    // The screen woke before it was handed its panel.
    screen->_startX = panel->anchoredPosition().x;
    // Slides and shownX() count from this position, so it has to be recorded before the first
    // Show.
    screen->_startY = panel->anchoredPosition().y;
    return screen;
}
