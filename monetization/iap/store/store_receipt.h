#pragma once
// A store receipt: the JSON text {"Store", "TransactionID", "Payload", "Signature"}, where
// Payload is the JSON text {"productId", "transactionId", "purchaseTime"} (ms since 1970 UTC)
// and Signature the lower-case hex HMAC-SHA256 of Payload under the store key. The stand-in
// store signs with it; the purchase controller checks every receipt before it grants.
#include <cstdint>
#include <string>
#include <string_view>

struct StoreReceipt {
    static std::string Sign(const std::string& store, const std::string& productId, const std::string& transactionId,
                            int64_t purchaseTimeMs, const std::string& key);
    // The signature matches the payload under key, and the payload and the receipt name this
    // product and transaction. Any malformed text is false.
    static bool Verify(const std::string& receipt, const std::string& productId, const std::string& transactionId,
                       const std::string& key);
    static std::string HmacSha256Hex(std::string_view key, std::string_view data);
};
