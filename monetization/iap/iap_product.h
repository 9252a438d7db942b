#pragma once
// One product's behaviour in the game. The base marks a non-consumable or subscription
// owned ("ProductPref" + id = 1) when it is bought; subclasses (the no-ads product) do more.
#include <string>

#include "monetization/iap/iap_product_list.h"

class IAPProduct {
public:
    static constexpr const char* OwnedPrefPrefix = "ProductPref";

    explicit IAPProduct(IAPProductSerializable entry) : Serializable(std::move(entry)) {}
    virtual ~IAPProduct() = default;

    IAPProductSerializable Serializable;

    const std::string& id() const { return Serializable.id; }
    // The store's record of this product; null before the store has initialised.
    const StoreProduct* GetProduct() const;

    virtual void OnFailAction();
    // OnSuccessAction, then the log line.
    virtual void OnPurchaseAction();
    virtual void OnSuccessAction();

    void SetOwnedPref(int owned);
    int GetOwnedPref() const;
    void OnRestoreAction();
    // Logs whether the store holds a receipt for it.
    void TestProductStatus() const;

protected:
    void Log(const std::string& text) const;
};
