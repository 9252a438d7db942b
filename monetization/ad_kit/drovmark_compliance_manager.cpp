/*
 * Turns a privacy answer into a status post and then an event, so listeners run after the post has
 * been handed to the core. Both answers share PostStatus, which does nothing without a core and
 * passes an empty body while offline; the event is raised either way. The advertising-id answer is
 * separate process-wide state that nothing here posts.
 */
#include "monetization/ad_kit/drovmark_compliance_manager.h"

#include <nlohmann/json.hpp>

#include "engine/json_record.h"
#include "foundation/sdk/base_data.h"
#include "foundation/sdk/drovmark_adapters.h"
#include "foundation/sdk/drovmark_constants.h"
#include "foundation/sdk/drovmark_core.h"

DrovmarkComplianceManager& DrovmarkComplianceManager::GetInstance(const OpenResponse& openResponse) {
    // Later calls get this same object and their argument is ignored, so gdprRequired keeps the
    // first response's value.
    static DrovmarkComplianceManager instance(openResponse);
    return instance;
}

void DrovmarkComplianceManager::PostStatus(const std::string& kind, bool accepted) {
    auto* core = DrovmarkCore::Instance();
    if (!core) return;
    if (!core->online()) {
        core->SendRequest(DrovmarkConstants::ConsentPath, std::string());  // logged, not sent
        return;
    }
    // The request envelope with the answer: which pop-up and what was chosen.
    BaseData envelope;
    envelope.FillBaseData(core->GetCurrentSession().start_time);
    // Going through text gives an object that can take two more keys without making them fields of
    // BaseData.
    nlohmann::ordered_json body = nlohmann::ordered_json::parse(engine::ToJsonText(envelope));
    body["consent_type"] = kind;
    body["accepted"] = accepted;
    core->SendRequest(DrovmarkConstants::ConsentPath, body.dump());
}

void DrovmarkComplianceManager::AnswerCcpa(bool accepted) {
    PostStatus("ccpa", accepted);
    // Each adapter is optional: a missing one skips its own setting and the event still follows.
    if (auto* core = DrovmarkCore::Instance()) {
        if (auto analytics = core->GetAdapter<IAnalyticsDrovmarkAdapter>()) analytics->SetAnalyticsConsent(accepted);
        if (auto attribution = core->GetAdapter<IAttributionDrovmarkAdapter>()) attribution->SetDataSharingEnabled(accepted);
    }
    OnCCPAStateChangeEvent(accepted);
}

void DrovmarkComplianceManager::AnswerGdpr(bool accepted) {
    PostStatus("gdpr", accepted);
    OnGDPRStateChangeEvent(accepted);
}

IdfaConsentResult& IdfaConsentResult::GetInstance() {
    static IdfaConsentResult instance;
    return instance;
}

void IdfaConsentResult::Resolve(const std::string& result) {
    _result = result;
    _status = Status::Resolved;
}

void IdfaConsentResult::Reset() {
    _status = Status::Waiting;
    _result.clear();
}
