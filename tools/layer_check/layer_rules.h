#pragma once
// The layer order of the game's libraries and the check that every include follows it.
//
// The order lives in cmake/layers.txt, one library a line, lowest first:
//   <library> <folder> [<library it may use> ...]
// A library may use only libraries named on earlier lines (the table is checked for that),
// and through them whatever those may use. A source file belongs to the library with the
// longest folder that holds it; an include "a/b.h" belongs to the library whose folder holds
// a/b.h. Includes of files outside every listed folder (system and package headers) are not
// checked.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layer_check {

struct Library {
    std::string name;
    std::string folder;            // relative to the repo root, no trailing slash
    std::vector<std::string> uses; // direct uses, as written
    int line = 0;
};

struct Problem {
    std::string file; // relative path, or the table's path for table problems
    int line = 0;
    std::string message;
};

class LayerTable {
public:
    // Parses the table text; problems (unknown or later library, bad line) are appended.
    static LayerTable Parse(const std::string& text, const std::string& tablePath, std::vector<Problem>& problems);

    const std::vector<Library>& libraries() const { return _libraries; }
    // The library that owns a repo-relative path, or nullptr when no listed folder holds it.
    const Library* Owner(const std::string& relativePath) const;
    // True when `from` may include headers of `to` (itself, or anything it uses, directly or not).
    bool MayUse(const std::string& from, const std::string& to) const;

private:
    std::vector<Library> _libraries;
    std::map<std::string, std::set<std::string>> _reach;
};

// Checks every .h and .cpp file under the table's folders of `root`; returns the problems,
// each with the file and line of the offending include.
std::vector<Problem> CheckTree(const std::filesystem::path& root, const LayerTable& table, int* filesChecked = nullptr);

// "file:line: message"
std::string Format(const Problem& problem);

} // namespace layer_check
