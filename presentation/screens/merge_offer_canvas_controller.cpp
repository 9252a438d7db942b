/*
 * Opens a pop-up offering board objects for a rewarded ad when a merge reaches a new hook level.
 * Awake loads the reward table and subscribes to the merge event; Show looks up the level, fills
 * the slots, prepares the ad button and a delayed close button, and takes dragging away from the
 * board. A finished ad goes through OnSuccess, which grants the rewards, saves the grid and hides
 * the screen, while the close button hides it without a grant. Hide gives back what Show took, so
 * the two must stay in step.
 */
#include "presentation/screens/merge_offer_canvas_controller.h"

#include <fmt/format.h>

#include <memory>
#include <utility>

#include "engine/log.h"
#include "engine/state_dump.h"
#include "foundation/data_manager.h"
#include "foundation/game_constants.h"
#include "foundation/game_session.h"
#include "foundation/sdk/params.h"
#include "level_play/level_manager.h"
#include "level_play/throw/collected_board_objects.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_object_setter.h"
#include "merge_board/merge_controller.h"
#include "monetization/ad_entry/ad_analytics.h"
#include "presentation/screen_parts.h"
#include "presentation/screens/success_canvas_controller.h"

namespace {

// Gives an empty name when there is no board or no setter, so the screen can still be filled
// without them.
std::string Sprite(GridObjectType type, int level) {
    GridManager* board = GridManager::Instance();
    GridObjectSetter* setter = board ? board->gridObjectSetter() : nullptr;
    return setter ? setter->GetSpriteOfGridObject(level, type) : std::string();
}

}  // namespace

// The pointer leads into this list and is good only while the list stays unchanged, which is why
// Show keeps a copy of the entry.
const MergeOfferRewards* MergeOfferRewardList::GetMergeOfferReward(int level) const {
    for (const auto& entry : rewards)
        if (entry.level == level) return &entry;
    return nullptr;
}

void MergeRewardImage::Init(GridObjectType type, int level) {
    if (auto* icon = m_icon.get()) icon->SetSprite(Sprite(type, level));
    if (auto* text = m_levelText.get()) text->SetText(fmt::format(LevelText, level));
}

void MergeRewardImage::Init(const std::string& sprite) {
    if (auto* icon = m_icon.get()) icon->SetSprite(sprite);
    // Clears the level line, so a reused slot does not keep the text of an earlier reward.
    if (auto* text = m_levelText.get()) text->SetText("");
}

void MergeOfferCanvasController::Awake() {
    // Loaded before the subscription below, so the first merge event already finds the table.
    _mergeOfferRewardList = DataManager::InitSerializable<MergeOfferRewardList>(RemoteKey::MERGE_OFFER_REWARDS);
    engine::Ref<MergeOfferCanvasController> self(this);
    _tokens += MergeController::OnMergeOfferOpened.Subscribe([self](int level) {
        if (self) self->Show(level);
    });
    CanvasController::Awake();
    RegisterStateDump();
}

void MergeOfferCanvasController::OnDestroy() {
    _tokens.Clear();
    // The key is the same for every instance, so one that never registered must not remove
    // another's entry.
    if (_dumpRegistered) engine::StateDump::Unregister(DumpKey);
}

bool MergeOfferCanvasController::adOffered() const {
    auto* button = m_rewardedButton.get();
    // The button keeps its own active flag after the offer closes, so the open flag has to be
    // checked too.
    return _open && button && button->gameObject().activeSelf();
}

void MergeOfferCanvasController::RegisterStateDump() {
    engine::Ref<MergeOfferCanvasController> self(this);
    // The dump can be asked for after the screen is gone, and then it reports null. Level and
    // rewards are those of the last offer shown, even when it has closed; the level is null before
    // the first one.
    engine::StateDump::Register(DumpKey, [self]() -> nlohmann::ordered_json {
        if (!self) return nullptr;
        auto rewards = nlohmann::ordered_json::array();
        if (self->_mergeOfferReward)
            for (const auto& r : self->_mergeOfferReward->rewards) rewards.push_back({{"type", ToString(r.type)}, {"level", r.level}});
        auto granted = nlohmann::ordered_json::array();
        for (const auto& g : self->_granted)
            granted.push_back({{"type", ToString(g.reward.type)}, {"level", g.reward.level}, {"placed", g.placed}});
        return {{"open", self->_open},
                {"level", self->_mergeOfferReward ? nlohmann::ordered_json(self->_mergeOfferReward->level) : nullptr},
                {"rewards", std::move(rewards)},
                {"adOffered", self->adOffered()},
                {"granted", std::move(granted)}};
    });
    _dumpRegistered = true;
}

