#include "monetization/iap/store/store_services.h"

namespace {

std::shared_ptr<IAppStore>& Current() {
    static std::shared_ptr<IAppStore> store;
    return store;
}

}  // namespace

void StoreServices::Use(std::shared_ptr<IAppStore> store) { Current() = std::move(store); }
std::shared_ptr<IAppStore> StoreServices::Store() { return Current(); }
