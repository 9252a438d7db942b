/*
 * Registers two script commands in two stages. The parser checks the arguments and returns a
 * closure; the closure looks up the console in the script's own world when it is run and reports
 * trouble through the context.
 */
#include "dev_tools/console/console_script_commands.h"

#include "dev_tools/console/vesk_debug_console.h"
#include "engine/debug_console.h"
#include "engine/script_commands.h"
#include "engine/world.h"

using engine::ScriptCommands;
using engine::ScriptContext;
using engine::ScriptParse;

namespace {

VeskDebugConsole* Find(ScriptContext& ctx) { return ctx.world().FindFirstObjectOfType<VeskDebugConsole>(); }

ScriptParse ParseConsole(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].empty()) return ScriptParse::Fail("expects one menu path, as \"1.Level/Skip Level\"");
    // The closure holds its own copy of the path, so it does not depend on the argument list
    // outliving the parse.
    const std::string path = args[0];
    return ScriptParse::Ok([path](ScriptContext& ctx) {
        VeskDebugConsole* console = Find(ctx);
        if (!console) return ctx.Fail("console: no developer console in this scene");
        // RunPath answers with the reason for a failure, and empty text means the action ran.
        if (std::string why = console->RunPath(path); !why.empty()) ctx.Fail("console: " + why);
    });
}

ScriptParse ParseConsoleSet(const std::vector<std::string>& args) {
    if (args.size() != 2) return ScriptParse::Fail("expects a variable name and a value");
    const std::string name = args[0], value = args[1];
    return ScriptParse::Ok([name, value](ScriptContext& ctx) {
        VeskDebugConsole* console = Find(ctx);
        if (!console || !console->IsDebugConsoleEnabled())
            return ctx.Fail("console-set: the developer console is not enabled on this device");
        // A false result covers both an unknown name and a refused value, so the one message names
        // both.
        if (!engine::DebugConsole::Of(ctx.world()).SetValue(name, value))
            ctx.Fail("console-set: no variable " + name + " that takes '" + value + "'");
    });
}

}  // namespace

void RegisterConsoleScriptCommands() {
    ScriptCommands::Register("console", ParseConsole);
    ScriptCommands::Register("console-set", ParseConsoleSet);
}
