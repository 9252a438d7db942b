#pragma once
// Whether a component's concrete type is some query type, decided by one cast of the first
// component of each type seen and remembered: a failed dynamic_cast to a base or interface
// searches the type's whole class tree, and most components asked are not one.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/component.h"

namespace engine {

class TypeVerdicts {
public:
    // cast: the query type's cast (null when c is none); slots: a power of two.
    explicit TypeVerdicts(void* (*cast)(Component*), size_t slots = 1024) : cast_(cast), slots_(slots) {}

    bool Of(Component* c) {
        const std::type_info* type = &typeid(*c);
        Slot& s = Find(type);
        if (s.type) return s.is;
        s = {type, cast_(c) != nullptr};
        const bool is = s.is;
        if (++used_ * 4 > slots_.size()) Grow();
        return is;
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        bool is = false;
    };
    Slot& Find(const std::type_info* type) {
        // type_info objects sit side by side: a multiplicative hash spreads them.
        const size_t mask = slots_.size() - 1;
        size_t i = static_cast<size_t>((reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 40) & mask;
        while (slots_[i].type && slots_[i].type != type) i = (i + 1) & mask;
        return slots_[i];
    }
    void Grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.type) Find(s.type) = s;
    }

    void* (*cast_)(Component*);
    std::vector<Slot> slots_;
    size_t used_ = 0;
};

// Whether c is a T, remembered per concrete type (and thread): for walks that ask it of
// every component they pass.
template <class T>
bool IsA(Component* c) {
    thread_local TypeVerdicts verdicts([](Component* x) -> void* { return dynamic_cast<T*>(x); }, 64);
    return verdicts.Of(c);
}

}  // namespace engine
