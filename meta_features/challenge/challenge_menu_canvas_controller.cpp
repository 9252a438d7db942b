/*
 * Builds the hidden challenge menu in code, fills its paged list each time it opens and reports
 * what the list is showing. The row template must be registered before the screen is built,
 * because the builder instantiates one hidden row from it and Show hands that row to the scroller
 * as the cell to use. Show and Hide are a pair: one switches the list on and board dragging off,
 * the other does the reverse. The row query and the JSON dump read the scroller afresh on each
 * call and change nothing.
 */
#include "meta_features/challenge/challenge_menu_canvas_controller.h"

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "foundation/currency_manager.h"
#include "foundation/game_session.h"
#include "foundation/number_converter.h"
#include "foundation/vesk_event.h"
#include "meta_features/challenge/challenge_manager.h"
#include "presentation/screen_parts.h"

namespace {

using ScreenParts::AddButton;
using ScreenParts::AddImage;
using ScreenParts::AddRect;
using ScreenParts::AddText;

const glm::vec4 kDim{0.f, 0.f, 0.f, 0.75f};
const glm::vec4 kPanel{0.12f, 0.1f, 0.22f, 0.95f};
const glm::vec4 kGreen{0.2f, 0.7f, 0.25f, 1.f};
const glm::vec4 kOrange{0.95f, 0.55f, 0.15f, 1.f};
const glm::vec4 kGrey{0.45f, 0.45f, 0.5f, 1.f};
const glm::vec4 kGold{1.f, 0.8f, 0.15f, 1.f};
const glm::vec4 kRed{0.85f, 0.25f, 0.25f, 1.f};
const glm::vec2 kCard{310.f, 440.f};

// Makes one card-sized background and returns its object, so whatever is parented to it is
// switched on and off with it. It starts inactive, as do all four looks after a build, and does
// not take presses itself.
engine::GameObject* View(engine::World& world, engine::Transform& card, const std::string& name, glm::vec4 colour) {
    engine::Image* look = AddImage(world, card, name, {0.f, 0.f}, kCard, colour);
    look->SetRaycastTarget(false);
    look->gameObject().SetActive(false);
    return &look->gameObject();
}

// One card: the title over four looks, each look holding what it shows.
ChallengeCard* BuildCard(engine::World& world, engine::Transform& row, int k) {
    // Slot 1 sits in the middle: k = 0, 1, 2 gives x = -340, 0, 340. With cards 310 wide this
    // leaves gaps of 30 and puts the outer edges at -495 and 495, inside the 1020 wide row. The
    // offset of 1 centres the row for three cards only.
    auto* rect = AddRect(world, row, "ChallengeCardSlot" + std::to_string(k), {(static_cast<float>(k) - 1.f) * 340.f, 0.f}, kCard);
    auto& t = rect->transform();
    auto* card = rect->gameObject().AddComponent<ChallengeCard>();

    engine::GameObject* active = View(world, t, "ActiveView", kGreen);
    engine::GameObject* locked = View(world, t, "LockedView", kOrange);
    engine::GameObject* passive = View(world, t, "PassiveView", kGrey);
    engine::GameObject* finished = View(world, t, "FinishedView", kGold);
    card->m_viewField = {engine::Ref<engine::GameObject>(active), engine::Ref<engine::GameObject>(locked),
                         engine::Ref<engine::GameObject>(passive), engine::Ref<engine::GameObject>(finished)};
    // Parented to the card and not to a look, so changing the look leaves the title in place.
    card->m_challengeName = AddText(world, t, "Title", {0.f, 160.f}, {300.f, 80.f}, "", 48);

    // Active: the reward and the way in.
    engine::Image* rewardIcon = AddImage(world, active->transform(), "RewardIcon", {-60.f, 20.f}, {60.f, 60.f}, kGold, "icon_gold");
    rewardIcon->SetRaycastTarget(false);
    card->m_rewardField = {engine::Ref<engine::Image>(rewardIcon),
                           engine::Ref<engine::Text>(AddText(world, active->transform(), "RewardText", {40.f, 20.f}, {140.f, 70.f}, "", 48))};
    engine::Button* enter = AddButton(world, active->transform(), "EnterButton", {0.f, -140.f}, {240.f, 100.f}, "PLAY", kRed);
    card->m_enterButton = {engine::Ref<engine::Button>(enter), engine::Ref<engine::Text>(enter->gameObject().GetComponentInChildren<engine::Text>(true)),
                           engine::Ref<engine::Image>(enter->gameObject().GetComponent<engine::Image>())};

    // Locked: the buy button, free or with its price in gold.
    engine::Button* buy = AddButton(world, locked->transform(), "BuyButton", {0.f, -140.f}, {240.f, 100.f}, "", kGreen);
    // Both captions cover the same area of the button and neither is hidden here. The card gets a
    // reference to each one below, so that one can be shown without the other.
    engine::Text* free = AddText(world, buy->transform(), "FreeText", {0.f, 0.f}, {240.f, 100.f}, "FREE", 44);
    // An empty holder that puts the icon and the number under one object, so a single switch
    // covers both.
    auto* priced = AddRect(world, buy->transform(), "PricedText", {0.f, 0.f}, {240.f, 100.f});
    AddImage(world, priced->transform(), "PriceIcon", {-60.f, 0.f}, {56.f, 56.f}, kGold, "icon_gold")->SetRaycastTarget(false);
    engine::Text* price = AddText(world, priced->transform(), "PriceText", {30.f, 0.f}, {140.f, 90.f}, "", 44);
    card->M_buyButton = {engine::Ref<engine::Button>(buy), engine::Ref<engine::Text>(price),
                         engine::Ref<engine::Image>(buy->gameObject().GetComponent<engine::Image>())};
    card->m_freeTexts = engine::Ref<engine::GameObject>(&free->gameObject());
    card->m_ButtonTexts = engine::Ref<engine::GameObject>(&priced->gameObject());

    card->m_passiveText = AddText(world, passive->transform(), "PassiveText", {0.f, 0.f}, {300.f, 200.f}, "", 48);
    // This text is fixed, so the card keeps no reference to it, unlike the passive text, which
    // starts empty.
    AddText(world, finished->transform(), "FinishedText", {0.f, -40.f}, {300.f, 100.f}, "DONE", 56);
    return card;
}

}  // namespace

