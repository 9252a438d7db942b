#pragma once
// The stand-in network in the game: owns the stand-in SDK and bidder (handing them to the
// ad kit's services), moves network time on every frame by the real frame time, and draws
// what is shown: a full-screen placeholder ad ("StandInAdScreen") with a countdown, then
// its close button ("StandInAdCloseButton"), and the banner strip ("StandInAdBanner") at the
// bottom. Survives scene loads, like the wrapper it serves.
#include <memory>

#include "engine/component.h"
#include "monetization/ad_kit/quorvik_mediation_ids.h"

namespace engine {
class Button;
class GameObject;
class Text;
class World;
}  // namespace engine
class StandInMediationSdk;
class StandInAdBidder;

class StandInAdNetwork : public engine::Component {
public:
    static constexpr const char* ObjectName = "StandInAdNetwork";

    // A new network on its own object, its UI built, its SDKs in the ad kit's services.
    static StandInAdNetwork* Create(engine::World& world, const QuorvikMediationIds& settings);

    StandInMediationSdk* sdk() const { return _sdk.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Build(engine::World& world, const QuorvikMediationIds& settings);
    void Refresh();

    std::shared_ptr<StandInMediationSdk> _sdk;
    std::shared_ptr<StandInAdBidder> _bidder;
    engine::GameObject* _screen = nullptr;
    engine::GameObject* _banner = nullptr;
    engine::Text* _title = nullptr;
    engine::Text* _countdown = nullptr;
    engine::Button* _close = nullptr;
};