void MergeOfferCanvasController::Show(int level, ScreenCallback onComplete) {
    const MergeOfferRewards* entry = _mergeOfferRewardList.GetMergeOfferReward(level);
    if (!entry || entry->rewards.empty()) {
        // Nothing to offer: no pop-up of empty slots.
        engine::Log::Info("MergeOfferCanvasController: " + std::string(DefaultPath) + " has no rewards for hook level " +
                          std::to_string(level) + "; no offer");
        return;
    }
    // Must come before SetUi and SetButton, which read the stored entry without checking that
    // there is one.
    _mergeOfferReward = *entry;
    SetUi();
    SetButton();
    GameSession& session = GameSession::Of(gameObject().world());
    // These two flags, together with the container closed below, are what Hide restores; anything
    // else taken here needs its counterpart there.
    session.SetTutorial(true);
    session.SetDragEnable(false);
    _open = true;
    SuccessCanvasController::SetContainer(false);
    VeskEvent::SendRewardedOfferShownEvent(RewardType::MergeOffer, level);
    CanvasController::Show(std::move(onComplete));
}

void MergeOfferCanvasController::SetUi() {
    const MergeOfferRewards& entry = *_mergeOfferReward;
    if (auto* text = m_topText.get()) text->SetText(fmt::format(TopText, entry.level));
    if (auto* image = m_newHarpoonImage.get()) image->SetSprite(Sprite(GridObjectType::Hook, entry.level));
    for (size_t i = 0; i < m_rewardsImages.size(); ++i) {
        MergeRewardImage* slot = m_rewardsImages[i].get();
        if (!slot) continue;
        // With 2 rewards and 4 slots, slots 0 and 1 are filled and slots 2 and 3 are switched off,
        // which also clears away a longer earlier offer.
        const bool used = i < entry.rewards.size();
        if (used) slot->Init(entry.rewards[i].type, entry.rewards[i].level);
        slot->gameObject().SetActive(used);
    }
}

// Collects the analytics values for the ad, sets up the ad button and starts the wait for the
// close button. It runs anew for each offer, so nothing of the previous one may remain.
void MergeOfferCanvasController::SetButton() {
    const MergeOfferRewards& entry = *_mergeOfferReward;
    auto bag = std::make_shared<Params>();
    // Level 5 gives "5_offer".
    bag->Set("offer_type", fmt::format("{0}_offer", entry.level));
    for (size_t i = 0; i < entry.rewards.size(); ++i)
        bag->Set(fmt::format("{0}_{1}", ToString(entry.rewards[i].type), i), std::to_string(entry.rewards[i].level));
    auto* levels = LevelManager::Instance();
    // Without a level manager this counts as no challenge, 0.
    bag->Set("is_challenge", levels && levels->IsChallengeLevel() ? 1 : 0);
    if (auto* button = m_rewardedButton.get()) {
        engine::Ref<MergeOfferCanvasController> self(this);
        button->Init(
            RewardType::MergeOffer,
            [self] {
                // The ad may end after the screen has been destroyed, hence the check.
                if (self) self->OnSuccess();
            },
            nullptr, "", nullptr, false, std::move(bag));
        // Rewards without a cell to go to are not offered for an ad.
        button->gameObject().SetActive(BoardHasRoom());
    }
    if (auto* close = m_hideButton.get()) close->gameObject().SetActive(false);
    // A wait left from an earlier offer would bring up the close button too soon.
    if (_hideButtonDelay) StopRoutine(_hideButtonDelay);
    _hideButtonDelay = StartRoutine(ShowHideButton(GameConstants::GetButtonDelay()));
}

engine::Routine MergeOfferCanvasController::ShowHideButton(float delay) {
    // Real time, so a paused or slowed game does not hold back the close button.
    co_await engine::WaitForSecondsRealtime{delay};
    // The routine is past its wait, so the handle is dropped and Hide has nothing left to stop.
    _hideButtonDelay = {};
    auto* close = m_hideButton.get();
    if (!close) co_return;
    close->gameObject().SetActive(true);
    engine::Ref<MergeOfferCanvasController> self(this);
    // The button is reused by every offer, and listeners would pile up without this.
    close->onClick.RemoveAllListeners();
    close->onClick.AddListener([self] {
        if (self) self->Hide();
    });
}

bool MergeOfferCanvasController::BoardHasRoom() const {
    GridManager* board = GridManager::Instance();
    GridController* cells = board ? board->gridController() : nullptr;
    if (!cells) return false;
    // Compares the number of free cells with the number of rewards: 3 rewards and 2 free cells
    // give false, 3 and 3 give true. Without a grid there is no room at all.
    const size_t needed = _mergeOfferReward ? _mergeOfferReward->rewards.size() : 0;
    // Free cells: GetAllAvailableGrids lists every usable cell, taken or not.
    size_t free = 0;
    for (Grid* cell : cells->AllGrids()) free += cell->IsGridAvailable() ? 1 : 0;
    return free >= needed;
}

void MergeOfferCanvasController::Hide() {
    // Only an open offer gives the board back: hiding every screen must not switch dragging on.
    if (_open) {
        // Cleared first, so a Hide reached again from the calls below does not restore everything
        // twice.
        _open = false;
        GameSession& session = GameSession::Of(gameObject().world());
        session.SetTutorial(false);
        session.SetDragEnable(true);
        // Comes after the tutorial flag is off, so the board's check does not run under the flag
        // this offer set.
        if (GridManager* board = GridManager::Instance()) board->CheckMergeTutorial(GridObjectType::Hook);
        SuccessCanvasController::SetContainer(true);
    }
    // Outside the block above, so a wait still running is stopped whether or not an offer is open.
    if (_hideButtonDelay) {
        StopRoutine(_hideButtonDelay);
        _hideButtonDelay = {};
    }
    CanvasController::Hide();
}

