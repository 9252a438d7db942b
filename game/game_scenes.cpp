#include "game/game_scenes.h"

#include "game/game_scene.h"

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/time.h"
#include "engine/world.h"
#include "foundation/sdk/drovmark_consent_pop_up.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/remote_read_names.h"
#include "foundation/sdk/remote_config.h"
#include "game/game_manager.h"
#include "presentation/screens/loader_screen.h"

namespace {

constexpr int kLoaderScene = 0;
constexpr int kGameScene = 1;
constexpr const char* kMinLoaderTimeKey = "min_loader_time";
constexpr float kDefaultMinLoaderTime = 2.5f;
const RemoteReadNames::Names kReadNames{kMinLoaderTimeKey};

// The loader: starts the SDK session and its open request, shows the consent or terms
// pop-up when the open result asks for one, then moves on to the game once the minimum
// loader time has passed and any pop-up has been answered. Nothing waits for the remote
// values.
class GameLoader : public engine::Component {
public:
    void SetConsentPopUp(DrovmarkConsentPopUp* popUp) { _consentPopUp = popUp; }

protected:
    void Awake() override {
        // Before the core's first frame, which raises the open result.
        engine::Ref<GameLoader> self(this);
        _tokens += DrovmarkCore::onOpen.Subscribe([self](bool gdprRequired, ComplianceTosResponse tos) {
            if (self) self->OnOpen(gdprRequired, tos);
        });
        DrovmarkCore::Create(gameObject().world());
        _startedAt = engine::Time::realtimeSinceStartupAsDouble();
    }
    void OnDestroy() override { _tokens.Clear(); }
    void Update() override {
        if (_loading) return;
        if (_consentPopUp && _consentPopUp->shown()) return;
        const double waited = engine::Time::realtimeSinceStartupAsDouble() - _startedAt;
        if (waited + 1e-6 < RemoteConfig::GetInstance().GetFloat(kMinLoaderTimeKey, kDefaultMinLoaderTime)) return;
        _loading = true;
        gameObject().world().LoadScene(kGameScene);
    }

private:
    void OnOpen(bool gdprRequired, const ComplianceTosResponse& tos) {
        if (_consentPopUp && DrovmarkConsentPopUp::IsNeeded(gdprRequired, tos)) _consentPopUp->Show(gdprRequired, tos);
    }

    engine::Ref<DrovmarkConsentPopUp> _consentPopUp;
    engine::EventTokens _tokens;
    double _startedAt = 0;
    bool _loading = false;
};

void BuildLoaderScene(engine::World& world) {
    LoaderScreen::Build(world);
    DrovmarkConsentPopUp* popUp = LoaderScreen::BuildConsentPopUp(world);
    world.CreateGameObject("Loader")->AddComponent<GameLoader>()->SetConsentPopUp(popUp);
}

}  // namespace

void RegisterGameScenes(engine::World& world) {
    // The installs run now, so their script commands are known before the script is read.
    auto game = std::make_shared<GameInstall>();
    InstallGame(*game);
    GameManager::ResetInstance();
    world.RegisterScene(kLoaderScene, BuildLoaderScene);
    world.RegisterScene(kGameScene, [game](engine::World& w) { game->BuildScene(w, {}); });
}
