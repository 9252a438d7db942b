/*
 * Builds the tweens that animate transforms, arbitrary values and timed callbacks, and hands them
 * out through static factory functions. A factory creates a tween in the current world's
 * TweenManager and, when a transform is involved, sets the transform's game object as the target.
 * The tween classes split their work in two: Startup samples the live transform and precomputes
 * start, change or jolt points, and Apply turns loop count and eased progress into a value written
 * back. Startup therefore has to run before Apply, and settings such as relative or from must be
 * in place before Startup reads them. Plain value tweens reuse ValueTween with small accessor
 * objects instead of a class of their own.
 */
#include "engine/tween.h"

#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

#include "engine/value_tween.h"

namespace engine {

namespace {
// 0..1 from the top 24 bits: portable across standard libraries, unlike the distributions.
float Uniform01(std::mt19937& r) { return static_cast<float>(r() >> 8) * (1.f / 16777216.f); }
}  // namespace

// ---------------------------------------------------------------------------------------
// Value tweens

namespace {

// A transform's vec3 property, called straight (no function object to make or hop through).
template <glm::vec3 (Transform::*G)() const, void (Transform::*S)(const glm::vec3&)>
struct TransformAccess {
    // Not owned: the transform has to be alive whenever Get or Set runs.
    Transform* tr;
    glm::vec3 Get() const { return (tr->*G)(); }
    void Set(glm::vec3 v) const { (tr->*S)(v); }
};

// One coordinate of a transform's vec3 property: the other two are read fresh at every set,
// so tweens on different axes of the same object combine.
template <glm::vec3 (Transform::*G)() const, void (Transform::*S)(const glm::vec3&)>
struct TransformAxisAccess {
    Transform* tr;
    // Index into the vec3: 0 is x, 1 is y, 2 is z. The factories below pass these constants
    // directly, and nothing here checks the range.
    int axis;
    float Get() const { return (tr->*G)()[axis]; }
    void Set(float v) const {
        // Read, patch one coordinate, write back. With the property at (3, 5, 7), axis 1 and v 6,
        // this writes (3, 6, 7), so whatever another tween did to x and z this frame survives.
        glm::vec3 p = (tr->*G)();
        p[axis] = v;
        (tr->*S)(p);
    }
};

// ---------------------------------------------------------------------------------------
// Rotations, offsets, jumps and delayed calls

class RotationTween final : public Tween {
public:
    // Selects which public input Startup reads: euler, quat, or lookPoint with up. RotateMode
    // matters for Euler alone; the other two kinds always take the shortest arc.
    enum class Kind { Euler, Quaternion, LookAt };

    RotationTween(TweenKey k, Transform* tr, bool local, Kind kind, RotateMode mode, float duration)
        : Tween(k, duration), tr_(tr), local_(local), kind_(kind), mode_(mode) {}

    // Inputs written by the factory's setup callback after construction. They are consumed in
    // Startup, so changing them later has no effect on a tween that has already started.
    glm::vec3 euler{0.f};
    glm::quat quat{1.f, 0.f, 0.f, 0.f};
    glm::vec3 lookPoint{0.f}, up{0.f, 1.f, 0.f};

private:
    bool SupportsFrom() const override { return true; }
    glm::quat Get() const { return local_ ? tr_->localRotation() : tr_->rotation(); }
    void Set(const glm::quat& q) {
        if (local_) tr_->SetLocalRotation(q);
        else tr_->SetRotation(q);
    }