void MergeOfferCanvasController::OnSuccess() {
    // Granting comes before saving, so the saved grid holds the new objects, and hiding comes last
    // because it lets the board be used again.
    GiveRewards();
    if (GridManager* board = GridManager::Instance()) board->SaveGridPref();
    Hide();
}

// Each reward ends in one of three ways: left out with an error when it cannot be built, placed on
// a cell, or kept as pending. The last two are recorded as granted, with a flag that tells them
// apart.
void MergeOfferCanvasController::GiveRewards() {
    if (!_mergeOfferReward) return;
    GridManager* board = GridManager::Instance();
    for (const auto& reward : _mergeOfferReward->rewards) {
        const std::string what = ToString(reward.type) + " " + std::to_string(reward.level);
        // One the catalogue cannot build would never leave the pending list.
        if (!board || reward.level < 1 || !board->GetGridObjectLevel(reward.type, reward.level)) {
            engine::Log::Error("MergeOfferCanvasController: the reward " + what + " cannot be built; it is left out");
            continue;
        }
        if (board->SpawnGridObject(reward.type, reward.level, nullptr)) {
            _granted.push_back({reward, true});
            continue;
        }
        // Room was counted when the button was set up, and a cell may have been taken since;
        // keeping the reward as pending means the player does not lose it.
        _granted.push_back({reward, false});
        CollectedBoardObjects::Keep(reward.type, reward.level);
        engine::Log::Info("MergeOfferCanvasController: no free cell for the reward " + what +
                          "; it goes on the board at the next free cell");
    }
}

MergeOfferCanvasController* MergeOfferCanvasController::Create(engine::World& world, engine::Transform& root) {
    using namespace ScreenParts;
    engine::GameObject* go = HiddenScreenObject(world, root, "MergeOfferCanvas", 6);
    engine::Transform& screen = go->transform();
    AddImage(world, screen, "MergeOfferBackdrop", {0.f, 0.f}, {1080.f, 1920.f}, {0.f, 0.f, 0.f, 0.6f});
    engine::Transform& panel =
        AddImage(world, screen, "MergeOfferPanel", {0.f, 100.f}, {900.f, 1100.f}, {0.16f, 0.2f, 0.3f, 1.f})->transform();
    auto* top = AddText(world, panel, "MergeOfferTopText", {0.f, 450.f}, {860.f, 120.f}, "", 64);
    auto* hook = AddImage(world, panel, "MergeOfferHookImage", {0.f, 220.f}, {260.f, 260.f}, {1.f, 1.f, 1.f, 1.f});
    std::vector<engine::Ref<MergeRewardImage>> slots;
    for (int i = 0; i < SlotCount; ++i) {
        // The four centres are at -300, -100, 100 and 300. Icons 170 wide leave gaps of 30 and
        // reach 385 to each side, inside the panel's 450; a fifth slot at 500 would fall outside.
        const glm::vec2 at{-300.f + 200.f * static_cast<float>(i), -80.f};
        auto* icon = AddImage(world, panel, "MergeOfferReward" + std::to_string(i), at, {170.f, 170.f},
                              {1.f, 1.f, 1.f, 1.f});
        // Sits on the icon's own object, with the level text as its child, so switching the slot
        // off hides both.
        auto* slot = icon->gameObject().AddComponent<MergeRewardImage>();
        slot->m_icon = icon;
        slot->m_levelText = AddText(world, icon->transform(), "MergeOfferRewardLevel" + std::to_string(i),
                                    {0.f, -110.f}, {170.f, 50.f}, "", 36);
        slots.emplace_back(slot);
    }
    engine::Button* watch = AddButton(world, panel, RewardedButtonName, {0.f, -330.f}, {520.f, 170.f}, "CLAIM",
                                      {0.2f, 0.75f, 0.35f, 1.f});
    auto* rewarded = watch->gameObject().AddComponent<VeskRewardedButton>();
    rewarded->m_image = watch->gameObject().GetComponent<engine::Image>();
    engine::Button* close = AddButton(world, panel, CloseButtonName, {380.f, 480.f}, {110.f, 110.f}, "X",
                                      {0.6f, 0.2f, 0.2f, 1.f});
    // Starts hidden, as an offer can be closed only after the button delay.
    close->gameObject().SetActive(false);

    auto* offer = go->AddComponent<MergeOfferCanvasController>();
    // Set after the component is added. This class's Awake reads none of these fields, and the
    // methods that use them later check for null.
    offer->m_rewardedButton = rewarded;
    offer->m_hideButton = close;
    offer->m_topText = top;
    offer->m_newHarpoonImage = hook;
    offer->m_rewardsImages = std::move(slots);
    return offer;
}
