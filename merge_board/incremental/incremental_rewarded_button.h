#pragma once
// The rewarded hook button beside the buy button: it offers a hook some levels above the
// bought hook level for a rewarded ad. Every refreshTime seconds of app time it rolls a new
// level difference from INCREMENTAL_REWARDED_DATA by weight, never the same difference twice
// in a row; the frame's fill drains to the next roll and its sprite shows how likely the
// rolled difference was. A watched ad puts the hook on a random free cell and restarts the
// wait from full.
//
//   auto* button = go->AddComponent<IncrementalRewardedButton>();
//   button->SetParts(parts);   // before its first frame
#include <random>
#include <string>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/json_record.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "foundation/time_task.h"
#include "merge_board/incremental/rewarded_button_rarity_image.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class TimeManager;
class VeskRewardedButton;

struct IncrementalRewardedRandomData {
    int levelDifference = 0;
    // A weight in percent.
    int probability = 0;
};
JSON_RECORD(IncrementalRewardedRandomData, levelDifference, probability)

struct IncrementalRewardedData {
    int refreshTime = 30;
    std::vector<IncrementalRewardedRandomData> randomData;
};
JSON_RECORD(IncrementalRewardedData, refreshTime, randomData)

class IncrementalRewardedButton : public engine::Component {
public:
    static constexpr const char* ButtonName = "RewardedHookButton";
    static constexpr const char* LevelText = "lvl{0}";
    static constexpr int BubbleCount = 6;
    static constexpr int ShineCount = 4;
    static constexpr float ShineDuration = 0.7f;
    static constexpr float ShineDelay = 0.5f;

    struct Parts {
        engine::Image* hookImage = nullptr;
        engine::Image* fillImage = nullptr;
        engine::Text* hookLevelText = nullptr;
        VeskRewardedButton* rewardedButton = nullptr;
        engine::Transform* shineEffect = nullptr;
        engine::Transform* shineTarget = nullptr;
    };
    // Scene set-up, before the first frame.
    void SetParts(const Parts& parts);
    void SetRarityImage(RewardedButtonRarityImage rarity) { m_rarityImage = std::move(rarity); }

    void SetAnimation();
    // A roll, then the frame, hook image and level text of its level.
    void SetButton();
    // Once a second with the seconds to the next roll.
    void OnUpdate(int time);
    // Rolls a difference (kept as the last one) and returns the offered level.
    int GetRandomLevel();
    // The table's rows by weight, highest first; equal weights keep their order.
    std::vector<IncrementalRewardedRandomData> GetOrderedList() const;
    void OnReward();
    void OnRollDue();

    // The difference a roll r (0 to 99) draws from the ordered rows when lastDifference was
    // drawn before: that row taken out, the first row whose running sum reaches r; none, or a
    // difference of 0, gives the first row left. A table of one row repeats it; no rows, 0.
    static int RollDifference(const std::vector<IncrementalRewardedRandomData>& ordered, int lastDifference, int r);
    // The level offered for a difference: at least bought + 1, never above the top hook level.
    static int OfferedLevel(int bought, int difference, int topLevel);

    // The refresh time the task runs on: the table's, at least 1 second.
    int refreshTime() const;
    int level() const { return _level; }
    int lastLevel() const { return _lastLevel; }
    // The rarity position of the last roll (0: the most likely row).
    int rarity() const { return _rarity; }
    int secondsLeft() const { return _secondsLeft; }
    const IncrementalRewardedData& data() const { return _data; }
    // Test set-up: a table instead of the remote one, before the first frame.
    void SetData(IncrementalRewardedData data);
    const TimeTaskPtr& task() const { return _task; }
    VeskRewardedButton* rewardedButton() const { return m_rewardedButton.get(); }
    engine::Image* fillImage() const { return m_fillImage.get(); }
    engine::Image* hookImage() const { return m_hookImage.get(); }
    engine::Text* hookLevelText() const { return m_hookLevelText.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RestartTask();
    void RegisterStateDump();

    engine::Ref<engine::Image> m_hookImage;
    engine::Ref<engine::Image> m_fillImage;
    engine::Ref<engine::Text> m_hookLevelText;
    RewardedButtonRarityImage m_rarityImage = RewardedButtonRarityImage::Default();
    engine::Ref<VeskRewardedButton> m_rewardedButton;
    // The shine sweep and where it goes (their objects).
    engine::Ref<engine::GameObject> m_shineEffect;
    engine::Ref<engine::GameObject> m_shineTarget;
    IncrementalRewardedData _data;
    bool _hasData = false;
    int _level = 0;
    TimeTaskPtr _task;
    engine::Ref<TimeManager> _clock;
    int _lastLevel = 0;
    int _rarity = 0;
    int _secondsLeft = 0;
    engine::TweenRef _fillTween;
    glm::vec3 _shineRest{0.f};
    std::mt19937 _random;
    bool _dumpRegistered = false;
};
