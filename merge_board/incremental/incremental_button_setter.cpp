/*
 * Keeps one upgrade button in step with the saved progress, the price and the board. Enabling it,
 * an upgrade or a board change leads to SetButton, which rewrites the texts and decides whether
 * the button gets a click listener. A click travels through the static OnClick to each enabled
 * button, and OnClickAction lets only the pressed one buy. The purchase uses the cost stored by
 * the last refresh, and the upgrade event then brings the next one.
 */
#include "merge_board/incremental/incremental_button_setter.h"

#include "presentation/sound_manager.h"

#include "engine/game_object.h"
#include "engine/world.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "foundation/currency_manager.h"
#include "foundation/number_converter.h"
#include "merge_board/board_analytics.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_object_setter.h"
#include "merge_board/incremental/incremental_manager.h"

// Buttons are built (and woken) before the managers are; until a manager has woken, a
// refresh has nothing to show.
template <class T>
T* IncrementalButtonSetter::Scene(engine::Ref<T>& kept) {
    if (T* found = kept.get(); found && !found->IsDestroying()) return found;
    T* found = gameObject().world().FindFirstObjectOfType<T>();
    // A manager that hasn't woken is not kept, so the next refresh searches for it again.
    if (!found || !found->awoken()) return nullptr;
    kept = engine::Ref<T>(found);
    return found;
}

void IncrementalButtonSetter::SetParts(const Parts& parts) {
    m_passiveView = parts.passiveView;
    m_moneyText = parts.moneyText;
    m_levelText = parts.levelText;
    m_moneyIcon = parts.moneyIcon;
    m_harpoonBar = parts.harpoonBar;
    m_harpoonProgressText = parts.harpoonProgressText;
    m_currentHarpoonIcon = parts.currentHarpoonIcon;
}

void IncrementalButtonSetter::Awake() {
    // Only the currency is fixed here; SetButton fills in the amount.
    _cost = Cost("currency_0");
    _button = GetComponent<engine::Button>();
}

void IncrementalButtonSetter::OnEnable() {
    _tokens += OnClick.Subscribe([this](IncrementalButtonSetter* pressed) { OnClickAction(pressed); });
    _tokens += IncrementalManager::OnUpgrade.Subscribe([this](DataType type) { SetButton(type); });
    // Only marks the change, so that many cell changes in one frame cost a single refresh in
    // LateUpdate.
    _tokens += Grid::OnGridStatusChanged.Subscribe([this] { _boardChanged = true; });
    SetButton(m_dataType);
}

void IncrementalButtonSetter::OnDisable() {
    _tokens.Clear();
    // A pending refresh can be dropped because OnEnable does a full one.
    _boardChanged = false;
}

void IncrementalButtonSetter::LateUpdate() {
    if (!_boardChanged) return;
    // Cleared before the refresh, so a board change raised during it would be handled in the next
    // LateUpdate instead of being lost.
    _boardChanged = false;
    SetButton(m_dataType);
}

engine::Button* IncrementalButtonSetter::button() const { return _button.get(); }

void IncrementalButtonSetter::SetPassive(bool on) {
    if (auto* view = m_passiveView.get()) view->SetActive(on);
}

void IncrementalButtonSetter::SetMoneyText(const std::string& text, bool icon) {
    if (auto* label = m_moneyText.get()) label->SetText(text);
    if (auto* moneyIcon = m_moneyIcon.get()) moneyIcon->SetActive(icon);
}

