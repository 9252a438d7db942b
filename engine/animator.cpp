/*
 * Stores animation parameters by name and logs each change with the frame it was made in. Triggers
 * carry the frame they were set, and an end-of-frame system drops those nobody consumed.
 * SetTrigger signs the animator up with that system, which lets go of it once no trigger is left.
 */
#include "engine/animator.h"

#include "engine/world.h"

namespace engine {

// Clears stale triggers after everything else in the frame has run.
class AnimatorTriggerExpiry : public EngineSystem {
public:
    explicit AnimatorTriggerExpiry(World& w) : world_(w) {}
    void Watch(Animator* a) {
        for (auto& r : watched_)
            if (r == a) return;
        watched_.emplace_back(a);
    }
    void OnEndOfFrame() override {
        int64_t frame = world_.time().frameCount;
        // Drops animators that are gone as well as those without triggers; the null test must come
        // first.
        std::erase_if(watched_, [&](Ref<Animator>& r) { return !r || !r->ExpireTriggers(frame); });
    }

private:
    World& world_;
    std::vector<Ref<Animator>> watched_;
};

namespace {
// An unknown name gives the type's zero value and adds nothing to the map.
template <class M, class V = typename M::mapped_type>
V Lookup(const M& m, const std::string& name) {
    auto it = m.find(name);
    return it == m.end() ? V{} : it->second;
}
}  // namespace

int64_t Animator::Frame() const { return gameObject().world().time().frameCount; }

void Animator::Record(const char* method, const std::string& name, double value) {
    calls_.push_back({method, name, value, Frame()});
}

void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
    Record("SetBool", name, value ? 1 : 0);
}
bool Animator::GetBool(const std::string& name) const { return Lookup(bools_, name); }

void Animator::SetFloat(const std::string& name, float value) {
    floats_[name] = value;
    Record("SetFloat", name, value);
}
float Animator::GetFloat(const std::string& name) const { return Lookup(floats_, name); }

void Animator::SetInteger(const std::string& name, int value) {
    ints_[name] = value;
    Record("SetInteger", name, value);
}
int Animator::GetInteger(const std::string& name) const { return Lookup(ints_, name); }

void Animator::SetTrigger(const std::string& name) {
    // Setting a trigger again renews its frame and so its lifetime.
    triggers_[name] = Frame();
    gameObject().world().Get<AnimatorTriggerExpiry>().Watch(this);
    Record("SetTrigger", name, 0);
}

void Animator::ResetTrigger(const std::string& name) {
    triggers_.erase(name);
    Record("ResetTrigger", name, 0);
}

bool Animator::IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

// True only for the first caller, as the trigger is erased with the answer.
bool Animator::ConsumeTrigger(const std::string& name) { return triggers_.erase(name) > 0; }

void Animator::Play(const std::string& stateName) {
    state_ = stateName;
    Record("Play", stateName, 0);
}

bool Animator::ExpireTriggers(int64_t frame) {
    // A trigger set in frame 10 survives the end of frame 10 and goes at the end of frame 11.
    std::erase_if(triggers_, [&](const auto& kv) { return kv.second < frame; });
    return !triggers_.empty();
}

}  // namespace engine
