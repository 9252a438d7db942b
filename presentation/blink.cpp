/*
 * Runs an endless yoyo scale tween, 0.25 seconds each way.
 */
#include "presentation/blink.h"

void Blink::Start() { _pulse = engine::Tweens::Scale(transform(), 1.1f, 0.25f).SetLoops(-1, engine::LoopType::Yoyo); }
