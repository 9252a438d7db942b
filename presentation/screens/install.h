#pragma once
// The level road's screens: top bar, success, settings, offers, goal, boss, fail and intro screens, fly-ins and floating texts.
class GameInstall;

namespace screens {
void Install(GameInstall& game);
}
