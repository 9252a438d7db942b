#pragma once
// The loader's consent or terms pop-up: shown when the SDK's open result asks for either;
// its accept button records the answer through the SDK core and closes it. The loader
// holds the game scene back while it is open.
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui_button.h"
#include "foundation/sdk/open_response.h"

class DrovmarkConsentPopUp : public engine::Component {
public:
    // Whether an open result needs the player's answer.
    static bool IsNeeded(bool gdprRequired, const ComplianceTosResponse& tos) { return gdprRequired || tos.required; }

    void Show(bool gdprRequired, const ComplianceTosResponse& tos);
    void Accept();
    bool shown() const { return _shown; }

    // Raised once the answer is recorded.
    engine::Event<> onAnswered;

    // Scene set-up.
    void SetAcceptButton(engine::Button* button);

protected:
    void Awake() override;

private:
    void SetVisible(bool on);

    engine::Ref<engine::Button> _acceptButton;
    bool _shown = false;
    bool _gdprRequired = false;
    ComplianceTosResponse _tos;
};
