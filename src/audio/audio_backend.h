#pragma once

#include <QString>

#include <cstdint>
#include <memory>

// The nine calls the playback module makes on an audio library. Handles are
// plain numbers; 0 means none.
class AudioBackend {
public:
  virtual ~AudioBackend() = default;

  // Makes the library usable; false when it cannot be loaded at all.
  virtual bool load() = 0;
  virtual void unload() = 0;

  // (major << 16) | (minor << 8) | patch; asked before load() too.
  virtual std::uint32_t getVersion() = 0;
  virtual bool init(int frequency) = 0;
  virtual int errorGetCode() = 0;
  // Text of the last error, for messages beside the code.
  virtual QString errorText() = 0;
  virtual void free() = 0;
  virtual std::uint32_t sampleLoad(const QString& path) = 0;
  virtual std::uint32_t sampleGetChannel(std::uint32_t sample) = 0;
  virtual void channelPlay(std::uint32_t channel) = 0;
  // Both stop whatever the sample is playing.
  virtual void channelStop(std::uint32_t sample) = 0;
  virtual void sampleStop(std::uint32_t sample) = 0;

  // Whether the sample is audible now (tests and the editor's stop button).
  virtual bool isPlaying(std::uint32_t sample) = 0;
};

// The backend on SDL2_mixer (MP3, OGG, WAV).
std::unique_ptr<AudioBackend> createSdlMixerBackend();

// The major version the program requires.
inline constexpr std::uint32_t kRequiredAudioMajorVersion = 2;