    void Startup() override {
        start_ = Get();
        // Interpolates raw Euler angles instead of quaternions, because a quaternion can't
        // represent more than one turn. From 10 to 370 gives a change of 360, a full spin, though
        // both ends are the same orientation.
        if (kind_ == Kind::Euler && mode_ == RotateMode::FastBeyond360) {
            startEuler_ = Transform::ToEuler(start_);
            change_ = relative_ ? euler : euler - startEuler_;
            // A from tween runs backwards to where the object is now. Start 10 with a change of
            // 360 becomes start 370 with a change of -360, so progress 1 lands on 10 again. The
            // start must be moved before the sign flips.
            if (isFrom_) {
                startEuler_ += change_;
                change_ = -change_;
            }
            return;
        }
        if (kind_ == Kind::Euler && mode_ != RotateMode::Fast) {
            change_ = euler;  // the Add modes are offsets by nature
            if (isFrom_) {
                start_ = AddRotation(1.f);
                change_ = -change_;
            }
            return;
        }
        glm::quat end;
        if (kind_ == Kind::Quaternion) {
            // Relative multiplies on the right, so the extra rotation is applied about the
            // object's own starting axes.
            end = relative_ ? start_ * quat : quat;
        } else if (kind_ == Kind::LookAt) {
            // Direction is taken once, from the world position at startup. Later movement of the
            // object or of the point it looks at doesn't alter the end rotation.
            glm::vec3 d = lookPoint - tr_->position();
            // Standing on the look point gives no direction to normalize, so the tween keeps the
            // current rotation instead of dividing by zero.
            if (glm::length(d) < 1e-6f) {
                end = start_;
            } else {
                d = glm::normalize(d);
                // Looking almost straight along up leaves no usable sideways axis, as the cross
                // product of parallel vectors vanishes. With the default up of +Y, looking
                // straight up or down therefore uses +Z as up.
                glm::vec3 u = std::abs(glm::dot(d, glm::normalize(up))) > 0.9999f ? glm::vec3(0, 0, 1) : up;
                end = glm::quatLookAtLH(d, u);
            }
        } else {
            // Relative adds angle to angle before converting, which isn't the same as composing
            // two rotations. Whole extra turns disappear in the conversion to a quaternion;
            // FastBeyond360 is the mode that keeps them.
            end = Transform::FromEuler(relative_ ? Transform::ToEuler(start_) + euler : euler);
        }
        // From simply exchanges the ends; the arc computed next then runs from the given rotation
        // to the current one.
        if (isFrom_) std::swap(start_, end);
        // Shortest arc as an axis and angle, so eases that overshoot keep turning the same way.
        glm::quat d = glm::normalize(end * glm::inverse(start_));
        // q and -q are the same rotation, but w below zero describes the long way round. A turn of
        // 270 degrees has w = cos(135) = -0.707; negated, it becomes 90 degrees about the opposite
        // axis.
        if (d.w < 0) d = -d;
        // Rounding can push w slightly past 1, where acos returns NaN, hence the clamp.
        angle_ = 2.f * std::acos(std::clamp(d.w, -1.f, 1.f));
        glm::vec3 axis(d.x, d.y, d.z);
        // With next to no rotation the vector part has no direction to normalize. Any unit axis
        // serves then, since the angle is near zero as well.
        axis_ = glm::length(axis) > 1e-7f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
        end_ = end;
    }

    // Scales the Euler offset by s and composes it with the fixed start, so frames don't
    // accumulate error. Multiplying on the left turns about world axes, on the right about the
    // object's own axes.
    glm::quat AddRotation(float s) const {
        glm::quat r = Transform::FromEuler(change_ * s);
        return mode_ == RotateMode::WorldAxisAdd ? r * start_ : start_ * r;
    }

    void Apply(int inc, float e) override {
        // inc adds whole changes on top of the eased part: inc 2 with e 0.5 gives s = 2.5, which
        // carries on from where two full passes ended.
        const float s = static_cast<float>(inc) + e;
        if (kind_ == Kind::Euler && mode_ == RotateMode::FastBeyond360) {
            Set(Transform::FromEuler(startEuler_ + change_ * s));
        } else if (kind_ == Kind::Euler && mode_ != RotateMode::Fast) {
            Set(AddRotation(s));
        } else if (s == 1.f) {
            // Writes the stored end itself, so the finish carries no rounding from acos and
            // angleAxis.
            Set(end_);
        } else {
            // The delta was formed as end * inverse(start), so it has to go on the left of start_
            // to reach the end at s = 1.
            Set(glm::angleAxis(angle_ * s, axis_) * start_);
        }
    }

