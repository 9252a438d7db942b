#include "monetization/ad_kit/quorvik_drovmark_manager.h"

#include <memory>

#include "engine/log.h"
#include "foundation/sdk/drovmark_core.h"
#include "monetization/ad_kit/ltv_manager.h"

void QuorvikDrovmarkManager::FirstSceneLoading() {
    DrovmarkCore* core = DrovmarkCore::Instance();
    if (!core) {
        engine::Log::Warning(NoCoreWarning);
        return;
    }
    if (std::dynamic_pointer_cast<QuorvikDrovmarkManager>(core->GetAdapter<IAdsDrovmarkAdapter>())) return;
    core->AddAdapters(std::make_shared<QuorvikDrovmarkManager>());
}

void QuorvikDrovmarkManager::LogLtv(double usdPrice, bool) { LtvManager::GetInstance().UpdateRevenue(usdPrice); }

void QuorvikDrovmarkManager::LogIapLtv(double usdPrice) { LtvManager::GetInstance().UpdateIAPRevenue(usdPrice); }
