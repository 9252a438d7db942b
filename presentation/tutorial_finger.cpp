/*
 * Keeps one finger pointer per world in an engine system: Attach writes it with its owner
 * component, and Of hands it out only while that owner lives.
 */
#include "presentation/tutorial_finger.h"

namespace {

// One per world: the finger and the component whose lifetime it shares.
class TutorialFingerSlot : public engine::EngineSystem {
public:
    explicit TutorialFingerSlot(engine::World&) {}
    TutorialFinger* finger = nullptr;
    engine::Ref<engine::Component> owner;
};

}  // namespace

TutorialFinger* TutorialFinger::Of(engine::World& world) {
    auto* slot = world.TryGet<TutorialFingerSlot>();
    // An owner already being destroyed counts as gone.
    if (!slot || !slot->owner || slot->owner->IsDestroying()) return nullptr;
    return slot->finger;
}

void TutorialFinger::Attach(engine::World& world, TutorialFinger* finger, engine::Component* owner) {
    auto& slot = world.Get<TutorialFingerSlot>();
    slot.finger = finger;
    slot.owner = engine::Ref<engine::Component>(owner);
}
