#pragma once
// Storage for tweens with their shared-pointer blocks. A frame makes and frees tweens by the
// dozen (a throw's flights, a board's punches), more than the general heap keeps at hand for a
// size, so blocks freed lately are handed out again first, newest first.
//
// A block is freed when its last handle goes, which may be after its world: the pool lives
// while its manager or any of its blocks does, and frees itself with the last of them. It is
// used on its world's thread only, like the manager.
#include <cstddef>
#include <cstdint>
#include <new>

namespace engine {

class TweenPool {
public:
    static TweenPool* Make() { return new TweenPool; }
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;

    void* Allocate(size_t bytes) {
        const size_t c = ClassOf(bytes);
        ++refs_;
        if (c >= kClasses) return ::operator new(bytes);
        if (Node* n = free_[c]) {
            free_[c] = n->next;
            --kept_[c];
            return n;
        }
        return ::operator new((c + 1) * kGrain);
    }

    void Deallocate(void* p, size_t bytes) {
        const size_t c = ClassOf(bytes);
        if (c < kClasses && kept_[c] < kKeep) {
            free_[c] = new (p) Node{free_[c]};
            ++kept_[c];
        } else {
            ::operator delete(p);
        }
        Drop();
    }

    // The manager lets go of its share.
    void Release() { Drop(); }

private:
    struct Node {
        Node* next;
    };
    static constexpr size_t kGrain = 32;
    static constexpr size_t kClasses = 24;  // blocks up to 768 bytes
    static constexpr uint32_t kKeep = 32;  // per size: a throw's flights

    TweenPool() = default;
    ~TweenPool() {
        for (Node* n : free_)
            while (n) {
                Node* next = n->next;
                ::operator delete(n);
                n = next;
            }
    }
    static size_t ClassOf(size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGrain; }
    void Drop() {
        if (--refs_ == 0) delete this;
    }

    Node* free_[kClasses] = {};
    uint32_t kept_[kClasses] = {};
    size_t refs_ = 1;  // the manager's, and one per block out
};

template <class T>
struct TweenAllocator {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    using value_type = T;

    explicit TweenAllocator(TweenPool* p) : pool(p) {}
    template <class U>
    TweenAllocator(const TweenAllocator<U>& o) : pool(o.pool) {}

    T* allocate(size_t n) { return static_cast<T*>(pool->Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { pool->Deallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const TweenAllocator<U>& o) const {
        return pool == o.pool;
    }

    TweenPool* pool;
};

}  // namespace engine
