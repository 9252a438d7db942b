#pragma once
// Cash on the board. Its value is never stored: GridManager::GetCashMoney(level), its
// CASH_GRID_MONEY factor times the current hook price. A tap collects it and a drop on the
// trash cell sells it for that same value (not the sale price of other objects); both pay
// "grid_cash" in that frame, take it off the board and save the board, and the money icons
// that fly to the top bar only show it.
#include "merge_board/tappable_grid_object.h"

class CashGridObject : public TappableGridObject {
public:
    static constexpr const char* MoneySource = "grid_cash";

    void Sell() override;

protected:
    void OnTap() override;

private:
    // Pays the value and empties the cell it belongs to; the amount paid.
    int OnPrize();
    // The money icons from the cash to the top bar; the shown balance catches up at their end.
    void FlyMoney(int amount);
};
