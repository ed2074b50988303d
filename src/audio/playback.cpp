/*
 * Wraps one audio backend in a process-wide state for the program's playback calls. The backend is
 * created on first use, and bass_setBackend can swap it, unloading the old one first. bass_init
 * must succeed, setting audioReady, before bass_play, bass_stop or bass_isPlaying do anything.
 * bass_free resets all the state so bass_init can start over.
 */
#include "audio/playback.h"

#include <QDir>
#include <QFileInfo>

#include "base/messages.h"
#include "base/preferences.h"
#include "audio/audio_backend.h"
#include "resources/resource_strings.h"

namespace {

struct AudioState {
  std::unique_ptr<AudioBackend> backend;
  // Kept apart from audioReady, so a failed version check or init does not load the library again
  // on the next bass_init.
  bool libraryLoaded = false;
  bool audioReady = false;
  // 0 means no sample; it is also 0 after a failed load.
  std::uint32_t currentSample = 0;
};

AudioState& state() {
  static AudioState s;
  return s;
}

AudioBackend& backend() {
  AudioState& s = state();
  if (!s.backend) s.backend = createSdlMixerBackend();
  return *s.backend;
}

QString withErrorCode(const QString& text) {
  return text + QLatin1Char(' ') + QString::number(backend().errorGetCode());
}

}  // namespace

void bass_init() {
  AudioState& s = state();
  // Repeated calls do nothing once sound is ready.
  if (s.audioReady) return;
  if (!s.libraryLoaded) {
    if (!backend().load()) {
      showErrorMessage(rs::rsbassiniterror());
      return;
    }
    s.libraryLoaded = true;
  }
  // The top 16 bits hold the major version; 0x020604 gives 2.
  if ((backend().getVersion() >> 16) != kRequiredAudioMajorVersion) {
    showErrorMessage(rs::rsbassincorrectversion());
    return;
  }
  if (backend().init(44100)) {
    s.audioReady = true;
  } else {
    showErrorMessage(withErrorCode(rs::rsbassiniterrorwitherrorcode()));
  }
}

void bass_play(const QString& path) {
  AudioState& s = state();
  if (!s.audioReady) return;
  QString normalized = path;
  // Backslashes become slashes before the path is made absolute and cleaned, so "a\b.mp3" resolves
  // like "a/b.mp3" against the current directory.
  normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QFileInfo info(QDir::cleanPath(QFileInfo(normalized).absoluteFilePath()));
  if (!info.exists() || info.isDir()) {
    showErrorMessage(rs::rsbassfiledoesnotexist());
    return;
  }
  // Whatever the previous sample is playing is stopped before the new one is loaded.
  backend().channelStop(s.currentSample);
  s.currentSample = backend().sampleLoad(info.absoluteFilePath());
  if (s.currentSample != 0) {
    backend().channelPlay(backend().sampleGetChannel(s.currentSample));
  } else {
    showErrorMessage(withErrorCode(rs::rsbasssampleerror()));
  }
}

void bass_stop() {
  AudioState& s = state();
  if (s.audioReady) backend().sampleStop(s.currentSample);
}

void bass_free() {
  AudioState& s = state();
  if (s.audioReady) backend().free();
  if (s.libraryLoaded) backend().unload();
  s.libraryLoaded = false;
  s.audioReady = false;
  s.currentSample = 0;
}

bool bass_isReady() { return state().audioReady; }

bool bass_isPlaying() {
  AudioState& s = state();
  return s.audioReady && s.currentSample != 0 && backend().isPlaying(s.currentSample);
}

QString bass_version() {
  // The version of the library linked in is known without opening a device,
  // so it shows while sound is off too.
  const std::uint32_t version = backend().getVersion();
  // For example, 0x020604 gives "2.6.4".
  return QStringLiteral("%1.%2.%3").arg(version >> 16).arg((version >> 8) & 0xFF).arg(version & 0xFF);
}

QString bass_libraryName() { return QStringLiteral("libSDL2_mixer-2.0.so.0"); }

void bass_setBackend(std::unique_ptr<AudioBackend> replacement) {
  // Frees and unloads the old backend's device before it is destroyed.
  bass_free();
  state().backend = std::move(replacement);
}

std::optional<QString> start_soundCheck() {
  // Turned-off sound and working sound both give no message; only a failed start names the
  // library.
  if (readPreferenceFlag(QString::fromLatin1(pref::DeactivateSound))) return std::nullopt;
  bass_init();
  if (bass_isReady()) return std::nullopt;
  return rs::format(rs::rsmiscbasserror(), {bass_libraryName()});
}
