#pragma once
// An authored data asset with one instance per type, loaded on first use:
//   class SpriteStore : public SingletonDataAsset<SpriteStore> { ... };
// Data assets live in the resource folder "DataAssets/" (registered as
// "DataAssets/<name>"); the first access takes every registered asset of T.
#include <memory>
#include <stdexcept>

#include "engine/log.h"
#include "engine/resources.h"
#include "foundation/type_name.h"

template <class T>
class SingletonDataAsset {
public:
    // Throws std::runtime_error when no asset of T exists; with several, logs an error
    // and keeps the first (by id).
    static T* Instance() {
        auto& slot = Slot();
        if (!slot) {
            auto all = engine::Resources::LoadAllAssets<T>();
            if (all.empty())
                throw std::runtime_error("No " + TypeName<T>() + " asset in " + kFolder + ".");
            if (all.size() > 1)
                engine::Log::Error("Multiple " + TypeName<T>() + " assets in " + kFolder + "; using the first.");
            slot = all.front();
        }
        return slot.get();
    }

    static constexpr const char* kFolder = "DataAssets/";

protected:
    SingletonDataAsset() = default;

private:
    static std::shared_ptr<T>& Slot() {
        static std::shared_ptr<T> slot;
        return slot;
    }
};
