/*
 * Reports a null reference by name and tells the caller that it was null.
 */
#include "foundation/crash_log_helper.h"

#include "engine/log.h"

#include <string>

bool CrashLogHelper::LogWhenNull(const void* reference, std::string_view variableName) {
    if (reference) return false;
    engine::Log::Exception(std::string(variableName) + " is NULL");
    return true;
}
