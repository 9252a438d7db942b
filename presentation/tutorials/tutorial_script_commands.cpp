/*
 * Turns the words of two script commands into actions that run later. Each parser checks its words
 * first and returns either a failure text or a callable that takes the script context. The scene's
 * singletons are looked up when the callable runs, not while parsing, so a missing one fails the
 * running command and not the parse.
 */
#include "presentation/tutorials/tutorial_script_commands.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/script_commands.h"
#include "presentation/tutorials/hold_and_drag_tutorial.h"
#include "presentation/tutorials/tutorial_pop_up_manager.h"

using engine::ScriptCommands;
using engine::ScriptContext;
using engine::ScriptParse;

namespace {

// Takes exactly one word. Both a wrong count and an unknown name fail here, before anything runs.
ScriptParse ParseTutorialCard(const std::vector<std::string>& args) {
    if (args.size() != 1) return ScriptParse::Fail("expects a card type (Shop, Tnt, ...)");
    const std::optional<TutorialPopUpType> type = TutorialPopUpTypeFromName(args[0]);
    if (!type) return ScriptParse::Fail("'" + args[0] + "' is not a tutorial card type");
    // The lambda outlives this call, so it captures the plain enum value and not the argument
    // text.
    const TutorialPopUpType card = *type;
    return ScriptParse::Ok([card](ScriptContext& ctx) {
        auto* cards = TutorialPopUpManager::Instance();
        if (!cards) {
            ctx.Fail("tutorial-card: the scene has no tutorial cards");
            return;
        }
        cards->DisplayTutorial(card);
    });
}

using HintCall = std::function<void(HoldAndDragTutorial&)>;

// Hints by name, called without a height. The table is built on the first call and shared from
// then on.
const std::map<std::string, HintCall>& PlainHints() {
    static const std::map<std::string, HintCall> hints = {
        {"up-swipe", [](HoldAndDragTutorial& h) { h.UpSwipe(); }},
        {"down-swipe", [](HoldAndDragTutorial& h) { h.DownSwipe(); }},
        {"hold", [](HoldAndDragTutorial& h) { h.HoldTutorial(); }},
        {"left-to-right", [](HoldAndDragTutorial& h) { h.LeftToRightSwipe(); }},
        {"right-to-left", [](HoldAndDragTutorial& h) { h.RightToLeftSwipe(); }},
        {"infinity", [](HoldAndDragTutorial& h) { h.InfinityTutorialActivate(); }},
        {"hold-and-rotate", [](HoldAndDragTutorial& h) { h.ActivateHoldAndRotate(); }},
        {"immediate", [](HoldAndDragTutorial& h) { h.ActivateImmediateTutorial(); }},
        {"off", [](HoldAndDragTutorial& h) {
             // Ending a hint takes both calls: the immediate tutorial has its own deactivation,
             // apart from InputStarted.
             h.DeactivateImmediateTutorial();
             h.InputStarted();
         }},
    };
    return hints;
}

// The two swipes across take a height, a fraction of the screen's.
std::optional<HintCall> HintWithHeight(const std::string& name, float height) {
    // The height is captured by value because the call is made after parsing has finished.
    if (name == "left-to-right") return [height](HoldAndDragTutorial& h) { h.LeftToRightSwipe(height); };
    if (name == "right-to-left") return [height](HoldAndDragTutorial& h) { h.RightToLeftSwipe(height); };
    return std::nullopt;
}

// The word count picks the lookup: "left-to-right 0.5" goes to HintWithHeight, "left-to-right"
// alone to the table. "hold 0.5" fails because hold takes no height, though "hold" alone is valid.
ScriptParse ParseHint(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) return ScriptParse::Fail("expects a hint name and, for a swipe across, a height");
    std::optional<HintCall> call;
    if (args.size() == 2) {
        const auto height = ScriptCommands::ParseFloat(args[1]);
        // Both ends are allowed, so 0 and 1 are valid heights.
        if (!height || *height < 0.f || *height > 1.f) return ScriptParse::Fail("height '" + args[1] + "' is not 0 to 1");
        call = HintWithHeight(args[0], *height);
        if (!call) return ScriptParse::Fail("hint '" + args[0] + "' takes no height");
    } else if (auto it = PlainHints().find(args[0]); it != PlainHints().end()) {
        call = it->second;
    }
    if (!call) return ScriptParse::Fail("'" + args[0] + "' is not a hint");
    // Copies the function out of the optional, so the action owns it after the parser returns.
    return ScriptParse::Ok([call = *call](ScriptContext& ctx) {
        HoldAndDragTutorial* hint = HoldAndDragTutorial::Instance();
        if (!hint) {
            ctx.Fail("hint: the scene has no gesture hints");
            return;
        }
        call(*hint);
    });
}

}  // namespace

// The failure texts above repeat these two command names, so a rename has to change both.
void RegisterTutorialScriptCommands() {
    ScriptCommands::Register("tutorial-card", ParseTutorialCard);
    ScriptCommands::Register("hint", ParseHint);
}
