#pragma once
// A race length as the offer shows it: "{d}d {h}h", "{h}h {m}m" or "{m}m".
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui_text.h"

class TimeComponent : public engine::Component {
public:
    void Init(int seconds);
    static std::string DurationText(int seconds);

    engine::Ref<engine::Text> m_timeText;
};
