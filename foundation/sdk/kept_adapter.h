#pragma once
// A core's first adapter serving T, asked on every SDK line, transaction and level end. A
// core's adapters are only ever added to, so the answer holds for that core while its count
// of adapters stays; another core (or a new one in a gone one's room) asks again.
//   if (auto ads = KeptAdapter<IAdsDrovmarkAdapter>(*core)) ads->TrackEvent(...);
// Main thread only.
#include <cstddef>
#include <memory>

#include "engine/object.h"
#include "foundation/sdk/drovmark_core.h"

template <class T>
std::shared_ptr<T> KeptAdapter(DrovmarkCore& core) {
    thread_local engine::Ref<DrovmarkCore> keptCore;
    thread_local size_t keptCount = 0;
    thread_local std::weak_ptr<T> kept;
    if (keptCore.get() != &core || keptCount != core.adapters().size()) {
        auto found = core.GetAdapter<T>();
        keptCore = &core;
        keptCount = core.adapters().size();
        kept = found;
        return found;
    }
    return kept.lock();
}
