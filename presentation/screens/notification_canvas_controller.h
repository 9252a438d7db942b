#pragma once
// The notification banner: a panel that slides in from the left edge with a picture and a
// line of text, stays ShowSeconds (real time) and slides out. A banner asked for while one
// shows waits in a queue and comes in as the one before slides out, so banners follow each
// other ShowSeconds apart in the order they were asked for. Every slide waits for the one
// before it to end.
//
//   if (auto* banner = UiManager::Get<NotificationCanvasController>()) banner->Show({"icon", "New hook!"}, nullptr);
//
// Used by the achievements and the challenge unlock alert.
#include <deque>
#include <string>

#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/tween.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "presentation/canvas_controller.h"
#include "presentation/screens/notification_ui_item.h"

class NotificationCanvasController : public CanvasController {
public:
    static constexpr float MoveDuration = 1.f;
    static constexpr float ShowSeconds = 5.f;
    // Gap between the shown panel and the screen edge, and how far left of its rest the
    // panel slides out.
    static constexpr float EdgeGap = 10.f;
    static constexpr float SlideOutDistance = 200.f;

    // Records the panel's rest position.
    void Awake() override;
    // Shows the item now, or queues it while a banner shows. onComplete runs when this
    // banner's hide comes.
    void Show(const NotificationUIItem& item, ScreenCallback onComplete);
    void Show(ScreenCallback onComplete = nullptr) override { Show(NotificationUIItem{}, std::move(onComplete)); }
    // Slides the panel out and brings in the next queued banner; the screen stays shown.
    void Hide() override;
    // No banner is showing.
    bool IsEnable() const { return _isEnable; }

    // The hidden screen "NotificationCanvas" with its panel "NotificationPanel", picture
    // "NotificationImage" and text "NotificationText", under root.
    static NotificationCanvasController* Create(engine::World& world, engine::Transform& root);

    size_t queued() const { return _queue.size(); }
    const std::string& text() const;
    engine::RectTransform* panel() const { return m_group.get(); }
    glm::vec2 restPosition() const { return {_startX, _startY}; }
    float shownX() const;

    engine::Ref<engine::RectTransform> m_group;
    engine::Ref<engine::Image> m_notifImage;
    engine::Ref<engine::Text> m_notifText;

private:
    void AppendMove(float x);
    void StartNextMove();

    float _startX = 0.f, _startY = 0.f;
    bool _isEnable = true;
    struct Waiting {
        NotificationUIItem item;
        ScreenCallback onComplete;
    };
    std::deque<Waiting> _queue;
    // Slides waiting for the running one to end.
    std::deque<float> _moves;
    engine::TweenRef _move;
    engine::TweenRef _hideCall;
};
