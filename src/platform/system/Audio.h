#pragma once
// Sound: clips loaded by address, voices played by a back end (SDL_mixer in a real run, a
// silent recorder in tests), and the AudioSource component the game's players are made of.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"

namespace Tessarine::Platform {

class AssetStore;

// A decoded sound. The silent back end keeps only the name.
struct AudioClip {
  std::string name;
  void* chunk = nullptr;  // Mix_Chunk* in the mixer back end
  ~AudioClip();
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Loads a clip by asset address; nothing when the file is missing or does not decode.
  virtual std::shared_ptr<AudioClip> LoadClip(AssetStore& assets, const std::string& address) = 0;
  // Starts a voice; returns its id (0 when it could not start).
  virtual int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) const = 0;
};

// Plays nothing and records every start, stop and volume change, for tests and headless runs.
class SilentAudioBackend final : public AudioBackend {
 public:
  struct Event {
    enum class Kind { Play, Stop, Volume } kind;
    std::string clip;
    float volume = 0;
    bool loop = false;
    int voice = 0;
  };
  std::shared_ptr<AudioClip> LoadClip(AssetStore& assets, const std::string& address) override;
  int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  // The clip names started, in order.
  std::vector<std::string> PlayedClips() const;

  std::vector<Event> events;

 private:
  struct Voice { std::string clip; bool loop; };
  std::unordered_map<int, Voice> live_;
  int nextVoice_ = 1;
};

// SDL_mixer: opens the audio device on creation; falls back to playing nothing when no device
// can be opened (a desktop without sound).
class MixerAudioBackend final : public AudioBackend {
 public:
  MixerAudioBackend();
  ~MixerAudioBackend() override;
  bool isOpen() const { return open_; }
  std::shared_ptr<AudioClip> LoadClip(AssetStore& assets, const std::string& address) override;
  int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;

 private:
  struct Voice { int channel; void* chunk; };
  std::unordered_map<int, Voice> voices_;
  std::vector<std::shared_ptr<AudioClip>> playing_;  // keeps chunks alive while they sound
  int nextVoice_ = 1;
  bool open_ = false;
};

// A sound player on a scene object: one clip with loop and volume, or overlapping one-shots.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;

  float volume() const { return volume_; }
  // Changes the volume of what is sounding too (a muted loop goes on silently).
  void SetVolume(float volume);
  // Starts the clip from the beginning, cutting the previous play of this source short.
  void Play();
  void Stop();
  bool isPlaying() const;
  // Plays a clip once over whatever else this source plays.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  void OnDestroy() override { Stop(); }

 private:
  AudioBackend* Backend() const;
  float volume_ = 1.0f;
  int voice_ = 0;
  std::vector<int> oneShots_;
};

}  // namespace Tessarine::Platform