    Transform* tr_;
    bool local_;
    Kind kind_;
    RotateMode mode_;
    // The quaternion start also serves the Add modes; end_, axis_ and angle_ are filled for
    // shortest-arc turns only, and startEuler_ for FastBeyond360 only.
    glm::quat start_{1.f, 0.f, 0.f, 0.f}, end_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 startEuler_{0.f}, change_{0.f};
    glm::vec3 axis_{0.f, 1.f, 0.f};
    float angle_ = 0.f;
};

// Punches and shakes: an offset that starts and ends at zero, added to the start value.
class OffsetTween final : public Tween {
public:
    enum class Channel { Position, Scale, Rotation };

    OffsetTween(TweenKey k, Transform* tr, Channel ch, bool shake, glm::vec3 amount, float duration, int vibrato,
                float shape)
        : Tween(k, duration), tr_(tr), ch_(ch), shake_(shake), amount_(amount), vibrato_(vibrato), shape_(shape) {
        // Offset supplies the motion curve itself, so progress defaults to linear to keep the
        // swings evenly spaced in time.
        ease_ = Ease::Linear;
    }

private:
    void Startup() override {
        // For the Rotation channel this holds the scale and goes unused, because Apply works from
        // startQ_ there.
        startV_ = ch_ == Channel::Position ? tr_->localPosition() : tr_->localScale();
        startQ_ = tr_->localRotation();
        // vibrato counts swings per second: 10 over 0.5 seconds gives 5. A very short tween still
        // gets one swing. A shake needs two segments, since with one there would be no point
        // between the zero ends and nothing would move.
        const int swings = std::max(1, static_cast<int>(std::lround(vibrato_ * duration_)));
        if (shake_) BuildShake(std::max(2, swings));
        else swings_ = swings;
    }

    // Jolt points: each turns back from the previous one, deviating up to `randomness`
    // degrees, and the strength fades to zero at the end.
    void BuildShake(int segments) {
        // Draws from the world's shared generator by reference, so each shake advances its
        // sequence. Two draws go to the first jolt and three to each later one; changing that
        // count or order changes what the generator yields afterwards.
        std::mt19937& rng = manager().world().random();
        const float randomness = std::clamp(shape_, 0.f, 180.f);
        // 1 for axes with a strength, 0 for the others, so that an axis of zero amount takes no
        // share of the direction.
        const glm::vec3 mask(amount_.x != 0.f, amount_.y != 0.f, amount_.z != 0.f);
        // Uniform over the sphere: height z and angle phi are each uniform, and r is the radius of
        // the circle at that height. The draws sit in separate statements, which fixes their
        // order.
        auto randomUnit = [&] {
            float z = 2.f * Uniform01(rng) - 1.f;
            float phi = 2.f * std::numbers::pi_v<float> * Uniform01(rng);
            float r = std::sqrt(std::max(0.f, 1.f - z * z));
            return glm::vec3(r * std::cos(phi), r * std::sin(phi), z);
        };
        // Drops the inactive axes and stretches the rest back to unit length, so a shake limited
        // to x keeps its full strength. If almost nothing is left, the caller's fallback direction
        // is used.
        auto masked = [&](glm::vec3 d, glm::vec3 fallback) {
            d *= mask;
            float len = glm::length(d);
            return len > 1e-4f ? d / len : fallback;
        };
        const glm::vec3 firstAxis =
            mask.x != 0.f ? glm::vec3(1, 0, 0) : mask.y != 0.f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        // One more point than segments. The first and last stay zero because the loop fills only
        // the points between, so the shake begins and ends exactly at the start value.
        points_.assign(static_cast<size_t>(segments) + 1, glm::vec3(0.f));
        glm::vec3 dir = masked(randomUnit(), firstAxis);
        for (int i = 1; i < segments; ++i) {
            if (i > 1) {
                glm::vec3 back = -dir;
                // A cross product with a random vector gives a random perpendicular to tilt
                // towards. If the random vector happens to be parallel to back, a fixed vector
                // takes its place.
                glm::vec3 side = glm::cross(back, randomUnit());
                if (glm::length(side) < 1e-4f) side = glm::cross(back, glm::vec3(0.3f, 0.5f, 0.8f));
                side = glm::normalize(side);
                // The tilt lies between minus and plus randomness. At 0 each jolt reverses the
                // previous one exactly.
                float a = glm::radians((2.f * Uniform01(rng) - 1.f) * randomness);
                dir = masked(std::cos(a) * back + std::sin(a) * side, back);
            }
            // Five segments give points 1 to 4 the strengths 1, 0.75, 0.5 and 0.25. The divisor is
            // never zero because Startup passes at least two segments.
            float fade = 1.f - static_cast<float>(i - 1) / static_cast<float>(segments - 1);
            points_[static_cast<size_t>(i)] = dir * amount_ * fade;
        }
    }

