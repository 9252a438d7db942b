/*
 * Builds the table of which library may use which, then holds the includes of a source tree
 * against it. Parse works out each library's full reach while reading, so MayUse is a plain
 * lookup; Owner maps a path to its library by folder. CheckTree joins the two, asking Owner for
 * both the including file and the included path. Problems are collected, not thrown, so one run
 * reports them all.
 */
#include "tools/layer_check/layer_rules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace layer_check {
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Words(const std::string& line) {
    // Without a '#', find gives npos and substr keeps the whole line; a line that is only a
    // comment yields no words.
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool InFolder(const std::string& path, const std::string& folder) {
    // The slash test keeps the folder "engine" from claiming "engine2/a.h", and the size test
    // keeps a folder from holding itself.
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

} // namespace

LayerTable LayerTable::Parse(const std::string& text, const std::string& tablePath, std::vector<Problem>& problems) {
    LayerTable table;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        auto words = Words(line);
        if (words.empty()) continue;
        if (words.size() < 2) {
            problems.push_back({tablePath, lineNo, "a library line needs a name and a folder"});
            continue;
        }
        Library lib{words[0], words[1], {words.begin() + 2, words.end()}, lineNo};
        while (!lib.folder.empty() && lib.folder.back() == '/') lib.folder.pop_back();
        // A library reaches itself, which lets its own files include each other.
        std::set<std::string> reach{lib.name};
        for (const auto& use : lib.uses) {
            auto it = table._reach.find(use);
            if (it == table._reach.end()) {
                // Only the unknown use is dropped; the library itself still enters the table.
                problems.push_back({tablePath, lineNo, lib.name + " uses " + use + ", which is not listed before it"});
                continue;
            }
            // Earlier sets are already complete, so merging them suffices: if services reaches
            // engine and board uses services, board gets engine as well.
            reach.insert(it->second.begin(), it->second.end());
        }
        if (table._reach.count(lib.name)) {
            problems.push_back({tablePath, lineNo, "library " + lib.name + " is listed twice"});
            continue;
        }
        table._reach[lib.name] = std::move(reach);
        table._libraries.push_back(std::move(lib));
    }
    return table;
}

const Library* LayerTable::Owner(const std::string& relativePath) const {
    const Library* best = nullptr;
    for (const auto& lib : _libraries) {
        // The longest folder wins, so engine/sdl/a.h goes to the library of engine/sdl even when
        // engine is listed too.
        if (InFolder(relativePath, lib.folder) && (!best || lib.folder.size() > best->folder.size())) best = &lib;
    }
    return best;
}

bool LayerTable::MayUse(const std::string& from, const std::string& to) const {
    auto it = _reach.find(from);
    return it != _reach.end() && it->second.count(to) > 0;
}

std::vector<Problem> CheckTree(const fs::path& root, const LayerTable& table, int* filesChecked) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Problem> problems;
    std::set<std::string> files;
    for (const auto& lib : table.libraries()) {
        fs::path dir = root / lib.folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
                // Nested folders are walked more than once, and the set keeps each file single and
                // the report in path order.
                files.insert(entry.path().lexically_relative(root).generic_string());
            }
        }
    }
    for (const auto& file : files) {
        const Library* owner = table.Owner(file);
        if (!owner) continue;
        std::ifstream in(root / file);
        int lineNo = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            // The include text is looked up as a path from the root, without opening the file or
            // trying the including file's own folder.
            const Library* target = table.Owner(m[1].str());
            if (!target || table.MayUse(owner->name, target->name)) continue;
            problems.push_back({file, lineNo,
                                "includes \"" + m[1].str() + "\" of library " + target->name + ", which " +
                                    owner->name + " may not use (see cmake/layers.txt)"});
        }
    }
    if (filesChecked) *filesChecked = static_cast<int>(files.size());
    return problems;
}

std::string Format(const Problem& problem) {
    return problem.file + ":" + std::to_string(problem.line) + ": " + problem.message;
}

} // namespace layer_check
