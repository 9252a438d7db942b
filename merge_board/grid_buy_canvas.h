#pragma once
// The price board over a row part the player must buy (BUYABLE_GRIDS_DATA) before its cells
// can be used: gold price and rewarded-ad progress, and a buy button the player taps on the
// board. Buying marks the part bought, counts it, grows the board and opens its cells; the
// canvas then removes itself.
//
//   GridBuyCanvas::CreateCanvases(*cells, true);   // after the cells are built
#include <memory>
#include <string>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/input.h"
#include "engine/object.h"
#include "foundation/cost.h"
#include "merge_board/buyable_grids.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

class GridController;

class GridBuyCanvas : public engine::Component, public engine::IScenePointerHandler {
public:
    static constexpr const char* TemplateName = "GridBuyCanvas";
    static constexpr const char* BuyButtonName = "GridBuyButton";
    static constexpr glm::vec4 AffordableColor{0.f, 1.f, 0.f, 1.f};
    static constexpr glm::vec4 DefaultColor{1.f, 1.f, 1.f, 1.f};

    // Makes the canvases of unbought row parts under the cell array: with isStart one for the
    // first entry of every built row, else one for the first entry of the newest row. Only
    // unbought parts whose row lies beyond the bought count get one.
    // Returns the canvases made.
    static std::vector<GridBuyCanvas*> CreateCanvases(GridController& cells, bool isStart,
                                                      const std::string& templateName = TemplateName);
    // The template: a price board with its texts and a buy button with a collider.
    static void RegisterTemplate();

    // Template set-up.
    struct Parts {
        engine::GameObject* canvas = nullptr;
        engine::GameObject* textParent = nullptr;
        engine::MeshRenderer* costText = nullptr;
        engine::MeshRenderer* adCostText = nullptr;
        engine::GameObject* buyButton = nullptr;
        engine::MeshRenderer* bgImage = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetBgSprites(std::vector<std::string> sprites) { m_BgSprites = std::move(sprites); }

    void Init(const BuyableGrid& entry);
    // The buy button: gold when enough, else ads when priced in ads, else the refusal.
    void TryBuy();
    // Greens the gold price while the player has enough gold (at Init and each level start).
    void SetCost();
    void SetText();
    void SetCanvas();
    void SetButton();
    void SetButtonInteractable(bool interactable) { _buttonInteractable = interactable; }
    void DisplayRewarded();
    void OnSuccess();
    void OnFail();
    void OnBuy();
    void SendOnBuyEvent();

    // A tap on the buy button.
    void OnPointerPress() override;
    void OnPointerRelease() override;

    const BuyableGrid& entry() const { return _buyableGrid; }
    const std::string& adId() const { return _id; }
    bool buttonInteractable() const { return _buttonInteractable; }
    bool costShown() const;
    bool adCostShown() const;
    std::string costText() const;
    std::string adCostText() const;
    glm::vec4 costColor() const;
    std::string background() const;
    glm::vec2 canvasSize() const { return _canvasSize; }
    glm::vec3 canvasLocalPosition() const;
    float textScale() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::GameObject> m_Canvas;
    engine::Ref<engine::GameObject> m_TextParent;
    engine::Ref<engine::MeshRenderer> m_CostText;
    engine::Ref<engine::MeshRenderer> m_AdCostText;
    engine::Ref<engine::GameObject> m_BuyButton;
    engine::Ref<engine::MeshRenderer> m_BgImage;
    std::vector<std::string> m_BgSprites;
    BuyableGrid _buyableGrid;
    Cost _goldCost;
    Cost _adCost;
    std::string _id;
    glm::vec2 _canvasSize{2.f, 2.f};
    bool _buttonInteractable = true;
    bool _pressed = false;
    std::function<void()> _onClick;
    engine::EventToken _levelStartToken;
    std::string _background;
};
