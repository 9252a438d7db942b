#pragma once
// The segments of the level-end multiplier bar: each one a label ("x2") over an angle range
// of the swinging indicator. The multipliers come from remote text lists, one per bar type:
//   DYNAMIC_BAR_MULTIPLIERS            "2;2;3;3;4"          (level end)
//   CHALLENGE_DYNAMIC_BAR_MULTIPLIERS  "1.2;1.2;1.5;1.5;2"  (challenge end)
// one number per segment, in segment order.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui_text.h"
#include "foundation/remote_key.h"

// One segment.
class WinUiMultiplierController : public engine::Component {
public:
    // Forces the passive look on the first frame, whatever the scene left.
    void Start() override;

    // Takes the multiplier and shows it as "x{0}" in the passive look.
    void Init(float multiplier);
    // ActiveSpace.y < value <= ActiveSpace.x.
    bool IsValueInActiveSpace(float value) const;
    // Highlight (scale and colour in 0.1 s); each only when the look changes.
    void SetActiveText();
    void DeActiveText();
    float GetMultiplier() const { return m_multiplier; }
    bool isActive() const { return _isActive; }

    // Scene set-up.
    void SetText(engine::Text* text) { Tmp = text; }

    engine::Ref<engine::Text> Tmp;
    glm::vec4 ActiveColor{1.f, 0.85f, 0.1f, 1.f};
    glm::vec4 PassiveColor{1.f, 1.f, 1.f, 1.f};
    float ActiveScale = 1.2f;
    // Indicator degrees: x the upper bound (inclusive), y the lower bound (exclusive).
    glm::vec2 ActiveSpace{0.f, 0.f};

private:
    void Look(float scale, const glm::vec4& color);

    float m_multiplier = 1.f;
    bool _isActive = false;
    engine::TweenRef _scaleTween;
    engine::TweenRef _colorTween;
};

class WinUiMultiplierManager : public engine::Component {
public:
    enum class MultiplierType { LevelEnd = 0, ChallengeEnd = 1 };

    WinUiMultiplierManager();

    void Awake() override;

    void SetType(MultiplierType type);
    // The active type's remote list. A list that does not parse is logged and the fallback
    // list is used, for either type. A list with fewer numbers than there are segments
    // keeps its numbers for the first segments and is logged; the segments after its end
    // take the fallback's number for their place.
    std::vector<float> ReadMultipliers() const;
    // 1.2, 1.2, 1.5, 1.5, 2: the same for both types.
    static const std::vector<float>& FallbackMultipliers();
    // Segment i gets multiplier i; numbers beyond the segments are ignored.
    void InitializeControllers();
    // Re-reads the list, highlights the segment whose range holds the indicator angle and
    // returns its multiplier; 1 when the angle is between segments.
    float SetValueAndGetMultiplier(float value);

    // "2;2;3;3;4" -> {2, 2, 3, 3, 4}; nothing when any part is not a finite number.
    static std::optional<std::vector<float>> ParseList(const std::string& text);

    // Scene set-up: the segments in order.
    void SetControllers(std::vector<WinUiMultiplierController*> controllers);
    const std::vector<engine::Ref<WinUiMultiplierController>>& controllers() const { return Controllers; }
    RemoteKey activeKey() const { return _activeMultiplier.first; }

    std::map<RemoteKey, std::string> Config;

private:
    std::vector<engine::Ref<WinUiMultiplierController>> Controllers;
    std::pair<RemoteKey, std::string> _activeMultiplier;
};
