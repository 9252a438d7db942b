/*
 * Keeps the game's sounds in one table that serves both Default, which lists them, and Load, which
 * turns an entry into an asset. Load tries the registered assets first, then the table and its WAV
 * file, and registers what it makes so that later calls share it.
 */
#include "presentation/sound_list.h"

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/wav_clip.h"

namespace {
// Values of SoundManager::AudioType, kept here as numbers so the data stays below the manager.
enum Type { Button = 0, MainIntroMusic = 1, Clap = 2, InGameMusic = 3, WinSound = 4, RewardedLoop = 5 };

struct Made {
    Type type;
    const char* path;
    bool music;
    float volume;
};
constexpr Made kGameSounds[] = {
    {Button, "Sounds/button", false, 0.8f}, {MainIntroMusic, "Sounds/main_intro_music", true, 0.5f},
    {Clap, "Sounds/clap", false, 0.8f},     {InGameMusic, "Sounds/in_game_music", true, 0.5f},
    {WinSound, "Sounds/win", false, 0.9f},  {RewardedLoop, "Sounds/rewarded_loop", true, 0.5f},
};
}  // namespace

std::shared_ptr<Sounds> Sounds::Load(const std::string& path) {
    // A registered asset wins over the table, and its path need not be in the table at all.
    if (auto known = engine::Resources::LoadAsset<Sounds>(path)) return known;
    for (const Made& m : kGameSounds) {
        if (path != m.path) continue;
        const engine::AudioClip* clip = engine::LoadWavClip(path + ".wav");
        // Nothing is registered on failure, so the next call tries the file again.
        if (!clip) return nullptr;
        auto asset = std::make_shared<Sounds>();
        asset->Type = m.type;
        asset->Audio = clip;
        asset->Volume = m.volume;
        // Music loops and effects play once; the pitch stays at its default of 1.
        asset->IsLoop = asset->IsMusic = m.music;
        engine::Resources::RegisterAsset<Sounds>(path, asset);
        return asset;
    }
    engine::Log::Error("no sound asset " + path);
    return nullptr;
}

const SoundList::Sound* SoundList::Find(int audioType) const {
    for (const Sound& s : SoundsList)
        if (s.AudioType == audioType) return &s;
    return nullptr;
}

SoundList SoundList::Default() {
    SoundList list;
    for (const Made& m : kGameSounds) list.SoundsList.push_back({m.type, m.path, m.music});
    return list;
}
