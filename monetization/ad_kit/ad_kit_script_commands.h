#pragma once
// The ad kit's runner script command:
//   show-ad interstitial|rewarded
// asks the wrapper to show an ad of that format, as the game's ad rules would (an
// interstitial for "other", a rewarded ad for the developer reward), so a headless run can
// play an ad through the network it runs on.
void RegisterAdKitScriptCommands();
