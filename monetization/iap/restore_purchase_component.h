#pragma once
// The restore button: asks the store to bring back earlier purchases (they arrive as
// purchases). It is gone while purchases are off, and interactable again once the restore
// has ended, whether it worked or not.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui_button.h"

class RestorePurchaseComponent : public engine::Component {
public:
    static constexpr const char* PrefKeyBase = "RestorePurchaseKey";

    void RestorePurchase();
    // The integer preference under prefKey; the game writes none.
    int GetRestorePurchaseStatus() const;
    void SetRestorePurchaseStatus(int status);

    // Scene set-up: the button (its own object's when none).
    engine::Ref<engine::Button> m_button;
    // "RestorePurchaseKey" + remote IAP_RESTORE_KEY, from the start on.
    std::string prefKey = PrefKeyBase;
    bool enableStatus = true;

protected:
    void Start() override;

private:
    void SetInteractable(bool on);
};
