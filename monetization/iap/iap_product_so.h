#pragma once
// The product assets: one holds its product by pointer, so a subclass (the no-ads product)
// can stand there; the container holds every asset of the game.
#include <memory>
#include <string>
#include <vector>

#include "monetization/iap/iap_product.h"

struct IAPProductSO {
    std::shared_ptr<IAPProduct> product;
};

struct IAPProductContainerSO {
    std::vector<std::shared_ptr<IAPProductSO>> ProductSo;

    // The first asset whose product has this id; null when none.
    std::shared_ptr<IAPProductSO> Find(const std::string& productId) const {
        for (auto& so : ProductSo)
            if (so && so->product && so->product->id() == productId) return so;
        return nullptr;
    }
};
