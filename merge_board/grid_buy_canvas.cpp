/*
 * Builds and runs the price boards laid over row parts that are still for sale. CreateCanvases
 * picks the parts, instantiates the template and hands each entry to Init, which derives the
 * costs, the place, the texts and the click action from it. A press followed by a release on the
 * button leads to TryBuy, which pays in gold at once or goes through a rewarded ad whose callbacks
 * come back to OnSuccess or OnFail. Both ways of paying end in OnBuy, which stores the purchase,
 * updates the board and destroys the canvas.
 */
#include "merge_board/grid_buy_canvas.h"

#include <algorithm>
#include <utility>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/world.h"
#include "foundation/currency_manager.h"
#include "foundation/game_session.h"
#include "foundation/number_converter.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_game_manager.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "monetization/ad_entry/ad_analytics.h"
#include "monetization/ad_entry/ad_utility.h"

namespace {

// The starting _canvasSize of 2 by 2 in the header is this same one cell, so the two must change
// together.
constexpr float kCellSize = 2.f;
// Half the distance between the two prices when both show.
constexpr float PriceSpacing = 0.5f;

std::shared_ptr<engine::Material> Colour(const glm::vec4& c) {
    return engine::Material::Create("GridBuyCanvas", c);
}

// The size goes to the renderer and not to the transform's scale, so SetCanvas can widen the
// background without stretching anything else.
engine::MeshRenderer* AddShape(engine::World& world, engine::Transform* parent, const std::string& name,
                               engine::PrimitiveShape shape, glm::vec3 pos, glm::vec3 size, glm::vec4 colour) {
    engine::GameObject* go = world.CreateGameObject(name, parent);
    go->transform().SetLocalPosition(pos);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->shape = shape;
    r->size = size;
    r->SetSharedMaterial(Colour(colour));
    return r;
}

}  // namespace

// The shapes hang below the inner Canvas object, so SetCanvas moves the whole board by moving that
// one child while the root keeps the place CreateCanvases gave it.
void GridBuyCanvas::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::World& world, engine::Transform* parent) {
        engine::GameObject* root = world.CreateGameObject(TemplateName, parent);
        engine::GameObject* canvas = world.CreateGameObject("Canvas", &root->transform());
        Parts parts;
        parts.canvas = canvas;
        parts.bgImage = AddShape(world, &canvas->transform(), "Background", engine::PrimitiveShape::Box,
                                 {0.f, 0.f, 0.f}, {kCellSize, 0.1f, kCellSize}, {0.22f, 0.24f, 0.3f, 0.85f});
        // The prices in the far half of the cell (side by side when both show, SetText), the
        // BUY caption in the near half, so that each label reads on its own in the window.
        engine::GameObject* texts = world.CreateGameObject("Prices", &canvas->transform());
        texts->transform().SetLocalPosition({0.f, 0.1f, 0.35f});
        parts.textParent = texts;
        parts.costText = AddShape(world, &texts->transform(), "GoldCost", engine::PrimitiveShape::Quad,
                                  {0.f, 0.f, 0.35f}, {0.9f, 0.4f, 0.f}, DefaultColor);
        parts.adCostText = AddShape(world, &texts->transform(), "AdCost", engine::PrimitiveShape::Quad,
                                    {0.f, 0.f, 0.35f}, {0.9f, 0.4f, 0.f}, DefaultColor);
        engine::MeshRenderer* button = AddShape(world, &canvas->transform(), BuyButtonName, engine::PrimitiveShape::Box,
                                                {0.f, 0.1f, -0.72f}, {1.4f, 0.1f, 0.45f}, {0.2f, 0.7f, 0.3f, 1.f});
        button->label = "BUY";
        button->gameObject().AddComponent<engine::BoxCollider>(glm::vec3(0.f), button->size);
        parts.buyButton = &button->gameObject();
        auto* buy = root->AddComponent<GridBuyCanvas>();
        buy->SetParts(parts);
        buy->SetBgSprites({"grid_buy_bg_1", "grid_buy_bg_2", "grid_buy_bg_3", "grid_buy_bg_4"});
        return root;
    });
}

