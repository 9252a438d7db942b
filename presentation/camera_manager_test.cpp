/*
 * Runs a real CameraManager in a small world, feeds it scripted tips through a fake source and
 * checks where the target goes. MakeCamera wires the anchors and the source, steps one frame so
 * that Start runs, and uses up the instant first Start move. After that a test places tips, calls
 * SetCamera or RevealAnimation and advances time in frames of 1/60 s. Tests with a table build a
 * new camera for each case and switch it off at the end. The expected numbers rest on the default
 * camera settings.
 */
#include "presentation/camera_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/world.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

struct FakeTip : CameraFollowTip {
    bool moving = true;
    bool IsMoving() const override { return moving; }
    void SetZ(float z) { transform().SetPosition({0.f, 0.3f, z}); }
};

// throwCompleted starts false, so the running maximum is in force unless a test lifts it.
struct FakeSource : engine::Component, ICameraFollowSource {
    std::vector<FakeTip*> tips;
    bool throwCompleted = false;
    float hookOffset = 0.f;
    void CollectFollowTips(std::vector<CameraFollowTip*>& out) const override {
        for (FakeTip* t : tips) out.push_back(t);
    }
    bool AllHooksThrowCompleted() const override { return throwCompleted; }
    float HookOffset() const override { return hookOffset; }
};

class CameraManagerTest : public ::testing::Test {
protected:
    // The start anchor stays at the origin, so z 0 is the resting place in tests that do not move
    // it. The shredder anchor's z of 3 tells the two apart.
    void SetUp() override {
        grid = world.CreateGameObject("StartCameraTarget");
        shredder = world.CreateGameObject("ShredderAnchor");
        shredder->transform().SetPosition({0.f, 0.f, 3.f});
        source = world.CreateGameObject("Throw")->AddComponent<FakeSource>();
    }
    // The rig, started with the source's hook offset as it is now.
    void MakeCamera() {
        camera = world.CreateGameObject("CameraManager")->AddComponent<CameraManager>();
        camera->SetGridTransform(&grid->transform());
        camera->SetShredderTransform(&shredder->transform());
        // Must come before the step: the manager reads the hook offset in Start, and a value set
        // on the source later would not reach it.
        camera->SetFollowSource(source, source);
        world.Step(kFrame);
        camera->SetCamera(VeskCameraType::Start, 1.f);  // the board's first call: instant
    }
    // Tips are listed in the order they are made, and the first one listed is the one followed at
    // the start.
    FakeTip* Tip(float z, bool moving = true) {
        auto* tip = world.CreateGameObject("Tip")->AddComponent<FakeTip>();
        tip->SetZ(z);
        tip->moving = moving;
        source->tips.push_back(tip);
        return tip;
    }
    float TargetZ() const { return camera->cameraTarget()->transform().position().z; }
    // Rounds to whole frames: 0.55 s is 33 steps. Tests wait a little past a duration, such as
    // 1.05 s for a 1 s move, so that the last frame is surely included.
    void Seconds(float s) { world.StepFrames(static_cast<int>(std::lround(s / kFrame)), kFrame); }

    engine::World world;
    engine::GameObject* grid = nullptr;
    engine::GameObject* shredder = nullptr;
    FakeSource* source = nullptr;
    CameraManager* camera = nullptr;
};

TEST_F(CameraManagerTest, TheFirstStartMoveIsInstantAndLaterOnesTakeTheirTime) {
    // Set before MakeCamera, because the instant move inside it reads the anchor's position at
    // that moment.
    grid->transform().SetPosition({0.f, 0.f, -2.f});
    MakeCamera();
    EXPECT_FLOAT_EQ(TargetZ(), -2.f) << "the first Start move ignores its duration";

    grid->transform().SetPosition({0.f, 0.f, -6.f});
    camera->SetCamera(VeskCameraType::Start, 1.f);
    Seconds(0.5f);
    EXPECT_NEAR(TargetZ(), -4.f, 0.1f) << "linear, half-way after half the time";
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(TargetZ(), -6.f);
    EXPECT_EQ(camera->currentType(), VeskCameraType::Start);
}

