#pragma once
// For the files that define tween kinds (tween_kinds.cpp, ui_tweens.cpp) only: how a tween is
// made in its manager's pool, and the value tween, which moves one value read and written
// through an access policy. A policy that calls its target straight spares the function
// objects a getter and a setter cost; every value tween computes alike, whatever its policy.
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween.h"
#include "engine/tween_pool.h"

namespace engine {

template <class T, class... A>
T& TweenManager::Create(A&&... args) {
    auto p = std::allocate_shared<T>(TweenAllocator<T>(pool_), TweenKey{}, std::forward<A>(args)...);
    T& t = *p;
    static_cast<Tween&>(t).manager_ = this;
    tweens_.push_back(std::move(p));
    return t;
}

// A value read and written through a getter and a setter.
template <class T>
struct FunctionAccess {
    std::function<T()> get;
    std::function<void(T)> set;
    T Get() const { return get(); }
    void Set(T v) const { set(v); }
};

template <class T, class Access = FunctionAccess<T>>
class ValueTween final : public Tween {
public:
    ValueTween(TweenKey k, Access access, T end, float duration)
        : Tween(k, duration), access_(std::move(access)), input_(end) {}

private:
    bool SupportsFrom() const override { return true; }
    void Startup() override {
        start_ = access_.Get();
        end_ = relative_ ? start_ + input_ : input_;
        if (isFrom_) std::swap(start_, end_);
    }
    void Apply(int inc, float e) override {
        // Lerp between the loop's own ends so e == 1 lands exactly on the end value.
        const T change = end_ - start_;
        const T a = start_ + change * static_cast<float>(inc);
        const T b = end_ + change * static_cast<float>(inc);
        access_.Set(a * (1.f - e) + b * e);
    }

    Access access_;
    T input_, start_{}, end_{};
};

}  // namespace engine
