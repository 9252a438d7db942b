#include "level_play/throw/hook_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/transform.h"
#include "engine/world.h"
#include "level_play/throw/drag_object_tip_model_controller.h"
#include "level_play/throw/hook_templates.h"
#include "merge_board/grid_object_data_list_so.h"
#include "merge_board/grid_templates.h"
#include "presentation/rope_controller.h"

namespace {

class HookReleaseTest : public ::testing::Test {
public:
    void SetUp() override {
        RegisterBoardTemplates();
        RegisterHookTemplates();
        engine::GameObject* go = world->Instantiate(BoardCatalogue::TemplateName(GridObjectType::Hook, 1));
        ASSERT_NE(go, nullptr);
        hook = go->GetComponent<HookObject>();
        ASSERT_NE(hook, nullptr);
        tip = hook->GetDragObjectTipModelController();
        rope = hook->GetRopeController();
        ASSERT_NE(tip, nullptr);
        ASSERT_NE(rope, nullptr);
        ASSERT_NE(rope->optimizedRope(), nullptr);
        // Somewhere else for the rope to lead to; made before the first release.
        elsewhere = world->CreateGameObject("Elsewhere");
        elsewhere->transform().SetPosition({4.f, 1.f, 7.f});
    }

    // What a release leaves, worked out from where things are now.
    // The tip's start is where it was before the offset moved the rope, so where it is unless
    // it hangs from the rope.
    void ExpectReleasedWhereItIs(const std::string& what, bool tipStartIsWhereItIs = true) const {
        SCOPED_TRACE(what);
        const float factor = (3.f - hook->transform().position().z) * 0.02f;
        EXPECT_EQ(std::fabs(tip->offset().x), std::fabs(factor));
        if (tipStartIsWhereItIs) {
            EXPECT_EQ(tip->startPosition(), tip->transform().position());
        }
        EXPECT_EQ(rope->optimizedRope()->localPosition().x, tip->offset().x);
        EXPECT_EQ(rope->tipStart(), ropeTip->transform().position());
    }

    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    HookObject* hook = nullptr;
    DragObjectTipModelController* tip = nullptr;
    RopeController* rope = nullptr;
    engine::GameObject* elsewhere = nullptr;
    // The object the rope leads to.
    engine::GameObject* ropeTip = nullptr;
};

// Every drag-state change releases every hook; whatever changed since the last release,
// moved or relinked, shows in the next one.
TEST_F(HookReleaseTest, AReleaseAfterAnyChangeSetsOffsetAndStartsFromWhereThingsAreNow) {
    struct Case {
        const char* what;
        std::function<void(HookReleaseTest&)> change;
        bool tipStartIsWhereItIs = true;
    };
    const Case cases[] = {
        {"nothing", [](HookReleaseTest&) {}},
        {"hook moved back", [](HookReleaseTest& t) { t.hook->transform().SetPosition({-2.f, 0.f, -4.f}); }},
        {"tip moved", [](HookReleaseTest& t) { t.tip->transform().SetLocalPosition({0.f, 0.3f, 1.5f}); }},
        {"rope pivot moved aside",
         [](HookReleaseTest& t) { t.rope->optimizedRope()->SetLocalPosition({0.7f, 0.3f, -0.3f}); }},
        {"rope led elsewhere", [](HookReleaseTest& t) {
             t.rope->SetTip(&t.elsewhere->transform());
             t.ropeTip = t.elsewhere;
         }},
        // The offset then moves the tip itself: the rope starts where the tip ends up.
        {"tip hung from the rope pivot moved aside",
         [](HookReleaseTest& t) {
             t.ropeTip = &t.tip->gameObject();
             t.rope->SetTip(&t.tip->transform());
             t.tip->transform().SetParent(t.rope->optimizedRope());
             t.rope->optimizedRope()->SetLocalPosition({0.7f, 0.3f, -0.3f});
         },
         false},
    };
    ropeTip = &tip->gameObject();
    hook->OnRelease();
    ExpectReleasedWhereItIs("first");
    for (const Case& c : cases) {
        c.change(*this);
        hook->OnRelease();
        ExpectReleasedWhereItIs(c.what, c.tipStartIsWhereItIs);
        hook->OnRelease();
        ExpectReleasedWhereItIs(std::string(c.what) + ", released again");
    }
}

}  // namespace
