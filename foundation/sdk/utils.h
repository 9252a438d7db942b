#pragma once
// Small helpers of the publisher SDK: the wall-clock stamp of its records and its files.
#include <cstdint>
#include <string>

class Utils {
public:
    // Whole milliseconds since 1970-01-01 00:00 UTC (the engine clock, so tests can fix it).
    static int64_t Timestamp();
    // HMAC-SHA256 of data keyed with secretKey (both as UTF-8 bytes), as 64 lower-case hex
    // digits: the Authorization value of the social requests.
    static std::string SignString(const std::string& data, const std::string& secretKey);

    // The SDK's files are entries of the preferences store (the game writes nothing else
    // to disk); they are the SDK's own and stay out of the game's key registry.
    // The text of a file, or empty when there is none.
    static std::string ReadFromFile(const std::string& name);
    static void WriteToFile(const std::string& name, const std::string& text);
    // A file holding a decimal number; def when absent or not a whole number.
    static int64_t ReadLongFromFile(const std::string& name, int64_t def = 0);
};
