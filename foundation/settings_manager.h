#pragma once
// The player's three switches (haptics, sound effects, music), kept in preferences as
// 1 = on, anything else = off, absent = on; and the helpers behind the settings screen's
// support buttons. Main thread only.
#include <string>

#include "engine/event.h"

class SettingsManager {
public:
    static constexpr const char* Haptic = "Haptic";
    static constexpr const char* Sound = "Sound";
    static constexpr const char* Music = "Music";
    static constexpr const char* Seperator = "_seperator_";
    static constexpr const char* Mail = "throwline.support@example.com";
    static constexpr int RowCount = 8;

    // On from app start until InitializeValue reads the preferences.
    inline static bool HapticOn = true;
    inline static bool SoundOn = true;
    inline static bool MusicOn = true;

    // Raised with the new value before SoundOn / MusicOn change, so listeners still see
    // the old one there.
    inline static engine::Event<bool> OnSound;
    inline static engine::Event<bool> OnMusic;

    // Reads the three switches; also hands the haptic one to the haptics (HapticSwitch).
    static void InitializeValue();
    // No event.
    static void ActivateHaptic(bool state);
    static void ActivateSound(bool state);
    static void ActivateMusic(bool state);

    // Imports a player-state snapshot: the part after "_seperator_" (up to a second one),
    // decompressed, as a preferences document. False, with the reason logged and in
    // *error, when the snapshot cannot be read or imported; nothing changes then.
    static bool SetUserData(const std::string& data, std::string* error = nullptr);

    // The feedback mail subject, URL-escaped.
    static std::string Subject();
    // URL-escapes text for a mailto link, spaces as "%20" (mail apps show a "+" as is).
    static std::string MyEscapeURL(const std::string& text);
    static std::string Space() { return "\n"; }
    static void ShowDrovmarkPrivacy();
};
