#include "level_play/objects/level_object_handler_base.h"

#include <gtest/gtest.h>

#include <memory>

#include "level_play/objects/objects_test_support.h"

namespace {

// A kind that states nothing of its own, counting the steps it is driven through.
class PlainKind : public LevelObjectHandlerBase {
public:
    void OnPullComplete() override { ++pullComplete; }
    void OnShredderComplete() override { ++shredderComplete; }
    int pullComplete = 0;
    int shredderComplete = 0;
};

class LevelObjectHandlerBaseTest : public ObjectsTest {};

// A kind left on the defaults must not hang in its shredder step or finish it twice: the
// first would keep it from paying and clearing, the second would pay twice.
TEST_F(LevelObjectHandlerBaseTest, PullOfAPlainKindFinishesItsShredderStepOnceWhereItStands) {
    auto* go = world->CreateGameObject("Plain");
    auto* object = go->AddComponent<LevelObject>();
    auto handler = std::make_unique<PlainKind>();
    PlainKind* kind = handler.get();
    object->SetHandler(std::move(handler));
    ObjectConfig config;
    config.ObjectType = ObjectType::None;
    config.SetPosition(glm::vec3(2.f, 0.f, 7.f));
    object->Initialize(config, 50, 10);
    ASSERT_EQ(kind->levelObject(), object);

    object->Pull();
    world->StepFrames(120);

    EXPECT_EQ(kind->pullComplete, 1);
    EXPECT_EQ(kind->shredderComplete, 1);
    EXPECT_FALSE(object->IsShredder());
    EXPECT_FALSE(object->IsPulling());
    EXPECT_EQ(object->transform().localPosition(), glm::vec3(2.f, 0.f, 7.f));
}

}  // namespace
