#pragma once
// The parameter bag of one analytics event: up to eight names per value type, kept in the
// order they were first set (that order decides the event's numbered slots).
//   Drovmark::Event("shop_opened", level, &Params::New().Set("tab", "hooks").Set("count", 3));
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A small insertion-ordered map; a bag holds at most eight entries, so a linear search wins.
template <class V>
class ParamMap {
public:
    using Entry = std::pair<std::string, V>;

    const V* Find(std::string_view key) const {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // Replaces the value of an existing key in place (its position is kept), else appends.
    void Put(std::string_view key, V value) {
        for (auto& e : entries_)
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        // Room for a usual bag at the first entry: one allocation, not one per growth.
        if (entries_.empty()) entries_.reserve(4);
        entries_.emplace_back(std::string(key), std::move(value));
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Entry& operator[](size_t i) const { return entries_[i]; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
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
