#pragma once
// Remote names the game reads by name rather than through a RemoteKey row, so the
// --remote-config check knows they are used. The file that reads a name registers it at
// start-up, beside the read, so a name is known exactly when its reader is linked in:
//   static const RemoteReadNames::Names kReadNames{"ad_free_days", "kelvash_banner_enabled"};
// Main thread only after start-up.
#include <initializer_list>
#include <string>

class RemoteReadNames {
public:
    struct Names {
        Names(std::initializer_list<const char*> names);
    };
    // Names built at run time, such as "is_vlogger_" + a class name.
    struct Prefix {
        explicit Prefix(const char* prefix);
    };

    static void Add(const std::string& name);
    static void AddPrefix(const std::string& prefix);
    // Exact name, or a registered prefix followed by at least one character.
    static bool IsRead(const std::string& name);
};
