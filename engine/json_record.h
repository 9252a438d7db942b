#pragma once
// Structs as JSON objects, keys in declaration order. After the struct, in its namespace:
//
//   struct Reward { RewardKind kind = RewardKind::Coins; uint64_t amount = 0; };
//   JSON_RECORD(Reward, kind, amount)
//   JSON_RECORD_NAMED(Offer, (offerId, "offer_id"), (rewards, "rewards"))
//
// Reading keeps a field's current value when its key is absent and throws when a present
// key has the wrong type (a null float field reads as NaN: that is how non-finite floats
// are written). Enums are written as their underlying integer. Integers must be
// whole numbers that fit the field (no silent wrap of -1 into a uint64_t).
#include <cmath>
#include <concepts>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    JsonError(const std::string& what, size_t byte) : std::runtime_error(what), byte_(byte) {}
    // Where a text stopped parsing (from 1), 0 when the fault is not in the text.
    size_t byte() const { return byte_; }

private:
    size_t byte_ = 0;
};

// Texts from outside (remote values, files, preferences, answers) nest at most this deep:
// copying, printing and reading a value walk its depth on the stack.
inline constexpr int kMaxJsonDepth = 100;

// Every JSON text the game reads is parsed by these. Malformed text, or text nesting
// deeper than kMaxJsonDepth, throws JsonError.
nlohmann::json ParseJson(std::string_view text);
nlohmann::ordered_json ParseOrderedJson(std::string_view text);
// A discarded value (is_discarded()) instead of throwing.
nlohmann::json ParseJsonOrDiscarded(std::string_view text);

namespace json_detail {

template <class J>
concept JsonValue = std::same_as<J, nlohmann::json> || std::same_as<J, nlohmann::ordered_json>;

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

template <Integer T, JsonValue J>
T ReadInteger(const J& j) {
    if (j.is_number_unsigned()) {
        auto u = j.template get<uint64_t>();
        if (u > static_cast<std::make_unsigned_t<T>>(std::numeric_limits<T>::max()))
            throw JsonError("number " + j.dump() + " does not fit");
        return static_cast<T>(u);
    }
    if (j.is_number_integer()) {
        auto s = j.template get<int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (s < 0 || static_cast<uint64_t>(s) > std::numeric_limits<T>::max())
                throw JsonError("number " + j.dump() + " does not fit");
        } else {
            if (s < std::numeric_limits<T>::min() || s > std::numeric_limits<T>::max())
                throw JsonError("number " + j.dump() + " does not fit");
        }
        return static_cast<T>(s);
    }
    if (j.is_number_float()) {
        // Some services write whole numbers as 3.0.
        double d = j.template get<double>();
        double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
        double low = std::is_signed_v<T> ? -limit : 0.0;
        if (std::trunc(d) != d || d < low || d >= limit) throw JsonError("number " + j.dump() + " is not a whole number that fits");
        return static_cast<T>(d);
    }
    throw JsonError(std::string("expected an integer, got ") + j.type_name());
}

template <JsonValue J, class T>
void ReadValue(const J& j, T& out) {
    if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(j));
    } else if constexpr (std::same_as<T, bool>) {
        if (!j.is_boolean()) throw JsonError(std::string("expected a boolean, got ") + j.type_name());
        out = j.template get<bool>();
    } else if constexpr (Integer<T>) {
        out = ReadInteger<T>(j);
    } else if constexpr (std::floating_point<T>) {
        // Non-finite values are written as null; reading one back must not lose the record.
        if (j.is_null()) {
            out = std::numeric_limits<T>::quiet_NaN();
            return;
        }
        if (!j.is_number()) throw JsonError(std::string("expected a number, got ") + j.type_name());
        out = j.template get<T>();
    } else {
        j.get_to(out);
    }
}

// The double that prints as the float's shortest text (0.99f as 0.99, not 0.9900000095...).
double ShortFloat(float f);

template <JsonValue J, class T>
void WriteField(J& j, const char* name, const T& v) {
    if constexpr (std::is_enum_v<T>)
        j[name] = static_cast<std::underlying_type_t<T>>(v);
    else if constexpr (std::same_as<T, float>)
        j[name] = ShortFloat(v);
    else
        j[name] = v;
}

template <JsonValue J, class T>
void ReadField(const J& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    try {
        ReadValue(*it, out);
    } catch (const std::exception& e) {
        throw JsonError(std::string("\"") + name + "\": " + e.what());
    }
}

