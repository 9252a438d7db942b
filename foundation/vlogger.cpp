/*
 * Messages go to the engine log under one cached flag: remote config is asked only in ReadSwitch,
 * so changed remote values have no effect until that runs again.
 */
#include "foundation/vlogger.h"

#include <utility>

#include "engine/log.h"
#include "foundation/remote_read_names.h"
#include "foundation/sdk/remote_config.h"

// Read by name below.
static const RemoteReadNames::Prefix kReadPrefix{"is_vlogger_"};

// switchName_ must be built from the member, since prefix_ has been moved from; this works because
// prefix is declared before switchName_.
VLogger::VLogger(std::string prefix_, bool isEnabled_) : prefix(std::move(prefix_)), switchName_("is_vlogger_" + prefix) {
    ReadSwitch(isEnabled_);
}

void VLogger::ReadSwitch(bool byDefault) { isEnabled = RemoteConfig::GetInstance().GetBool(switchName_, byDefault); }

std::string VLogger::Line(const std::string& message) const { return "[" + prefix + "] " + message; }

void VLogger::Log(const std::string& message) const {
    if (isEnabled) engine::Log::Info(Line(message));
}

void VLogger::LogWarning(const std::string& message) const {
    if (isEnabled) engine::Log::Warning(Line(message));
}

void VLogger::LogError(const std::string& message) const {
    if (isEnabled) engine::Log::Error(Line(message));
}

void VLogger::LogException(const std::exception& e) const {
    // The engine's Exception call below has no check of its own here, unlike LogError.
    if (!isEnabled) return;
    LogError(e.what());
    engine::Log::Exception(e);
}
