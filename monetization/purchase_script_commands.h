#pragma once
// The runner's purchase command, the flow the buy button runs once the ban check has passed;
// the store answers as it would (the stand-in store headless: its settings' answer).
//
//   @300 purchase no-ads                      # the game's no-ads product
//   @300 purchase com.vesk.throwline.noads    # a product asset by its store id
//
// A product no asset describes, or a scene without purchases, is a script error.
void RegisterPurchaseScriptCommands();
