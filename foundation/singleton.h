#pragma once
// A plain (non-scene) object with one instance per type, made on first use with its
// parameterless constructor:
//   class DeviceResolutionManager : public Singleton<DeviceResolutionManager> { ... };
#include <exception>
#include <memory>

#include "engine/log.h"
#include "foundation/type_name.h"

template <class T>
class Singleton {
public:
    // Null (after a warning) only when the constructor throws.
    static T* Instance() {
        auto& slot = Slot();
        if (!slot) {
            try {
                slot.reset(new T());
            } catch (const std::exception& e) {
                engine::Log::Exception(e);
            }
            if (!slot)
                engine::Log::Warning("An instance of " + TypeName<T>() + " is needed in the scene, but there is none.");
        }
        return slot.get();
    }

protected:
    Singleton() = default;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> slot;
        return slot;
    }
};