    // Maps progress to an offset from the start value. Shakes require points_ to be filled first,
    // as the index arithmetic assumes at least two points.
    glm::vec3 Offset(float u) const {
        u = std::clamp(u, 0.f, 1.f);
        if (shake_) {
            const float x = u * static_cast<float>(points_.size() - 1);
            // Capped so that i + 1 stays in range. With six points, u = 1 gives x = 5 but i = 4,
            // and the mix factor of 1 returns the last point, zero.
            const size_t i = std::min(points_.size() - 2, static_cast<size_t>(x));
            return glm::mix(points_[i], points_[i + 1], x - static_cast<float>(i));
        }
        // Half-wave swings; each lobe is weaker than the last, back swings scaled by elasticity.
        const float x = u * static_cast<float>(swings_);
        // Counts finished half waves. With 4 swings, u = 0.375 gives x = 1.5, lobe 1 and sine -1;
        // an elasticity of 0.5 makes that -0.5, and the fade of 0.75 leaves -0.375 of the amount.
        // At u = 1 the fade is 0, which cancels the sine's rounding error.
        const float lobe = std::min(std::floor(x), static_cast<float>(swings_));
        float s = std::sin(std::numbers::pi_v<float> * x);
        if (s < 0.f) s *= std::clamp(shape_, 0.f, 1.f);
        return amount_ * (s * (1.f - lobe / static_cast<float>(swings_)));
    }

    // Adds to the values captured at startup, not to the current ones, so offsets never pile up
    // from frame to frame. The loop count is ignored, so repeats swing around the same start.
    void Apply(int, float e) override {
        const glm::vec3 off = Offset(e);
        switch (ch_) {
            case Channel::Position: tr_->SetLocalPosition(startV_ + off); break;
            case Channel::Scale: tr_->SetLocalScale(startV_ + off); break;
            case Channel::Rotation: tr_->SetLocalRotation(startQ_ * Transform::FromEuler(off)); break;
        }
    }

    Transform* tr_;
    Channel ch_;
    bool shake_;
    glm::vec3 amount_;
    int vibrato_;
    float shape_;  // elasticity (punch) or randomness (shake)
    int swings_ = 1;
    glm::vec3 startV_{0.f};
    glm::quat startQ_{1.f, 0.f, 0.f, 0.f};
    std::vector<glm::vec3> points_;
};

// Moves in a straight line in world space and adds the hops to y on top, so start and end may
// differ in height.
class JumpTween final : public Tween {
public:
    JumpTween(TweenKey k, Transform* tr, glm::vec3 end, float power, int jumps, float duration)
        : Tween(k, duration), tr_(tr), input_(end), power_(power), jumps_(std::max(1, jumps)) {
        ease_ = Ease::Linear;
    }

private:
    void Startup() override {
        start_ = tr_->position();
        // Resolved at startup rather than at creation, so a relative jump measures from wherever
        // the object is when the tween begins.
        end_ = relative_ ? start_ + input_ : input_;
    }
    void Apply(int inc, float e) override {
        const glm::vec3 change = end_ - start_;
        const float n = static_cast<float>(inc);
        // Weighting both ends makes e = 1 yield exactly end_, as the first term drops out. inc
        // shifts the whole line by complete changes.
        glm::vec3 p = (start_ + change * n) * (1.f - e) + (end_ + change * n) * e;
        // One parabola per hop, touching down at every k / jumps of the way.
        const float x = std::clamp(e, 0.f, 1.f) * static_cast<float>(jumps_);
        const float f = x - std::floor(x);
        // 4f(1 - f) is 0 at both ends of a hop and 1 in its middle. With 2 jumps, e = 0.25 gives x
        // = 0.5 and the full height power_; at e = 1, f is 0 and the object is down.
        p.y += power_ * 4.f * f * (1.f - f);
        tr_->SetPosition(p);
    }

