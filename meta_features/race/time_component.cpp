/*
 * Writes a race length into a text, using at most its two largest units.
 */
#include "meta_features/race/time_component.h"

void TimeComponent::Init(int seconds) {
    if (auto* text = m_timeText.get()) text->SetText(DurationText(seconds));
}

std::string TimeComponent::DurationText(int seconds) {
    // 93780 s gives "1d 2h", dropping the 3 minutes, and anything under a minute gives "0m".
    const int days = seconds / 86400;
    const int hours = seconds % 86400 / 3600;
    const int minutes = seconds % 3600 / 60;
    if (days > 0) return std::to_string(days) + "d " + std::to_string(hours) + "h";
    if (hours > 0) return std::to_string(hours) + "h " + std::to_string(minutes) + "m";
    return std::to_string(minutes) + "m";
}
