#pragma once
// The merge offer: a merge that reaches a new record hook level (MergeController) opens this
// pop-up with "LEVEL {0} HOOK UNLOCKED" and the board objects MERGE_OFFER_REWARDS lists for
// that level, granted for a rewarded ad; a close button shows after the button delay. While
// it is open dragging is off and the level-end container is closed.
//
// The ad is offered only when the board has a free cell for every reward; a reward that
// still finds none waits as a pending board object (as a collected lane chest does) and goes
// on at the next free cell. A level without an entry opens nothing.
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/json_record.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "merge_board/grid_object_type.h"
#include "merge_board/vesk_rewarded_button.h"
#include "presentation/canvas_controller.h"

struct RewardSerializable {
    GridObjectType type = GridObjectType::Hook;
    int level = 0;
};
JSON_RECORD(RewardSerializable, type, level)

struct MergeOfferRewards {
    int level = 0;
    std::vector<RewardSerializable> rewards;
};
JSON_RECORD(MergeOfferRewards, level, rewards)

struct MergeOfferRewardList {
    std::vector<MergeOfferRewards> rewards;
    // The first entry of that level; null without one.
    const MergeOfferRewards* GetMergeOfferReward(int level) const;
};
JSON_RECORD(MergeOfferRewardList, rewards)

// One reward slot: the object's sprite and "LVL {0}".
class MergeRewardImage : public engine::Component {
public:
    static constexpr const char* LevelText = "LVL {0}";
    void Init(GridObjectType type, int level);
    void Init(const std::string& sprite);

    engine::Ref<engine::Image> m_icon;
    engine::Ref<engine::Text> m_levelText;
};

class MergeOfferCanvasController : public CanvasController {
public:
    static constexpr const char* DefaultPath = "MERGE_OFFER_REWARDS";
    static constexpr const char* TopText = "LEVEL {0} HOOK UNLOCKED";
    static constexpr const char* CloseButtonName = "MergeOfferCloseButton";
    static constexpr const char* RewardedButtonName = "MergeOfferButton";
    static constexpr int SlotCount = 4;
    static constexpr const char* DumpKey = "mergeOffer";

    // Loads the table and listens for new record merges.
    void Awake() override;
    void OnDestroy() override;
    void Show(int level, ScreenCallback onComplete = nullptr);
    using CanvasController::Show;
    void Hide() override;
    void SetUi();
    void SetButton();
    void OnSuccess();
    void GiveRewards();

    // The hidden screen with its hook image, slots and buttons, under root.
    static MergeOfferCanvasController* Create(engine::World& world, engine::Transform& root);

    void SetTable(MergeOfferRewardList table) { _mergeOfferRewardList = std::move(table); }
    const std::optional<MergeOfferRewards>& shownReward() const { return _mergeOfferReward; }
    bool isOpen() const { return _open; }
    // Whether the open offer asks for the ad (the board has room for every reward).
    bool adOffered() const;
    // Every reward granted this run, and whether it found a cell at once.
    struct Granted {
        RewardSerializable reward;
        bool placed = false;
    };
    const std::vector<Granted>& granted() const { return _granted; }

    engine::Ref<VeskRewardedButton> m_rewardedButton;
    engine::Ref<engine::Button> m_hideButton;
    engine::Ref<engine::Text> m_topText;
    engine::Ref<engine::Image> m_newHarpoonImage;
    std::vector<engine::Ref<MergeRewardImage>> m_rewardsImages;

private:
    bool BoardHasRoom() const;
    engine::Routine ShowHideButton(float delay);
    void RegisterStateDump();

    MergeOfferRewardList _mergeOfferRewardList;
    std::optional<MergeOfferRewards> _mergeOfferReward;
    bool _open = false;
    engine::RoutineHandle _hideButtonDelay;
    engine::EventTokens _tokens;
    std::vector<Granted> _granted;
    bool _dumpRegistered = false;
};
