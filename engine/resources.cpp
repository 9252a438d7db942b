/*
 * Finds text files under a root folder and keeps registered assets in a process-wide table.
 * LoadText() screens the name with Refused(), joins it to root() and tries each extension through
 * ReadFile(); a refused name is logged, a missing file just gives nullopt. Assets are stored as
 * shared_ptr<void> under type, then id, and the type key is what makes the templates' casts back
 * to T valid.
 */
#include "engine/resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace engine {
namespace {

std::optional<std::string>& RootOverride() {
    static std::optional<std::string> root;
    return root;
}

std::map<std::type_index, std::map<std::string, std::shared_ptr<void>>>& Assets() {
    // Built on first use, so registering works even during static initialisation of another source
    // file.
    static std::map<std::type_index, std::map<std::string, std::shared_ptr<void>>> assets;
    return assets;
}

bool Refused(const std::string& name) {
    // A leading '/' would make the path join in LoadText() drop the root. The ".." test is a plain
    // substring match, so "a..b" is refused as well.
    return name.empty() || name.front() == '/' || name.find("..") != std::string::npos ||
           name.find('\\') != std::string::npos || name.find('\0') != std::string::npos;
}

std::optional<std::string> ReadFile(const std::filesystem::path& p) {
    std::error_code ec;
    // The error_code overload returns false on failure instead of throwing; folders stop here too.
    if (!std::filesystem::is_regular_file(p, ec)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

}  // namespace

void Resources::SetRoot(std::string dir) {
    if (dir.empty())
        RootOverride().reset();
    else
        RootOverride() = std::move(dir);
}

std::string Resources::root() {
    if (RootOverride()) return *RootOverride();
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv("THROWLINE_RESOURCES"); env && *env) return env;
    if (const char* src = std::getenv("THROWLINE_SOURCE_DIR"); src && *src)
        return (std::filesystem::path(src) / "resources").string();
    return "resources";
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    if (Refused(name)) {
        Log::Error("Resources: refused name \"" + name + "\" (must be a relative path inside the resources folder)");
        return std::nullopt;
    }
    std::filesystem::path base = std::filesystem::path(root()) / name;
    for (const char* ext : {"", ".txt", ".json"}) {
        auto p = base;
        // Appends without a separator and keeps any dot in the name: "v1.2" becomes "v1.2.txt".
        p += ext;
        if (auto text = ReadFile(p)) return text;
    }
    return std::nullopt;
}

void Resources::Register(std::type_index type, const std::string& id, std::shared_ptr<void> asset) {
    if (!asset) {
        Log::Warning("Resources: ignored a null asset for id \"" + id + "\"");
        return;
    }
    Assets()[type][id] = std::move(asset);
}

std::shared_ptr<void> Resources::Find(std::type_index type, const std::string& id) {
    auto t = Assets().find(type);
    if (t == Assets().end()) return nullptr;
    auto a = t->second.find(id);
    return a == t->second.end() ? nullptr : a->second;
}

// operator[] adds an empty table for an unseen type, so there is always something to refer to;
// Find() adds nothing.
const Resources::AssetMap& Resources::All(std::type_index type) { return Assets()[type]; }

void Resources::ClearAssets() { Assets().clear(); }

}  // namespace engine
