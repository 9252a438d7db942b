#include "monetization/ad_manager.h"

void AdManager::DisplayInterstitial(bool) { ++_interstitialRequests; }
