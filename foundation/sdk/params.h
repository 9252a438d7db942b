#pragma once
// The parameter bag of one analytics event: up to eight names per value type, kept in the
// order they were first set (that order decides the event's numbered slots).
//   Drovmark::Event("shop_opened", level, &Params::New().Set("tab", "hooks").Set("count", 3));
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A small insertion-ordered map; a bag holds at most eight entries, so a linear search wins.
// The first four entries live in the map itself, so most events' bags allocate none; a fifth
// moves them all to the heap, where they stay one run.
template <class V>
class ParamMap {
public:
    using Entry = std::pair<std::string, V>;

    ParamMap() = default;
    ParamMap(const ParamMap& other) {
        for (const Entry& e : other) Append(e.first, e.second);
    }
    ParamMap(ParamMap&& other) noexcept { TakeAll(other); }
    ParamMap& operator=(const ParamMap& other) {
        if (this != &other) {
            ParamMap copy(other);
            Clear();
            TakeAll(copy);
        }
        return *this;
    }
    ParamMap& operator=(ParamMap&& other) noexcept {
        if (this != &other) {
            Clear();
            TakeAll(other);
        }
        return *this;
    }
    ~ParamMap() { Clear(); }

    const V* Find(std::string_view key) const {
        for (const Entry& e : *this)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // Replaces the value of an existing key in place (its position is kept), else appends.
    void Put(std::string_view key, V value) {
        for (Entry* e = Data(); e != Data() + size(); ++e)
            if (e->first == key) {
                e->second = std::move(value);
                return;
            }
        Append(std::string(key), std::move(value));
    }
    size_t size() const { return spilled_ ? heap_.size() : inlineCount_; }
    bool empty() const { return size() == 0; }
    const Entry& operator[](size_t i) const { return begin()[i]; }
    const Entry* begin() const { return spilled_ ? heap_.data() : Inline(); }
    const Entry* end() const { return begin() + size(); }

private:
    static constexpr size_t kInline = 4;

    Entry* Inline() { return std::launder(reinterpret_cast<Entry*>(inline_)); }
    const Entry* Inline() const { return std::launder(reinterpret_cast<const Entry*>(inline_)); }
    Entry* Data() { return spilled_ ? heap_.data() : Inline(); }

    template <class K, class W>
    void Append(K&& key, W&& value) {
        if (!spilled_ && inlineCount_ < kInline) {
            ::new (static_cast<void*>(Inline() + inlineCount_)) Entry(std::forward<K>(key), std::forward<W>(value));
            ++inlineCount_;
            return;
        }
        if (!spilled_) Spill();
        heap_.emplace_back(std::forward<K>(key), std::forward<W>(value));
    }
    void Spill() {
        std::vector<Entry> moved;
        moved.reserve(2 * kInline);
        for (size_t i = 0; i < inlineCount_; ++i) moved.push_back(std::move(Inline()[i]));
        DestroyInline();
        heap_ = std::move(moved);
        spilled_ = true;
    }
    void DestroyInline() noexcept {
        for (size_t i = 0; i < inlineCount_; ++i) Inline()[i].~Entry();
        inlineCount_ = 0;
    }
    void Clear() noexcept {
        DestroyInline();
        heap_.clear();
        spilled_ = false;
    }
    // Leaves other empty.
    void TakeAll(ParamMap& other) noexcept {
        if (other.spilled_) {
            heap_ = std::move(other.heap_);
            spilled_ = true;
            other.Clear();
            return;
        }
        for (size_t i = 0; i < other.inlineCount_; ++i)
            ::new (static_cast<void*>(Inline() + i)) Entry(std::move(other.Inline()[i]));
        inlineCount_ = other.inlineCount_;
        other.DestroyInline();
    }

    alignas(Entry) unsigned char inline_[kInline * sizeof(Entry)];
    size_t inlineCount_ = 0;
    bool spilled_ = false;
    std::vector<Entry> heap_;
};

class Params {
public:
    static constexpr int MaxParameterCount = 8;

    ParamMap<std::string> stringVals;
    ParamMap<int> intVals;
    ParamMap<double> doubleVals;
    std::string customData;

    static Params New() { return Params(); }

    // A ninth distinct name of one type is refused with an error line; the bag is returned
    // either way so calls chain.
    Params& Set(std::string_view key, const std::string& value);
    // The same, taking the text without a copy.
    Params& Set(std::string_view key, std::string&& value);
    Params& Set(std::string_view key, const char* value) { return Set(key, std::string(value)); }
    Params& Set(std::string_view key, int value);
    Params& Set(std::string_view key, double value);

    // The bag as JSON text, for log lines.
    std::string ToString() const;
    // The same text appended to out.
    void AppendTo(std::string& out) const;
};
