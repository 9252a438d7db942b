/*
 * Builds the daily reward screen and runs it from showing to claim. Create lays out the slots and
 * the claim button on a hidden object; Show puts the gifts into those slots, subscribes to
 * GiftSlot::OnGiftActionComplete and turns the button on. A press runs Claim, which raises that
 * event through today's slot, or directly when there is none, and the subscription then hides the
 * screen. A gift is tied to its slot by index alone, so the order in which Create appends the
 * slots must stay the day order.
 */
#include "meta_features/daily_reward/daily_reward_ui_controller.h"

#include <string>

#include "presentation/screen_parts.h"

void DailyRewardUIController::Show(const DailyRewardData& data, int activeGift) {
    _data = data;
    _activeGift = activeGift;
    // The shorter list sets the limit: ten gifts on the seven slots fill seven, and four gifts
    // leave the last three slots untouched.
    const size_t count = std::min(_data.DailyRewards.size(), m_rewardSlots.size());
    for (size_t i = 0; i < count; ++i)
        if (GiftSlot* slot = m_rewardSlots[i].get())
            slot->InitSlot(_data.DailyRewards[i], static_cast<int>(i) == activeGift, static_cast<int>(i) < activeGift);
    // Subscribed before the manager's claim handler is, so the screen hides first.
    engine::Ref<DailyRewardUIController> self(this);
    // The event is static and outlives any screen, so the handler tests its Ref before touching
    // this one.
    _hideToken = GiftSlot::OnGiftActionComplete.Subscribe([self] {
        if (!self) return;
        self->_hideToken.Reset();
        self->Hide();
    });
    if (auto* button = m_claimButton.get()) {
        // The same button serves each showing, so earlier listeners go first; otherwise they would
        // pile up and one press would call Claim several times.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
            if (self) self->Claim();
        });
        // Claim left the button off at the end of the previous showing.
        button->SetInteractable(true);
    }
    CanvasController::Show();
}

// With seven slots the indices 0 to 6 give a slot, while -1 or 7 gives null, which callers must
// handle.
GiftSlot* DailyRewardUIController::GetTodaySlot() const {
    if (_activeGift < 0 || static_cast<size_t>(_activeGift) >= m_rewardSlots.size()) return nullptr;
    return m_rewardSlots[static_cast<size_t>(_activeGift)].get();
}

void DailyRewardUIController::Claim() {
    auto* button = m_claimButton.get();
    // One claim per showing, however often the button is pressed before the screen hides.
    if (button && !button->interactable()) return;
    // Turned off before the event goes out, so that a press arriving while its handlers run stops
    // at the check above.
    if (button) button->SetInteractable(false);
    // A gift beyond the slots still gets claimed, so the screen never stays up for good.
    if (GiftSlot* slot = GetTodaySlot())
        slot->OnClaim();
    else
        GiftSlot::OnGiftActionComplete.Invoke();
}

namespace {

constexpr glm::vec4 kPanel{0.16f, 0.18f, 0.28f, 1.f};
constexpr glm::vec4 kSlot{0.28f, 0.31f, 0.45f, 1.f};
constexpr glm::vec4 kMarker{1.f, 0.82f, 0.2f, 1.f};
constexpr glm::vec4 kWhite{1.f};

template <class Slot>
Slot* BuildSlot(engine::World& world, engine::Transform& parent, const std::string& name, glm::vec2 pos,
                glm::vec2 size, int day) {
    engine::RectTransform* rect = ScreenParts::AddRect(world, parent, name, pos, size);
    auto& t = rect->transform();
    // Added before the background and 16 units larger on each axis, which leaves a rim of 8 units:
    // a 280 by 300 slot gets a 296 by 316 marker.
    engine::Image* marker = ScreenParts::AddImage(world, t, name + "Today", {0.f, 0.f}, size + glm::vec2(16.f), kMarker);
    marker->SetRaycastTarget(false);
    engine::Image* background = ScreenParts::AddImage(world, t, name + "Background", {0.f, 0.f}, size, kSlot);
    background->SetRaycastTarget(false);
    // Sized from the height alone, so the wide grand prize gets the same 135 unit square (300 *
    // 0.45) as an ordinary day.
    engine::Image* picture =
        ScreenParts::AddImage(world, t, name + "Picture", {0.f, 10.f}, {size.y * 0.45f, size.y * 0.45f}, kWhite);
    picture->SetRaycastTarget(false);
    engine::Text* dayText = ScreenParts::AddText(world, t, name + "Day", {0.f, size.y * 0.5f - 30.f},
                                                 {size.x - 20.f, 50.f}, "DAY " + std::to_string(day), 38);
    engine::Text* description = ScreenParts::AddText(world, t, name + "Description", {0.f, -size.y * 0.5f + 35.f},
                                                     {size.x - 20.f, 60.f}, "", 40);
    // The component sits on the slot's root object, whose screen position the money gift uses as
    // the start of its fly-in.
    auto* slot = rect->gameObject().AddComponent<Slot>();
    slot->m_rewardHolder = picture;
    slot->m_rewardBackground = background;
    slot->m_dayText = dayText;
    slot->m_descriptionText = description;
    slot->m_currentDayHolder = &marker->gameObject();
    marker->gameObject().SetActive(false);
    return slot;
}

}  // namespace

DailyRewardUIController* DailyRewardUIController::Create(engine::World& world, engine::Transform& root) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "DailyRewardCanvas", 25);
    auto& t = go->transform();
    ScreenParts::AddImage(world, t, "DailyRewardDim", {0.f, 0.f}, {1080.f, 1920.f}, {0.f, 0.f, 0.f, 0.7f});
    ScreenParts::AddImage(world, t, "DailyRewardPanel", {0.f, 0.f}, {960.f, 1400.f}, kPanel)->SetRaycastTarget(false);
    ScreenParts::AddText(world, t, "DailyRewardTitle", {0.f, 600.f}, {900.f, 120.f}, "DAILY REWARD", 80);
    auto* screen = go->AddComponent<DailyRewardUIController>();
    // Two rows of three days, the grand prize across the row below them.
    constexpr glm::vec2 kDaySize{280.f, 300.f};
    for (int i = 0; i < DaySlots; ++i) {
        // Column i % 3, row i / 3: slot 4 is column 1 of row 1, so x = 0 and y = 330 - 330 = 0.
        // The steps leave gaps of 20 across and 30 down between slots.
        const glm::vec2 pos{(static_cast<float>(i % 3) - 1.f) * 300.f, 330.f - static_cast<float>(i / 3) * 330.f};
        screen->m_rewardSlots.emplace_back(BuildSlot<DailyRewardSlot>(
            world, t, "DailyRewardSlot" + std::to_string(i + 1), pos, kDaySize, i + 1));
    }
    // Appended last so that its index is DaySlots, matching the seventh gift.
    screen->m_rewardSlots.emplace_back(
        BuildSlot<GrandPrizeSlot>(world, t, "DailyRewardGrandPrize", {0.f, -340.f}, {880.f, 300.f}, DaySlots + 1));
    screen->m_claimButton =
        ScreenParts::AddButton(world, t, "DailyRewardClaimButton", {0.f, -600.f}, {420.f, 140.f}, "CLAIM",
                               {0.2f, 0.75f, 0.3f, 1.f});
    return screen;
}