// Can be called repeatedly: a second call finds the name taken and returns. The builder passed to
// Register captures nothing, so it does not depend on the screen or world that was current at
// registration.
void ChallengeMenuCanvasController::RegisterTemplates() {
    if (engine::Templates::Has(CardGroupTemplate)) return;
    engine::Templates::Register(CardGroupTemplate, [](engine::World& world, engine::Transform* parent) {
        auto* rect = AddRect(world, *parent, CardGroupTemplate, {0.f, 0.f}, {1020.f, RowHeight});
        auto* group = rect->gameObject().AddComponent<ChallengeCardGroup>();
        // Cards are appended in slot order, so an index in the group's list is also the position
        // from left to right.
        for (int k = 0; k < ChallengeCardGroup::CardsPerRow; ++k)
            group->m_challengeCardList.emplace_back(BuildCard(world, rect->transform(), k));
        return &rect->gameObject();
    });
}

ChallengeMenuCanvasController* ChallengeMenuCanvasController::Create(engine::World& world, engine::Transform& root) {
    RegisterTemplates();
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "ChallengeMenuCanvas", 12);
    auto& s = go->transform();
    AddImage(world, s, "ChallengeMenuDim", {0.f, 0.f}, {1080.f, 1920.f}, kDim);
    AddImage(world, s, "ChallengeMenuPanel", {0.f, 0.f}, {1060.f, 1500.f}, kPanel)->SetRaycastTarget(false);
    AddText(world, s, "ChallengeMenuTitle", {0.f, 680.f}, {700.f, 120.f}, "CHALLENGES", 80);
    AddImage(world, s, "ChallengeMenuGoldIcon", {-60.f, 560.f}, {70.f, 70.f}, kGold, "icon_gold")->SetRaycastTarget(false);
    engine::Text* gold = AddText(world, s, "ChallengeMenuGoldText", {60.f, 560.f}, {160.f, 80.f}, "0", 52);
    engine::Button* exit = AddButton(world, s, "ChallengeMenuExitButton", {440.f, 680.f}, {110.f, 110.f}, "X", kRed);
    ScrollListView* list = ScrollListView::Create(world, s, "ChallengeMenuList", {0.f, -80.f}, {1020.f, 1160.f});
    // The scroller sits on the same object as the list view it drives, so switching that object
    // off stops both from showing.
    auto* scroller = list->gameObject().AddComponent<VeskScroller>();
    scroller->m_scroller = list;
    // Hangs under the screen and not under the list, and stays inactive, since it serves only as
    // the pattern for the cells.
    engine::GameObject* row = world.Instantiate(CardGroupTemplate, &s);
    row->SetActive(false);

    auto* screen = go->AddComponent<ChallengeMenuCanvasController>();
    screen->m_scroller = scroller;
    screen->m_cardGroupTemplate = row->GetComponent<ChallengeCardGroup>();
    screen->m_exitButton = exit;
    screen->m_goldText = gold;
    list->gameObject().SetActive(false);
    return screen;
}