// Only the default template is registered on demand; one under another name must already be known,
// and must carry a GridBuyCanvas, or its entry is logged and left out of the result.
std::vector<GridBuyCanvas*> GridBuyCanvas::CreateCanvases(GridController& cells, bool isStart,
                                                          const std::string& templateName) {
    std::vector<GridBuyCanvas*> made;
    const auto& list = cells.buyableGrids().buyableGridsList;
    if (list.empty()) return made;
    if (templateName == TemplateName && !engine::Templates::Has(TemplateName)) RegisterTemplate();
    auto make = [&](const BuyableGrid& entry) {
        // With a bought count of 2, entries of rows 0 to 2 are passed over and row 3 is the first
        // that can get a canvas.
        if (GridController::GetBuyablePref(entry) != 0 || cells.BoughtGridsCount() >= entry.startGridZ) return;
        engine::GameObject* go = cells.gameObject().world().Instantiate(templateName, &cells.transform());
        GridBuyCanvas* canvas = go ? go->GetComponent<GridBuyCanvas>() : nullptr;
        if (!canvas) {
            engine::Log::Error("GridBuyCanvas: template " + templateName + " has no GridBuyCanvas");
            return;
        }
        // Laid over remote column 0 of the first row; Init moves it onto its part.
        go->transform().SetLocalPosition(cells.CellLocalPosition(4, 0) + glm::vec3(0.f, 0.05f, 0.f));
        canvas->Init(entry);
        made.push_back(canvas);
    };
    // The first match in list order wins, so a second entry of the same row gets no canvas in this
    // pass. A row without entries gives null and is skipped.
    auto firstOfRow = [&](int row) -> const BuyableGrid* {
        for (const auto& e : list)
            if (e.startGridZ == row) return &e;
        return nullptr;
    };
    const int rows = cells.rowsBuilt();
    if (isStart) {
        for (int i = 0; i < rows; ++i)
            if (const BuyableGrid* e = firstOfRow(i)) make(*e);
    } else if (const BuyableGrid* e = firstOfRow(rows - 1)) {
        make(*e);
    }
    return made;
}

void GridBuyCanvas::SetParts(const Parts& parts) {
    m_Canvas = parts.canvas;
    m_TextParent = parts.textParent;
    m_CostText = parts.costText;
    m_AdCostText = parts.adCostText;
    m_BuyButton = parts.buyButton;
    m_BgImage = parts.bgImage;
}

void GridBuyCanvas::OnEnable() {
    // The callback holds a bare this, so the token must be reset in OnDisable to keep a level
    // start from reaching a canvas that is gone.
    _levelStartToken = VeskGameManager::OnLevelStart.Subscribe([this] { SetCost(); });
}

void GridBuyCanvas::OnDisable() { _levelStartToken.Reset(); }

// Run this once per canvas: SetCanvas adds to the current position and width, so a second call
// would shift and widen the board again. The costs must be built before SetCost and SetText, which
// read them.
void GridBuyCanvas::Init(const BuyableGrid& entry) {
    _buyableGrid = entry;
    // A part at column 1, row 4 gets "grid_ad_1_4", so two parts with the same ad price still
    // carry different ids in their costs.
    _id = "grid_ad_" + std::to_string(entry.startGridX) + "_" + std::to_string(entry.startGridZ);
    // Only Init sets the entry and the id: every later level start reads the same prices.
    _goldCost = Cost("gold_" + std::to_string(_buyableGrid.moneyCost));
    _adCost = Cost("ad_" + std::to_string(_buyableGrid.adCost), _id);
    SetCanvas();
    SetCost();
    SetText();
    SetButton();
}

