/*
 * Keeps sprite records in one process-wide map from id to record.
 */
#include "engine/sprite.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, Sprite>& Registry() {
    static std::map<std::string, Sprite> sprites;
    return sprites;
}
}  // namespace

void Sprites::Register(const std::string& id, Sprite sprite) {
    // The key replaces whatever id the caller left in the record.
    sprite.id = id;
    Registry()[id] = std::move(sprite);
}

const Sprite* Sprites::Find(const std::string& id) {
    auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : &it->second;
}

}  // namespace engine
