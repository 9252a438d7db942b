/*
 * Checks the tween library by stepping a World through fixed frames and comparing values, callback
 * logs and handle states with figures worked out by hand. The fixture owns a fresh World for each
 * test, a float that most tweens drive and an event log that the tracking helpers fill. A test
 * builds tweens through the Tweens functions, advances time with Step, then reads the driven
 * variable or transform and the log. Tweens hold references to fixture members and test locals, so
 * a value must still exist whenever its tween runs. The tests outside the fixture make their own
 * worlds, because there the coming and going of worlds is the subject.
 */
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation_curve.h"
#include "engine/log.h"

namespace engine {
namespace {

// Compares each component within an absolute tolerance, for results that pass through parent
// transforms or easing. Where a tween must land exactly, the tests use EXPECT_EQ instead.
void ExpectVec(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Same rotation, whichever sign the quaternion carries.
void ExpectRot(glm::quat a, glm::quat b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-6f); }

// Carries no data: it only gives tests a component that can be a tween target in its own right,
// distinct from the GameObject it sits on.
struct Marker : Component {};

class TweenTest : public ::testing::Test {
protected:
    // The tests make no other World in the fixture's scope, except the short-lived ones inside the
    // shake test, so tweens made here are run by this world's steps.
    World world;
    // Driven by every LinearX tween. Table tests set it back to 0 for each case, because a tween
    // takes its start from the current value.
    float x = 0.f;
    std::vector<std::string> ev;