void GridBuyCanvas::SetCanvas() {
    engine::GameObject* canvas = m_Canvas.get();
    if (!canvas) return;
    const float x = kCellSize * static_cast<float>(_buyableGrid.startGridX);
    const float z = -kCellSize * static_cast<float>(_buyableGrid.startGridZ);
    canvas->transform().SetLocalPosition(canvas->transform().localPosition() + glm::vec3(x, 0.f, z));
    // Length 3 gives a width of 2 + 6 = 8 and a centre at 3, so the board spans -1 to 7 and its
    // left edge stays where a single cell has it.
    _canvasSize.x += kCellSize * static_cast<float>(_buyableGrid.length);
    // The canvas grows from its first cell towards the higher remote columns.
    const float grow = kCellSize * static_cast<float>(_buyableGrid.length) * 0.5f;
    if (auto* bg = m_BgImage.get()) {
        bg->size.x = _canvasSize.x;
        bg->transform().SetLocalPosition({grow, 0.f, 0.f});
    }
    if (auto* texts = m_TextParent.get()) texts->transform().SetLocalPosition({grow, 0.1f, 0.35f});
    // This replaces the height and depth the template gave the button; its collider sits on the
    // same object and moves along.
    if (auto* button = m_BuyButton.get()) button->transform().SetLocalPosition({grow, 0.15f, -0.5f});
}

// Without a currency manager the price keeps the default colour, as if the player had too little
// gold.
void GridBuyCanvas::SetCost() {
    CurrencyManager* currency = CurrencyManager::Instance();
    const bool enough = currency && currency->CanBuy(_goldCost);
    if (auto* text = m_CostText.get()) text->material()->color = enough ? AffordableColor : DefaultColor;
}

// Safe to repeat for the layout, since it sets absolute values; OnSuccess relies on that to
// refresh the ad counter. Length 4 gives a scale of 1.5.
void GridBuyCanvas::SetText() {
    const float scale = 1.f + static_cast<float>(_buyableGrid.length) / 8.f;
    if (auto* texts = m_TextParent.get()) texts->transform().SetLocalScale(glm::vec3(scale));
    if (!m_BgSprites.empty()) {
        // Length 1 takes the first background and length 4 the fourth; longer parts stay on the
        // last one, and length 0 falls back to the first.
        const size_t i = static_cast<size_t>(std::max(_buyableGrid.length - 1, 0));
        _background = m_BgSprites[std::min(i, m_BgSprites.size() - 1)];
    }
    if (auto* text = m_CostText.get()) {
        text->gameObject().SetActive(_buyableGrid.moneyCost != 0);
        text->label = "<sprite index=0> " + NumberConverter::ConvertToKMB_Format(_buyableGrid.moneyCost);
    }
    if (auto* text = m_AdCostText.get()) {
        text->gameObject().SetActive(_buyableGrid.adCost != 0);
        CurrencyManager* currency = CurrencyManager::Instance();
        const int watched = currency ? currency->GetCurrentAddCount(_adCost) : 0;
        text->label = "<sprite index=0> " + std::to_string(watched) + "/" + std::to_string(_buyableGrid.adCost);
    }
    // Two prices sit at -0.5 and 0.5, a single one in the middle. These are positions inside the
    // scaled parent, so at scale 1.5 the real offset is 0.75.
    const bool both = _buyableGrid.moneyCost != 0 && _buyableGrid.adCost != 0;
    for (auto [text, side] : {std::pair{m_CostText.get(), -1.f}, std::pair{m_AdCostText.get(), 1.f}})
        if (text) {
            glm::vec3 at = text->transform().localPosition();
            at.x = both ? side * PriceSpacing : 0.f;
            text->transform().SetLocalPosition(at);
        }
    // Sent on every run of SetText for a part with an ad price, so at Init and again after each
    // rewarded success.
    if (_buyableGrid.adCost != 0) VeskEvent::SendRewardedOfferShownEvent(RewardType::BuyGrid);
}

void GridBuyCanvas::SetButton() {
    _onClick = [this] { TryBuy(); };
}

void GridBuyCanvas::OnPointerPress() { _pressed = true; }

// The press flag is cleared before the click runs, because the click can end in OnBuy, which
// destroys this object.
void GridBuyCanvas::OnPointerRelease() {
    if (!_pressed) return;
    _pressed = false;
    if (_buttonInteractable && _onClick) _onClick();
}

