/*
 * Implements the AudioBackend interface on SDL2_mixer in two stages: load brings up the SDL audio
 * subsystem and the MP3/OGG decoders, and init opens the output device. After that, sampleLoad,
 * channelPlay and isPlaying play a file. A sample handle also serves as its channel handle, and
 * m_samples holds at most the newest loaded sample. m_loaded and m_open track the two stages, so
 * unload and free may be called again without harm. createSdlMixerBackend returns a fresh
 * instance.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "audio/audio_backend.h"

namespace {

class SdlMixerBackend final : public AudioBackend {
public:
  // Closes the device and frees the samples; the audio subsystem stays up unless unload is called.
  ~SdlMixerBackend() override { free(); }

  bool load() override {
    // A repeated load after success leaves SDL untouched.
    if (m_loaded) return true;
    // The program handles SIGTERM and SIGINT itself; a handler of the audio
    // library would swallow them and the program would not end.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // m_loaded stays false on failure, so a later load tries again.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      m_lastError = 1;
      return false;
    }
    m_loaded = true;
    // Decoders that are missing only limit the formats; WAV always works.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    return true;
  }

  void unload() override {
    if (!m_loaded) return;
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_loaded = false;
  }

  std::uint32_t getVersion() override {
    const SDL_version* version = Mix_Linked_Version();
    // The linked SDL_mixer version packed one byte per part, e.g. 2.6.3 gives (2<<16)|(6<<8)|3 =
    // 0x020603.
    return (std::uint32_t(version->major) << 16) | (std::uint32_t(version->minor) << 8) | version->patch;
  }

  bool init(int frequency) override {
    // Stereo at the given rate, default sample format, 2048-sample buffer.
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
      m_lastError = 2;
      return false;
    }
    m_open = true;
    return true;
  }

  int errorGetCode() override { return m_lastError; }
  QString errorText() override { return QString::fromUtf8(SDL_GetError()); }

  void free() override {
    // Halting every channel first means no chunk is freed while a channel still plays it.
    if (m_open) Mix_HaltChannel(-1);
    for (auto& [handle, sample] : m_samples) Mix_FreeChunk(sample.chunk);
    m_samples.clear();
    if (m_open) Mix_CloseAudio();
    m_open = false;
  }

  std::uint32_t sampleLoad(const QString& path) override {
    // 0 means no sample; real handles start at 1 because m_nextHandle is incremented before use.
    if (!m_open) return 0;
    Mix_Chunk* chunk = Mix_LoadWAV(path.toUtf8().constData());
    if (!chunk) {
      m_lastError = 3;
      return 0;
    }
    // The previous samples are released once a new one is loaded: only the
    // newest can still be asked to play.
    for (auto& [handle, sample] : m_samples) {
      stopChannels(sample);
      Mix_FreeChunk(sample.chunk);
    }
    m_samples.clear();
    const std::uint32_t handle = ++m_nextHandle;
    m_samples[handle] = Sample{chunk, -1};
    return handle;
  }

  std::uint32_t sampleGetChannel(std::uint32_t sample) override {
    // The sample's handle is its own channel handle; 0 for an unknown one.
    return m_samples.count(sample) ? sample : 0;
  }

  void channelPlay(std::uint32_t channel) override {
    auto it = m_samples.find(channel);
    if (it == m_samples.end()) return;
    // -1 lets SDL_mixer pick a free channel and 0 extra loops plays once; the channel is kept for
    // isPlaying and stopChannels.
    it->second.channel = Mix_PlayChannel(-1, it->second.chunk, 0);
    if (it->second.channel < 0) m_lastError = 4;
  }

  void channelStop(std::uint32_t sample) override {
    auto it = m_samples.find(sample);
    if (it != m_samples.end()) stopChannels(it->second);
  }

  void sampleStop(std::uint32_t sample) override { channelStop(sample); }

  bool isPlaying(std::uint32_t sample) override {
    auto it = m_samples.find(sample);
    if (it == m_samples.end() || it->second.channel < 0) return false;
    // The channel may since play another chunk, so the chunk is compared as well.
    return Mix_Playing(it->second.channel) != 0 && Mix_GetChunk(it->second.channel) == it->second.chunk;
  }

private:
  struct Sample {
    Mix_Chunk* chunk = nullptr;
    int channel = -1;
  };

  void stopChannels(Sample& sample) {
    // Halts only while the channel still plays this chunk, so a reused channel keeps playing.
    if (sample.channel >= 0 && Mix_GetChunk(sample.channel) == sample.chunk) Mix_HaltChannel(sample.channel);
    sample.channel = -1;
  }

  bool m_loaded = false;
  bool m_open = false;
  // Holds the latest failure for errorGetCode; success never resets it.
  int m_lastError = 0;
  std::uint32_t m_nextHandle = 0;
  std::map<std::uint32_t, Sample> m_samples;
};

}  // namespace

std::unique_ptr<AudioBackend> createSdlMixerBackend() { return std::make_unique<SdlMixerBackend>(); }
