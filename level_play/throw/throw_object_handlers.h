#pragma once
// Puts the level-end chest, crate and cash behaviour on the level-object templates of their
// kinds. The throw manager does it when it wakes, before any lane is laid out (again at
// every wake: a test may have put the built-in handlers back meanwhile).
void RegisterThrowObjectHandlers();
// The built-in handlers again (tests that leave no factory behind).
void UnregisterThrowObjectHandlers();
