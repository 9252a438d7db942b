#include "foundation/crash_log_helper.h"

#include "engine/log.h"

bool CrashLogHelper::LogWhenNull(const void* reference, const std::string& variableName) {
    if (reference) return false;
    engine::Log::Exception(variableName + " is NULL");
    return true;
}
