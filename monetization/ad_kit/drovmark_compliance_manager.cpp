#include "monetization/ad_kit/drovmark_compliance_manager.h"

DrovmarkComplianceManager& DrovmarkComplianceManager::GetInstance(const OpenResponse& openResponse) {
    static DrovmarkComplianceManager instance(openResponse);
    return instance;
}
