#pragma once
// The button of every offer that pays after a rewarded ad: it knows its placement, its
// screen's callbacks and the analytics bag, refuses a spawning reward while a throw runs or
// the board is full, asks the ad layer for the ad and stays off while the ad runs. It lives
// with the board because that refusal asks the board for a free cell.
//
//   button->Init(RewardType::CoinOffer, onSuccess, onFail, "", nullptr, false, nullptr);
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "foundation/sdk/params.h"
#include "foundation/vlogger.h"
#include "monetization/ad_entry/reward_type.h"
#include "presentation/vesk_button_animator.h"

class VeskRewardedButton : public engine::Component {
public:
    using Action = std::function<void()>;
    static constexpr const char* GameRunningText = "Please wait until the game is finished";
    static constexpr const char* NoSpaceText = "There is no space on grid";

    // Binds the button anew (each screen calls it whenever it offers): sprite (empty keeps
    // the scene's), interactable, the stored type, callbacks and bag, and one click listener.
    void Init(RewardType type, Action success, Action fail, const std::string& sprite, Action onStart, bool isSpawn,
              std::shared_ptr<Params> eventParam);
    void InitComponents();
    void SetSprite(const std::string& sprite);
    VeskButtonAnimator* GetButtonAnimator() const { return _buttonAnimator.get(); }

    // The click.
    void DisplayRewarded();
    // A spawning reward needs the Start state and a free board cell; a refusal shows its text.
    bool CheckIsAvailable();
    void OnFail();
    void OnSuccess();
    void SetButtonInteractable(bool flag);
    void Open();
    void Close();
    void RemoveListeners();

    engine::Button* Button() const { return m_button.get(); }
    RewardType type() const { return _type; }
    Params* eventParam() const { return _eventParam.get(); }

    engine::Ref<engine::Button> m_button;
    engine::Ref<engine::Image> m_image;

private:
    // A new logger for a new type; the same type keeps it and reads its remote switch again.
    void BindLogger(RewardType type);

    RewardType _type = RewardType::None;
    Action _success;
    Action _fail;
    std::unique_ptr<VLogger> _logger;
    RewardType _loggerType = RewardType::None;
    Action _onStart;
    std::unique_ptr<VeskButtonAnimator> _buttonAnimator;
    bool _isSpawn = false;
    std::shared_ptr<Params> _eventParam;
};
