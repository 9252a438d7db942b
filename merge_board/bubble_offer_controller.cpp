#include "merge_board/bubble_offer_controller.h"

void BubbleOfferController::Init() { _initialized = true; }

void BubbleOfferController::ShowBubbleOffer() { ++_offerChecks; }
