#pragma once
// The player's privacy answers. Answering the CCPA pop-up posts the status to the
// publisher, sets the analytics SDK's consent and the attribution SDK's data sharing, then
// raises OnCCPAStateChangeEvent; answering the GDPR ad-consent pop-up posts the status, then
// raises OnGDPRStateChangeEvent. The mediation wrapper forwards both to the ad SDK.
#include <string>

#include "engine/event.h"
#include "foundation/sdk/open_response.h"

class DrovmarkComplianceManager {
public:
    // Created with the open response on the first call.
    static DrovmarkComplianceManager& GetInstance(const OpenResponse& openResponse);

    engine::Event<bool> OnCCPAStateChangeEvent;  // accepted
    engine::Event<bool> OnGDPRStateChangeEvent;  // accepted

    void AnswerCcpa(bool accepted);
    void AnswerGdpr(bool accepted);
    bool gdprRequired() const { return _gdprRequired; }

private:
    explicit DrovmarkComplianceManager(const OpenResponse& openResponse) : _gdprRequired(openResponse.gdpr_required) {}
    static void PostStatus(const std::string& kind, bool accepted);
    bool _gdprRequired;
};

// The advertising-id consent answer: waiting until the platform resolves it.
class IdfaConsentResult {
public:
    enum class Status { Waiting = 0, Resolved = 1 };
    static IdfaConsentResult& GetInstance();

    Status status() const { return _status; }
    const std::string& result() const { return _result; }
    void Resolve(const std::string& result);
    // Waiting again (tests).
    void Reset();

private:
    Status _status = Status::Waiting;
    std::string _result;
};
