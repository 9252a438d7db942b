// sound_gen: writes the game's sound clips into a folder (resources/Sounds in the tree).
//   ./build/tools/sound_gen/sound_gen --out resources/Sounds
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/sound_gen/sound_synth.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes the game's synthesised sound clips as WAV files"};
    std::string out = "resources/Sounds";
    app.add_option("--out", out, "folder to write into");
    CLI11_PARSE(app, argc, argv);

    // Makes missing parent folders too, and accepts a folder that already exists.
    std::filesystem::create_directories(out);
    for (const sound_gen::Clip& clip : sound_gen::MakeAllClips()) {
        const std::filesystem::path path = std::filesystem::path(out) / clip.file;
        // Binary mode keeps bytes that look like line ends from being translated on Windows, which
        // would corrupt the samples.
        std::ofstream file(path, std::ios::binary);
        file << engine::EncodeWav16(clip.wav);
        // Stops at the first failure; clips written before it stay in the folder.
        if (!file) {
            std::cerr << "cannot write " << path << "\n";
            return 1;
        }
        std::cout << path.string() << "\n";
    }
    return 0;
}
