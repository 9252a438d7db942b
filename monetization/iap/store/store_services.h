#pragma once
// Where the purchase controller finds the store: the one a test or the stand-in store put
// here. Main thread only.
#include <memory>

#include "monetization/iap/store/app_store.h"

class StoreServices {
public:
    static void Use(std::shared_ptr<IAppStore> store);
    static void Reset() { Use(nullptr); }
    static std::shared_ptr<IAppStore> Store();
};
