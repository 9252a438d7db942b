#pragma once
// The few keys the game's tools read, and typed text. The window injects what it gets; each
// frame sees what arrived before it, once. Static calls act on World::Current().
#include <string>
#include <vector>

#include "engine/world.h"

namespace engine {

enum class Key { Backquote, Backspace, Return };

class Keyboard : public EngineSystem {
public:
    explicit Keyboard(World&) {}

    static void InjectKeyDown(Key key);
    static void InjectText(const std::string& utf8);

    // Went down this frame.
    static bool GetKeyDown(Key key);
    // Typed this frame (UTF-8).
    static const std::string& inputString();

    void OnInput() override;

private:
    static Keyboard* Current();
    std::vector<Key> pendingKeys_, frameKeys_;
    std::string pendingText_, frameText_;
};

}  // namespace engine
