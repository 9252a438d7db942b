#include <iostream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/game_scenes.h"
#include "app/runner.h"

int main(int argc, char** argv) {
    Runner runner(RegisterGameScenes);
    // Autoplay takes its own options out before the runner parses the rest.
    std::vector<std::string> args(argv, argv + argc);
    RegisterAutoplay(runner, args);
    std::vector<const char*> cargs;
    for (auto& a : args) cargs.push_back(a.c_str());
    return runner.Main(static_cast<int>(cargs.size()), cargs.data(), std::cout, std::cerr);
}
