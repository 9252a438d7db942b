/*
 * Gathers injected keys and text in pending buffers that OnInput turns into the current frame's
 * input; without a world, injections are dropped and reads come back empty.
 */
#include "engine/keyboard.h"

#include <algorithm>

namespace engine {

Keyboard* Keyboard::Current() {
    World* world = World::CurrentOrNull();
    return world ? &world->Get<Keyboard>() : nullptr;
}

void Keyboard::InjectKeyDown(Key key) {
    if (auto* k = Current()) k->pendingKeys_.push_back(key);
}

void Keyboard::InjectText(const std::string& utf8) {
    if (auto* k = Current()) k->pendingText_ += utf8;
}

bool Keyboard::GetKeyDown(Key key) {
    auto* k = Current();
    return k && std::find(k->frameKeys_.begin(), k->frameKeys_.end(), key) != k->frameKeys_.end();
}

const std::string& Keyboard::inputString() {
    static const std::string kNone;
    auto* k = Current();
    return k ? k->frameText_ : kNone;
}

void Keyboard::OnInput() {
    // The swap publishes the new batch, and the clear discards last frame's input while keeping
    // its storage.
    frameKeys_.swap(pendingKeys_);
    pendingKeys_.clear();
    frameText_.swap(pendingText_);
    pendingText_.clear();
}

}  // namespace engine
