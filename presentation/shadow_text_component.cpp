/*
 * Writes one string to both texts, skipping a part that is not set.
 */
#include "presentation/shadow_text_component.h"

void ShadowTextComponent::SetText() {
    if (NormalText) NormalText->SetText(Text);
    if (ShadowText) ShadowText->SetText(Text);
}

void ShadowTextComponent::SetText(const std::string& text) {
    Text = text;
    SetText();
}
