#pragma once
// One form for missing references in the crash log: "<name> is NULL".
#include <string>

class CrashLogHelper {
public:
    // False when reference is set; otherwise logs "<variableName> is NULL" as an exception
    // and returns true. The caller decides what to do.
    static bool LogWhenNull(const void* reference, const std::string& variableName);
};
