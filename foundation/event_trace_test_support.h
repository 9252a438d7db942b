/*
 * Last picks an event out of a recorded list, and the two readers search its key slots and return
 * the value at the same index.
 */
#pragma once
// Reading traced analytics events in tests: the last one of a type and its parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/sdk/base_data.h"

namespace event_trace {

// Searches from the newest end and returns null when no event matches. The pointer goes into the
// caller's vector, so adding events may invalidate it.
inline const EventData* Last(const std::vector<EventData>& events, const std::string& type) {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->type == type) return &*it;
    return nullptr;
}

inline int IntParam(const EventData& e, const std::string& key) {
    for (size_t i = 0; i < e.key_int.size(); ++i)
        if (e.key_int[i] == key) return e.value_int[i];
    // Marks the test as failed but does not stop it, so the caller goes on with -1.
    ADD_FAILURE() << "no int parameter " << key << " in " << e.type;
    return -1;
}

inline std::string StringParam(const EventData& e, const std::string& key) {
    for (size_t i = 0; i < e.key_string.size(); ++i)
        if (e.key_string[i] == key) return e.value_string[i];
    ADD_FAILURE() << "no string parameter " << key << " in " << e.type;
    return "";
}

}  // namespace event_trace
