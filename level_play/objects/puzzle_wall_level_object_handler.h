#pragma once
// A puzzle wall: hooks never break it. Each tip reaching it spends a hit on it until it has
// taken PUZZLE_WALL_HIT_COUNT hits; from then on it stops tips for good. A puzzle button
// closes it: it sinks into the ground and tips pass it freely.
#include <functional>
#include <vector>

#include "engine/tween.h"
#include "level_play/objects/level_object_handler_base.h"

class PuzzleWallLevelObjectHandler : public LevelObjectHandlerBase {
public:
    static constexpr float WallPower = 10000.f;
    static constexpr int DefaultHitCount = 5;
    static constexpr float SinkHeight = -2.f;
    static constexpr float SinkDuration = 0.15f;

    void Initialize(LevelObject& levelObject) override;
    bool HasShield() override { return true; }
    float OnDecreasePower(float currentValue, uint64_t decreaseValue) override;
    // Never shredded: onFinish is not called.
    void OnShredder(float, std::function<void()>) override {}
    void OnReset() override;
    bool IsObjectDecreaseHit() override { return !_isClosed; }
    bool IsUnbreakable() override { return _hit >= _hitCount; }
    void AddListener(std::function<void()> onDestroy) override;
    void OnDestroy() override { _sinkTween.Kill(); }

    // A puzzle button's ray found it.
    void Close();
    bool isClosed() const { return _isClosed; }
    int hits() const { return _hit; }
    int hitCount() const { return _hitCount; }

private:
    int _hitCount = DefaultHitCount;
    int _hit = 0;
    bool _isClosed = false;
    glm::vec3 _startPosition{0.f};
    std::vector<std::function<void()>> _onClosed;
    engine::TweenRef _sinkTween;
};
