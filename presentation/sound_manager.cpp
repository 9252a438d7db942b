/*
 * Plays sounds and music through child AudioSources that are reused between clips. A play goes
 * through Prepare, which checks the switches, loads the asset and picks a source, and then
 * StartPlaying, which starts it and records it for the state dumps. Stopping, pausing and fading
 * find their source by its clip through ExistingSource.
 */
#include "presentation/sound_manager.h"

#include <filesystem>
#include <system_error>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/state_dump.h"
#include "engine/wav_clip.h"
#include "engine/world.h"
#include "foundation/remote_config_utility.h"
#include "foundation/settings_manager.h"

std::string SoundManager::TypeName(AudioType type) {
    switch (type) {
        case AudioType::Button: return "Button";
        case AudioType::MainIntroMusic: return "MainIntroMusic";
        case AudioType::Clap: return "Clap";
        case AudioType::InGameMusic: return "InGameMusic";
        case AudioType::WinSound: return "WinSound";
        case AudioType::RewardedLoop: return "RewardedLoop";
        case AudioType::None: return "None";
    }
    // A value outside the enum is named by its number, so it still gets its own count.
    return std::to_string(static_cast<int>(type));
}

SoundManager* SoundManager::Find() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->FindFirstObjectOfType<SoundManager>() : nullptr;
}

// Does nothing when there is no world or no manager in it.
void SoundManager::Play(AudioType type) {
    if (auto* sound = Find()) sound->PlaySound(type);
}

void SoundManager::Awake() {
    // Read once here, so a later change of the remote value does not reach this manager by itself.
    _soundEnableRemote = RemoteConfigUtility::GetInstance().GetBool(RemoteKey::SOUND_ENABLE);
    for (int i = 0; i < InitialSources; ++i) NewSource();
    PrepareFirstPlays();
    engine::Ref<SoundManager> self(this);
    // The reference lets a dump asked for after the manager is gone answer with an empty array.
    engine::StateDump::Register(DumpKey, [self] { return self ? self->ToJson() : nlohmann::ordered_json::array(); });
    engine::StateDump::Register(CountsDumpKey,
                                [self] { return self ? self->CountsJson() : nlohmann::ordered_json::object(); });
}

// The first sound of a scene finds this manager by type and decodes its clip: both are done
// while the scene loads instead of in that frame. Music loops are decoded when they start.
void SoundManager::PrepareFirstPlays() {
    gameObject().world().FindFirstObjectOfType<SoundManager>();
    for (const SoundList::Sound& sound : _soundList.SoundsList) {
        if (sound.IsMusic) continue;
        const std::string file = sound.Path + ".wav";
        // A clip that is not there is reported when it is played, as before.
        std::error_code error;
        // The file name must match the one Sounds::Load builds, or the wrong clip is prepared.
        // With the error code, a failed lookup counts as no file instead of throwing.
        if (std::filesystem::is_regular_file(std::filesystem::path(engine::Resources::root()) / file, error))
            engine::LoadWavClip(file);
    }
}

void SoundManager::OnEnable() {
    engine::Ref<SoundManager> self(this);
    // The tokens hold both subscriptions until OnDisable clears them, so enabling again does not
    // stack handlers. A disabled manager hears no switches.
    _tokens += SettingsManager::OnMusic.Subscribe([self](bool on) {
        if (self) self->EnableAllMusic(on);
    });
    _tokens += SettingsManager::OnSound.Subscribe([self](bool on) {
        if (self) self->EnableAllSounds(on);
    });
}

void SoundManager::OnDisable() { _tokens.Clear(); }

void SoundManager::OnDestroy() {
    engine::StateDump::Unregister(DumpKey);
    engine::StateDump::Unregister(CountsDumpKey);
}

engine::AudioSource* SoundManager::NewSource() {
    auto* go =
        gameObject().world().CreateGameObject("AudioSource" + std::to_string(_audioSources.size()), &transform());
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    _audioSources.emplace_back(source);
    return source;
}

std::shared_ptr<Sounds> SoundManager::LoadAsset(AudioType type, bool switchGates) const {
    const SoundList::Sound* entry = _soundList.Find(static_cast<int>(type));
    if (!entry) {
        engine::Log::Error("There is no SO for this Type of Audio");
        return nullptr;
    }
    // A closed switch returns null without a log and before any loading, so callers cannot tell it
    // from a missing asset.
    if (switchGates) {
        const bool open = entry->IsMusic ? SettingsManager::MusicOn && _remoteMusicOn : SettingsManager::SoundOn;
        if (!open) return nullptr;
    }
    return Sounds::Load(entry->Path);
}

// Prefers the source that already holds the clip, then an idle one, and adds a new one when all
// are busy, so a playing sound is not cut off by a different one. In the first case volume and
// pitch stay as they were last set.
engine::AudioSource* SoundManager::SourceFor(const Sounds& asset) {
    for (auto& ref : _audioSources)
        if (ref && ref->clip == asset.Audio) return ref.get();  // the type's own source, settings kept
    engine::AudioSource* source = nullptr;
    for (auto& ref : _audioSources)
        if (ref && !ref->isPlaying()) {
            // Taking over an idle source replaces its clip, so ExistingSource no longer finds the
            // earlier sound there.
            source = ref.get();
            break;
        }
    if (!source) source = NewSource();
    source->clip = asset.Audio;
    source->volume = asset.Volume;
    source->pitch = asset.Pitch;
    source->loop = asset.IsLoop;
    return source;
}

