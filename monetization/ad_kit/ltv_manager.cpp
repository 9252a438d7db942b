#include "monetization/ad_kit/ltv_manager.h"

#include "engine/prefs_store.h"

LtvManager& LtvManager::GetInstance() {
    static LtvManager instance;
    return instance;
}

float LtvManager::LifeTimeRevenue() const { return engine::PrefsStore::Instance().GetFloat(LtvKey, 0.f); }

void LtvManager::Reload() { _isBuyer = engine::PrefsStore::Instance().GetFloat(IapLtvKey, 0.f) > 0.f; }
