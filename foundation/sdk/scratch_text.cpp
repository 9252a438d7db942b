#include "foundation/sdk/scratch_text.h"

#include <array>
#include <cstddef>

namespace {

constexpr size_t kKeptTexts = 4;
// A rare long text (an exported document) does not stay held.
constexpr size_t kKeptCapacity = 4096;

// Trivially destroyed: still readable while the thread's objects are destroyed.
thread_local bool t_keptGone = false;
thread_local size_t t_inUse = 0;

struct KeptTexts {
    std::array<std::string, kKeptTexts> texts;
    ~KeptTexts() { t_keptGone = true; }
};

KeptTexts& Kept() {
    thread_local KeptTexts kept;
    return kept;
}

}  // namespace

ScratchText::ScratchText() {
    if (t_keptGone || t_inUse >= kKeptTexts) return;
    text_ = &Kept().texts[t_inUse++];
    text_->clear();
    kept_ = true;
}

ScratchText::~ScratchText() {
    if (!kept_) return;
    if (text_->capacity() > kKeptCapacity) std::string().swap(*text_);
    --t_inUse;
}
