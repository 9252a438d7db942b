/*
 * Adds buy-shop in two stages: parsing checks the argument and returns a closure holding the cell
 * number, and running the closure finds the shop and presses the button. A bad index therefore
 * fails at parse, an unready shop or cell only at run.
 */
#include "merge_board/shop/shop_script_commands.h"

#include <string>
#include <vector>

#include "engine/script_commands.h"
#include "merge_board/shop/shop_button.h"
#include "merge_board/shop/shop_grid_controller.h"
#include "merge_board/shop/shop_grid_view.h"

using engine::ScriptCommands;
using engine::ScriptContext;
using engine::ScriptParse;

namespace {

ScriptParse ParseBuyShop(const std::vector<std::string>& args) {
    if (args.size() != 1) return ScriptParse::Fail("expects a shop cell index");
    const auto index = ScriptCommands::ParseInt(args[0]);
    if (!index) return ScriptParse::Fail("'" + args[0] + "' is not a whole number");
    if (*index < 0 || *index >= ShopGridSerializableManager::CellCount)
        return ScriptParse::Fail("shop cell " + args[0] + " is not 0 to 4");
    const int cell = *index;
    // The number is captured by value, since the arguments need not last until the command runs.
    return ScriptParse::Ok([cell](ScriptContext& ctx) {
        const std::string what = "buy-shop " + std::to_string(cell);
        ShopGridController* shop = ShopGridController::Current();
        if (!shop || !shop->isActive()) {
            ctx.Fail(what + ": the shop row has not started");
            return;
        }
        ShopGridView* view = shop->view(cell);
        ShopButton* pay = view ? view->PayButton() : nullptr;
        // Locked, used and free cells have no pay button, so they fail here as a missing view
        // does.
        if (!pay) {
            ctx.Fail(what + ": the cell has nothing to pay");
            return;
        }
        pay->Press();
    });
}

}  // namespace

void RegisterShopScriptCommands() { ScriptCommands::Register("buy-shop", ParseBuyShop); }
