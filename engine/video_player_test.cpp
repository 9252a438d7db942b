#include "engine/video_player.h"

#include <gtest/gtest.h>

#include "engine/world.h"

namespace engine {
namespace {

constexpr float kDt = 0.25f;

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        vp = w.CreateGameObject("ad")->AddComponent<VideoPlayer>();
        vp->clip = "reward_ad";
        vp->length = 1.0;
        prepared = vp->prepareCompleted.Subscribe([this] { ++preparedEvents; });
        looped = vp->loopPointReached.Subscribe([this] { ++loopEvents; });
    }
    World w;
    VideoPlayer* vp = nullptr;
    int preparedEvents = 0, loopEvents = 0;
    EventToken prepared, looped;
};

TEST_F(VideoPlayerTest, PrepareCompletesOnTheNextFrameOnce) {
    vp->Prepare();
    EXPECT_FALSE(vp->isPrepared());
    w.Step(kDt);
    EXPECT_TRUE(vp->isPrepared());
    vp->Prepare();
    w.StepFrames(2, kDt);
    EXPECT_EQ(preparedEvents, 1);
    EXPECT_FALSE(vp->isPlaying());
    EXPECT_DOUBLE_EQ(vp->time(), 0.0);
}

TEST_F(VideoPlayerTest, EndOfClipFiresLoopPointAndLoopsOrStops) {
    struct Case { bool looping; int frames; int events; bool playing; double time; } cases[] = {
        {false, 3, 0, true, 0.75}, {false, 4, 1, false, 1.0}, {false, 8, 1, false, 1.0},
        {true, 4, 1, true, 0.0},   {true, 10, 2, true, 0.5},
    };
    for (auto& c : cases) {
        vp->Stop();
        loopEvents = 0;
        vp->isLooping = c.looping;
        vp->Play();
        EXPECT_TRUE(vp->isPlaying());
        w.Step(kDt);  // preparing
        EXPECT_DOUBLE_EQ(vp->time(), 0.0);
        w.StepFrames(c.frames, kDt);
        EXPECT_EQ(loopEvents, c.events) << "looping " << c.looping << " frames " << c.frames;
        EXPECT_EQ(vp->isPlaying(), c.playing) << "looping " << c.looping << " frames " << c.frames;
        EXPECT_DOUBLE_EQ(vp->time(), c.time) << "looping " << c.looping << " frames " << c.frames;
        EXPECT_EQ(vp->frame(), static_cast<int64_t>(c.time * 30));
    }
}

TEST_F(VideoPlayerTest, PlayAfterTheEndStartsOverAndStopUnprepares) {
    vp->Play();
    w.StepFrames(5, kDt);
    ASSERT_FALSE(vp->isPlaying());
    vp->Play();
    EXPECT_DOUBLE_EQ(vp->time(), 0.0);
    w.Step(kDt);
    EXPECT_DOUBLE_EQ(vp->time(), 0.25) << "already prepared: the clock runs at once";
    vp->Stop();
    EXPECT_FALSE(vp->isPrepared());
    EXPECT_DOUBLE_EQ(vp->time(), 0.0);
}

TEST_F(VideoPlayerTest, ListenerMayRestartFromLoopPoint) {
    EventToken restart = vp->loopPointReached.Subscribe([this] { vp->Play(); });
    vp->Play();
    w.StepFrames(5, kDt);
    EXPECT_EQ(loopEvents, 1);
    EXPECT_TRUE(vp->isPlaying());
    w.Step(kDt);
    EXPECT_DOUBLE_EQ(vp->time(), 0.25);
}

}  // namespace
}  // namespace engine
