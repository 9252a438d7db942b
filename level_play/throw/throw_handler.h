#pragma once
// Starts each column's hooks, runs each column's pull, and puts every tip back on a level
// initialise. Owned by the throw manager; its routines run on the manager's component.
#include <memory>

#include "engine/event.h"
#include "engine/routine.h"
#include "level_play/throw/throw_config.h"

class ThrowColumnData;

class ThrowHandler {
public:
    // A column's pull begins in shredder mode, after the camera turns: the piggy bank shows.
    inline static engine::Event<> OnShredderPull;

    // The pause before each column's pull is fixed now: 1 s in shredder mode, else 0.5 s.
    explicit ThrowHandler(const ThrowConfig& config);

    void OnThrow(const std::shared_ptr<ThrowColumnData>& column);
    // Waits the pause (game time), then pulls the column's hooked objects and its hooks.
    engine::Routine OnPull(std::shared_ptr<ThrowColumnData> column, bool isFinished);
    void ResetThrow();

    bool AllHooksThrowCompleted() const { return _allHooksThrowCompleted; }
    float waitForSeconds() const { return _waitForSeconds; }

private:
    float _waitForSeconds = 0.5f;
    bool _allHooksThrowCompleted = false;
};