TEST_F(CameraManagerTest, TheFollowDestinationIsTheTipLessTheHookOffsetThreeLessPastSevenAndNeverBelowZero) {
    source->hookOffset = 2.f;
    source->throwCompleted = true;  // no running maximum
    MakeCamera();
    EXPECT_FLOAT_EQ(camera->hookOffset(), 2.f);
    FakeTip* tip = Tip(0.f);
    camera->SetCamera(VeskCameraType::InGame, 1.f);
    struct Case {
        float tipZ, destination;
    };
    // With a hook offset of 2: 7 - 2 = 5; 7.01 - 2 - 3 = 2.01; 12 - 2 - 3 = 7; 1 - 2 is negative
    // and becomes 0; 2.5 - 2 = 0.5. The third drop needs z above 7, so 7 itself keeps the full
    // distance.
    const Case cases[] = {{7.f, 5.f}, {7.01f, 2.01f}, {12.f, 7.f}, {1.f, 0.f}, {2.5f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipZ);
        tip->SetZ(c.tipZ);
        world.Step(kFrame);
        EXPECT_NEAR(camera->movementOffset(), c.destination, 1e-4f);
    }
}

TEST_F(CameraManagerTest, WhileTheThrowRunsTheCameraNeverMovesBackAndTheBlendGrowsWithTime) {
    MakeCamera();
    FakeTip* tip = Tip(10.f);
    camera->SetCamera(VeskCameraType::InGame, 1.f);
    world.Step(kFrame);
    // The hook offset is 0 here, so only the far drop counts: 10 - 3 = 7.
    EXPECT_FLOAT_EQ(camera->movementOffset(), 7.f);
    EXPECT_FLOAT_EQ(TargetZ(), 0.f) << "the blend starts at 0 before any take-over";

    tip->SetZ(8.f);  // turned back
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(camera->movementOffset(), 7.f) << "the running maximum holds while the throw runs";

    // The blend factor grows by 0.02 a second: the target closes that share of the gap.
    Seconds(1.f);
    const float before = TargetZ();
    const float lerp = camera->lerp();
    // 62 follow frames have run: one at z 10, one at z 8 and the 60 of the last second.
    EXPECT_NEAR(lerp, 0.02f * (1.f + 2.f * kFrame), 1e-4f);
    world.Step(kFrame);
    // The blend is read before the step because the follow moves the target first and grows the
    // blend afterwards.
    EXPECT_NEAR(TargetZ(), before + (7.f - before) * lerp, 1e-4f);

    source->throwCompleted = true;  // pulling: the camera may come back
    world.Step(kFrame);
    // The tip at 8 asks for 8 - 3 = 5, which was held up at 7 until the throw completed.
    EXPECT_FLOAT_EQ(camera->movementOffset(), 5.f);
}

