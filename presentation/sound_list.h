#pragma once
// The sound data: SoundList names, per AudioType, the resource path of a Sounds asset (one
// clip with its volume, pitch and loop flag) and whether it is music. The game's list is
// made in code; a Sounds asset is built from the WAV file at its path on first use and kept
// as a data asset, so a test may register its own under the same path.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_source.h"

struct Sounds {
    int Type = 0;  // SoundManager::AudioType
    const engine::AudioClip* Audio = nullptr;
    float Volume = 1.f;
    float Pitch = 1.f;
    bool IsLoop = false;
    bool IsMusic = false;

    // The registered asset of path, else one made from resources/<path>.wav; null (logged)
    // when neither is there.
    static std::shared_ptr<Sounds> Load(const std::string& path);
};

struct SoundList {
    struct Sound {
        int AudioType = 0;  // SoundManager::AudioType
        std::string Path;
        bool IsMusic = false;
    };
    std::vector<Sound> SoundsList;

    // The first entry of the type, or null.
    const Sound* Find(int audioType) const;
    // The game's clips, one per type, under "Sounds/".
    static SoundList Default();
};
