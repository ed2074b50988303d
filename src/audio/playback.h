#pragma once

#include <QString>

#include <memory>
#include <optional>

class AudioBackend;

// Pronunciation playback: the program's only contact with the audio library.
// Every failure is shown in an error box and leaves the program running;
// plays while audio is off are ignored silently.

// Loads and initialises the audio library once; a second call after success
// does nothing.
void bass_init();
// Plays an audio file in the background; whatever the previous play started
// stops first.
void bass_play(const QString& path);
void bass_stop();
// Shuts the library down (when the main window closes).
void bass_free();
bool bass_isReady();
// Whether the most recent play is still audible.
bool bass_isPlaying();
// Version of the audio library the program runs with ("2.6.3"), whether or
// not sound was started.
QString bass_version();
QString bass_libraryName();

// Replaces the library behind the module (tests); the module is shut down
// first. nullptr restores SDL2_mixer.
void bass_setBackend(std::unique_ptr<AudioBackend> backend);

// The start-up check: nothing when the preference "DeactivateSound" is "1";
// otherwise initialises audio. Returns the warning text for the start page's
// panel when audio could not be started, std::nullopt when no panel is shown.
std::optional<QString> start_soundCheck();
