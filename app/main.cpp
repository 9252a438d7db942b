#include <iostream>

#include "app/game_scenes.h"
#include "app/runner.h"

int main(int argc, char** argv) {
    Runner runner(RegisterGameScenes);
    return runner.Main(argc, argv, std::cout, std::cerr);
}
