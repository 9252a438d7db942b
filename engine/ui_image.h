#pragma once
// A sprite drawn in a rectangle: whole, nine-sliced, or partly filled (bars, timers).
#include <string>

#include "engine/ui_graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    // A sprite id from engine/sprite.h; empty draws a plain rectangle of the colour.
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string id) { sprite_ = std::move(id); }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    // How much of a Filled image shows, clamped to 0..1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float a);
    // Where filling starts; the meaning depends on the method (0 = left or bottom for the
    // linear ones, 0..3 = the corner or side to start from for the radial ones).
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    // Keeps the sprite's width to height ratio inside the rectangle.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

private:
    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.f;
    int fillOrigin_ = 0;
    bool preserveAspect_ = false;
};

}  // namespace engine
