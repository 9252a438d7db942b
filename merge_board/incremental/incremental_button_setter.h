#pragma once
// One upgrade button of the hook-buying screen: the price (or "MAX", or "Trevolk" while
// the board is full but a merge is still possible), the bar of purchases at the current
// level with the icon and level of the next bought hook, and the dimmed look when the
// money is short. A press raises the static OnClick; the pressed button buys.
//
//   auto t = IncrementalButtonSetter::OnClick.Subscribe([](IncrementalButtonSetter* b) { ... });
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "foundation/cost.h"
#include "merge_board/incremental/data_type.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class CurrencyManager;
class GridManager;
class IncrementalManager;

class IncrementalButtonSetter : public engine::Component {
public:
    static constexpr const char* MaxText = "MAX";
    static constexpr const char* FullBoardText = "Trevolk";

    inline static engine::Event<IncrementalButtonSetter*> OnClick;

    // The parts of the button, set when the screen is built.
    struct Parts {
        engine::GameObject* passiveView = nullptr;
        engine::Text* moneyText = nullptr;
        engine::Text* levelText = nullptr;
        engine::GameObject* moneyIcon = nullptr;
        engine::Image* harpoonBar = nullptr;
        engine::Text* harpoonProgressText = nullptr;
        engine::Image* currentHarpoonIcon = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetDataType(DataType type) { m_dataType = type; }
    DataType GetDataType() const { return m_dataType; }

    // Refreshes the look and the click listener; dataType is the kind that changed. Board
    // changes refresh once, in the frame's LateUpdate: releasing every hook changes every
    // cell twice.
    void SetButton(DataType dataType);
    // Every enabled button hears every press; only the pressed one buys.
    void OnClickAction(IncrementalButtonSetter* button);

    engine::Button* button() const;
    // The saved purchase count at the last refresh.
    int activeLevel() const { return _activeLevel; }
    const Cost& cost() const { return _cost; }
    std::string moneyText() const;
    bool passiveShown() const;
    bool moneyIconShown() const;
    std::string levelText() const;
    std::string progressText() const;
    float barFill() const;
    std::string iconSprite() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // The scene's managers, found once; a handle reads null when its target goes.
    template <class T>
    T* Scene(engine::Ref<T>& kept);
    // Full board with a merge left: the button waits for the merge.
    bool CheckAddHarpoonButton();
    void SetPassive(bool on);
    void SetMoneyText(const std::string& text, bool icon);

    DataType m_dataType = DataType::BuyHarpoon;
    engine::Ref<engine::GameObject> m_passiveView;
    engine::Ref<engine::Text> m_moneyText;
    engine::Ref<engine::Text> m_levelText;
    engine::Ref<engine::GameObject> m_moneyIcon;
    engine::Ref<engine::Image> m_harpoonBar;
    engine::Ref<engine::Text> m_harpoonProgressText;
    engine::Ref<engine::Image> m_currentHarpoonIcon;
    engine::Ref<engine::Button> _button;
    engine::Ref<IncrementalManager> _manager;
    engine::Ref<GridManager> _board;
    engine::Ref<CurrencyManager> _currency;
    bool _boardChanged = false;
    int _activeLevel = 0;
    Cost _cost;
    engine::EventTokens _tokens;
};
