#pragma once
// The product list (remote IAP_CONFIG, else the resource of that name): whether purchases
// are on, and each product's attribution token, store id and store type (0 consumable,
// 1 non-consumable, 2 subscription).
#include <string>
#include <vector>

#include "engine/json_record.h"
#include "monetization/iap/store/store_product.h"

struct IAPProductSerializable {
    std::string attributionId;
    std::string id;
    int type = 0;

    // An unknown type number reads as consumable, which the game never marks owned.
    ProductType productType() const {
        return type == 1 ? ProductType::NonConsumable : type == 2 ? ProductType::Subscription : ProductType::Consumable;
    }
};
JSON_RECORD(IAPProductSerializable, attributionId, id, type)

struct IAPProductList {
    bool IapEnabled = false;
    std::vector<IAPProductSerializable> Products;
};
JSON_RECORD(IAPProductList, IapEnabled, Products)
