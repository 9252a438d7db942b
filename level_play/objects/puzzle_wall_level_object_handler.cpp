/*
 * Counts the hits a puzzle wall has taken and sinks it when a button closes it. Hits and closing
 * are independent: a worn-out wall can still be closed, and closing leaves the count as it is. A
 * reset clears both, along with the listeners.
 */
#include "level_play/objects/puzzle_wall_level_object_handler.h"

#include "foundation/extensions/math_extensions.h"
#include "foundation/remote_config_utility.h"
#include "level_play/objects/level_object.h"

void PuzzleWallLevelObjectHandler::Initialize(LevelObject& levelObject) {
    // The current count is the fallback, so with no remote value it stays at 5.
    const float remote = RemoteConfigUtility::GetInstance().GetRemoteWithKey(RemoteKey::PUZZLE_WALL_HIT_COUNT,
                                                                              static_cast<float>(_hitCount), true);
    _hitCount = MathExtensions::ClampToInt(remote);
    LevelObjectHandlerBase::Initialize(levelObject);
}

float PuzzleWallLevelObjectHandler::OnDecreasePower(float, uint64_t) {
    ++_hit;
    return WallPower;
}

void PuzzleWallLevelObjectHandler::AddListener(std::function<void()> onDestroy) {
    // An empty function is dropped here because calling it in Close would throw.
    if (onDestroy) _onClosed.push_back(std::move(onDestroy));
}

void PuzzleWallLevelObjectHandler::Close() {
    LevelObject* self = _levelObject.get();
    if (!self || _isClosed) return;
    _startPosition = self->transform().position();
    self->SetDestroyed(false, false);
    std::vector<std::function<void()>> callbacks;
    // The list is emptied before the calls, so a callback that adds a listener cannot disturb this
    // loop.
    callbacks.swap(_onClosed);
    for (auto& callback : callbacks) callback();
    _isClosed = true;
    _sinkTween.Kill();
    _sinkTween = engine::Tweens::MoveY(self->transform(), SinkHeight, SinkDuration).SetTarget(&self->gameObject());
}

void PuzzleWallLevelObjectHandler::OnReset() {
    // Stopped first, or the tween would pull the restored wall down again.
    _sinkTween.Kill();
    if (LevelObject* self = _levelObject.get(); self && _isClosed) self->transform().SetPosition(_startPosition);
    _onClosed.clear();
    _hit = 0;
    _isClosed = false;
}
