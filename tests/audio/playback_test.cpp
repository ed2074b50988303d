/*
 * Tests the audio playback module through a fake backend that logs each call into a list held by
 * the fixture and fails where a Script says so; tests that install no fake run against SDL_mixer
 * itself, as their Mix_Playing checks show. PlaybackTest installs the fake with bass_setBackend
 * and removes it again in TearDown. ScriptedMessages collects the message boxes the module shows,
 * so tests can compare their titles and texts. The expected logs fix the order of calls: load,
 * then init; for each play, a stop of the held sample before the new one is loaded and played;
 * free before unload.
 */
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <csignal>

#include "base/preferences.h"
#include "audio/audio_backend.h"
#include "audio/playback.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"

namespace {

// Records the calls the module makes and fails where a test says so.
class FakeBackend final : public AudioBackend {
public:
  // Each flag makes one backend step fail. version is what getVersion reports, one byte each for
  // major, minor and patch, so the default reads as "2.6.3" in DeactivatedSoundLoadsNothing.
  struct Script {
    bool loadFails = false;
    std::uint32_t version = 0x020603;
    bool initFails = false;
    bool sampleFails = false;
  };
  explicit FakeBackend(Script script, QStringList& calls) : m_script(script), m_calls(calls) {}

  // The comma operator logs the call first and then returns the scripted result.
  bool load() override { return log("load"), !m_script.loadFails; }
  void unload() override { log("unload"); }
  std::uint32_t getVersion() override { return m_script.version; }
  // Logging the frequency lets a test check the rate the module asks for, 44100 in
  // PlayStopsThePreviousSampleFirst.
  bool init(int frequency) override { return log("init " + QString::number(frequency)), !m_script.initFails; }
  // A fixed code keeps the expected messages exact: it shows up as "Error code: 7".
  int errorGetCode() override { return 7; }
  QString errorText() override { return QStringLiteral("fake"); }
  void free() override { log("free"); }
  std::uint32_t sampleLoad(const QString& path) override {
    log("load " + QFileInfo(path).fileName());
    // Handles count up from 1, so the first sample is 1 and the second is 2; a failed load returns
    // 0 and leaves the counter as it was.
    return m_script.sampleFails ? 0 : ++m_next;
  }
  // The channel is the sample plus 100, so "play 101" in a log is the channel of sample 1.
  std::uint32_t sampleGetChannel(std::uint32_t sample) override { return sample + 100; }
  void channelPlay(std::uint32_t channel) override { log("play " + QString::number(channel)); }
  // The two stop calls log different words, so a log tells whether the module stopped a channel or
  // a whole sample.
  void channelStop(std::uint32_t sample) override { log("channel stop " + QString::number(sample)); }
  void sampleStop(std::uint32_t sample) override { log("sample stop " + QString::number(sample)); }
  // Always false, so bass_isPlaying checks mean something only in the tests that use SDL_mixer.
  bool isPlaying(std::uint32_t) override { return false; }

private:
  void log(const QString& call) { m_calls << call; }
  Script m_script;
  // A reference into the fixture's m_calls; TearDown takes the backend out of the module while
  // that list still exists.
  QStringList& m_calls;
  std::uint32_t m_next = 0;
};

// A short silent 16-bit mono WAV file.
void writeWav(const QString& path, int milliseconds) {
  const quint32 rate = 22050;
  // Two bytes per mono 16-bit sample: 3000 ms at 22050 Hz gives 22050 * 2 * 3000 / 1000 = 132300
  // bytes.
  const quint32 dataBytes = rate * 2 * milliseconds / 1000;
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  QDataStream out(&file);
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("RIFF", 4);
  // The RIFF size counts the 36 header bytes after this field plus the sample data.
  out << quint32(36 + dataBytes);
  out.writeRawData("WAVEfmt ", 8);
  // The fmt chunk: size 16, PCM format 1, one channel, the sample rate, byte rate rate * 2, block
  // align 2 and 16 bits per sample.
  out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2) << quint16(16);
  out.writeRawData("data", 4);
  out << dataBytes;
  const QByteArray silence(static_cast<int>(dataBytes), '\0');
  out.writeRawData(silence.constData(), static_cast<int>(silence.size()));
}

