#pragma once
// Animation state as game code drives it: named parameters, the state last played and a
// log of every call, for tests and for the window. There is no state machine behind it.
//
// Triggers: a trigger set during frame N (or between frames N and N+1) stays set through
// frame N+1 and is cleared at the end of frame N+1, after LateUpdate and end-of-frame
// routines, unless ConsumeTrigger or ResetTrigger took it earlier.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

struct AnimatorCall {
    std::string method;  // "SetBool", "SetFloat", "SetInteger", "SetTrigger", "ResetTrigger", "Play"
    std::string name;    // parameter or state name
    double value = 0;    // bools as 0/1; 0 for triggers and Play
    int64_t frame = 0;
};

class Animator : public Component {
public:
    float speed = 1.f;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // True if the trigger was set; clears it.
    bool ConsumeTrigger(const std::string& name);

    void Play(const std::string& stateName);
    const std::string& currentState() const { return state_; }

    const std::vector<AnimatorCall>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

private:
    friend class AnimatorTriggerExpiry;
    int64_t Frame() const;
    void Record(const char* method, const std::string& name, double value);
    // Drops triggers set before `frame`; true if some are still set.
    bool ExpireTriggers(int64_t frame);

    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, int64_t> triggers_;  // name -> frame it was set in
    std::string state_;
    std::vector<AnimatorCall> calls_;
};

}  // namespace engine
