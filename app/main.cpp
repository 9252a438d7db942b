/*
 * Registers the scenes and autoplay with a Runner, then exits with its result.
 */
#include <iostream>

#include "app/autoplay.h"
#include "game/game_scenes.h"
#include "app/runner.h"

int main(int argc, char** argv) {
    Runner runner(RegisterGameScenes);
    RegisterAutoplay(runner);
    return runner.Main(argc, argv, std::cout, std::cerr);
}
