#include "level_play/throw/throw_manager.h"

void ThrowManager::Initialize() {
    _isThrowing = false;
    _throwCount = 0;
}

void ThrowManager::ThrowAll() {
    _isThrowing = true;
    ++_throwsStarted;
}
