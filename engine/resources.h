#pragma once
// Read-only game data: text files under the resources folder, and data assets registered
// in code by id. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Resources {
public:
    // The folder LoadText reads from. Until set: $THROWLINE_RESOURCES, else
    // $THROWLINE_SOURCE_DIR/resources (set for tests), else "resources" in the working dir.
    // An empty dir goes back to that default.
    static void SetRoot(std::string dir);
    static std::string root();

    // resources/<name>, else <name>.txt, else <name>.json. Sub-folders are fine
    // ("DataAssets/x"); a name with "..", a leading '/' or a backslash is refused.
    static std::optional<std::string> LoadText(const std::string& name);

    // Data assets, keyed by their exact type and id. Registering an id again replaces it.
    template <class T>
    static void RegisterAsset(const std::string& id, std::shared_ptr<T> asset) {
        Register(typeid(T), id, std::static_pointer_cast<void>(std::move(asset)));
    }
    template <class T>
    static std::shared_ptr<T> LoadAsset(const std::string& id) {
        return std::static_pointer_cast<T>(Find(typeid(T), id));
    }
    // Ordered by id.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAllAssets() {
        std::vector<std::shared_ptr<T>> out;
        for (auto& [id, a] : All(typeid(T))) out.push_back(std::static_pointer_cast<T>(a));
        return out;
    }
    // Forgets every registered asset (tests, scene resets).
    static void ClearAssets();

private:
    using AssetMap = std::map<std::string, std::shared_ptr<void>>;
    static void Register(std::type_index type, const std::string& id, std::shared_ptr<void> asset);
    static std::shared_ptr<void> Find(std::type_index type, const std::string& id);
    static const AssetMap& All(std::type_index type);
};

}  // namespace engine
