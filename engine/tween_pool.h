#pragma once
// Storage for tweens with their shared-pointer blocks. A frame makes and frees tweens by the
// dozen (a throw's flights, a board's punches), more than the general heap keeps at hand for a
// size, so blocks freed lately are handed out again first, newest first. Blocks are cut from
// slabs of a size, side by side; a slab goes back to the heap only with the pool, so the pool
// holds as many blocks as the most tweens (of a size) alive at once.
//
// A block is freed when its last handle goes, which may be after its world: the pool lives
// while its manager or any of its blocks does, and frees itself with the last of them. It is
// used on its world's thread only, like the manager.
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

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
        if (!free_[c]) Refill(c);
        Node* n = free_[c];
        free_[c] = n->next;
        return n;
    }

    void Deallocate(void* p, size_t bytes) {
        const size_t c = ClassOf(bytes);
        if (c < kClasses) free_[c] = new (p) Node{free_[c]};
        else ::operator delete(p);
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
    static constexpr size_t kSlab = 16;     // blocks cut at once

    TweenPool() = default;
    ~TweenPool() {
        for (void* s : slabs_) ::operator delete(s);
    }
    void Refill(size_t c) {
        const size_t size = (c + 1) * kGrain;
        char* s = static_cast<char*>(::operator new(size * kSlab));
        slabs_.push_back(s);
        // Handed out front to back.
        for (size_t i = kSlab; i-- > 0;) free_[c] = new (s + i * size) Node{free_[c]};
    }
    static size_t ClassOf(size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGrain; }
    void Drop() {
        if (--refs_ == 0) delete this;
    }

    Node* free_[kClasses] = {};
    size_t refs_ = 1;  // the manager's, and one per block out
    std::vector<void*> slabs_;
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
