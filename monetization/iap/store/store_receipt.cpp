#include "monetization/iap/store/store_receipt.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <nlohmann/json.hpp>

#include "engine/json_record.h"

namespace {

const std::string* Text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

std::string StoreReceipt::HmacSha256Hex(std::string_view key, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
              data.size(), digest, &length))
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0xF]);
    }
    return out;
}

std::string StoreReceipt::Sign(const std::string& store, const std::string& productId,
                               const std::string& transactionId, int64_t purchaseTimeMs, const std::string& key) {
    nlohmann::ordered_json payload = {
        {"productId", productId}, {"transactionId", transactionId}, {"purchaseTime", purchaseTimeMs}};
    const std::string payloadText = payload.dump();
    nlohmann::ordered_json receipt = {{"Store", store},
                                      {"TransactionID", transactionId},
                                      {"Payload", payloadText},
                                      {"Signature", HmacSha256Hex(key, payloadText)}};
    return receipt.dump();
}

bool StoreReceipt::Verify(const std::string& receipt, const std::string& productId, const std::string& transactionId,
                          const std::string& key) {
    const nlohmann::json j = engine::ParseJsonOrDiscarded(receipt);
    if (!j.is_object()) return false;
    const std::string* payload = Text(j, "Payload");
    const std::string* signature = Text(j, "Signature");
    const std::string* receiptTransaction = Text(j, "TransactionID");
    if (!payload || !signature || !receiptTransaction || *receiptTransaction != transactionId) return false;
    const std::string expected = HmacSha256Hex(key, *payload);
    if (expected.empty() || signature->size() != expected.size() ||
        CRYPTO_memcmp(signature->data(), expected.data(), expected.size()) != 0)
        return false;
    const nlohmann::json p = engine::ParseJsonOrDiscarded(*payload);
    if (!p.is_object()) return false;
    const std::string* id = Text(p, "productId");
    const std::string* transaction = Text(p, "transactionId");
    return id && transaction && *id == productId && *transaction == transactionId;
}