// Runs on every Show, so earlier listeners are removed first. Without that, a third opening would
// leave three listeners and one press would call Hide three times. A listener added to this button
// from elsewhere is lost at the next Show.
void ChallengeMenuCanvasController::InitButtons() {
    if (auto* exit = m_exitButton.get()) {
        // The listener holds a reference it can test, not a bare this, so a press after the screen
        // is gone does nothing.
        engine::Ref<ChallengeMenuCanvasController> self(this);
        exit->onClick.RemoveAllListeners();
        exit->onClick.AddListener([self] {
            if (self) self->Hide();
        });
    }
}

void ChallengeMenuCanvasController::Show(ScreenCallback onComplete) {
    InitButtons();
    VeskEvent::Event("challenge_ui_opened");
    // The items are rebuilt on each opening, so they follow the manager's present data. Without a
    // manager the list stays empty and the scroller is started with no items.
    _items.clear();
    if (auto* manager = ChallengeManager::Instance()) {
        const auto& data = manager->GetData();
        // Orders count from 1 while the data counts from 0: data[0] becomes order 1 and data[11]
        // order 12. There is one item per challenge, not one per row.
        for (size_t i = 0; i < data.size(); ++i) _items.push_back(std::make_shared<ChallengeScrollData>(data[i], static_cast<int>(i) + 1));
    }
    if (VeskScroller* scroller = m_scroller.get()) {
        // Create and Hide both leave the list switched off, so it is switched on here before it is
        // filled.
        scroller->gameObject().SetActive(true);
        // The iterator pair copies the shared pointers and not the items, so the scroller works on
        // the same objects that items() returns.
        scroller->Init({_items.begin(), _items.end()}, {engine::Ref<VeskScrollerCellView>(m_cardGroupTemplate.get())});
    }
    SetGold();
    // Dragging is touched only when a session exists and has a flow. Hide makes the same test
    // before turning it back on.
    if (GameSession* session = GameSession::Current(); session && session->FlowOrNull()) session->SetDragEnable(false);
    CanvasController::Show(std::move(onComplete));
}

// Without a scroller the result is empty.
std::vector<ChallengeCardGroup*> ChallengeMenuCanvasController::rows() const {
    std::vector<ChallengeCardGroup*> out;
    VeskScroller* scroller = m_scroller.get();
    // A dynamic_cast of null, or of another kind of cell, gives null, so a page with no card group
    // built is skipped. The result can therefore be shorter than the page count, and a position in
    // it is not a page number.
    for (int page = 0; scroller && page < scroller->GetPageCount(); ++page)
        if (auto* row = dynamic_cast<ChallengeCardGroup*>(scroller->GetCellViewAtDataIndex(page))) out.push_back(row);
    return out;
}

// Every key is written even without a scroller or list: the numbers are then 0 and the rows an
// empty array.
nlohmann::ordered_json ChallengeMenuCanvasController::Dump() const {
    nlohmann::ordered_json out;
    VeskScroller* scroller = m_scroller.get();
    ScrollListView* list = scroller ? scroller->m_scroller.get() : nullptr;
    out["pages"] = scroller ? scroller->GetPageCount() : 0;
    out["pageInView"] = scroller ? scroller->activeCellViewDataIndex() : 0;
    out["scrollPosition"] = list ? list->ScrollPosition() : 0.f;
    nlohmann::ordered_json rowsShown = nlohmann::ordered_json::array();
    for (ChallengeCardGroup* row : rows()) {
        nlohmann::ordered_json orders = nlohmann::ordered_json::array();
        // Cards that are switched off are left out, so a row may list fewer than three orders.
        for (const auto& card : row->m_challengeCardList)
            if (card && card->gameObject().activeSelf()) orders.push_back(card->order());
        rowsShown.push_back(std::move(orders));
    }
    out["rows"] = std::move(rowsShown);
    return out;
}

// Reads the balance at the moment of the call. Show calls it once, so a balance that changes while
// the menu is up needs another call to appear.
void ChallengeMenuCanvasController::SetGold() {
    if (auto* text = m_goldText.get()) text->SetText(NumberConverter::ConvertToKMB_Format(CurrencyManager::GetPrefGold()));
}

void ChallengeMenuCanvasController::Hide() {
    // Turns dragging on whatever it was before Show, as no earlier setting is kept.
    if (GameSession* session = GameSession::Current(); session && session->FlowOrNull()) session->SetDragEnable(true);
    if (VeskScroller* scroller = m_scroller.get()) scroller->gameObject().SetActive(false);
    CanvasController::Hide();
}
