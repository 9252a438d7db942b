/*
 * Finds a cut-out shape's sprite name by linear search, so among entries of the same kind list
 * order decides.
 */
#include "presentation/tutorials/mask_sprite_data.h"

std::string MaskSpriteData::GetSprite(MaskType maskType) const {
    for (const DefaultMask& entry : m_maskSprites)
        if (entry.maskType == maskType) return entry.maskSprite;
    return {};
}

MaskSpriteData MaskSpriteData::Default() {
    return {{{MaskType::BorderedRectangle, "mask_bordered"}, {MaskType::Circle, "mask_circle"}, {MaskType::Rectangle, ""}}};
}
