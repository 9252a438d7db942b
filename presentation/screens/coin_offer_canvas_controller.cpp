#include "presentation/screens/coin_offer_canvas_controller.h"

void CoinOfferCanvasController::Show(ScreenCallback) { ++_offers; }
