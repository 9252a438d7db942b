#pragma once
// What the in-app purchase store knows of one product: its definition, the metadata it
// localises, and what the last purchase left on it (transaction id and receipt); the
// reasons it gives when initialising or a purchase fails.
#include <string>

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    double localizedPrice = 0;
    std::string localizedPriceString;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
};

struct StoreProduct {
    ProductDefinition definition;
    ProductMetadata metadata;
    std::string transactionID;
    std::string receipt;
    bool availableToPurchase = true;

    bool hasReceipt() const { return !receipt.empty(); }
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

// The member names, as analytics and logs carry them.
const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);
const char* ToString(ProductType type);
