/*
 * Plays clips through one of two back ends: a silent one that records what was asked of it, and
 * one that drives SDL_mixer. LoadClip gives a shared clip and Play turns it into a voice number,
 * with 0 for nothing started. AudioSource keeps these numbers, one for its main sound and a list
 * for one-shots, and looks up the back end through the scene on each call. Mixer channels are
 * reused, so the mixer back end checks a voice's channel together with its chunk.
 */
#include "platform/system/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/system/AssetStore.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/Scene.h"

namespace Tessarine::Platform {

AudioClip::~AudioClip() {
  if (chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

std::shared_ptr<AudioClip> SilentAudioBackend::LoadClip(AssetStore& assets, const std::string& address) {
  if (!assets.Exists(address)) {
    Log::Warn("sound not found: " + address);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = address;
  return clip;
}

int SilentAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  if (!clip) return 0;
  const int id = nextVoice_++;
  events.push_back({Event::Kind::Play, clip->name, volume, loop, id});
  if (loop) live_[id] = {clip->name, loop};  // one-shots end at once in silence
  return id;
}

void SilentAudioBackend::Stop(int voice) {
  auto it = live_.find(voice);
  if (it == live_.end()) return;
  events.push_back({Event::Kind::Stop, it->second.clip, 0, it->second.loop, voice});
  live_.erase(it);
}

void SilentAudioBackend::SetVolume(int voice, float volume) {
  auto it = live_.find(voice);
  // Only looping voices are kept live, so a volume change for a one-shot records nothing.
  if (it != live_.end()) events.push_back({Event::Kind::Volume, it->second.clip, volume, it->second.loop, voice});
}

bool SilentAudioBackend::IsPlaying(int voice) const { return live_.count(voice) != 0; }

std::vector<std::string> SilentAudioBackend::PlayedClips() const {
  std::vector<std::string> out;
  for (const auto& e : events)
    if (e.kind == Event::Kind::Play) out.push_back(e.clip);
  return out;
}

MixerAudioBackend::MixerAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn(std::string("no audio: ") + SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warn(std::string("no audio device: ") + Mix_GetError());
    return;
  }
  Mix_AllocateChannels(32);
  // Reached only when the subsystem and the device both opened; while this is false, Play answers
  // 0 and LoadClip skips decoding.
  open_ = true;
}

MixerAudioBackend::~MixerAudioBackend() {
  if (open_) {
    // Halting first means nothing is sounding when playing_ lets go of its clips, and chunks held
    // only there are freed while the mixer is still open.
    Mix_HaltChannel(-1);
    playing_.clear();
    Mix_CloseAudio();
  }
}

std::shared_ptr<AudioClip> MixerAudioBackend::LoadClip(AssetStore& assets, const std::string& address) {
  auto load = assets.LoadNow(address);
  if (!load->Succeeded()) {
    Log::Warn(load->error());
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = address;
  if (!open_) return clip;
  const std::string& bytes = load->Bytes();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_mixer close the stream itself, on failure too. The chunk holds its own decoded
  // data, so the loaded bytes may go afterwards.
  clip->chunk = Mix_LoadWAV_RW(rw, 1);
  if (!clip->chunk) {
    Log::Warn("sound could not be decoded: " + address + " (" + Mix_GetError() + ")");
    return nullptr;
  }
  return clip;
}

int MixerAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  if (!open_ || !clip || !clip->chunk) return 0;
  // Drop finished voices so that their chunks can be freed.
  std::erase_if(voices_, [](const auto& v) { return !Mix_Playing(v.second.channel) || Mix_GetChunk(v.second.channel) != v.second.chunk; });
  // Runs after the voices are pruned, because a clip is kept as long as a remaining voice uses its
  // chunk.
  std::erase_if(playing_, [this](const auto& c) {
    return std::none_of(voices_.begin(), voices_.end(), [&](const auto& v) { return v.second.chunk == c->chunk; });
  });
  auto* chunk = static_cast<Mix_Chunk*>(clip->chunk);
  // The first -1 asks for a free channel; a loop count of -1 repeats without end and 0 plays once.
  // With all 32 channels busy the result is -1, and Play answers 0.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) return 0;
  // A channel keeps the volume of its previous use, so it is set on each play. The range ends at
  // 128: 0.5 gives 64.
  Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  const int id = nextVoice_++;
  voices_[id] = {channel, clip->chunk};
  playing_.push_back(clip);
  return id;
}

void MixerAudioBackend::Stop(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // The channel may have passed to another clip since; the chunk test keeps that one sounding.
  if (Mix_GetChunk(it->second.channel) == it->second.chunk) Mix_HaltChannel(it->second.channel);
  voices_.erase(it);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end() && Mix_GetChunk(it->second.channel) == it->second.chunk)
    Mix_Volume(it->second.channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool MixerAudioBackend::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  // Both tests are needed: a finished channel still reports its last chunk, and a busy one may be
  // playing another clip.
  return it != voices_.end() && Mix_Playing(it->second.channel) && Mix_GetChunk(it->second.channel) == it->second.chunk;
}

AudioBackend* AudioSource::Backend() const { return scene().Service<AudioBackend>(); }

void AudioSource::SetVolume(float v) {
  volume_ = v;
  if (auto* b = Backend()) {
    if (voice_) b->SetVolume(voice_, v);
    for (int s : oneShots_) b->SetVolume(s, v);
  }
}

void AudioSource::Play() {
  auto* b = Backend();
  if (!b) return;
  // Only one main voice is remembered, so the old one is stopped before its number is overwritten.
  if (voice_) b->Stop(voice_);
  voice_ = b->Play(clip, volume_, loop);
}

void AudioSource::Stop() {
  auto* b = Backend();
  if (!b) return;
  if (voice_) b->Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  auto* b = Backend();
  return b && voice_ && b->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  auto* b = Backend();
  if (!b || !oneShot) return;
  // Finished one-shots are dropped here, which keeps the list from growing with each sound played.
  std::erase_if(oneShots_, [b](int v) { return !b->IsPlaying(v); });
  // The scale multiplies the source's volume, so 0.5 and 0.4 play at 0.2; a voice of 0 did not
  // start and is not listed.
  if (int v = b->Play(oneShot, volume_ * volumeScale, false)) oneShots_.push_back(v);
}

}  // namespace Tessarine::Platform