class PlaybackTest : public ::testing::Test {
protected:
  // Leaves no fake behind for later tests, which would otherwise keep logging into this fixture's
  // list.
  void TearDown() override { bass_setBackend(nullptr); }
  void useFake(FakeBackend::Script script = {}) { bass_setBackend(std::make_unique<FakeBackend>(script, m_calls)); }
  // The file exists but holds a single byte, so existence checks pass while SDL_mixer cannot
  // decode it.
  QString file(const QString& name) {
    const QString path = m_dir.filePath(name);
    writeTextFile(path, "x");
    return path;
  }

  TemporaryUserDirectory m_user;
  ScriptedMessages m_messages;
  QTemporaryDir m_dir;
  QStringList m_calls;
};

TEST_F(PlaybackTest, StartFailuresAreReportedAndLeaveAudioOff) {
  struct Case {
    const char* name;
    FakeBackend::Script script;
    QString message;
  };
  // All three causes return the same warning, while the message box names the cause; only the init
  // failure adds the backend's error code.
  const Case cases[] = {
      {"library", {true, 0x020603, false, false}, "An error occurred while initializing audio!"},
      {"version", {false, 0x010203, false, false}, "An incorrect version of the SDL2_mixer library was loaded."},
      {"init", {false, 0x020001, true, false}, "An error occurred while initializing audio! Error code: 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts again with no messages and a new fake, so the count of one message belongs
    // to that case alone.
    m_messages.clear();
    useFake(c.script);
    const std::optional<QString> warning = start_soundCheck();
    EXPECT_FALSE(bass_isReady());
    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_EQ(m_messages.shown.front().title, QStringLiteral("Error"));
    EXPECT_EQ(m_messages.shown.front().text, c.message);
    EXPECT_EQ(warning, QStringLiteral("There was an error in loading the audio library SDL2_mixer "
                                      "(libSDL2_mixer-2.0.so.0)."));
    // Plays while audio is off are ignored without a message.
    bass_play(file(QStringLiteral("a.wav")));
    EXPECT_EQ(m_messages.shown.size(), 1u);
  }
}

// With DeactivateSound set to "1", the start check returns no warning, the module stays not ready,
// and the backend is never called, not even load.
TEST_F(PlaybackTest, DeactivatedSoundLoadsNothing) {
  writePreference(QString::fromLatin1(pref::DeactivateSound), QStringLiteral("1"));
  useFake();
  EXPECT_EQ(start_soundCheck(), std::nullopt);
  EXPECT_FALSE(bass_isReady());
  bass_play(file(QStringLiteral("a.wav")));
  EXPECT_TRUE(m_calls.isEmpty());
  EXPECT_TRUE(m_messages.shown.empty());
  // The library's version is known all the same, and asking loads nothing.
  EXPECT_EQ(bass_version(), QStringLiteral("2.6.3"));
  EXPECT_TRUE(m_calls.isEmpty());
}

TEST_F(PlaybackTest, PlayStopsThePreviousSampleFirst) {
  useFake();
  EXPECT_EQ(start_soundCheck(), std::nullopt);
  EXPECT_TRUE(bass_isReady());
  bass_init();  // once ready, nothing happens again
  const QString a = file(QStringLiteral("a.mp3"));
  const QString b = file(QStringLiteral("b.ogg"));
  bass_play(a);
  bass_play(b);
  bass_stop();
  bass_free();
  // Trace: "channel stop 0" comes before the first load because the held handle is still 0. Sample
  // 1 plays on channel 101, and its channel is stopped before sample 2 is loaded. bass_stop then
  // stops sample 2 itself, and bass_free frees before unloading.
  EXPECT_EQ(m_calls, (QStringList{"load", "init 44100", "channel stop 0", "load a.mp3", "play 101", "channel stop 1",
                                  "load b.ogg", "play 102", "sample stop 2", "free", "unload"}));
  EXPECT_FALSE(bass_isReady());
  EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(PlaybackTest, MissingAndUnreadableFiles) {
  // Only sample loading fails, so both existing files reach the backend and each yields the
  // error-code message.
  useFake({false, 0x020603, false, true});
  bass_init();
  // A missing path and a directory are refused before the backend is called, so neither leaves an
  // entry in the log after its message.
  bass_play(m_dir.filePath(QStringLiteral("gone.wav")));
  bass_play(m_dir.path());  // a directory is no audio file
  bass_play(file(QStringLiteral("bad.wav")));
  bass_play(file(QStringLiteral("bad2.wav")));
  EXPECT_EQ(m_messages.texts(), (QStringList{"The audio file does not exist.", "The audio file does not exist.",
                                             "An error occurred while loading audio file! Error code: 7",
                                             "An error occurred while loading audio file! Error code: 7"}));
  // After a failed load there is no sample to stop.
  EXPECT_EQ(m_calls.mid(2), (QStringList{"channel stop 0", "load bad.wav", "channel stop 0", "load bad2.wav"}));
}

// The path uses backslashes; the file is still found and loaded, so they are read as directory
// separators before the existence check.
TEST_F(PlaybackTest, BackslashesAreDirectorySeparators) {
  useFake();
  bass_init();
  QDir(m_dir.path()).mkdir(QStringLiteral("sub"));
  file(QStringLiteral("sub/c.wav"));
  bass_play(m_dir.path() + QStringLiteral("\\sub\\c.wav"));
  EXPECT_TRUE(m_messages.shown.empty());
  EXPECT_TRUE(m_calls.contains(QStringLiteral("load c.wav")));
}

TEST_F(PlaybackTest, SdlMixerLeavesTerminationSignalsToTheProgram) {
  // The audio library must not take SIGTERM or SIGINT, or they stop ending
  // the program.
  struct sigaction previous[2];
  const int signalNumbers[2] = {SIGTERM, SIGINT};
  // Both handlers are set to SIG_DFL first, so any handler installed during bass_init would show
  // as a change.
  for (int i = 0; i < 2; ++i) {
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    ::sigaction(signalNumbers[i], &defaults, &previous[i]);
  }
  bass_init();
  ASSERT_TRUE(bass_isReady());
  for (int i = 0; i < 2; ++i) {
    struct sigaction now {};
    ::sigaction(signalNumbers[i], nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << signalNumbers[i];
  }
  bass_free();
  // Puts back the handlers from before the test, so later tests find them unchanged.
  for (int i = 0; i < 2; ++i) ::sigaction(signalNumbers[i], &previous[i], nullptr);
}

// The version is readable without bass_init and leaves the module not ready.
TEST_F(PlaybackTest, SdlMixerTellsItsVersionWithoutStartingSound) {
  EXPECT_TRUE(bass_version().startsWith(QStringLiteral("2."))) << bass_version().toStdString();
  EXPECT_FALSE(bass_isReady());
}

TEST_F(PlaybackTest, SdlMixerPlaysWavFiles) {
  bass_init();
  ASSERT_TRUE(bass_isReady()) << m_messages.texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(bass_version().startsWith(QStringLiteral("2.")));
  const QString a = m_dir.filePath(QStringLiteral("a.wav"));
  const QString b = m_dir.filePath(QStringLiteral("b.wav"));
  writeWav(a, 3000);
  writeWav(b, 3000);

  bass_play(a);
  EXPECT_TRUE(bass_isPlaying());
  bass_stop();
  EXPECT_FALSE(bass_isPlaying());

  bass_play(a);
  bass_play(b);
  EXPECT_TRUE(bass_isPlaying());
  // Mix_Playing(-1) counts busy channels across all of them, so 1 means the playback of a ended
  // when b started.
  EXPECT_EQ(Mix_Playing(-1), 1);  // the first playback was stopped

  // The one-byte file fails to load with one message; the previous sample has already been stopped
  // by then, so nothing plays.
  bass_play(file(QStringLiteral("noise.wav")));
  EXPECT_EQ(m_messages.shown.size(), 1u);
  EXPECT_TRUE(m_messages.texts().front().startsWith(QStringLiteral("An error occurred while loading audio file!")));
  EXPECT_EQ(Mix_Playing(-1), 0);
  bass_free();
  EXPECT_FALSE(bass_isReady());
}

}  // namespace
