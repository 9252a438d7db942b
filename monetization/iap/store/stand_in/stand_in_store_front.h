#pragma once
// The stand-in store in the game: owns the store (handing it to the store services), moves
// its clock on every frame by the real frame time, and, in the window, asks the player in a
// dialog ("StandInStoreDialog": "Buy <title> for <price>" with "StandInStoreConfirmButton"
// and "StandInStoreCancelButton") above every game screen and ad. Headless, the store answers
// from its settings. Survives scene loads.
#include <functional>
#include <memory>

#include "engine/component.h"
#include "monetization/iap/store/store_settings.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine
class StandInStore;

class StandInStoreFront : public engine::Component {
public:
    static constexpr const char* ObjectName = "StandInStoreFront";

    // A new front on its own object, its store in the store services; askInWindow puts up
    // the dialog for every purchase.
    static StandInStoreFront* Create(engine::World& world, const StoreSettings& settings, bool askInWindow);

    StandInStore* store() const { return _store.get(); }
    bool dialogShown() const;
    // The dialog's question, "" while it is closed.
    std::string question() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Build(engine::World& world, const StoreSettings& settings, bool askInWindow);
    void Ask(const std::string& question, std::function<void(bool)> answer);
    void Close(bool confirmed);

    std::shared_ptr<StandInStore> _store;
    engine::GameObject* _dialog = nullptr;
    engine::Text* _question = nullptr;
    std::function<void(bool)> _answer;
};
