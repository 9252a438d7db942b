// layer_check: fails when an include goes against the layer order of cmake/layers.txt.
//   ./build/tools/layer_check/layer_check --root .
#include <fstream>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "tools/layer_check/layer_rules.h"

// Exits with 0 when no problem is found, 1 when the table or an include has one, and 2 when the
// table can't be read. Bad options end the run inside CLI11_PARSE.
int main(int argc, char** argv) {
    CLI::App app{"Checks that every include follows the layer order of the game's libraries"};
    std::string root = ".";
    std::string tablePath;
    app.add_option("--root", root, "The repository root")->check(CLI::ExistingDirectory);
    app.add_option("--table", tablePath, "The layer table (default: <root>/cmake/layers.txt)");
    CLI11_PARSE(app, argc, argv);
    // The default is built after parsing because it depends on the final value of --root.
    if (tablePath.empty()) tablePath = root + "/cmake/layers.txt";

    std::ifstream in(tablePath);
    if (!in) {
        std::cerr << "layer_check: cannot read " << tablePath << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<layer_check::Problem> problems;
    auto table = layer_check::LayerTable::Parse(text.str(), tablePath, problems);
    int files = 0;
    // The tree is checked even when the table had problems, using the lines that were accepted,
    // and the table's problems are printed first.
    auto found = layer_check::CheckTree(root, table, &files);
    problems.insert(problems.end(), found.begin(), found.end());
    for (const auto& p : problems) std::cerr << layer_check::Format(p) << "\n";
    if (!problems.empty()) {
        std::cerr << "layer_check: " << problems.size() << " include(s) against the layer order\n";
        return 1;
    }
    std::cout << "layer_check: " << files << " files follow the layer order of " << table.libraries().size()
              << " libraries\n";
    return 0;
}
