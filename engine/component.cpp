/*
 * Runs a component's lifecycle callbacks and its routines. SetEnabled records the flag, then sends
 * Awake if still due and OnEnable, or OnDisable, provided the object is active and the world lets
 * callbacks run. DoEnable also queues the component for Start, and each callback goes through
 * Guard.
 */
#include "engine/component.h"

#include "engine/log.h"
#include "engine/structure_changes.h"
#include "engine/world.h"

namespace engine {

namespace {
template <class F>
void Guard(F&& f) {
    LogExceptions(std::forward<F>(f), "component callback");
}
}  // namespace

Component::~Component() = default;

Transform& Component::transform() const { return go_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && go_ && !go_->dead_ && go_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    StructureChanges::Note();
    if (!go_ || go_->world().wakeSuspended() || !go_->activeInHierarchy() || IsDestroying()) return;
    if (on) {
        if (!awoken_) DoAwake();
        // Both flags are read again because Awake may itself have switched the component off or
        // enabled it.
        if (enabled_ && !running_) DoEnable();
    } else if (running_) {
        DoDisable();
    }
}

void Component::DoAwake() {
    awoken_ = true;
    Guard([&] { Awake(); });
}

void Component::DoEnable() {
    running_ = true;
    // Switching off and on before Start has run must not queue the component twice.
    if (!started_ && !inStartList_) {
        inStartList_ = true;
        go_->world().startList_.push_back(this);
    }
    Guard([&] { OnEnable(); });
}

void Component::DoDisable() {
    running_ = false;
    if (hadRoutine_) go_->world().routines().StopAll(this);
    Guard([&] { OnDisable(); });
}

RoutineHandle Component::StartRoutine(Routine r) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Routine could not be started because the component '" + go_->name() + "' is inactive");
        return {};
    }
    return go_->world().routines().Start(this, std::move(r));
}

void Component::StopRoutine(RoutineHandle h) { go_->world().routines().Stop(h); }
void Component::StopAllRoutines() { go_->world().routines().StopAll(this); }

}  // namespace engine
