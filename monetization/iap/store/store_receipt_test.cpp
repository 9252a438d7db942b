#include "monetization/iap/store/store_receipt.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// The known answer of HMAC-SHA256 (RFC 4231, test case 2).
TEST(StoreReceiptTest, SignsWithHmacSha256) {
    EXPECT_EQ(StoreReceipt::HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(StoreReceiptTest, OnlyAnUntouchedReceiptOfThisPurchaseUnderTheKeyVerifies) {
    const std::string key = "store-key";
    const std::string good = StoreReceipt::Sign("S", "p.noads", "T-1", 1700000000000, key);
    auto edited = [&](const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json j = nlohmann::json::parse(good);
        edit(j);
        return j.dump();
    };
    struct Case {
        const char* name;
        std::string receipt, product, transaction, key;
        bool valid;
    };
    const Case cases[] = {
        {"as signed", good, "p.noads", "T-1", key, true},
        {"another key", good, "p.noads", "T-1", "other", false},
        {"another product", good, "p.gold", "T-1", key, false},
        {"another transaction", good, "p.noads", "T-2", key, false},
        {"payload edited",
         edited([](nlohmann::json& j) {
             j["Payload"] = R"({"productId":"p.noads","transactionId":"T-1","purchaseTime":1})";
         }),
         "p.noads", "T-1", key, false},
        {"receipt transaction edited", edited([](nlohmann::json& j) { j["TransactionID"] = "T-9"; }), "p.noads",
         "T-9", key, false},
        {"signature cut short",
         edited([](nlohmann::json& j) { j["Signature"] = j["Signature"].get<std::string>().substr(2); }), "p.noads",
         "T-1", key, false},
        {"signature missing", edited([](nlohmann::json& j) { j.erase("Signature"); }), "p.noads", "T-1", key, false},
        {"not JSON", "{receipt", "p.noads", "T-1", key, false},
        {"empty", "", "p.noads", "T-1", key, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoreReceipt::Verify(c.receipt, c.product, c.transaction, c.key), c.valid) << c.name;
}

}  // namespace
