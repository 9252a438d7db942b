#include "app/builtin_script_commands.h"

#include <glm/vec2.hpp>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/script_commands.h"
#include "engine/world.h"

using engine::Input;
using engine::ScriptCommands;
using engine::ScriptContext;
using engine::ScriptParse;

namespace {

// Script pointers act as the first finger.
constexpr int kPointer = 0;

// A point of the 1080x1920 reference screen, on the current screen.
glm::vec2 FromReference(glm::vec2 p) {
    return {p.x * float(engine::Screen::width()) / float(engine::Screen::kReferenceWidth),
            p.y * float(engine::Screen::height()) / float(engine::Screen::kReferenceHeight)};
}

// Reads x y at args[i], args[i+1], checked against the reference screen.
std::optional<glm::vec2> ParsePoint(const std::vector<std::string>& args, size_t i, std::string& error) {
    auto x = ScriptCommands::ParseFloat(args[i]);
    auto y = ScriptCommands::ParseFloat(args[i + 1]);
    if (!x || !y) {
        error = "'" + args[i] + " " + args[i + 1] + "' is not a point";
        return std::nullopt;
    }
    if (*x < 0 || *y < 0 || *x > engine::Screen::kReferenceWidth || *y > engine::Screen::kReferenceHeight) {
        error = "point " + args[i] + " " + args[i + 1] + " lies outside the 1080x1920 screen";
        return std::nullopt;
    }
    return glm::vec2(*x, *y);
}

// Down now, up on the next frame, like a finger tapping.
void Press(ScriptContext& ctx, glm::vec2 p) {
    Input::InjectPointerDown(kPointer, p);
    ctx.Later(1, [p](ScriptContext&) { Input::InjectPointerUp(kPointer, p); });
}

ScriptParse ParseClick(const std::vector<std::string>& args) {
    if (args.size() != 1) return ScriptParse::Fail("expects one object name (quote names with spaces)");
    std::string name = args[0];
    return ScriptParse::Ok([name](ScriptContext& ctx) {
        engine::GameObject* go = ctx.world().FindByName(name);
        if (!go) {
            ctx.Fail("click: no active object named " + name);
            return;
        }
        glm::vec2 p = Input::ScreenCenterOf(*go);
        // A finger cannot press what is off the screen (or has no rect or collider to press).
        if (p.x < 0 || p.y < 0 || p.x > float(engine::Screen::width()) || p.y > float(engine::Screen::height())) {
            ctx.Fail("click: " + name + " is not on the screen");
            return;
        }
        Press(ctx, p);
    });
}

ScriptParse ParseTap(const std::vector<std::string>& args) {
    if (args.size() != 2) return ScriptParse::Fail("expects X Y");
    std::string error;
    auto p = ParsePoint(args, 0, error);
    if (!p) return ScriptParse::Fail(error);
    glm::vec2 ref = *p;
    return ScriptParse::Ok([ref](ScriptContext& ctx) { Press(ctx, FromReference(ref)); });
}

ScriptParse ParseDrag(const std::vector<std::string>& args) {
    if (args.size() != 5) return ScriptParse::Fail("expects X1 Y1 X2 Y2 FRAMES");
    std::string error;
    auto from = ParsePoint(args, 0, error);
    if (!from) return ScriptParse::Fail(error);
    auto to = ParsePoint(args, 2, error);
    if (!to) return ScriptParse::Fail(error);
    auto n = ScriptCommands::ParseInt(args[4]);
    if (!n || *n < 1 || *n > ScriptCommands::kMaxGestureFrames)
        return ScriptParse::Fail("FRAMES must be a whole number from 1 to " +
                                 std::to_string(ScriptCommands::kMaxGestureFrames) + ", got '" + args[4] + "'");
    glm::vec2 a = *from, b = *to;
    int frames = *n;
    // Down at the start; one move per frame for `frames` frames, the last one at the end
    // point; up at the end point on the frame after.
    return ScriptParse::Ok([a, b, frames](ScriptContext& ctx) {
        Input::InjectPointerDown(kPointer, FromReference(a));
        for (int i = 1; i <= frames; ++i) {
            glm::vec2 p = a + (b - a) * (float(i) / float(frames));
            ctx.Later(i, [p](ScriptContext&) { Input::InjectPointerMove(kPointer, FromReference(p)); });
        }
        ctx.Later(frames + 1, [b](ScriptContext&) { Input::InjectPointerUp(kPointer, FromReference(b)); });
    });
}

ScriptParse ParseQuit(const std::vector<std::string>& args) {
    if (!args.empty()) return ScriptParse::Fail("takes no arguments");
    return ScriptParse::Ok([](ScriptContext& ctx) { ctx.Quit(); });
}

}  // namespace

void RegisterBuiltinScriptCommands() {
    ScriptCommands::Register("click", ParseClick);
    ScriptCommands::Register("tap", ParseTap);
    ScriptCommands::Register("drag", ParseDrag);
    ScriptCommands::Register("quit", ParseQuit);
}
