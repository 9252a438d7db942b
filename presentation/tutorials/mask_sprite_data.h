#pragma once
// The spotlight's cut-out shapes: one sprite per mask kind.
#include <cstdint>
#include <string>
#include <vector>

enum class MaskType : int32_t { BorderedRectangle = 0, Circle = 1, Rectangle = 2 };

struct DefaultMask {
    MaskType maskType = MaskType::BorderedRectangle;
    std::string maskSprite;
};

struct MaskSpriteData {
    std::vector<DefaultMask> m_maskSprites;

    // The sprite of the first entry of that kind; empty (no sprite) without one.
    std::string GetSprite(MaskType maskType) const;
    // The game's shapes.
    static MaskSpriteData Default();
};
