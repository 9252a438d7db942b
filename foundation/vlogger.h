#pragma once
// A prefix logger for one class: "[LevelManager] message". The remote bool
// "is_vlogger_" + prefix (the raw name, no version or platform variants) switches it on or
// off when it is built and at each ReadSwitch; without that name the given flag holds.
//   VLogger log("LevelManager", true);
//   log.Log("level 3 built");
#include <exception>
#include <string>

class VLogger {
public:
    std::string prefix;
    bool isEnabled = false;

    VLogger(std::string prefix, bool isEnabled);
    // isEnabled from the remote switch again, byDefault without it.
    void ReadSwitch(bool byDefault);

    // Each writes nothing when the logger is off.
    void Log(const std::string& message) const;
    void LogWarning(const std::string& message) const;
    void LogError(const std::string& message) const;
    // LogError with the exception's message, then the exception itself.
    void LogException(const std::exception& e) const;

private:
    std::string Line(const std::string& message) const;

    std::string switchName_;  // the remote name, from the prefix the logger was built with
};