// The followed tip is the first of the list, at z 5; the other tip moves.
TEST_F(CameraManagerTest, AnotherTipTakesOverByTheDistanceRules) {
    struct Case {
        const char* what;
        bool followedMoving;
        float otherZ;
        bool takesOver;
        bool resets;  // blend restarts at lerpStart
        bool pauses;  // the search pauses waitTime
    };
    // The fourth row shows that a stopped leader can be replaced by a tip behind it, 4.5 against
    // 5. Only the last row pauses the search, as its gap of 2 is not below ignoreFinishDistance.
    const Case cases[] = {
        {"moving, 0.5 ahead", true, 5.5f, false, false, false},
        {"moving, exactly 1 ahead", true, 6.f, true, true, false},
        {"moving, 2 behind", true, 3.f, false, false, false},
        {"stopped, 0.5 away", false, 4.5f, true, false, false},
        {"stopped, 2 away", false, 7.f, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        source->tips.clear();
        MakeCamera();
        FakeTip* followed = Tip(5.f, true);
        camera->SetCamera(VeskCameraType::InGame, 1.f);
        // The blend has to be above lerpStart here, or a restart could not be told from a blend
        // that simply went on.
        Seconds(2.f);  // blend 0.04, above lerpStart
        const float lerpBefore = camera->lerp();
        ASSERT_EQ(camera->highestTip(), followed);
        followed->moving = c.followedMoving;
        FakeTip* other = Tip(c.otherZ, true);
        world.Step(kFrame);
        EXPECT_EQ(camera->highestTip() == other, c.takesOver);
        const float expectedLerp = c.resets ? 0.02f : lerpBefore;
        // The frame that switches tips also grows the blend once, so one frame's growth is added
        // whether or not it was reset.
        EXPECT_NEAR(camera->lerp(), expectedLerp + 0.02f * kFrame, 1e-5f);
        EXPECT_EQ(camera->isSearchPaused(), c.pauses);
        // Keeps this case's camera from following the shared source's tips while the next case
        // runs.
        camera->gameObject().SetActive(false);
    }
}

TEST_F(CameraManagerTest, EachTipOfOneSearchIsMeasuredAgainstTheTipThatLeadsAtThatPoint) {
    struct Case {
        const char* what;
        bool firstMoving;
        float secondZ;
        float thirdZ;
        int leader;  // 1, 2 or 3: the tip followed after the search
    };
    // Rows one and four would give the third tip if it were measured against the first at 5: 7 and
    // 6.5 are both more than 1 ahead of it. Against the second they are 0.5 ahead and 0.5 behind,
    // so the second stays. In row three the second is within 1 of the stopped first and swaps in
    // quietly, then counts as a moving leader.
    const Case cases[] = {
        {"the second takes over, the third is only 0.5 ahead of it", true, 6.5f, 7.f, 2},
        {"the second takes over, the third is 1.5 ahead of it", true, 6.5f, 8.f, 3},
        {"the second replaces a stopped tip, the third is only 0.5 ahead of the moving second", false, 5.5f, 6.f, 2},
        {"the third is behind the second that took over", true, 7.f, 6.5f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        source->tips.clear();
        MakeCamera();
        FakeTip* first = Tip(5.f, true);
        camera->SetCamera(VeskCameraType::InGame, 1.f);
        world.Step(kFrame);
        ASSERT_EQ(camera->highestTip(), first);
        first->moving = c.firstMoving;
        FakeTip* second = Tip(c.secondZ, true);
        FakeTip* third = Tip(c.thirdZ, true);
        world.Step(kFrame);
        const FakeTip* expected[] = {first, second, third};
        EXPECT_EQ(camera->highestTip(), expected[c.leader - 1]);
        camera->gameObject().SetActive(false);
    }
}

TEST_F(CameraManagerTest, AfterAResetSwitchFromAStoppedTipTheSearchPausesForWaitTime) {
    MakeCamera();
    FakeTip* first = Tip(5.f, false);
    FakeTip* second = Tip(8.f, true);
    camera->SetCamera(VeskCameraType::InGame, 1.f);
    // One frame is enough: the stopped first tip is adopted, then the same frame's search finds
    // the second 3 units away and switches with a pause.
    world.Step(kFrame);
    ASSERT_EQ(camera->highestTip(), second);
    ASSERT_TRUE(camera->isSearchPaused());

    // 12 units ahead of the second, so only the pause can keep it from taking over.
    FakeTip* third = Tip(20.f, true);
    Seconds(0.9f);
    EXPECT_EQ(camera->highestTip(), second) << "no search during the pause";
    Seconds(0.2f);
    EXPECT_FALSE(camera->isSearchPaused());
    // One more frame with the pause over guarantees that a search has run.
    world.Step(kFrame);
    EXPECT_EQ(camera->highestTip(), third);
    (void)first;
}

TEST_F(CameraManagerTest, TheShredderViewStopsTheFollowAndMovesToTheShredderAnchor) {
    MakeCamera();
    Tip(10.f);
    camera->SetCamera(VeskCameraType::InGame, 1.f);
    world.Step(kFrame);
    ASSERT_NE(camera->highestTip(), nullptr);
    camera->SetCamera(VeskCameraType::Shredder, 1.f);
    EXPECT_FALSE(camera->isFollowing());
    EXPECT_EQ(camera->highestTip(), nullptr);
    Seconds(1.05f);
    EXPECT_FLOAT_EQ(TargetZ(), 3.f);
    // Views the game does not act on only stop the running move.
    camera->SetCamera(VeskCameraType::Start, 1.f);
    Seconds(0.5f);
    camera->SetCamera(VeskCameraType::LevelEnd, 1.f);
    // Half-way from the shredder anchor back to the start anchor, so a move still running would
    // show as a change.
    const float stopped = TargetZ();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(TargetZ(), stopped);
}

TEST_F(CameraManagerTest, TheRevealHoldsTwoRealSecondsIgnoresCallsMeanwhileAndReturnsAtFortyFiveUnitsASecond) {
    MakeCamera();
    int delays = 0, ends = 0;
    engine::TweenRef call = camera->RevealAnimation(30.f, [&] { ++delays; }, [&] { ++ends; });
    EXPECT_TRUE(call.IsActive());
    EXPECT_FLOAT_EQ(TargetZ(), 30.f) << "placed at once";
    EXPECT_TRUE(camera->isRevealPlaying());

    camera->SetCamera(VeskCameraType::InGame, 1.f);
    camera->SetCamera(VeskCameraType::Start, 0.2f);
    // Just short of the 2 s hold; the 0.15 s further on carries it past the end.
    Seconds(1.9f);
    EXPECT_FALSE(camera->isFollowing()) << "calls during the reveal are lost";
    EXPECT_FLOAT_EQ(TargetZ(), 30.f);
    EXPECT_EQ(delays, 0);

    Seconds(0.15f);
    EXPECT_EQ(delays, 1);
    EXPECT_FALSE(camera->isRevealPlaying());
    ASSERT_TRUE(camera->cameraTween().IsActive());
    EXPECT_NEAR(camera->cameraTween()->Duration(), 30.f / 45.f, 1e-4f);
    EXPECT_EQ(ends, 0);
    // Longer than the way back of 30 / 45 = 0.67 s.
    Seconds(0.7f);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(TargetZ(), 0.f) << "back on the start anchor";
}

// The boss level waits for the reveal's end to give the buttons back: a move that cuts the
// reveal short (a board row bought, a forced start view) still ends it, once.
TEST_F(CameraManagerTest, AMoveThatCutsTheRevealShortStillEndsItOnce) {
    struct Case {
        const char* name;
        float cutAt;
        bool force;
    };
    // At 2.2 s the hold is over and the way back, which lasts until about 2.67 s, is still
    // running; at 1 s the hold itself is cut. A plain SetCamera during the hold would be ignored,
    // so that case uses the forced call alone.
    for (const Case& c : {Case{"way back, new start move", 2.2f, false}, Case{"way back, forced", 2.2f, true},
                          Case{"hold, forced", 1.f, true}}) {
        SCOPED_TRACE(c.name);
        MakeCamera();
        int delays = 0, ends = 0;
        camera->RevealAnimation(30.f, [&] { ++delays; }, [&] { ++ends; });
        Seconds(c.cutAt);
        if (c.force)
            camera->ForceSetCamera(VeskCameraType::Start);
        else
            camera->SetCamera(VeskCameraType::Start, 1.f);
        Seconds(0.05f);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(delays, 1);
        EXPECT_FALSE(camera->isRevealPlaying());
        // Outlasts the hold, the way back and the new 1 s move, so a late second callback would be
        // counted.
        Seconds(3.f);
        EXPECT_EQ(ends, 1) << "never twice";
        EXPECT_EQ(delays, 1);
        camera->gameObject().SetActive(false);
    }
}

TEST_F(CameraManagerTest, TheRevealRealSecondsIgnoreTheGameTimeScale) {
    MakeCamera();
    int delays = 0;
    world.time().timeScale = 0.25f;
    camera->RevealAnimation(30.f, [&] { ++delays; }, nullptr);
    // At a quarter of the speed only about 0.51 game seconds pass, so a hold on game time would
    // not have ended.
    Seconds(2.05f);
    world.time().timeScale = 1.f;
    EXPECT_EQ(delays, 1);
}

// A reveal point at or behind where the camera was never returns in no time.
TEST_F(CameraManagerTest, TheRevealReturnFromATargetAtOrBehindTheFirstZTakesTime) {
    // From 0 the distance is 0 and the minimum of 0.2 s applies; from -10 it is 10 / 45 = 0.22 s.
    // Either way the return is still under way 0.05 s after the hold.
    for (float targetZ : {0.f, -10.f}) {
        SCOPED_TRACE(targetZ);
        MakeCamera();
        int ends = 0;
        camera->RevealAnimation(targetZ, nullptr, [&] { ++ends; });
        Seconds(2.05f);
        ASSERT_TRUE(camera->cameraTween().IsActive());
        EXPECT_GE(camera->cameraTween()->Duration(), CameraManager::RevealReturnMinDuration);
        EXPECT_EQ(ends, 0) << "not there in the same frame";
        // From 0 the target already stands on the anchor, so its position shows nothing about the
        // return.
        if (targetZ < 0.f) {
            EXPECT_LT(TargetZ(), 0.f) << "on its way, not jumped back";
        }
        Seconds(1.f);
        EXPECT_EQ(ends, 1);
        EXPECT_FLOAT_EQ(TargetZ(), 0.f);
        camera->gameObject().SetActive(false);
    }
}

TEST_F(CameraManagerTest, WithoutTipsTheFollowLeavesTheTargetStill) {
    MakeCamera();
    camera->SetCamera(VeskCameraType::InGame, 1.f);
    // The follow stays switched on and returns early in each frame, ready for tips that appear
    // later.
    Seconds(0.5f);
    EXPECT_TRUE(camera->isFollowing());
    EXPECT_FLOAT_EQ(TargetZ(), 0.f);
    EXPECT_EQ(camera->highestTip(), nullptr);
}

}  // namespace
