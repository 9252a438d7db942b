#pragma once
// A record pair that writes a single value as a JSON object: {"Wrapper": {"Value": ...}}.
#include <nlohmann/json.hpp>

template <class T>
struct MyWrapper {
    T Value{};
};

template <class T>
struct MyClass {
    MyWrapper<T> Wrapper{};
};

// Templated on the JSON type so both nlohmann::json and ordered_json work; absent keys
// keep the defaults, like every other record of the game.
template <class Json, class T>
void to_json(Json& j, const MyWrapper<T>& w) {
    j = Json::object();
    j["Value"] = w.Value;
}
template <class Json, class T>
void from_json(const Json& j, MyWrapper<T>& w) {
    if (auto it = j.find("Value"); it != j.end()) it->get_to(w.Value);
}
template <class Json, class T>
void to_json(Json& j, const MyClass<T>& c) {
    j = Json::object();
    j["Wrapper"] = c.Wrapper;
}
template <class Json, class T>
void from_json(const Json& j, MyClass<T>& c) {
    if (auto it = j.find("Wrapper"); it != j.end()) it->get_to(c.Wrapper);
}
