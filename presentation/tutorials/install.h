#pragma once
// The tutorials' part of the game scene: the spotlight and the finger screens, the event
// system the spotlight passes taps through, the first-run tutorial, the tutorial cards with
// their screen, the gesture hints, and their script commands.
class GameInstall;

namespace tutorials {
void Install(GameInstall& game);
}
