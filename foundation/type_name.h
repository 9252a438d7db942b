#pragma once
// Readable class names for log lines: "RoutineManager", not "14RoutineManager".
#include <string>
#include <typeinfo>

// Demangles a typeid name and drops namespace and enclosing-class qualifiers
// (template arguments are kept as written).
std::string ReadableTypeName(const char* mangled);

template <class T>
std::string TypeName() {
    return ReadableTypeName(typeid(T).name());
}
