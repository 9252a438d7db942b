#include "engine/object.h"

#include <vector>

namespace engine {
namespace {
int g_nextId = 1;

// Never freed: handles in objects destroyed at exit may still read the table.
struct LifeTable {
    std::vector<uint32_t> generations;
    // Slots whose object is gone, taken last-freed first so the table stays small.
    std::vector<uint32_t> free;
};
LifeTable& Table() {
    static auto* table = new LifeTable();
    return *table;
}
}  // namespace

uint32_t Lifetimes::Take() {
    LifeTable& t = Table();
    if (!t.free.empty()) {
        const uint32_t slot = t.free.back();
        t.free.pop_back();
        return slot;
    }
    t.generations.push_back(0);
    generations_ = t.generations.data();
    return static_cast<uint32_t>(t.generations.size() - 1);
}

void Lifetimes::End(uint32_t slot) {
    ++generations_[slot];
    Table().free.push_back(slot);
}

Object::Object() : id_(g_nextId++), lifeSlot_(Lifetimes::Take()), lifeGeneration_(Lifetimes::GenerationOf(lifeSlot_)) {}
Object::~Object() { EndLife(); }
}  // namespace engine
