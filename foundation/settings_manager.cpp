/*
 * Loads and changes the player's switches, imports player-state snapshots and builds the text for
 * the feedback mail. The static fields are the live state and the preferences the lasting copy; an
 * Activate call updates both, while InitializeValue only copies from the preferences to the
 * fields.
 */
#include "foundation/settings_manager.h"

#include <cstdio>
#include <exception>

#include "engine/log.h"
#include "foundation/haptic_switch.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/vesk_compression.h"
#include "foundation/vesk_pref_adapter.h"

namespace {

bool ReadSwitch(const char* key) { return VeskPrefAdapter::GetInt(key, 1) == 1; }

void WriteSwitch(const char* key, bool state) { VeskPrefAdapter::SetInt(key, state ? 1 : 0); }

// The snapshot between the first separator and the next one; the whole text without one.
std::string SnapshotPart(const std::string& data) {
    const std::string sep = SettingsManager::Seperator;
    size_t first = data.find(sep);
    if (first == std::string::npos) return data;
    size_t start = first + sep.size();
    size_t second = data.find(sep, start);
    // For "note_seperator_ABC_seperator_x" first is 4, start is 15 and second is 18, which leaves
    // "ABC".
    return data.substr(start, second == std::string::npos ? std::string::npos : second - start);
}

}  // namespace

void SettingsManager::InitializeValue() {
    HapticOn = ReadSwitch(Haptic);
    // The haptics have a flag of their own, so it must change wherever HapticOn does.
    HapticSwitch::settingsEnable = HapticOn;
    SoundOn = ReadSwitch(Sound);
    MusicOn = ReadSwitch(Music);
}

void SettingsManager::ActivateHaptic(bool state) {
    HapticOn = state;
    HapticSwitch::settingsEnable = state;
    WriteSwitch(Haptic, state);
}

void SettingsManager::ActivateSound(bool state) {
    // The stored preference is also still the old one while the listeners run.
    OnSound(state);
    SoundOn = state;
    WriteSwitch(Sound, state);
}

void SettingsManager::ActivateMusic(bool state) {
    OnMusic(state);
    MusicOn = state;
    WriteSwitch(Music, state);
}

bool SettingsManager::SetUserData(const std::string& data, std::string* error) {
    std::string json;
    try {
        // A throw here ends in the catch below, before ImportPrefs is reached, so the preferences
        // stay as they were.
        json = VeskCompression::Decompress(SnapshotPart(data));
    } catch (const std::exception& e) {
        std::string why = std::string("the snapshot cannot be decompressed: ") + e.what();
        engine::Log::Error("[SettingsManager] " + why);
        if (error) *error = why;
        return false;
    }
    return VeskPrefAdapter::ImportPrefs(json, error);
}

std::string SettingsManager::Subject() { return MyEscapeURL("Trevolk Feedback"); }

std::string SettingsManager::MyEscapeURL(const std::string& text) {
    std::string out;
    // Unsigned, since a negative char would print as more than two hex digits. Escaping goes byte
    // by byte: a UTF-8 "é" is C3 A9 and becomes "%C3%A9".
    for (unsigned char c : text) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.' || c == '~';
        if (keep) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";
        } else {
            // A percent sign, two digits and the closing zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

void SettingsManager::ShowDrovmarkPrivacy() { Drovmark::ShowSettingsView(); }
