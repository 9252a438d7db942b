#pragma once
// Counts every change, in any world, to what is attached, enabled, parented or on its way out
// (and each world made or gone), but not objects switched on or off, tags or names. An answer
// drawn only from the components up a hierarchy and their enabled flags (the groups above a
// button, a collider's body) holds while this count stays, however much is switched.
// Each change noted here is an activity change too.
#include <cstdint>

#include "engine/object.h"

namespace engine {

class StructureChanges {
public:
    static uint64_t count() { return count_; }
    static void Note() {
        ++count_;
        Object::NoteActivityChange();
    }

private:
    inline static uint64_t count_ = 0;
};

}  // namespace engine
