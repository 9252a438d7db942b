#pragma once
// One row of the race standings: money for the place, name, won levels and a fill of the
// target.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"

class RaceInfoCard : public engine::Component {
public:
    // A reward of -1 (no prize for the place) leaves the money text as designed.
    void SetTexT(int level, const std::string& name, int reward);

    engine::Ref<engine::Text> m_moneyText;
    engine::Ref<engine::Text> m_nameText;
    engine::Ref<engine::Text> m_levelText;
    engine::Ref<engine::Image> m_fillImage;
};
