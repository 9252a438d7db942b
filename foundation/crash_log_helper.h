#pragma once
// One form for missing references in the crash log: "<name> is NULL".
#include <string_view>

class CrashLogHelper {
public:
    // False when reference is set; otherwise logs "<variableName> is NULL" as an exception
    // and returns true. The caller decides what to do.
    // A view, so a set reference (the usual case) costs no string.
    static bool LogWhenNull(const void* reference, std::string_view variableName);
};