// With allGates false, as for plays with their own pitch or volume, only the switches in LoadAsset
// apply.
engine::AudioSource* SoundManager::Prepare(AudioType type, bool allGates) {
    std::shared_ptr<Sounds> asset = LoadAsset(type, true);
    if (!asset || !asset->Audio) return nullptr;
    if (allGates) {
        if (!_soundEnableRemote) return nullptr;
        // The types are sorted by hand, apart from the list's IsMusic flag, so a new type needs a
        // case here too.
        switch (type) {
            case AudioType::Button:
            case AudioType::Clap:
            case AudioType::WinSound:
                if (!SettingsManager::SoundOn) return nullptr;
                break;
            case AudioType::MainIntroMusic:
            case AudioType::InGameMusic:
            case AudioType::RewardedLoop:
                if (!SettingsManager::MusicOn) return nullptr;
                break;
            default: break;
        }
    }
    engine::AudioSource* source = SourceFor(*asset);
    if (!source) engine::Log::Error("Sound Manger PlaySound Audio Source NULL");
    return source;
}

void SoundManager::StartPlaying(engine::AudioSource& source, AudioType type) {
    source.Play();
    _played.push_back({type, source.clip ? source.clip->name() : "", gameObject().world().time().frameCount});
    // Only the latest KeptPlays plays stay in the log, while the counts below are not trimmed.
    if (_played.size() > KeptPlays) _played.pop_front();
    ++_playCounts[TypeName(type)];
}

void SoundManager::PlaySound(AudioType type) {
    if (auto* source = Prepare(type, true)) StartPlaying(*source, type);
}

void SoundManager::PlaySound(AudioType type, float pitch) {
    if (auto* source = Prepare(type, false)) {
        // Set after Prepare, which writes the asset's own pitch when the source takes on a new
        // clip.
        source->pitch = pitch;
        StartPlaying(*source, type);
    }
}

void SoundManager::PlaySoundWithVolume(AudioType type, float volume) {
    if (auto* source = Prepare(type, false)) {
        source->volume = volume;
        StartPlaying(*source, type);
    }
}

engine::AudioSource* SoundManager::ExistingSource(AudioType type) {
    // The switches are left out on purpose of this lookup: a sound must still be stoppable once
    // its setting is off.
    std::shared_ptr<Sounds> asset = LoadAsset(type, false);
    if (!asset || !asset->Audio) return nullptr;
    for (auto& ref : _audioSources)
        if (ref && ref->clip == asset->Audio) return ref.get();
    return nullptr;
}

void SoundManager::StopSound(AudioType type) {
    if (auto* source = ExistingSource(type)) source->Stop();
}

void SoundManager::PauseSound(AudioType type) {
    if (auto* source = ExistingSource(type)) source->Pause();
}

// The volume returns to its starting value at the end: a fade from 0.5 to 0 finishes with the
// source back at 0.5.
void SoundManager::DoFadeout(AudioType type, float to, float duration) {
    engine::AudioSource* source = ExistingSource(type);
    if (!source) return;
    engine::Ref<engine::AudioSource> ref(source);
    const float before = source->volume;
    auto& fade = engine::Tweens::To([ref] { return ref ? ref->volume : 0.f; },
                                    [ref](float v) {
                                        if (ref) ref->volume = v;
                                    },
                                    to, duration);
    // The fade goes with the source's object.
    fade.SetTarget(&source->gameObject()).OnComplete([ref, before] {
        if (ref) ref->volume = before;  // the source keeps playing at its old volume
    });
}

void SoundManager::DoFadeOutAndStop(AudioType type, float to, float duration) {
    engine::AudioSource* source = ExistingSource(type);
    if (!source) return;
    engine::Ref<engine::AudioSource> ref(source);
    engine::Ref<SoundManager> self(this);
    auto& fade = engine::Tweens::To([ref] { return ref ? ref->volume : 0.f; },
                                    [ref](float v) {
                                        if (ref) ref->volume = v;
                                    },
                                    to, duration);
    fade.SetTarget(&source->gameObject()).OnComplete([self, type] {
        // Stops by type, so the source is looked up again when the fade ends.
        if (self) self->StopSound(type);
    });
}

void SoundManager::UpdateInGameMusic(AudioType audioType) {
    // The old track has to stop before its type is overwritten. The new one is not started;
    // PlayIngameMusic does that.
    StopSound(_CurrentMusicType);
    _CurrentMusicType = audioType;
}

void SoundManager::PlayIngameMusic() { PlaySound(_CurrentMusicType); }
void SoundManager::StopIngameMusic() { StopSound(_CurrentMusicType); }
void SoundManager::DoFadeoutMusic(float to, float duration) { DoFadeout(_CurrentMusicType, to, duration); }
void SoundManager::PlayButtonSound() { PlaySound(AudioType::Button); }

void SoundManager::EnableAllSounds(bool enable) {
    if (!enable) StopSound(_CurrentMusicType);
}

void SoundManager::EnableAllMusic(bool enable) {
    // Switching music back on starts nothing here; the track has to be played again.
    if (!enable) StopSound(_CurrentMusicType);
}

nlohmann::ordered_json SoundManager::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    // Oldest play first, since new ones join at the back and the front is trimmed.
    for (const Played& p : _played) out.push_back({{"sound", TypeName(p.type)}, {"clip", p.clip}, {"frame", p.frame}});
    return out;
}

nlohmann::ordered_json SoundManager::CountsJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // A sound that was never started has no key, rather than a count of 0.
    for (const auto& [name, count] : _playCounts) out[name] = count;
    return out;
}
