#pragma once
// The social layer's JSON store: entries of the preferences store under "SocialDataStore" +
// key, written directly (the SDK's own entries, outside the game's key registry).
#include <optional>
#include <string>

#include "engine/json_record.h"
#include "social/transport/generic_response_ops.h"

class SocialDataStore : public GenericResponseOps {
public:
    static std::string GenerateKey(const std::string& key) { return "SocialDataStore" + key; }

    template <class T>
    void Save(const std::string& key, const T& data) const {
        WriteText(GenerateKey(key), engine::ToJsonText(data));
    }

    // No value when nothing is stored or the text does not read as T (logged).
    template <class T>
    std::optional<T> Load(const std::string& key) const {
        return LoadEntry<T>(GenerateKey(key));
    }

    // The same for an entry under its own full key (the tournament store's keys).
    template <class T>
    static std::optional<T> LoadEntry(const std::string& fullKey) {
        std::string text = ReadText(fullKey);
        if (text.empty()) return std::nullopt;
        try {
            return engine::FromJsonText<T>(text);
        } catch (const engine::JsonError& e) {
            LogLoadError(true, e.what());
        } catch (const std::exception& e) {
            LogLoadError(false, e.what());
        }
        return std::nullopt;
    }

private:
    static std::string ReadText(const std::string& key);
    static void WriteText(const std::string& key, const std::string& text);
    static void LogLoadError(bool json, const std::string& message);
};
