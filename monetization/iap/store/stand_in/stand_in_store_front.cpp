#include "monetization/iap/store/stand_in/stand_in_store_front.h"

#include <string>
#include <utility>

#include "engine/time.h"
#include "monetization/iap/store/stand_in/stand_in_store.h"
#include "monetization/iap/store/store_services.h"
#include "presentation/screen_parts.h"

namespace {

// Above the game's screens and the stand-in ads.
constexpr int kDialogSortingOrder = 1002;

void SetVisible(engine::GameObject* go, bool on) {
    if (!go) return;
    if (auto* canvas = go->GetComponent<engine::Canvas>()) canvas->SetEnabled(on);
    if (auto* group = go->GetComponent<engine::CanvasGroup>()) group->SetShown(on);
}

}  // namespace

StandInStoreFront* StandInStoreFront::Create(engine::World& world, const StoreSettings& settings, bool askInWindow) {
    engine::GameObject* go = world.CreateGameObject(ObjectName);
    world.DontDestroyOnLoad(go);
    auto* front = go->AddComponent<StandInStoreFront>();
    front->Build(world, settings, askInWindow);
    return front;
}

void StandInStoreFront::Build(engine::World& world, const StoreSettings& settings, bool askInWindow) {
    _store = std::make_shared<StandInStore>(settings);
    StoreServices::Use(_store);
    if (!askInWindow) return;

    _dialog = world.CreateGameObject("StandInStoreDialog", &gameObject().transform());
    _dialog->AddComponent<engine::RectTransform>();
    _dialog->AddComponent<engine::Canvas>()->SetSortingOrder(kDialogSortingOrder);
    _dialog->AddComponent<engine::CanvasScaler>();
    _dialog->AddComponent<engine::CanvasGroup>();
    auto& d = _dialog->transform();
    ScreenParts::AddImage(world, d, "StandInStoreDim", {0.f, 0.f}, {1080.f, 1920.f}, {0.f, 0.f, 0.f, 0.6f});
    ScreenParts::AddImage(world, d, "StandInStorePanel", {0.f, 0.f}, {900.f, 620.f}, {0.96f, 0.96f, 0.98f, 1.f});
    _question = ScreenParts::AddText(world, d, "StandInStoreText", {0.f, 150.f}, {820.f, 180.f}, "", 56);
    _question->SetColor({0.1f, 0.1f, 0.15f, 1.f});
    auto* note = ScreenParts::AddText(world, d, "StandInStoreNote", {0.f, 30.f}, {820.f, 80.f},
                                      "Stand-in store: no money moves", 36);
    note->SetColor({0.35f, 0.35f, 0.4f, 1.f});
    auto* confirm = ScreenParts::AddButton(world, d, "StandInStoreConfirmButton", {-200.f, -160.f}, {340.f, 140.f},
                                           "CONFIRM", {0.2f, 0.7f, 0.3f, 1.f});
    auto* cancel = ScreenParts::AddButton(world, d, "StandInStoreCancelButton", {200.f, -160.f}, {340.f, 140.f},
                                          "CANCEL", {0.8f, 0.25f, 0.25f, 1.f});
    engine::Ref<StandInStoreFront> self(this);
    confirm->onClick.AddListener([self] {
        if (self) self->Close(true);
    });
    cancel->onClick.AddListener([self] {
        if (self) self->Close(false);
    });
    SetVisible(_dialog, false);
    _store->SetAskPlayer([self](const StoreProduct& product, std::function<void(bool)> answer) {
        if (!self) return answer(false);
        self->Ask("Buy " + product.metadata.localizedTitle + " for " + product.metadata.localizedPriceString,
                  std::move(answer));
    });
}

void StandInStoreFront::Ask(const std::string& question, std::function<void(bool)> answer) {
    // A question still open is answered no: the store asks one at a time anyway.
    if (_answer) Close(false);
    _answer = std::move(answer);
    if (_question) _question->SetText(question);
    SetVisible(_dialog, true);
}

void StandInStoreFront::Close(bool confirmed) {
    SetVisible(_dialog, false);
    auto answer = std::move(_answer);
    _answer = nullptr;
    if (answer) answer(confirmed);
}

bool StandInStoreFront::dialogShown() const { return static_cast<bool>(_answer); }

std::string StandInStoreFront::question() const { return _answer && _question ? _question->text() : std::string(); }

void StandInStoreFront::Update() {
    if (_store) _store->Advance(engine::Time::unscaledDeltaTime());
}

void StandInStoreFront::OnDestroy() {
    if (StoreServices::Store() == _store) StoreServices::Reset();
    // A question left open when the front goes is a cancel.
    if (_answer) Close(false);
}