    Transform* tr_;
    glm::vec3 input_, start_{0.f}, end_{0.f};
    float power_;
    int jumps_;
};

// A tween that animates nothing: its duration is the wait, and the callback runs from LoopDone,
// once for each time the base class calls that hook.
class DelayedCallTween final : public Tween {
public:
    DelayedCallTween(TweenKey k, float seconds, TweenCallback f) : Tween(k, seconds), action_(std::move(f)) {
        ease_ = Ease::Linear;
    }

private:
    void LoopDone() override { Fire(action_); }
    TweenCallback action_;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Tweens

namespace {

template <class T>
Tween& MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    // Rejects empty functions here, in the caller's own stack, rather than letting them throw
    // std::bad_function_call when the tween first uses them.
    if (!get || !set) throw std::invalid_argument("tween needs a getter and a setter");
    return Tweens::Manager().Create<ValueTween<T>>(FunctionAccess<T>{std::move(get), std::move(set)}, end, duration);
}

template <class T>
Tween& MakeFromTo(T from, T to, float duration, std::function<void(T)> onUpdate) {
    if (!onUpdate) throw std::invalid_argument("value tween needs an update function");
    // The getter always returns the captured start, so ValueTween can run without any stored
    // variable behind it, and onUpdate receives the values as its setter.
    return Tweens::Manager().Create<ValueTween<T>>(FunctionAccess<T>{[from] { return from; }, std::move(onUpdate)},
                                                   to, duration);
}

// The getter and setter are template arguments, so each property gets its own ValueTween type and
// the accessor carries just the transform pointer.
template <glm::vec3 (Transform::*G)() const, void (Transform::*S)(const glm::vec3&)>
Tween& Property(Transform& t, const glm::vec3& end, float duration) {
    return Tweens::Manager()
        .Create<ValueTween<glm::vec3, TransformAccess<G, S>>>(TransformAccess<G, S>{&t}, end, duration)
        .SetTarget(&t.gameObject());
}

template <glm::vec3 (Transform::*G)() const, void (Transform::*S)(const glm::vec3&)>
Tween& Axis(Transform& t, int axis, float end, float duration) {
    return Tweens::Manager()
        .Create<ValueTween<float, TransformAxisAccess<G, S>>>(TransformAxisAccess<G, S>{&t, axis}, end, duration)
        .SetTarget(&t.gameObject());
}

// setup fills in the inputs before the function returns, which is why the callers' lambdas may
// capture their arguments by reference. It also lets one factory serve all three kinds.
Tween& MakeRotation(Transform& t, bool local, RotationTween::Kind kind, RotateMode mode, float duration,
                    const std::function<void(RotationTween&)>& setup) {
    auto& r = Tweens::Manager().Create<RotationTween>(&t, local, kind, mode, duration);
    setup(r);
    r.SetTarget(&t.gameObject());
    return r;
}

[[gnu::hot]] Tween& MakeOffset(Transform& t, OffsetTween::Channel ch, bool shake, glm::vec3 amount, float duration, int vibrato,
                  float shape) {
    // shape is passed on unread; whether it means elasticity or randomness depends on shake.
    return Tweens::Manager()
        .Create<OffsetTween>(&t, ch, shake, amount, duration, vibrato, shape)
        .SetTarget(&t.gameObject());
}

}  // namespace

// Looked up again on each call, so the functions here act on whichever world is current at that
// moment.
TweenManager& Tweens::Manager() { return World::Current().Get<TweenManager>(); }

Tween& Tweens::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return MakeValue<float>(std::move(g), std::move(s), end, d);
}
Tween& Tweens::To(std::function<glm::vec2()> g, std::function<void(glm::vec2)> s, glm::vec2 end, float d) {
    return MakeValue<glm::vec2>(std::move(g), std::move(s), end, d);
}
Tween& Tweens::To(std::function<glm::vec3()> g, std::function<void(glm::vec3)> s, glm::vec3 end, float d) {
    return MakeValue<glm::vec3>(std::move(g), std::move(s), end, d);
}
Tween& Tweens::To(std::function<glm::vec4()> g, std::function<void(glm::vec4)> s, glm::vec4 end, float d) {
    return MakeValue<glm::vec4>(std::move(g), std::move(s), end, d);
}

Tween& Tweens::Value(float from, float to, float d, std::function<void(float)> f) {
    return MakeFromTo<float>(from, to, d, std::move(f));
}
Tween& Tweens::Value(glm::vec2 from, glm::vec2 to, float d, std::function<void(glm::vec2)> f) {
    return MakeFromTo<glm::vec2>(from, to, d, std::move(f));
}
Tween& Tweens::Value(glm::vec3 from, glm::vec3 to, float d, std::function<void(glm::vec3)> f) {
    return MakeFromTo<glm::vec3>(from, to, d, std::move(f));
}
Tween& Tweens::Value(glm::vec4 from, glm::vec4 to, float d, std::function<void(glm::vec4)> f) {
    return MakeFromTo<glm::vec4>(from, to, d, std::move(f));
}

Tween& Tweens::Move(Transform& t, const glm::vec3& end, float d) {
    return Property<&Transform::position, &Transform::SetPosition>(t, end, d);
}
Tween& Tweens::MoveX(Transform& t, float end, float d) {
    return Axis<&Transform::position, &Transform::SetPosition>(t, 0, end, d);
}
Tween& Tweens::MoveY(Transform& t, float end, float d) {
    return Axis<&Transform::position, &Transform::SetPosition>(t, 1, end, d);
}
Tween& Tweens::MoveZ(Transform& t, float end, float d) {
    return Axis<&Transform::position, &Transform::SetPosition>(t, 2, end, d);
}
Tween& Tweens::LocalMove(Transform& t, const glm::vec3& end, float d) {
    return Property<&Transform::localPosition, &Transform::SetLocalPosition>(t, end, d);
}
Tween& Tweens::LocalMoveX(Transform& t, float end, float d) {
    return Axis<&Transform::localPosition, &Transform::SetLocalPosition>(t, 0, end, d);
}
Tween& Tweens::LocalMoveY(Transform& t, float end, float d) {
    return Axis<&Transform::localPosition, &Transform::SetLocalPosition>(t, 1, end, d);
}
Tween& Tweens::LocalMoveZ(Transform& t, float end, float d) {
    return Axis<&Transform::localPosition, &Transform::SetLocalPosition>(t, 2, end, d);
}

Tween& Tweens::Rotate(Transform& t, const glm::vec3& endEuler, float d, RotateMode mode) {
    return MakeRotation(t, false, RotationTween::Kind::Euler, mode, d, [&](RotationTween& r) { r.euler = endEuler; });
}
Tween& Tweens::LocalRotate(Transform& t, const glm::vec3& endEuler, float d, RotateMode mode) {
    return MakeRotation(t, true, RotationTween::Kind::Euler, mode, d, [&](RotationTween& r) { r.euler = endEuler; });
}
Tween& Tweens::LocalRotateQuaternion(Transform& t, const glm::quat& end, float d) {
    // Fast is just a placeholder, since RotationTween looks at the mode for Euler rotations only.
    return MakeRotation(t, true, RotationTween::Kind::Quaternion, RotateMode::Fast, d,
                        [&](RotationTween& r) { r.quat = end; });
}
Tween& Tweens::LookAt(Transform& t, const glm::vec3& worldPoint, float d, const glm::vec3& up) {
    // World rotation rather than local, because the direction is computed from the world position.
    return MakeRotation(t, false, RotationTween::Kind::LookAt, RotateMode::Fast, d, [&](RotationTween& r) {
        r.lookPoint = worldPoint;
        r.up = up;
    });
}

Tween& Tweens::Scale(Transform& t, const glm::vec3& end, float d) {
    return Property<&Transform::localScale, &Transform::SetLocalScale>(t, end, d);
}
// Same end value on all three axes; an object scaled unevenly finishes uniform.
Tween& Tweens::Scale(Transform& t, float end, float d) { return Scale(t, glm::vec3(end), d); }
Tween& Tweens::ScaleX(Transform& t, float end, float d) {
    return Axis<&Transform::localScale, &Transform::SetLocalScale>(t, 0, end, d);
}
Tween& Tweens::ScaleY(Transform& t, float end, float d) {
    return Axis<&Transform::localScale, &Transform::SetLocalScale>(t, 1, end, d);
}
Tween& Tweens::ScaleZ(Transform& t, float end, float d) {
    return Axis<&Transform::localScale, &Transform::SetLocalScale>(t, 2, end, d);
}

Tween& Tweens::PunchPosition(Transform& t, const glm::vec3& punch, float d, int vibrato, float elasticity) {
    return MakeOffset(t, OffsetTween::Channel::Position, false, punch, d, vibrato, elasticity);
}
Tween& Tweens::PunchScale(Transform& t, const glm::vec3& punch, float d, int vibrato, float elasticity) {
    return MakeOffset(t, OffsetTween::Channel::Scale, false, punch, d, vibrato, elasticity);
}
Tween& Tweens::PunchRotation(Transform& t, const glm::vec3& punch, float d, int vibrato, float elasticity) {
    return MakeOffset(t, OffsetTween::Channel::Rotation, false, punch, d, vibrato, elasticity);
}

// A zero component in strength keeps that axis still, while the float overload below shakes all
// three equally.
Tween& Tweens::ShakePosition(Transform& t, float d, const glm::vec3& strength, int vibrato, float randomness) {
    return MakeOffset(t, OffsetTween::Channel::Position, true, strength, d, vibrato, randomness);
}
Tween& Tweens::ShakePosition(Transform& t, float d, float strength, int vibrato, float randomness) {
    return ShakePosition(t, d, glm::vec3(strength), vibrato, randomness);
}
Tween& Tweens::ShakeRotation(Transform& t, float d, const glm::vec3& strength, int vibrato, float randomness) {
    return MakeOffset(t, OffsetTween::Channel::Rotation, true, strength, d, vibrato, randomness);
}
Tween& Tweens::ShakeRotation(Transform& t, float d, float strength, int vibrato, float randomness) {
    return ShakeRotation(t, d, glm::vec3(strength), vibrato, randomness);
}
Tween& Tweens::ShakeScale(Transform& t, float d, const glm::vec3& strength, int vibrato, float randomness) {
    return MakeOffset(t, OffsetTween::Channel::Scale, true, strength, d, vibrato, randomness);
}
Tween& Tweens::ShakeScale(Transform& t, float d, float strength, int vibrato, float randomness) {
    return ShakeScale(t, d, glm::vec3(strength), vibrato, randomness);
}

Tween& Tweens::Jump(Transform& t, const glm::vec3& end, float jumpPower, int numJumps, float d) {
    return Manager().Create<JumpTween>(&t, end, jumpPower, numJumps, d).SetTarget(&t.gameObject());
}

Tween& Tweens::DelayedCall(float seconds, TweenCallback f) {
    return Manager().Create<DelayedCallTween>(seconds, std::move(f));
}

// Qualified because inside this function the name Sequence finds the member function, not the
// type.
Sequence& Tweens::Sequence() { return Manager().Create<engine::Sequence>(); }

// The bulk operations below forward to the current world's manager; tweens created under another
// world's manager aren't addressed by them.
int Tweens::Kill(const Object* target, bool complete) { return Manager().Kill(target, complete); }
int Tweens::KillById(const std::string& id, bool complete) { return Manager().KillById(id, complete); }
int Tweens::KillById(int id, bool complete) { return Manager().KillById(id, complete); }
int Tweens::KillAll(bool complete) { return Manager().KillAll(complete); }
int Tweens::Complete(const Object* target) { return Manager().Complete(target); }
bool Tweens::IsTweening(const Object* target) { return Manager().IsTweening(target); }
void Tweens::SetGlobalTimeScale(float scale) { Manager().SetGlobalTimeScale(scale); }
float Tweens::GlobalTimeScale() { return Manager().globalTimeScale(); }

}  // namespace engine
