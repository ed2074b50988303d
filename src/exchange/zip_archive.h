#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

struct zip;
class QFile;

// A zip archive opened for reading through libzip, with the checks a file
// from elsewhere needs: entries are found by their exact name and read as
// streams whose length is counted against what the archive declares and a
// limit, so an entry that inflates beyond either is stopped at once rather
// than at its end. Nothing here writes a file or uses an entry's name as a
// path.
class ZipArchive final {
 public:
  enum class OpenResult { Ok, NotZip, Damaged };
  enum class ReadResult { Ok, LargerThanDeclared, TooLarge, Damaged, SinkFailed };
  // Receives the entry's bytes in order; false stops the reading.
  using Sink = std::function<bool(const char* data, qsizetype size)>;

  ZipArchive() = default;
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Opens the archive on an open file (its handle is duplicated), checking
  // the central directory against the local headers. *detail gets libzip's
  // reason when it is not Ok.
  OpenResult open(QFile& file, QString* detail);

  // The entry of exactly that name (case and folders included).
  std::optional<qint64> find(const QString& name) const;
  // Uncompressed size the archive declares for the entry.
  qint64 declaredSize(qint64 index) const;

  // Streams the entry to sink. Stops with LargerThanDeclared when more bytes
  // come than declaredSize, TooLarge when more than limit, Damaged on a
  // reading error (bad CRC, broken compressed data; *detail says which),
  // SinkFailed when the sink said so.
  ReadResult read(qint64 index, qint64 limit, const Sink& sink, QString* detail) const;
  // The whole entry in memory, when it is at most limit bytes.
  ReadResult readAll(qint64 index, qint64 limit, QByteArray* bytes, QString* detail) const;

 private:
  zip* m_archive = nullptr;
};

// Decompresses a stream of zstd frames handed over in pieces, passing the
// output on to a sink and stopping once it exceeds a limit. Frames that
// declare their content size are checked against the limit before any
// output is produced.
class ZstdStream final {
 public:
  enum class Result { Ok, TooLarge, Damaged, SinkFailed };
  ZstdStream(qint64 limit, ZipArchive::Sink sink);
  ~ZstdStream();
  ZstdStream(const ZstdStream&) = delete;
  ZstdStream& operator=(const ZstdStream&) = delete;

  // Feeds compressed bytes; false once the stream failed (see result()).
  bool feed(const char* data, qsizetype size);
  // Checks that the last frame was complete; the result of the whole stream.
  Result finish();
  Result result() const { return m_result; }
  qint64 produced() const { return m_produced; }

 private:
  struct State;
  State* m_state;
  qint64 m_limit;
  ZipArchive::Sink m_sink;
  qint64 m_produced = 0;
  bool m_started = false;
  bool m_frameOpen = false;
  Result m_result = Result::Ok;
};

// Whether the bytes begin with the magic number of a zstd frame.
bool zstd_hasMagic(const QByteArray& bytes);
bool zstd_hasMagic(const char* data, qsizetype size);