    // x from its current value to `end`, linear, so expected values are plain proportions.
    Tween& LinearX(float end, float duration) {
        // The getter is passed rather than a value because the start is read late, when the delay
        // has ended. From 0 to 10 over one second gives 2.5 after one default frame.
        return Tweens::To([this] { return x; }, [this](float v) { x = v; }, end, duration).SetEase(Ease::Linear);
    }
    // Holds v by reference, so the variable has to outlive the tween or at least its last update.
    // Useful when several values must move side by side.
    Tween& Linear(float& v, float end, float duration) {
        return Tweens::To([&v] { return v; }, [&v](float n) { v = n; }, end, duration).SetEase(Ease::Linear);
    }
    // Fills all six callback slots, so the log shows the relative order of every event. The name
    // is copied into each lambda, which lets a caller pass a temporary.
    Tween& Track(Tween& t, const std::string& n) {
        return t.OnStart([this, n] { ev.push_back(n + ".start"); })
            .OnPlay([this, n] { ev.push_back(n + ".play"); })
            .OnUpdate([this, n] { ev.push_back(n + ".update"); })
            .OnStepComplete([this, n] { ev.push_back(n + ".step"); })
            .OnComplete([this, n] { ev.push_back(n + ".complete"); })
            .OnKill([this, n] { ev.push_back(n + ".kill"); });
    }
    // Logs only how a tween ends, which keeps the expected lists short and leaves OnUpdate and
    // OnPlay free for the test's own callbacks.
    Tween& TrackEnds(Tween& t, const std::string& n) {
        return t.OnComplete([this, n] { ev.push_back(n + ".complete"); }).OnKill([this, n] {
            ev.push_back(n + ".kill");
        });
    }
    // A quarter second is exact in binary, so four frames add up to exactly 1 and values at loop
    // and sequence borders don't depend on rounding.
    void Step(int frames = 1, float dt = 0.25f) { world.StepFrames(frames, dt); }
};

using Events = std::vector<std::string>;

TEST_F(TweenTest, GenericValuesFollowTheirEaseAndLandExactlyOnTheEnd) {
    TweenRef r = LinearX(10.f, 1.f);
    glm::vec4 colour(0.f);
    Tweens::Value(glm::vec4(0.f), glm::vec4(1.f, 0.5f, 0.f, 1.f), 1.f, [&](glm::vec4 c) { colour = c; });
    glm::vec2 p(1.f, 1.f);
    Tweens::To([&] { return p; }, [&](glm::vec2 v) { p = v; }, glm::vec2(3.f, 5.f), 1.f).SetEase(Ease::InQuad);

    Step(2);
    // Two frames put every tween here at half time. Linear gives 10 * 0.5 = 5.
    EXPECT_FLOAT_EQ(x, 5.f);
    // Default ease is OutQuad: 0.75 of the way at half time.
    EXPECT_NEAR(colour.g, 0.5f * 0.75f, 1e-6f);
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75, and alpha runs from 0 to 1.
    EXPECT_NEAR(colour.a, 0.75f, 1e-6f);
    // InQuad at half time is 0.5^2 = 0.25, so y is 1 + 4 * 0.25 = 2.
    EXPECT_NEAR(p.y, 1.f + 4.f * 0.25f, 1e-6f);
    EXPECT_TRUE(r.IsPlaying());
    Step(2);
    // Exact comparison on purpose: the last update has to write the end value itself, not an
    // interpolation that comes close to it.
    EXPECT_EQ(x, 10.f);
    EXPECT_EQ(p, glm::vec2(3.f, 5.f));
    EXPECT_FALSE(r.IsActive()) << "finished tweens are killed by default";
}

TEST_F(TweenTest, TransformTweensMoveRotateAndScaleTheirTransform) {
    auto* parent = world.CreateGameObject("parent");
    // Offsets the parent so that world and local targets differ: world x 12 is local x 2 at the
    // end.
    parent->transform().SetPosition({10, 0, 0});
    auto& t = world.CreateGameObject("child", &parent->transform())->transform();
    Tweens::Move(t, {12, 4, 0}, 1.f).SetEase(Ease::Linear);
    Tweens::LocalMoveZ(t, 8.f, 1.f).SetEase(Ease::Linear);  // combines with Move: axis tweens write one axis
    Tweens::Scale(t, glm::vec3(3, 1, 3), 1.f).SetEase(Ease::Linear);
    Tweens::ScaleY(t, 0.f, 1.f).SetEase(Ease::Linear);  // reads y = 1 as written by Scale this frame
    Step(2);
    // Move alone would leave z at 0. The 4 comes from LocalMoveZ, which was created later and so
    // writes after Move in each frame.
    ExpectVec(t.position(), {11, 2, 4});
    // Scale on its own holds y at 1; ScaleY runs after it and takes y from 1 to 0, hence 0.5 at
    // half time.
    ExpectVec(t.localScale(), {2, 0.5f, 2});
    Step(2);
    ExpectVec(t.position(), {12, 4, 8});
    ExpectVec(t.localPosition(), {2, 4, 8});
    ExpectVec(t.localScale(), {3, 0, 3});
}

// Each transform tween reads and writes its own property, relative and From included.
TEST_F(TweenTest, TransformPropertyTweensReadAndWriteTheirOwnProperty) {
    using Make = std::function<Tween&(Transform&)>;
    using Read = std::function<glm::vec3(const Transform&)>;
    const Read pos = [](const Transform& t) { return t.position(); };
    const Read local = [](const Transform& t) { return t.localPosition(); };
    const Read scale = [](const Transform& t) { return t.localScale(); };
    struct Case {
        const char* name;
        Make make;
        Read read;
        // The start value is read before any frame has run. It equals the untouched property
        // except in the From cases, where the given value is already in place: LocalMove from {3,
        // 2, 0} starts there and ends on the old {1, 0, 0}.
        glm::vec3 start, half, end;  // the property before, half way and at the end
        bool scales = false;
    };
    // The parent sits at (10, 0, 0) with scale 2: world and local positions differ.
    const std::vector<Case> cases = {
        {"Move", [](Transform& t) -> Tween& { return Tweens::Move(t, {14, 2, 0}, 1.f); }, pos, {12, 0, 0},
         {13, 1, 0}, {14, 2, 0}},
        {"Move relative", [](Transform& t) -> Tween& { return Tweens::Move(t, {2, 2, 2}, 1.f).SetRelative(); },
         pos, {12, 0, 0}, {13, 1, 1}, {14, 2, 2}},
        {"LocalMove", [](Transform& t) -> Tween& { return Tweens::LocalMove(t, {3, 2, 0}, 1.f); }, local,
         {1, 0, 0}, {2, 1, 0}, {3, 2, 0}},
        {"LocalMove from", [](Transform& t) -> Tween& { return Tweens::LocalMove(t, {3, 2, 0}, 1.f).From(); },
         local, {3, 2, 0}, {2, 1, 0}, {1, 0, 0}},
        {"Scale", [](Transform& t) -> Tween& { return Tweens::Scale(t, glm::vec3(3, 5, 1), 1.f); }, scale,
         {1, 1, 1}, {2, 3, 1}, {3, 5, 1}, true},
        {"MoveX", [](Transform& t) -> Tween& { return Tweens::MoveX(t, 16.f, 1.f); }, pos, {12, 0, 0},
         {14, 0, 0}, {16, 0, 0}},
        {"LocalMoveY relative",
         [](Transform& t) -> Tween& { return Tweens::LocalMoveY(t, 4.f, 1.f).SetRelative(); }, local, {1, 0, 0},
         {1, 2, 0}, {1, 4, 0}},
        {"ScaleZ from", [](Transform& t) -> Tween& { return Tweens::ScaleZ(t, 3.f, 1.f).From(); }, scale,
         {1, 1, 3}, {1, 1, 2}, {1, 1, 1}, true},
    };
    // Each case builds a new parent and child, and its one-second tween is finished after four
    // frames, so no case inherits a pose or a running tween from the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = world.CreateGameObject("parent");
        parent->transform().SetPosition({10, 0, 0});
        parent->transform().SetLocalScale(glm::vec3(2.f));
        auto& t = world.CreateGameObject("child", &parent->transform())->transform();
        // With the parent at 10 and scaled by 2, local x 1 is world x 10 + 2 * 1 = 12, the start
        // of the world-space cases.
        t.SetLocalPosition({1, 0, 0});
        // Taken before the tween exists, since a From tween writes its property as soon as it is
        // made.
        const glm::vec3 otherPos = t.position(), otherLocal = t.localPosition(), otherScale = t.localScale();
        c.make(t).SetEase(Ease::Linear);
        ExpectVec(c.read(t), c.start);
        Step(2);
        ExpectVec(c.read(t), c.half);
        // Asked at half time, while the tween is still running; after the last frame it would have
        // been killed and no longer count.
        EXPECT_TRUE(Tweens::IsTweening(&t.gameObject())) << "it targets its transform's object";
        Step(2);
        ExpectVec(c.read(t), c.end);
        // The other property is left alone (world and local positions move together).
        if (c.scales) {
            // Both spaces are checked for a scale tween, while a move tween is only required to
            // keep the scale, as moving changes local and world position at once.
            ExpectVec(t.position(), otherPos);
            ExpectVec(t.localPosition(), otherLocal);
        } else {
            ExpectVec(t.localScale(), otherScale);
        }
    }
}

// The callbacks that live in a tween's side block and the two kept inline release their captured
// state in one fixed order, and a tween without side block still fires its own.
TEST_F(TweenTest, CallbacksReleaseTheirCapturesInAFixedOrder) {
    // Writes its name when destroyed, which turns the release of a captured object into an entry
    // that can be compared.
    struct Mark {
        Mark(std::vector<std::string>& o, std::string n) : out(o), name(std::move(n)) {}
        ~Mark() { out.push_back(name); }
        std::vector<std::string>& out;
        std::string name;
    };
    std::vector<std::string> released;
    // The Mark is held by shared pointer because a callback may be copied while it is stored. All
    // copies share one Mark, so its name appears once, when the last copy goes.
    auto cb = [&](const char* n) {
        auto m = std::make_shared<Mark>(released, n);
        return [m] {};
    };
    // Lasting one default frame, the tween completes and is killed within the next Step, which
    // lets go of all six captures.
    LinearX(1.f, 0.25f)
        .OnStart(cb("start"))
        .OnPlay(cb("play"))
        .OnUpdate(cb("update"))
        .OnStepComplete(cb("step"))
        .OnComplete(cb("complete"))
        .OnKill(cb("kill"));
    EXPECT_TRUE(released.empty());
    Step();
    // The expected order is the reverse of the order in which the callbacks were set above, ending
    // with start.
    EXPECT_EQ(released, (Events{"kill", "complete", "step", "update", "play", "start"}));

    released.clear();
    // The update callback captures no Mark, so only complete can show up among the released names,
    // while the update itself is seen through ev.
    LinearX(2.f, 0.25f).OnComplete(cb("complete")).OnUpdate([this] { ev.push_back("update"); });
    Step();
    EXPECT_EQ(ev, Events{"update"});
    EXPECT_EQ(released, Events{"complete"});
    EXPECT_EQ(x, 2.f);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
    TweenRef r = LinearX(10.f, 1.f).SetDelay(0.5f);
    float y = 1.f;
    Linear(y, 2.f, 1.f).SetRelative().SetDelay(0.5f);
    Step();
    EXPECT_EQ(x, 0.f);
    EXPECT_EQ(r.Elapsed(), 0.f) << "elapsed time excludes the delay";
    // Written while both tweens are still in their delay. A start captured at creation would
    // ignore these changes and yield 5 for x instead of 7.
    x = 4.f;
    y = 5.f;
    // Brings the clock to 1.0, which is 0.5 past the delay. x goes from 4 towards 10 and stands at
    // 7; y goes from 5 by an offset of 2 and stands at 6.
    Step(3);
    EXPECT_FLOAT_EQ(x, 4.f + 6.f * 0.5f);
    EXPECT_FLOAT_EQ(y, 5.f + 2.f * 0.5f) << "relative end is an offset from the start read after the delay";
    EXPECT_FLOAT_EQ(r.Elapsed(), 0.5f);
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAtOnceAndPlaysBack) {
    x = 3.f;
    // From swaps the ends: x is set to 10 immediately and the previous value, 3, becomes the
    // target.
    LinearX(10.f, 1.f).From().SetDelay(0.5f);
    EXPECT_EQ(x, 10.f) << "no pop at the end of the delay";
    Step(2);
    EXPECT_EQ(x, 10.f);
    Step(2);
    // Half a second of play after the delay: 10 + (3 - 10) * 0.5 = 6.5.
    EXPECT_FLOAT_EQ(x, 6.5f);
    Step(2);
    EXPECT_EQ(x, 3.f);
}

TEST_F(TweenTest, UpdatesRunInCreationOrderAndCallbackTweensWaitAFrame) {
    Events order;
    // Declared before the first tween because that tween's callback captures it by reference, and
    // it is assigned before any frame runs.
    TweenRef b;
    int frame = 0;
    LinearX(1.f, 10.f).OnUpdate([&] {
        order.push_back("a");
        // Made in the middle of frame 1's updates, so d must not run until frame 2.
        if (frame == 1) Tweens::Value(0.f, 1.f, 10.f, [](float) {}).OnUpdate([&] { order.push_back("d"); });
        // a runs before b, so killing b here in frame 3 takes away b's update in that very frame.
        if (frame == 3) b.Kill();
    });
    float v = 0.f;
    b = Tweens::Value(0.f, 1.f, 10.f, [&](float n) { v = n; }).OnUpdate([&] { order.push_back("b"); });
    Tweens::Value(0.f, 1.f, 10.f, [](float) {}).OnUpdate([&] { order.push_back("c"); });
    for (frame = 1; frame <= 3; ++frame) Step();
    // Frame 1 gives a b c, frame 2 adds d at the end, and frame 3 drops b.
    EXPECT_EQ(order, (Events{"a", "b", "c", "a", "b", "c", "d", "a", "c", "d"}));
}

TEST_F(TweenTest, LoopTypesCountLoopsAndPlaceTheValue) {
    const float inf = std::numeric_limits<float>::infinity();
    // The at field is total play time over all loops, and value is what x shall be then. A yoyo of
    // one-second loops at 1.25 is a quarter into its way back, so 0.75, where an incremental one
    // has added a whole loop and reads 1.25.
    struct Case {
        LoopType type;
        int loops;
        float duration, at, value;
        int completedLoops;
        bool complete;
    } cases[] = {
        {LoopType::Restart, 3, 1.f, 1.25f, 0.25f, 1, false},
        {LoopType::Restart, 3, 1.f, 3.f, 1.f, 3, true},
        {LoopType::Yoyo, 2, 1.f, 1.25f, 0.75f, 1, false},
        {LoopType::Yoyo, 2, 1.f, 2.f, 0.f, 2, true},
        {LoopType::Yoyo, 3, 1.f, 3.f, 1.f, 3, true},
        {LoopType::Incremental, 3, 1.f, 1.25f, 1.25f, 1, false},
        {LoopType::Incremental, 3, 1.f, 3.f, 3.f, 3, true},
        {LoopType::Restart, -1, 1.f, 10.25f, 0.25f, 10, false},
        {LoopType::Yoyo, -1, 1.f, 11.25f, 0.75f, 11, false},
        // One frame crossing two short loops counts both.
        {LoopType::Restart, 5, 0.1f, 0.25f, 0.5f, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " loops " << c.loops << " at " << c.at);
        x = 0.f;
        int steps = 0, completes = 0;
        // Auto-kill is off so that a completed tween can still be asked for its loops and
        // completion state.
        TweenRef r = LinearX(1.f, c.duration)
                         .SetLoops(c.loops, c.type)
                         .SetAutoKill(false)
                         .OnStepComplete([&] { ++steps; })
                         .OnComplete([&] { ++completes; });
        // Duration counts all loops: 3 loops of one second last 3, and endless loops report
        // infinity.
        EXPECT_FLOAT_EQ(r.Duration(), c.loops < 0 ? inf : c.duration * c.loops);
        // Every at is a multiple of a frame, so 11.25 becomes 45 frames. The case with 0.1-second
        // loops takes a single frame of 0.25, which is two whole loops and half of the third.
        Step(static_cast<int>(c.at / 0.25f));
        EXPECT_NEAR(x, c.value, 1e-4f);
        EXPECT_EQ(r.CompletedLoops(), c.completedLoops);
        // OnStepComplete fires once per finished loop, even when several finish in the same frame.
        EXPECT_EQ(steps, c.completedLoops);
        EXPECT_EQ(r.IsComplete(), c.complete);
        EXPECT_EQ(completes, c.complete ? 1 : 0);
        // Kept and endless tweens would otherwise go on writing x during the next case.
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalsCallbacksAndPrepends) {
    float a = 0, b = 0, c = 0, d = 0, e = 0;
    std::vector<std::pair<std::string, float>> got;
    auto mark = [&](const std::string& n) {
        // Records the world time at the end of the frame in which the event fires, not the event's
        // exact place on the timeline.
        return [&got, &w = world, n] { got.push_back({n, float(w.time().time)}); };
    };
    auto child = [&](float& v, float dur, const char* n) -> Tween& { return Linear(v, 1.f, dur).OnStart(mark(n)); };

    auto& s = Tweens::Sequence();
    s.Append(child(a, 1.f, "A"))           // A 0..1
        .Join(child(b, 0.5f, "B"))         // B 0..0.5
        .AppendInterval(0.5f)              // 1..1.5
        .AppendCallback(mark("cb1"))       // 1.5
        .Append(child(c, 1.f, "C"))        // C 1.5..2.5
        .Insert(0.25f, child(d, 0.25f, "D"))  // D 0.25..0.5
        .InsertCallback(2.f, mark("cb2"))  // 2
        .PrependInterval(0.5f)             // everything +0.5
        .Prepend(child(e, 0.25f, "E"));    // E 0..0.25, everything else +0.25
    s.OnComplete(mark("done"));
    // The appended parts run to 2.5; the prepended 0.5 and 0.25 shift them, which makes 3.25.
    EXPECT_FLOAT_EQ(s.Duration(), 3.25f);

    world.StepFrames(10, 0.125f);  // t = 1.25
    // After both prepends A runs from 0.75 to 1.75, so at 1.25 it is half done. B and D end at
    // exactly 1.25, and C starts only at 2.25.
    EXPECT_FLOAT_EQ(a, 0.5f) << "nested tweens follow the sequence clock only";
    EXPECT_EQ(b, 1.f);
    EXPECT_EQ(d, 1.f);
    EXPECT_EQ(c, 0.f);
    world.StepFrames(16, 0.125f);  // t = 3.25
    using P = std::pair<std::string, float>;
    // All times are the built positions plus 0.75, for example cb2 at 2 + 0.75 = 2.75. E sits at 0
    // and is first seen by the frame ending at 0.125. Items at the same position, such as cb1 and
    // C, fire in the order they were added.
    EXPECT_EQ(got, (std::vector<P>{{"E", 0.125f}, {"A", 0.75f}, {"B", 0.75f}, {"D", 1.f}, {"cb1", 2.25f},
                                   {"C", 2.25f}, {"cb2", 2.75f}, {"done", 3.25f}}));
    EXPECT_EQ(a + b + c + d + e, 5.f);
}

TEST_F(TweenTest, SequenceRestartLoopsRewindChildrenAndRefireCallbacks) {
    int calls = 0;
    auto& s = Tweens::Sequence();
    // Both children drive x, so the second has a correct start only if it reads x after the first
    // has finished.
    s.Append(LinearX(5.f, 1.f)).Append(LinearX(0.f, 1.f)).AppendCallback([&] { ++calls; });
    s.SetLoops(2, LoopType::Restart);
    // The sequence is killed on its own when its loops are done. The handle can still be asked
    // afterwards, and then reports that the tween is inactive.
    TweenRef r = s;
    Step(6);
    EXPECT_FLOAT_EQ(x, 2.5f) << "the second child read its start (5) when the timeline reached it";
    Step(2);
    EXPECT_EQ(x, 0.f);
    EXPECT_EQ(calls, 1);
    Step();
    // The second loop is a quarter in: the first child has been rewound to its start of 0 and
    // gives 5 * 0.25 = 1.25.
    EXPECT_FLOAT_EQ(x, 1.25f);
    Step(7);
    EXPECT_EQ(x, 0.f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(r.IsActive());
}

TEST_F(TweenTest, SequenceYoyoPlaysBackwardsAndFiresCallbacksBothWays) {
    Events got;
    auto& s = Tweens::Sequence();
    // Logs x to show that the child's value is already written when the callback runs, whichever
    // way the timeline moves.
    s.Append(LinearX(1.f, 1.f)).InsertCallback(0.25f, [&] { got.push_back("cb@" + std::to_string(x)); });
    s.SetLoops(2, LoopType::Yoyo);
    Step(6);
    // At 1.5 seconds the second loop is half way back.
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(2);
    EXPECT_EQ(x, 0.f);
    EXPECT_EQ(got, (Events{"cb@0.250000", "cb@0.250000"}));
}

TEST_F(TweenTest, NestedSequenceFollowsItsParentBothWays) {
    int calls = 0;
    auto& inner = Tweens::Sequence();
    inner.Append(LinearX(1.f, 0.5f)).AppendCallback([&] { ++calls; });
    float y = 0;
    auto& outer = Tweens::Sequence();
    outer.AppendInterval(0.25f).Append(inner).Append(Linear(y, 1.f, 0.5f));  // inner 0.25..0.75, y 0.75..1.25
    outer.SetLoops(2, LoopType::Yoyo);
    TweenRef r = outer;
    // Passing false leaves the loops out: 0.25 + 0.5 + 0.5 = 1.25 for one pass.
    EXPECT_FLOAT_EQ(outer.Duration(false), 1.25f);
    Step(2);
    // At 0.5 the inner sequence is 0.25 into its 0.5 seconds, hence half way.
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step();
    EXPECT_EQ(x, 1.f);
    EXPECT_EQ(calls, 1);
    Step(2);
    EXPECT_EQ(y, 1.f);
    Step(3);  // back at timeline 0.5: y rewound, inner half way
    // Eight frames make 2.0 seconds, which is 0.75 into the way back, so the timeline stands at
    // 1.25 - 0.75 = 0.5. That lies before y's slot, so y must be fully restored.
    EXPECT_EQ(y, 0.f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(2);
    EXPECT_EQ(x, 0.f);
    EXPECT_EQ(calls, 1) << "the inner callback sits at the inner end, which backwards play leaves";
    EXPECT_FALSE(r.IsActive());
}

TEST_F(TweenTest, KillLeavesTheValueAndKillCompleteJumpsToTheEnd) {
    struct Case { bool complete; float x; Events events; } cases[] = {
        {false, 2.5f, {"t.kill"}},
        {true, 10.f, {"t.complete", "t.kill"}},
    };
    for (auto& c : cases) {
        x = 0.f;
        ev.clear();
        TweenRef r = TrackEnds(LinearX(10.f, 1.f), "t");
        Step();
        r.Kill(c.complete);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(ev, c.events);
        EXPECT_FALSE(r.IsActive());
        // Each of these would move x to 10 or log another event if the handle still reached the
        // tween.
        r.Kill(true);
        r.Complete();
        Step();
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(ev, c.events) << "a dead tween stays dead";
    }
}

TEST_F(TweenTest, CallbacksFireInOrderAndOnKillOnceAndLast) {
    TweenRef r = Track(LinearX(1.f, 0.5f).SetLoops(2), "t");
    Step(4);
    // Each loop takes two frames. The step event follows the update of the frame that ends the
    // loop, and start and play don't fire again for the second loop.
    EXPECT_EQ(ev, (Events{"t.start", "t.play", "t.update", "t.update", "t.step", "t.update", "t.update", "t.step",
                          "t.complete", "t.kill"}));
    r.Kill(true);
    Step();
    EXPECT_EQ(ev.back(), "t.kill");
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "t.kill"), 1);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndIgnoresEndlessLoops) {
    // Still inside its five-second delay when Complete is called, which shows that completing
    // skips the delay as well.
    TweenRef once = TrackEnds(LinearX(10.f, 1.f).SetDelay(5.f), "once");
    float y = 0;
    TweenRef endless = Linear(y, 1.f, 1.f).SetLoops(-1);
    Step();
    once.Complete();
    // An endless tween has no end to jump to, so the call must leave it playing.
    endless.Complete();
    EXPECT_EQ(x, 10.f);
    EXPECT_EQ(ev, (Events{"once.complete", "once.kill"}));
    EXPECT_TRUE(endless.IsPlaying());
}

TEST_F(TweenTest, KillByTargetMatchesExactlyThatObject) {
    auto* go1 = world.CreateGameObject("a");
    auto* go2 = world.CreateGameObject("b");
    auto* comp = go1->AddComponent<Marker>();
    Tweens::Move(go1->transform(), {1, 0, 0}, 1.f);
    Tweens::Scale(go1->transform(), 2.f, 1.f);
    Tweens::Move(go2->transform(), {1, 0, 0}, 1.f).SetEase(Ease::Linear);
    LinearX(1.f, 1.f).SetTarget(comp);
    // Two, for the move and the scale of go1. The tween aimed at the component on go1 isn't
    // counted.
    EXPECT_EQ(Tweens::Kill(go1), 2);
    EXPECT_FALSE(Tweens::IsTweening(go1));
    EXPECT_TRUE(Tweens::IsTweening(go2));
    EXPECT_TRUE(Tweens::IsTweening(comp)) << "a component target is not its GameObject";
    Step();
    // Killed before its first frame, so the object hasn't moved at all.
    EXPECT_EQ(go1->transform().position(), glm::vec3(0.f));
    EXPECT_FLOAT_EQ(go2->transform().position().x, 0.25f);
    EXPECT_EQ(Tweens::Complete(go2), 1);
    EXPECT_EQ(go2->transform().position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenTest, KillByIdAndKillAll) {
    float a = 0, b = 0, c = 0;
    Linear(a, 1.f, 1.f).SetId("ui");
    Linear(b, 1.f, 1.f).SetId(7);
    Linear(c, 1.f, 1.f).SetId(7);
    EXPECT_EQ(Tweens::KillById("none"), 0);
    EXPECT_EQ(Tweens::KillById("ui"), 1);
    EXPECT_EQ(Tweens::KillById(7, true), 2);
    EXPECT_EQ(b + c, 2.f);
    // Two tweens on the same variable are allowed; each is counted and completed on its own.
    LinearX(1.f, 1.f);
    LinearX(1.f, 1.f);
    EXPECT_EQ(Tweens::KillAll(true), 2);
    EXPECT_EQ(x, 1.f);
    // Checked without a step in between: killed tweens leave the count at once.
    EXPECT_EQ(Tweens::Manager().activeCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweenWithoutOnComplete) {
    auto* go = world.CreateGameObject("gone");
    auto* other = world.CreateGameObject("other");
    auto* comp = other->AddComponent<Marker>();
    TweenRef move = TrackEnds(Tweens::Move(go->transform(), {5, 0, 0}, 1.f), "move");
    TrackEnds(LinearX(1.f, 1.f).SetTarget(comp), "generic");
    Step();
    world.Destroy(go);
    world.Destroy(comp);
    // Two seconds, longer than either tween, so a tween that survived its target would have
    // completed and shown up in the log.
    Step(8);
    EXPECT_EQ(ev, (Events{"move.kill", "generic.kill"}));
    EXPECT_FALSE(move.IsActive());
    EXPECT_LT(x, 1.f);
}

TEST_F(TweenTest, SequenceSkipsAChildWhoseTargetIsGoneAndCarriesOn) {
    auto* go = world.CreateGameObject("gone");
    auto& s = Tweens::Sequence();
    s.Append(Tweens::MoveX(go->transform(), 3.f, 1.f)).Append(LinearX(1.f, 1.f));
    TrackEnds(s, "seq");
    Step();
    world.Destroy(go);
    // With the first frame this makes two seconds, the length of both children together.
    Step(7);
    EXPECT_EQ(x, 1.f);
    EXPECT_EQ(ev, (Events{"seq.complete", "seq.kill"}));
}

TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndOtherTweensCarryOn) {
    int errors = 0;
    // Both messages contain the word searched for, so one counter serves the callback and the
    // setter.
    int id = Log::AddListener([&](const LogEntry& e) {
        if (e.type == LogType::Exception && e.message.find("boom") != std::string::npos) ++errors;
    });
    float a = 0, b = 0;
    TweenRef thrower = Linear(a, 1.f, 1.f).OnUpdate([] { throw std::runtime_error("boom"); });
    Linear(b, 1.f, 1.f);
    TweenRef badSetter = Tweens::Value(0.f, 1.f, 1.f, [](float) { throw std::runtime_error("boom setter"); })
                             .OnKill([this] { ev.push_back("bad.kill"); });
    Step(2);
    // The listener holds errors by reference, so it is removed before that variable goes out of
    // scope.
    Log::RemoveListener(id);
    // The update callback throws in both frames, the setter only once because its tween is killed:
    // 2 + 1 = 3.
    EXPECT_EQ(errors, 3);
    EXPECT_FLOAT_EQ(a, 0.5f) << "a throwing callback does not stop its tween";
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_TRUE(thrower.IsActive());
    EXPECT_FALSE(badSetter.IsActive()) << "a throwing setter kills its tween";
    EXPECT_EQ(ev, (Events{"bad.kill"}));
}

TEST_F(TweenTest, CallbacksMayKillThemselvesKillOthersAndMakeTweens) {
    float made = 0;
    TweenRef self;
    // The callback reaches its own tween through self, which is assigned before the first frame
    // runs it.
    self = TrackEnds(LinearX(1.f, 1.f), "self").OnUpdate([&] {
        self.Kill();
        Linear(made, 1.f, 0.25f);
    });
    float o = 0;
    TweenRef other = TrackEnds(Linear(o, 1.f, 1.f), "other");
    TrackEnds(Tweens::DelayedCall(0.f, [&] { other.Kill(); }), "killer");
    Step();
    // Events follow creation order within the one frame. The delayed call of 0 seconds kills the
    // other tween first and only then completes and is killed itself.
    EXPECT_EQ(ev, (Events{"self.kill", "other.kill", "killer.complete", "killer.kill"}));
    EXPECT_EQ(o, 0.25f) << "updated before the killer ran";
    EXPECT_EQ(made, 0.f) << "made during the tween phase, first runs next frame";
    Step();
    EXPECT_EQ(made, 1.f);
    EXPECT_EQ(o, 0.25f);

    // KillAll from a callback takes its caller too, before it could complete.
    ev.clear();
    TrackEnds(Tweens::DelayedCall(0.f, [] { Tweens::KillAll(); }), "all");
    TrackEnds(LinearX(5.f, 1.f), "x");
    Step();
    // No all.complete appears: the caller was already dead when its callback returned.
    EXPECT_EQ(ev, (Events{"all.kill", "x.kill"}));
    EXPECT_EQ(Tweens::Manager().activeCount(), 0);
}

TEST_F(TweenTest, KeptTweenCanBeRewoundRestartedAndMovedAround) {
    TweenRef r = TrackEnds(LinearX(10.f, 1.f).SetAutoKill(false), "t").OnPlay([this] { ev.push_back("t.play"); });
    // One second has passed, so the tween is complete, yet it stays available because auto-kill is
    // off.
    Step(4);
    EXPECT_TRUE(r.IsActive());
    EXPECT_TRUE(r.IsComplete());
    EXPECT_FALSE(r.IsPlaying());
    EXPECT_EQ(ev, (Events{"t.play", "t.complete"}));
    r.Rewind();
    EXPECT_EQ(x, 0.f);
    Step();
    EXPECT_EQ(x, 0.f) << "rewound tweens are paused";
    r.Play();
    Step();
    EXPECT_FLOAT_EQ(x, 2.5f);
    // Goto sets the value at once and leaves the tween paused, which the frame after it confirms
    // by not moving x.
    r.Goto(0.5f);
    EXPECT_FLOAT_EQ(x, 5.f);
    Step();
    EXPECT_FLOAT_EQ(x, 5.f);
    r.TogglePause();
    EXPECT_EQ(ev.back(), "t.play") << "resuming fires OnPlay";
    // Unlike Rewind, Restart goes back to the start and keeps playing, so the next frame brings x
    // to 2.5.
    r.Restart();
    EXPECT_EQ(x, 0.f);
    Step();
    EXPECT_FLOAT_EQ(x, 2.5f);
    r.Goto(1.f);
    EXPECT_EQ(x, 10.f);
    EXPECT_EQ(ev.back(), "t.complete") << "landing on the end completes";
    EXPECT_TRUE(r.IsActive());
}

TEST_F(TweenTest, TimeScalesCombineAndRealTimeTweensIgnoreTimeScale) {
    // The expected x is 10 * 0.25 times the global and own scales, and times the world's time
    // scale unless the tween uses real time. The last case ignores 0.25 and gets 2 * 0.5 = 1,
    // hence 2.5.
    struct Case { float timeScale, global, own; bool realTime; float x; } cases[] = {
        {1.f, 1.f, 1.f, false, 2.5f},  {0.f, 1.f, 1.f, false, 0.f},   {0.f, 1.f, 1.f, true, 2.5f},
        {1.f, 0.5f, 1.f, false, 1.25f}, {0.f, 0.5f, 1.f, true, 1.25f}, {1.f, 1.f, 2.f, false, 5.f},
        {0.5f, 1.f, 2.f, false, 2.5f}, {0.25f, 2.f, 0.5f, true, 2.5f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timeScale << " " << c.global << " " << c.own << " " << c.realTime);
        x = 0.f;
        // Each case sets both scales itself, so none depends on what the previous one left behind.
        Time::SetTimeScale(c.timeScale);
        Tweens::SetGlobalTimeScale(c.global);
        LinearX(10.f, 1.f).SetTimeScale(c.own).SetUpdate(c.realTime);
        Step();
        EXPECT_FLOAT_EQ(x, c.x);
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, DelayedCallsFireOnceTheirTimeHasPassed) {
    int scaled = 0, real = 0, killed = 0, completed = 0, looped = 0;
    Tweens::DelayedCall(0.5f, [&] { ++scaled; });
    Tweens::DelayedCall(0.5f, [&] { ++real; }).SetUpdate(true);
    TweenRef k = Tweens::DelayedCall(0.25f, [&] { ++killed; });
    TweenRef c = Tweens::DelayedCall(9.f, [&] { ++completed; });
    Tweens::DelayedCall(0.25f, [&] { ++looped; }).SetLoops(3);
    // Killed before its time is up, so its call must not be made later.
    k.Kill();
    c.Complete();
    EXPECT_EQ(completed, 1) << "completing a delayed call makes the call now";
    Time::SetTimeScale(0.f);
    // Half a second of real time while scaled time stands still: only the real-time call may fire.
    Step(2);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1.f);
    // The first quarter second of scaled time, still short of the 0.5 needed.
    Step();
    EXPECT_EQ(scaled, 0);
    Step(4);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(killed, 0);
    // The five scaled frames cover the loop ends at 0.25, 0.5 and 0.75, one call for each.
    EXPECT_EQ(looped, 3);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstUpdate) {
    TrackEnds(LinearX(7.f, 0.f), "now");
    float y = 0;
    TrackEnds(Linear(y, 3.f, 0.f).SetDelay(0.5f), "later");
    // Even with no duration nothing is written at creation; the value waits for the first update.
    EXPECT_EQ(x, 0.f);
    Step();
    EXPECT_EQ(x, 7.f);
    EXPECT_EQ(ev, (Events{"now.complete", "now.kill"}));
    Step();
    // The second frame ends the 0.5 delay, and the tween finishes in that same frame.
    EXPECT_EQ(y, 3.f);
}

TEST_F(TweenTest, RotationModesGoTheShortWayOrBeyond360) {
    auto& t = world.CreateGameObject("r")->transform();
    auto& spin = world.CreateGameObject("spin")->transform();
    auto& still = world.CreateGameObject("still")->transform();
    // From 350 to 10 the short way is 20 degrees forward through 360, not 340 back.
    t.SetLocalEulerAngles({0, 350, 0});
    Tweens::LocalRotate(t, {0, 10, 0}, 1.f).SetEase(Ease::Linear);
    Tweens::LocalRotate(spin, {0, 720, 0}, 1.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // In the default mode 720 degrees is the same orientation as 0, so nothing may turn, whereas
    // FastBeyond360 makes two full turns.
    Tweens::LocalRotate(still, {0, 720, 0}, 1.f).SetEase(Ease::Linear);
    // Small frames make the path visible: the spinning object turns 90 degrees per frame, which
    // bigger frames could hide behind whole turns.
    for (int i = 1; i <= 8; ++i) {
        world.Step(0.125f);
        const float u = i / 8.f;
        SCOPED_TRACE(u);
        ExpectRot(t.localRotation(), Transform::FromEuler({0, 350 + 20 * u, 0}));
        ExpectRot(spin.localRotation(), Transform::FromEuler({0, 720 * u, 0}));
        ExpectRot(still.localRotation(), glm::quat(1, 0, 0, 0));
    }
    EXPECT_NEAR(t.localEulerAngles().y, 10.f, 1e-3f);
}

TEST_F(TweenTest, AxisAddModesRotateAboutWorldOrLocalAxes) {
    // Tilted about x so that the world's z axis and the object's own z axis point different ways;
    // without the tilt both modes would give the same result.
    const glm::quat start = Transform::FromEuler({90, 0, 0});
    const glm::vec3 z(0, 0, 1);
    auto& w = world.CreateGameObject("w")->transform();
    auto& l = world.CreateGameObject("l")->transform();
    auto& q = world.CreateGameObject("q")->transform();
    for (auto* t : {&w, &l}) t->SetRotation(start);
    Tweens::Rotate(w, {0, 0, 450}, 1.f, RotateMode::WorldAxisAdd).SetEase(Ease::Linear);
    Tweens::Rotate(l, {0, 0, 450}, 1.f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    const glm::quat target = glm::angleAxis(glm::radians(90.f), glm::vec3(1, 0, 0));
    Tweens::LocalRotateQuaternion(q, target, 1.f).SetEase(Ease::Linear);
    Step(2);
    // Half of 450 is 225 degrees. A turn about a world axis multiplies from the left, one about a
    // local axis from the right.
    ExpectRot(w.rotation(), glm::angleAxis(glm::radians(225.f), z) * start);
    ExpectRot(l.rotation(), start * glm::angleAxis(glm::radians(225.f), z));
    ExpectRot(q.localRotation(), glm::angleAxis(glm::radians(45.f), glm::vec3(1, 0, 0)));
    Step(2);
    // 450 degrees end in the same orientation as 90, one full turn having been made on the way.
    ExpectRot(w.rotation(), glm::angleAxis(glm::radians(90.f), z) * start);
    ExpectRot(l.rotation(), start * glm::angleAxis(glm::radians(90.f), z));
    ExpectRot(q.localRotation(), target);
}

TEST_F(TweenTest, PunchSwingsOutAndSettlesBackOnTheStart) {
    auto& a = world.CreateGameObject("a")->transform();
    auto& b = world.CreateGameObject("b")->transform();
    a.SetLocalPosition({1, 1, 1});
    b.SetLocalPosition({1, 1, 1});
    // Four half swings over one second: peaks at 1/8, 3/8 ...; each lobe a quarter weaker.
    Tweens::PunchPosition(a, {2, 0, 0}, 1.f, 4, 1.f);
    Tweens::PunchPosition(b, {2, 0, 0}, 1.f, 4, 0.f);
    world.Step(0.125f);
    // The first peak, at 1/8 second, reaches the full punch: 1 + 2 = 3.
    ExpectVec(a.localPosition(), {3, 1, 1});
    world.StepFrames(2, 0.125f);
    // The second peak, at 3/8, swings the other way with three quarters of the strength, which
    // puts x at -0.5.
    ExpectVec(a.localPosition(), {1 - 2 * 0.75f, 1, 1});
    ExpectVec(b.localPosition(), {1, 1, 1});  // no elasticity, no back swing
    world.StepFrames(5, 0.125f);
    EXPECT_EQ(a.localPosition(), glm::vec3(1, 1, 1));
}

TEST_F(TweenTest, ShakeIsReproducibleBoundedAndEndsOnTheStart) {
    // Builds a whole world per run, so the seed is the only thing that differs between paths.
    auto run = [](uint32_t seed) {
        World w;
        w.Seed(seed);
        auto& t = w.CreateGameObject("s")->transform();
        Tweens::ShakePosition(t, 1.f, glm::vec3(1, 2, 0), 10, 90.f);
        std::vector<glm::vec3> path;
        for (int i = 0; i < 10; ++i) {
            w.Step(0.1f);
            path.push_back(t.localPosition());
        }
        return path;
    };
    auto p1 = run(7), p2 = run(7), p3 = run(8);
    EXPECT_EQ(p1, p2);
    EXPECT_NE(p1, p3);
    for (auto& p : p1) {
        // Each axis is bounded by its own strength, and the axis with strength 0 must not move at
        // all.
        EXPECT_LE(std::abs(p.x), 1.f + 1e-5f);
        EXPECT_LE(std::abs(p.y), 2.f + 1e-5f);
        EXPECT_EQ(p.z, 0.f);
    }
    // Guards against a shake that meets the bounds merely by standing still.
    EXPECT_GT(std::abs(p1[0].x) + std::abs(p1[0].y), 0.1f);
    ExpectVec(p1.back(), glm::vec3(0.f), 1e-6f);
}

TEST_F(TweenTest, JumpHopsInArcsAndLandsOnTheEnd) {
    auto& t = world.CreateGameObject("j")->transform();
    Tweens::Jump(t, {4, 1, 0}, 2.f, 2, 1.f);
    // Two hops in one second put the frames at 0.25 and 0.75 on the tops of the arcs and the
    // others on the ground line. That line climbs evenly to 1, so the first top is at 0.25 + 2.
    const glm::vec3 expected[] = {{1, 0.25f + 2, 0}, {2, 0.5f, 0}, {3, 0.75f + 2, 0}, {4, 1, 0}};
    for (auto& e : expected) {
        Step();
        ExpectVec(t.position(), e);
    }
}

TEST_F(TweenTest, CurveEaseMapsItsKeyRangeOntoTheDuration) {
    LinearX(10.f, 1.f).SetEase(AnimationCurve::EaseInOut(0.f, 0.f, 2.f, 1.f));
    Step();
    // The curve's keys span 0 to 2, so a quarter of the duration reads the key time 0.5. The
    // smooth curve gives 3 * 0.25^2 - 2 * 0.25^3 = 0.15625 there, and x becomes 1.5625.
    EXPECT_NEAR(x, 10.f * (3.f * 0.0625f - 2.f * 0.015625f), 1e-4f);
}

// Tweens go to the current world's manager however worlds come, go and take turns; a world
// made where a destroyed one stood gets its own manager, never the gone one.
TEST(TweenWorldsTest, ATweenGoesToTheCurrentWorldsManagerAsWorldsComeAndGo) {
    auto a = std::make_unique<World>();
    std::optional<World> b;  // remade in the very same storage
    struct Step {
        const char* name;
        std::function<World&()> act;  // returns the world that should be current
    };
    // The steps build on each other: each one acts on the worlds the previous ones left, so their
    // order can't be changed freely.
    const std::vector<Step> steps = {
        {"first world", [&]() -> World& { return *a; }},
        {"second world made", [&]() -> World& { return b.emplace(); }},
        {"second world gone: the first again",
         [&]() -> World& {
             b.reset();
             return *a;
         }},
        {"second world made again", [&]() -> World& { return b.emplace(); }},
        {"second world remade in place",
         [&]() -> World& {
             b.reset();
             return b.emplace();
         }},
        {"first world remade",
         [&]() -> World& {
             a.reset();
             a = std::make_unique<World>();
             return *a;
         }},
        {"first world gone: the second again",
         [&]() -> World& {
             a.reset();
             return *b;
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        World& current = step.act();
        TweenManager& own = current.Get<TweenManager>();
        // An assertion that stops the test, since the manager checks below mean nothing if another
        // world is current.
        ASSERT_EQ(&World::Current(), &current);
        EXPECT_EQ(&Tweens::Manager(), &own);
        const int before = own.activeCount();
        float v = 0.f;
        Tweens::To([&v] { return v; }, [&v](float n) { v = n; }, 1.f, 1.f);
        EXPECT_EQ(own.activeCount(), before + 1);
        // The tween refers to v, which ends with this iteration, so it has to go before the next
        // step.
        own.KillAll();
    }
}

// Tween storage is handed out again once a tween is gone, but never while a handle still
// names it: the old handle must keep reading null, not the new tween.
TEST_F(TweenTest, StorageIsReusedOnlyOnceNoHandleNamesTheTween) {
    auto& obj = world.CreateGameObject("o")->transform();
    // Kept only to compare addresses; the tween it points to is gone after the next step.
    const Tween* first = &Tweens::Move(obj, {1, 0, 0}, 0.25f);
    Step();  // completes, killed and released at the end of the tween phase
    Tween* again = &Tweens::Move(obj, {2, 0, 0}, 0.25f);
    EXPECT_EQ(again, first) << "the freed block comes back first";

    // This handle keeps the block from returning to the pool when its tween completes in the next
    // frame.
    TweenRef held = *again;
    Step();
    EXPECT_FALSE(held);
    Tween& next = Tweens::Move(obj, {3, 0, 0}, 0.5f);
    EXPECT_NE(&next, again) << "a handle still names that block";
    EXPECT_FALSE(held) << "the old handle does not see the new tween";
    EXPECT_EQ(held.get(), nullptr);
    TweenRef nextRef = next;
    EXPECT_TRUE(nextRef);
    // Gives the old block back while the next tween is running, which must still reach its end
    // undisturbed.
    held.reset();
    Step(2);
    ExpectVec(obj.position(), {3, 0, 0});
}

// A handle may outlive its world, and with it the storage of its tween's manager.
TEST(TweenWorldsTest, AHandleOutlivesItsWorld) {
    // Declared outside the inner scope so the handles are destroyed after the world and its
    // manager.
    std::vector<TweenRef> refs;
    {
        World w;
        auto& t = w.CreateGameObject("o")->transform();
        for (int i = 0; i < 3; ++i) refs.push_back(Tweens::Move(t, {1, 0, 0}, 1.f));
        refs.push_back(Tweens::DelayedCall(1.f, [] {}));
        w.StepFrames(1, 0.25f);
        // Leaves one tween killed and the others running when the world goes, so both kinds of
        // handle are checked afterwards.
        refs.front().Kill();
        w.StepFrames(1, 0.25f);
        EXPECT_FALSE(refs.front());
        EXPECT_TRUE(refs.back());
    }
    for (auto& r : refs) EXPECT_FALSE(r);
    refs.clear();  // the last blocks go after the manager
}

TEST_F(TweenTest, NestedTweensAreControlledThroughTheirSequence) {
    auto& s = Tweens::Sequence();
    Tween& child = LinearX(1.f, 1.f);
    s.Append(child);
    // Neither call may have any effect on a nested tween: the sequence still plays it to 0.5
    // below.
    child.Kill();
    child.Pause();
    EXPECT_EQ(Tweens::Manager().activeCount(), 1) << "only the sequence is a free tween";
    Step(2);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_TRUE(child.IsActive());
    float late = 0;
    s.Append(Linear(late, 1.f, 1.f));  // too late: the sequence has started
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    s.Kill();
    // Killing the sequence takes its children with it, although they couldn't be killed directly.
    EXPECT_FALSE(child.IsActive());
}

}  // namespace
}  // namespace engine
