#include "presentation/level_objective_component.h"

void LevelObjectiveComponent::Initialize(bool isCheck) {
    if (m_checkIcon) m_checkIcon->SetActive(isCheck);
    if (!isCheck) return;
    // Replayed on every update, so one still running is finished first rather than stacked.
    _punch.Kill(true);
    auto& seq = engine::Tweens::Sequence();
    auto& t = transform();
    seq.Append(engine::Tweens::Scale(t, 1.2f, 0.25f)).Append(engine::Tweens::Scale(t, 1.f, 0.25f));
    seq.SetTarget(&gameObject());
    _punch = seq;
}

bool LevelObjectiveComponent::isChecked() const { return m_checkIcon && m_checkIcon->activeSelf(); }
