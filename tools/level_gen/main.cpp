// level_gen: writes the built-in level data from its readable source.
//   level_gen --source tools/level_gen/levels_source.json --out resources/DefaultLevel
#include <fstream>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "tools/level_gen/level_generator.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes resources/DefaultLevel from the level source"};
    std::string sourcePath = "tools/level_gen/levels_source.json";
    std::string outPath = "resources/DefaultLevel";
    app.add_option("--source", sourcePath, "the readable level source");
    app.add_option("--out", outPath, "the compressed level data to write");
    // Returns from main by itself on --help or a bad option, so nothing below runs then.
    CLI11_PARSE(app, argc, argv);

    std::ifstream in(sourcePath);
    if (!in) {
        std::cerr << "level_gen: cannot read " << sourcePath << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        // Generation finishes before the output is opened, because opening truncates it: a source
        // that is refused leaves the previous level file as it was.
        const LevelData data = level_gen::GenerateFromText(text.str());
        std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
        out << data.ToCompressedText() << "\n";
        // This also catches a path that could not be opened, since writing to such a stream leaves
        // it in a failed state.
        if (!out) {
            std::cerr << "level_gen: cannot write " << outPath << "\n";
            return 1;
        }
        size_t objects = 0;
        for (const auto& level : data.LevelConfigList) objects += level.ObjectList.size();
        std::cout << "level_gen: " << data.LevelConfigList.size() << " levels, " << objects << " objects -> " << outPath << "\n";
    } catch (const std::exception& e) {
        // Takes any standard exception, SourceError included, and turns it into a message and exit
        // code 1 for calling scripts.
        std::cerr << "level_gen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