void IncrementalButtonSetter::SetButton(DataType dataType) {
    IncrementalManager* manager = Scene(_manager);
    if (!manager) return;
    const ButtonLevelPref saved = manager->GetSavedLevel(m_dataType);
    _activeLevel = saved.currentClickCount;
    // Listeners are removed up front for two reasons: repeated refreshes would otherwise stack
    // them and one click would raise OnClick several times, and the early returns below must leave
    // the button without any.
    if (auto* b = _button.get()) b->onClick.RemoveAllListeners();

    if (m_dataType == DataType::BuyHarpoon) {
        const int bar = manager->GetNextBarIncremental(m_dataType);
        if (auto* t = m_harpoonProgressText.get())
            t->SetText(std::to_string(saved.currentClickCount) + " / " + std::to_string(bar));
        GridManager* board = Scene(_board);
        GridObjectSetter* setter = board ? board->gridObjectSetter() : nullptr;
        // The icon keeps its former sprite while the board or its setter isn't available; the rest
        // of the button is still refreshed.
        if (auto* icon = m_currentHarpoonIcon.get(); icon && setter)
            icon->SetSprite(setter->GetSpriteOfGridObject(saved.level, GridObjectType::Hook));
        if (auto* t = m_levelText.get()) t->SetText("lvl" + std::to_string(saved.level));
        // With 3 purchases of 12 the text reads "3 / 12" and the bar fills to 0.25. A bar length
        // of 0 or less gives an empty bar and avoids a division by zero.
        if (auto* fill = m_harpoonBar.get())
            fill->SetFillAmount(bar > 0 ? static_cast<float>(saved.currentClickCount) / static_cast<float>(bar) : 0.f);
    }

    if (manager->IsMaxLevel(dataType)) {
        SetMoneyText(MaxText, false);
        SetPassive(true);
        return;
    }

    const int price = manager->GetCurrentCost(m_dataType);
    // OnClickAction pays with this stored cost, so it has to change together with the price shown.
    _cost.ChangeCost(price);
    SetMoneyText(NumberConverter::ConvertToKMB_Format(price), true);
    CurrencyManager* currency = Scene(_currency);
    // Until the currency manager has woken, the button counts as unaffordable and is dimmed.
    const bool affordable = currency && currency->CanBuy(_cost);

    // Replaces the price just written and returns before a listener is added, so even an
    // affordable hook can't be bought without room for it.
    if (m_dataType == DataType::BuyHarpoon && CheckAddHarpoonButton()) {
        SetMoneyText(FullBoardText, false);
        SetPassive(true);
        return;
    }

    SetPassive(!affordable);
    // The listener is added even when the money is short: the button looks dimmed but still
    // reacts, and TryBuy decides.
    if (auto* b = _button.get()) b->onClick.AddListener([this] { OnClick.Invoke(this); });
}

bool IncrementalButtonSetter::CheckAddHarpoonButton() {
    GridManager* board = Scene(_board);
    GridController* cells = board ? board->gridController() : nullptr;
    // Without a board the button isn't held back and shows its price as usual.
    if (!cells) return false;
    // On a full board with no merge left this is false, so the button stays pressable.
    return !cells->IsAnyGridAvailable() && !board->IsGridStuck();
}

void IncrementalButtonSetter::OnClickAction(IncrementalButtonSetter* pressed) {
    // OnClick is shared by all buttons; without this test one press would make each enabled button
    // buy.
    if (pressed != this) return;
    SoundManager::Play(SoundManager::AudioType::Button);
    IncrementalManager* manager = IncrementalManager::Instance();
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!manager || !currency) return;
    // The level rises only once the payment has gone through.
    if (currency->TryBuy(_cost, "buy_hook")) manager->IncreaseLevel(m_dataType);
    VeskEvent::IncrementalButtonClicked(m_dataType);
}

// This and the getters below read what the parts currently show; a part that is unset or gone
// reads as empty text, false or 0.
std::string IncrementalButtonSetter::moneyText() const {
    auto* t = m_moneyText.get();
    return t ? t->text() : std::string();
}
bool IncrementalButtonSetter::passiveShown() const {
    auto* v = m_passiveView.get();
    return v && v->activeSelf();
}
bool IncrementalButtonSetter::moneyIconShown() const {
    auto* v = m_moneyIcon.get();
    return v && v->activeSelf();
}
std::string IncrementalButtonSetter::levelText() const {
    auto* t = m_levelText.get();
    return t ? t->text() : std::string();
}
std::string IncrementalButtonSetter::progressText() const {
    auto* t = m_harpoonProgressText.get();
    return t ? t->text() : std::string();
}
float IncrementalButtonSetter::barFill() const {
    auto* i = m_harpoonBar.get();
    return i ? i->fillAmount() : 0.f;
}
std::string IncrementalButtonSetter::iconSprite() const {
    auto* i = m_currentHarpoonIcon.get();
    return i ? i->sprite() : std::string();
}
