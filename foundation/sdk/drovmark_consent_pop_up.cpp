/*
 * Shows and hides the pop-up through the canvas and canvas group on its object. Show keeps the
 * question it was given, and Accept hands it to the core, hides the pop-up and raises onAnswered.
 */
#include "foundation/sdk/drovmark_consent_pop_up.h"

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/drovmark_log.h"

void DrovmarkConsentPopUp::Awake() { SetVisible(false); }

void DrovmarkConsentPopUp::SetAcceptButton(engine::Button* button) {
    _acceptButton = button;
    // The listener tests this reference on each click, so one that finds the pop-up gone does
    // nothing.
    engine::Ref<DrovmarkConsentPopUp> self(this);
    if (!button) return;
    button->onClick.AddListener([self] {
        if (self) self->Accept();
    });
}

void DrovmarkConsentPopUp::Show(bool gdprRequired, const ComplianceTosResponse& tos) {
    _gdprRequired = gdprRequired;
    _tos = tos;
    _shown = true;
    SetVisible(true);
}

void DrovmarkConsentPopUp::Accept() {
    // Keeps a second click from recording and announcing the same answer again.
    if (!_shown) return;
    if (auto* core = DrovmarkCore::Instance())
        core->AcceptConsent(_gdprRequired, _tos);
    else
        DrovmarkLog::LogError("DrovmarkConsentPopUp", "No SDK core to record the answer");
    _shown = false;
    SetVisible(false);
    onAnswered.Invoke();
}

void DrovmarkConsentPopUp::SetVisible(bool on) {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetEnabled(on);
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetShown(on);
}
