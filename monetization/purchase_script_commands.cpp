/*
 * Adds the purchase command in two stages: parsing checks the argument and turns no-ads into its
 * store id, and running looks the product up and starts the purchase.
 */
#include "monetization/purchase_script_commands.h"

#include <string>
#include <vector>

#include "engine/script_commands.h"
#include "monetization/ad_entry/no_ad_product.h"
#include "monetization/iap/ia_purchase_manager.h"

using engine::ScriptCommands;
using engine::ScriptContext;
using engine::ScriptParse;

namespace {

ScriptParse ParsePurchase(const std::vector<std::string>& args) {
    if (args.size() != 1) return ScriptParse::Fail("expects a product id or no-ads");
    const std::string id = args[0] == "no-ads" ? std::string(NoAdProduct::ProductId) : args[0];
    // The step keeps its own copy of the id, and the manager is fetched only when the step runs,
    // so the scene of that moment decides what can be bought.
    return ScriptParse::Ok([id](ScriptContext& ctx) {
        auto* manager = IAPurchaseManager::Instance();
        auto asset = manager ? manager->productContainer->Find(id) : nullptr;
        if (!asset) {
            ctx.Fail("purchase " + id + ": no such product in this scene");
            return;
        }
        manager->Purchase(*asset, nullptr, nullptr);
    });
}

}  // namespace

void RegisterPurchaseScriptCommands() { ScriptCommands::Register("purchase", ParsePurchase); }
