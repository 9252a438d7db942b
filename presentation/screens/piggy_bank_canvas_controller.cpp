#include "presentation/screens/piggy_bank_canvas_controller.h"

#include "foundation/sdk/params.h"
#include "foundation/vesk_event.h"

void PiggyBankCanvasController::SendCollectedAmountEvent(bool isWin) {
    Params p;
    p.Set("added_chest_amount", _collectedCount).Set("game_state", isWin ? "success" : "fail");
    VeskEvent::Event("piggy_bank_filled", &p);
    _collectedCount = 0;
}
