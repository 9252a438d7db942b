/*
 * Keeps a timed offer of one hook on the button and hands it out once the ad is watched. Start
 * registers a task with the TimeManager, whose calls then drive the button: OnUpdate drains the
 * frame and OnRollDue replaces the offer. SetButton rolls and draws an offer, and _level holds it
 * until OnReward spawns it. _lastLevel remembers the difference drawn, so that the next roll can
 * leave it out. SetParts, and SetData where it is used, must come before Start.
 */
#include "merge_board/incremental/incremental_rewarded_button.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <random>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/state_dump.h"
#include "engine/transform.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "foundation/data_manager.h"
#include "foundation/extensions/math_extensions.h"
#include "foundation/time_manager.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_object_setter.h"
#include "merge_board/incremental/incremental_manager.h"
#include "merge_board/vesk_rewarded_button.h"
#include "monetization/ad_entry/ad_analytics.h"

namespace {
constexpr const char* kDumpKey = "rewardedHook";
// A UI object's rest is its anchored position, which follows its layout; anything else's
// its local position.
glm::vec3 RestOf(engine::GameObject& go) {
    if (auto* rect = go.GetComponent<engine::RectTransform>()) return glm::vec3(rect->anchoredPosition(), 0.f);
    return go.transform().localPosition();
}

void PutAtRest(engine::GameObject& go, glm::vec3 rest) {
    // Writes back in the same space RestOf read from; mixing the two would move the object.
    if (auto* rect = go.GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(glm::vec2(rest));
    else
        go.transform().SetLocalPosition(rest);
}

}  // namespace

void IncrementalRewardedButton::SetParts(const Parts& parts) {
    m_hookImage = parts.hookImage;
    m_fillImage = parts.fillImage;
    m_hookLevelText = parts.hookLevelText;
    m_rewardedButton = parts.rewardedButton;
    m_shineEffect = parts.shineEffect ? &parts.shineEffect->gameObject() : nullptr;
    m_shineTarget = parts.shineTarget ? &parts.shineTarget->gameObject() : nullptr;
}

void IncrementalRewardedButton::SetData(IncrementalRewardedData data) {
    _data = std::move(data);
    // Keeps Start from replacing this table with the remote one.
    _hasData = true;
}

// The lower bound also protects OnUpdate, which divides by this value.
int IncrementalRewardedButton::refreshTime() const { return std::max(_data.refreshTime, 1); }

void IncrementalRewardedButton::Start() {
    if (!_hasData) _data = DataManager::InitSerializable<IncrementalRewardedData>(RemoteKey::INCREMENTAL_REWARDED_DATA);
    _hasData = true;
    // A copy of the world's generator: the rolls follow the run's seed, yet a roll every few
    // seconds never moves what the rest of the game draws.
    _random = gameObject().world().random();
    // The task, the ad button and the dump hold callbacks that may outlive this component, so they
    // capture a reference that turns empty instead of the bare pointer.
    engine::Ref<IncrementalRewardedButton> self(this);
    _task = std::make_shared<TimeTask>(
        refreshTime(), 0, true,
        [self](int time) {
            if (self) self->OnUpdate(time);
        },
        [self] {
            if (self) self->OnRollDue();
        });
    // Taken before the first SetAnimation below, while the shine has not been moved yet.
    if (auto* shine = m_shineEffect.get()) _shineRest = RestOf(*shine);
    // Kept so that OnDestroy and RestartTask deal with the same manager that received the task.
    _clock = TimeManager::Instance();
    if (TimeManager* clock = _clock.get()) clock->AddTimeTask(_task);
    if (VeskRewardedButton* button = m_rewardedButton.get())
        button->Init(
            RewardType::BuyHook,
            [self] {
                if (self) self->OnReward();
            },
            nullptr, "", nullptr, true, nullptr);
    VeskEvent::SendRewardedOfferShownEvent(RewardType::BuyHook);
    SetAnimation();
    // The first offer is rolled at once, without waiting for the first refresh.
    SetButton();
    RegisterStateDump();
}

void IncrementalRewardedButton::OnDestroy() {
    if (TimeManager* clock = _clock.get(); clock && _task) clock->RemoveTimeTask(_task);
    _fillTween.Kill();
    if (_dumpRegistered) engine::StateDump::Unregister(kDumpKey);
}

std::vector<IncrementalRewardedRandomData> IncrementalRewardedButton::GetOrderedList() const {
    auto list = _data.randomData;
    // A row's position in this order is its rarity, so ties must not change places between calls.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.probability > b.probability; });
    return list;
}

int IncrementalRewardedButton::RollDifference(const std::vector<IncrementalRewardedRandomData>& ordered,
                                              int lastDifference, int r) {
    // Works on a copy, since the caller's rows must stay complete. Take weights 50, 30 and 20 for
    // differences 1, 2 and 3, with 2 drawn last: 50 and 20 remain. A roll of 60 passes 50 and is
    // covered by 70, giving 3. A roll of 85 is beyond 70 and falls through to the first row,
    // giving 1.
    auto list = ordered;
    auto last = std::find_if(list.begin(), list.end(), [&](const auto& row) { return row.levelDifference == lastDifference; });
    // The only row is never taken out: the roll needs one left.
    if (last != list.end() && list.size() > 1) list.erase(last);
    if (list.empty()) return 0;
    int sum = 0;
    for (const auto& row : list) {
        sum = MathExtensions::AddClamped(sum, row.probability);  // remote weights may be huge
        if (r <= sum) return row.levelDifference != 0 ? row.levelDifference : list.front().levelDifference;
    }
    return list.front().levelDifference;
}

int IncrementalRewardedButton::OfferedLevel(int bought, int difference, int topLevel) {
    // The top clamp holds for bought + 1 as well: a hook the catalogue lacks cannot be spawned.
    const int wanted = std::max(MathExtensions::AddClamped(bought, difference), MathExtensions::AddClamped(bought, 1));
    // Bought level 5 with difference 3 asks for 8, and a top level of 7 cuts it to 7. With
    // difference 0 it asks for 6. The outer bound keeps the result at 1 or more even when the top
    // level is 0.
    return std::max(std::min(wanted, topLevel), 1);
}

int IncrementalRewardedButton::GetRandomLevel() {
    IncrementalManager* incremental = IncrementalManager::Instance();
    const int bought = incremental ? incremental->GetSavedLevel(DataType::BuyHarpoon).level : 1;
    const int r = std::uniform_int_distribution<int>(0, 99)(_random);
    // _lastLevel holds a difference, not a level. It is read as the one to leave out and then
    // overwritten, so each call counts as a roll.
    _lastLevel = RollDifference(GetOrderedList(), _lastLevel, r);
    GridManager* board = GridManager::Instance();
    // Without a board the limit is the wanted level itself, so only the minimum of bought + 1 is
    // cut back by it when the difference is below 1.
    const int top = board ? board->GetMaxLevelObjectType(GridObjectType::Hook) : MathExtensions::AddClamped(bought, _lastLevel);
    _level = OfferedLevel(bought, _lastLevel, top);
    return _level;
}

void IncrementalRewardedButton::SetButton() {
    GetRandomLevel();
    const auto ordered = GetOrderedList();
    auto row = std::find_if(ordered.begin(), ordered.end(), [&](const auto& r) { return r.levelDifference == _lastLevel; });
    // The position is looked up in the full list, including the row the roll had left out: with
    // differences 1, 2 and 3 in that order, a drawn 3 has rarity 2. A difference that no row
    // holds, as with an empty table, counts as 0.
    _rarity = row == ordered.end() ? 0 : static_cast<int>(row - ordered.begin());
    if (auto* frame = m_fillImage.get()) frame->SetSprite(m_rarityImage.GetSpriteByRarity(_rarity));
    GridManager* board = GridManager::Instance();
    GridObjectSetter* setter = board ? board->gridObjectSetter() : nullptr;
    if (auto* hook = m_hookImage.get(); hook && setter)
        hook->SetSprite(setter->GetSpriteOfGridObject(_level, GridObjectType::Hook));
    if (auto* text = m_hookLevelText.get()) text->SetText(fmt::format(LevelText, _level));
}

void IncrementalRewardedButton::SetAnimation() {
    VeskRewardedButton* button = m_rewardedButton.get();
    VeskButtonAnimator* animator = button ? button->GetButtonAnimator() : nullptr;
    if (!animator) return;
    animator->PlayBubbleAnimation(BubbleCount, true);
    auto* shine = m_shineEffect.get();
    auto* target = m_shineTarget.get();
    if (!shine || !target) return;
    // From where the shine rests on the button now: the button rises with the banner's room
    // after the first frame, and a start taken then left the shine below it.
    PutAtRest(*shine, _shineRest);
    // Both places are read at this moment, after the shine was put back, because an earlier sweep
    // may have left it elsewhere.
    animator->PlayShineEffect(shine->transform(), VeskButtonAnimator::PlaceOf(shine->transform()),
                              VeskButtonAnimator::PlaceOf(target->transform()), ShineCount, ShineDuration, ShineDelay,
                              ShineDelay);
}

void IncrementalRewardedButton::OnUpdate(int time) {
    _secondsLeft = time;
    engine::Image* fill = m_fillImage.get();
    if (!fill) return;
    const int full = refreshTime();
    // A new wait begins: the running tween is stopped first, or it would pull the frame down again
    // after the jump to full.
    if (time == full) {
        _fillTween.Kill();
        fill->SetFillAmount(1.f);
        return;
    }
    // Finishing the last step puts the fill exactly on its target, so small delays do not add up.
    // With a refresh time of 30, the call with 29 then moves it from 1 to about 0.97 within one
    // second, just as long as the gap to the next call.
    _fillTween.Complete();
    engine::Ref<engine::Image> ref(fill);
    engine::Tween& t = engine::Tweens::Value(fill->fillAmount(), static_cast<float>(time) / static_cast<float>(full),
                                             1.f, [ref](float v) {
                                                 if (auto* image = ref.get()) image->SetFillAmount(v);
                                             });
    t.SetEase(engine::Ease::Linear).SetTarget(&gameObject());
    _fillTween = t;
}

void IncrementalRewardedButton::OnRollDue() {
    // Unlike OnReward, this leaves the task alone, as the wait has just run out.
    SetButton();
    SetAnimation();
}

void IncrementalRewardedButton::OnReward() {
    if (VeskRewardedButton* button = m_rewardedButton.get()) button->SetButtonInteractable(true);
    // The hook must be spawned before SetButton, which overwrites _level with a new roll; the
    // other way round the player would get a different hook from the one offered.
    if (GridManager* board = GridManager::Instance()) board->SpawnGridObject(GridObjectType::Hook, _level, nullptr);
    SetButton();
    SetAnimation();
    RestartTask();
}

void IncrementalRewardedButton::RestartTask() {
    TimeManager* clock = _clock.get();
    // Without a clock or a task there is no wait to restart, and the reward has already been
    // given.
    if (!clock || !_task) return;
    clock->RemoveTimeTask(_task);
    clock->AddTimeTask(_task);
}

void IncrementalRewardedButton::RegisterStateDump() {
    engine::Ref<IncrementalRewardedButton> self(this);
    engine::StateDump::Register(kDumpKey, [self]() -> nlohmann::ordered_json {
        if (!self) return nullptr;
        return {{"level", self->_level},
                {"difference", self->_lastLevel},
                {"rarity", self->_rarity},
                {"refreshTime", self->refreshTime()},
                {"secondsLeft", self->_secondsLeft}};
    });
    // OnDestroy checks this, so a button that never started does not remove an entry it did not
    // register.
    _dumpRegistered = true;
}