template <JsonValue J>
void RequireObject(const J& j) {
    if (!j.is_object()) throw JsonError(std::string("expected an object, got ") + j.type_name());
}

std::string Dump(const nlohmann::ordered_json& j);

}  // namespace json_detail

// Compact text; invalid UTF-8 in strings is replaced rather than thrown, so saving never fails.
template <class T>
std::string ToJsonText(const T& value) {
    nlohmann::ordered_json j = value;
    return json_detail::Dump(j);
}

// Throws JsonError on malformed text or a wrong type.
template <class T>
T FromJsonText(std::string_view text) {
    nlohmann::ordered_json j = ParseOrderedJson(text);
    T out{};
    try {
        json_detail::ReadValue(j, out);
    } catch (const JsonError&) {
        throw;
    } catch (const std::exception& e) {
        throw JsonError(e.what());
    }
    return out;
}

// Leaves out untouched on failure.
template <class T>
bool TryFromJsonText(std::string_view text, T& out, std::string* error = nullptr) {
    try {
        out = FromJsonText<T>(text);
        return true;
    } catch (const JsonError& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace engine

// Applies m to each argument (up to 256).
#define ENGINE_JR_PARENS ()
#define ENGINE_JR_EXPAND(...) ENGINE_JR_EXPAND3(ENGINE_JR_EXPAND3(ENGINE_JR_EXPAND3(ENGINE_JR_EXPAND3(__VA_ARGS__))))
#define ENGINE_JR_EXPAND3(...) ENGINE_JR_EXPAND2(ENGINE_JR_EXPAND2(ENGINE_JR_EXPAND2(ENGINE_JR_EXPAND2(__VA_ARGS__))))
#define ENGINE_JR_EXPAND2(...) ENGINE_JR_EXPAND1(ENGINE_JR_EXPAND1(ENGINE_JR_EXPAND1(ENGINE_JR_EXPAND1(__VA_ARGS__))))
#define ENGINE_JR_EXPAND1(...) __VA_ARGS__
#define ENGINE_JR_FOR_EACH(m, ...) __VA_OPT__(ENGINE_JR_EXPAND(ENGINE_JR_FOR_EACH_STEP(m, __VA_ARGS__)))
#define ENGINE_JR_FOR_EACH_STEP(m, a, ...) m(a) __VA_OPT__(ENGINE_JR_FOR_EACH_AGAIN ENGINE_JR_PARENS(m, __VA_ARGS__))
#define ENGINE_JR_FOR_EACH_AGAIN() ENGINE_JR_FOR_EACH_STEP

#define ENGINE_JR_WRITE(f) ::engine::json_detail::WriteField(j, #f, v.f);
#define ENGINE_JR_READ(f) ::engine::json_detail::ReadField(j, #f, v.f);
#define ENGINE_JR_WRITE_NAMED(p) ENGINE_JR_WRITE_NAMED_I p
#define ENGINE_JR_WRITE_NAMED_I(f, name) ::engine::json_detail::WriteField(j, name, v.f);
#define ENGINE_JR_READ_NAMED(p) ENGINE_JR_READ_NAMED_I p
#define ENGINE_JR_READ_NAMED_I(f, name) ::engine::json_detail::ReadField(j, name, v.f);

#define ENGINE_JR_DEFINE(Type, WRITE, READ, ...)                                 \
    template <::engine::json_detail::JsonValue J>                                \
    void to_json(J& j, const Type& v) {                                          \
        j = J::object();                                                         \
        ENGINE_JR_FOR_EACH(WRITE, __VA_ARGS__)                                   \
    }                                                                            \
    template <::engine::json_detail::JsonValue J>                                \
    void from_json(const J& j, Type& v) {                                        \
        ::engine::json_detail::RequireObject(j);                                 \
        ENGINE_JR_FOR_EACH(READ, __VA_ARGS__)                                    \
    }

// JSON keys are the field names.
#define JSON_RECORD(Type, ...) ENGINE_JR_DEFINE(Type, ENGINE_JR_WRITE, ENGINE_JR_READ, __VA_ARGS__)
// Each field as (field, "json_key").
#define JSON_RECORD_NAMED(Type, ...) ENGINE_JR_DEFINE(Type, ENGINE_JR_WRITE_NAMED, ENGINE_JR_READ_NAMED, __VA_ARGS__)
