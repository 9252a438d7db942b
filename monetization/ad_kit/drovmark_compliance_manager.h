#pragma once
// Partial: only the two consent events the wrapper forwards to the mediation SDK; the
// consent pop-ups and the status posts come later.
//
// The player's privacy answers.
#include "engine/event.h"
#include "foundation/sdk/open_response.h"

class DrovmarkComplianceManager {
public:
    // Created with the open response on the first call.
    static DrovmarkComplianceManager& GetInstance(const OpenResponse& openResponse);

    engine::Event<bool> OnCCPAStateChangeEvent;  // accepted
    engine::Event<bool> OnGDPRStateChangeEvent;  // accepted

private:
    explicit DrovmarkComplianceManager(const OpenResponse& openResponse) : _gdprRequired(openResponse.gdpr_required) {}
    bool _gdprRequired;
};
