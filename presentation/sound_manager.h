#pragma once
// The game's short sounds and music loops by AudioType. Each type names one clip asset through
// the sound list; playback reuses a small, growing set of audio sources. Three gates: the
// remote SOUND_ENABLE (off by default, so a default install is silent), the player's sound
// and music switches, and the clip's music flag. What plays is kept for --dump-state: the last
// KeptPlays in "sounds" ([{"sound", "clip", "frame"}, ...]), so a long run stays bounded, and
// how many of each type played in the whole run in "soundCounts" ({"Button": 812, ...}).
//
//   if (auto* sound = SoundManager::Find()) sound->PlaySound(SoundManager::AudioType::Button);
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio_source.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "foundation/scene_singleton.h"
#include "presentation/sound_list.h"

class SoundManager : public SceneSingleton<SoundManager> {
public:
    enum class AudioType : int32_t {
        Button = 0,
        MainIntroMusic = 1,
        Clap = 2,
        InGameMusic = 3,
        WinSound = 4,
        RewardedLoop = 5,
        None = 21,
    };
    static std::string TypeName(AudioType type);
    static constexpr const char* DumpKey = "sounds";
    static constexpr const char* CountsDumpKey = "soundCounts";
    static constexpr size_t KeptPlays = 256;
    // The sources the scene starts with.
    static constexpr int InitialSources = 2;

    // The scene's sound manager without the missing-instance error: callers in tests without
    // one stay quiet.
    static SoundManager* Find();
    // Find()->PlaySound(type) when there is one.
    static void Play(AudioType type);

    void PlaySound(AudioType type);
    void PlaySound(AudioType type, float pitch);
    void PlaySoundWithVolume(AudioType type, float volume);
    void StopSound(AudioType type);
    void PauseSound(AudioType type);
    void DoFadeout(AudioType type, float to, float duration);
    void DoFadeOutAndStop(AudioType type, float to, float duration);
    void UpdateInGameMusic(AudioType audioType);
    void PlayIngameMusic();
    void StopIngameMusic();
    void DoFadeoutMusic(float to, float duration);
    void PlayButtonSound();
    void EnableAllSounds(bool enable);
    void EnableAllMusic(bool enable);

    struct Played {
        AudioType type;
        std::string clip;
        int64_t frame;
    };
    // The last KeptPlays, oldest first.
    const std::deque<Played>& played() const { return _played; }
    // Every play of the run by type name.
    const std::map<std::string, int64_t>& playCounts() const { return _playCounts; }
    const std::vector<engine::Ref<engine::AudioSource>>& audioSources() const { return _audioSources; }
    AudioType currentMusicType() const { return _CurrentMusicType; }
    nlohmann::ordered_json ToJson() const;
    nlohmann::ordered_json CountsJson() const;
    // The editor's list; the game's is SoundList::Default().
    void SetSoundList(SoundList list) { _soundList = std::move(list); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The type's asset: missing entries log; with switchGates an entry is loaded only while
    // its switch (music or sound) is on.
    std::shared_ptr<Sounds> LoadAsset(AudioType type, bool switchGates) const;
    // The source playing asset's clip, else a free one (or a new one) set up for it.
    engine::AudioSource* SourceFor(const Sounds& asset);
    // Algorithm steps 1 to 4, the remote and type gates only when allGates.
    engine::AudioSource* Prepare(AudioType type, bool allGates);
    engine::AudioSource* ExistingSource(AudioType type);
    engine::AudioSource* NewSource();
    void StartPlaying(engine::AudioSource& source, AudioType type);
    void PrepareFirstPlays();

    std::vector<engine::Ref<engine::AudioSource>> _audioSources;
    SoundList _soundList = SoundList::Default();
    bool _remoteMusicOn = true;
    AudioType _CurrentMusicType = AudioType::MainIntroMusic;
    bool _soundEnableRemote = false;
    engine::EventTokens _tokens;
    std::deque<Played> _played;
    std::map<std::string, int64_t> _playCounts;
};
