#pragma once
// Fixed names of the publisher SDK: its version text, backend paths and its own files.

struct DrovmarkConstants {
    // The ad kit version written into every request envelope (sdk_version, kelvash_version).
    static constexpr const char* SdkVersion = "4.2.0";

    static constexpr const char* EventPath = "/v3/event";
    static constexpr const char* TransactionPath = "/v3/transaction";
    static constexpr const char* OpenPath = "/v3/open";
    static constexpr const char* IapBannedPath = "/v3/iap/banned";
    static constexpr const char* ConsentPath = "/v3/consent";

    // The SDK's files (Utils::ReadFromFile). Time spent: milliseconds as decimal text.
    static constexpr const char* TimeSpend = "drovmark_time_spend";
    // Written once, at the core's first start: Utils::Timestamp() as decimal text.
    static constexpr const char* FIRST_OPEN_TS = "drovmark_first_open_ts";
};
