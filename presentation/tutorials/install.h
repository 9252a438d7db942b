#pragma once
// The tutorials' part of the game scene: the spotlight and the finger screens, the event
// system the spotlight passes taps through, the first-run tutorial and the tutorial cards.
class GameInstall;

namespace tutorials {
void Install(GameInstall& game);
}