void GridBuyCanvas::TryBuy() {
    // During a throw or at the level's end the button does nothing.
    const GameSession& session = GameSession::Of(gameObject().world());
    // A session without a flow does not block buying; the state is checked only when there is one.
    if (session.FlowOrNull() && session.CurrentGameState() != GameSession::GameStates::Start) return;
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!currency) return;
    // Gold comes first: at 500 gold or 3 ads, a player with 200 gold is sent to the ads, one with
    // 600 pays gold and sees no ad, even if the payment is refused.
    if (_buyableGrid.moneyCost > 0 && currency->CanBuy(_goldCost)) {
        if (currency->TryBuy(_goldCost, "grid_unlock")) OnBuy();
        return;
    }
    if (_buyableGrid.adCost > 0) {
        DisplayRewarded();
        return;
    }
    // Shows the refusal; the part stays unbought.
    currency->TryBuy(_goldCost, "grid_unlock");
}

void GridBuyCanvas::DisplayRewarded() {
    AdUtility* ads = AdUtility::Instance();
    if (!ads) return;
    // The ad can outlast the canvas, so the callbacks hold a weak handle and do nothing once it
    // reads as none.
    engine::Ref<GridBuyCanvas> self(this);
    ads->DisplayRewarded(
        RewardType::BuyGrid,
        [self] {
            if (self) self->SetButtonInteractable(false);
        },
        [self] {
            if (self) self->OnFail();
        },
        [self] {
            if (self) self->OnSuccess();
        },
        nullptr);
}

// A refused payment leaves the canvas in place with a fresh counter, ready for the next ad. OnBuy
// comes last because it destroys the canvas.
void GridBuyCanvas::OnSuccess() {
    CurrencyManager* currency = CurrencyManager::Instance();
    const bool bought = currency && currency->TryBuy(_adCost, "grid_unlock");
    SetText();
    SetButtonInteractable(true);
    if (bought) OnBuy();
}

void GridBuyCanvas::OnFail() { SetButtonInteractable(true); }

void GridBuyCanvas::OnBuy() {
    // The mark and the count are stored before the board is updated, since CreateCanvases reads
    // both to decide which parts still need a canvas. They are stored even when there is no board.
    GridController::SetBuyablePref(_buyableGrid, true);
    GridManager::IncresaseBuyablePref();
    if (GridManager* board = GridManager::Instance()) {
        board->UpdateGrid();
        if (GridController* cells = board->gridController()) cells->SetBuyableGrids();
    }
    SendOnBuyEvent();
    gameObject().world().Destroy(&gameObject());
}

void GridBuyCanvas::SendOnBuyEvent() { VeskEvent::Event("shop_grid_unlocked"); }

bool GridBuyCanvas::costShown() const {
    auto* t = m_CostText.get();
    return t && t->gameObject().activeSelf();
}
bool GridBuyCanvas::adCostShown() const {
    auto* t = m_AdCostText.get();
    return t && t->gameObject().activeSelf();
}
// The label keeps its sprite tag and is returned even while the price is hidden; costShown tells
// whether it is active.
std::string GridBuyCanvas::costText() const {
    auto* t = m_CostText.get();
    return t ? t->label : std::string();
}
std::string GridBuyCanvas::adCostText() const {
    auto* t = m_AdCostText.get();
    return t ? t->label : std::string();
}
glm::vec4 GridBuyCanvas::costColor() const {
    auto* t = m_CostText.get();
    return t && t->sharedMaterial() ? t->sharedMaterial()->color : DefaultColor;
}
std::string GridBuyCanvas::background() const { return _background; }
glm::vec3 GridBuyCanvas::canvasLocalPosition() const {
    auto* c = m_Canvas.get();
    return c ? c->transform().localPosition() : glm::vec3(0.f);
}
// One axis is enough, as SetText scales all three alike.
float GridBuyCanvas::textScale() const {
    auto* t = m_TextParent.get();
    return t ? t->transform().localScale().x : 1.f;
}
