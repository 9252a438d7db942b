#pragma once
// Script command of the shop row:
//   buy-shop INDEX   presses the pay button of shop cell INDEX (0 to 4): its price is paid,
//                    or for an ad offer a rewarded ad is asked for.
void RegisterShopScriptCommands();
