/*
 * Writes each report to the record and the preference before raising the event, because the
 * manager's handler compares the record's Progress with the thresholds.
 */
#include "meta_features/achievements/achievement_event_so.h"

void AchievementEventSO::InvokeAction(float value) {
    if (value == -1.f) value = ProgressData.GetPref() + 1.f;
    ProgressData.SetProgress(value);
    ProgressData.SetPref(value);
    EventAction.Invoke(ProgressData);
}

void AchievementEventSO::SetRemote(const AchievementRemoteSerializable& remote) {
    UIItem.Text = remote.PromoteText;
    ProgressData.SuccessValues = remote.SuccessValues;
}
