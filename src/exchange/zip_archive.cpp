/*
 * Wraps libzip for reading a single archive and libzstd for streaming decompression.
 * ZipArchive::open has to succeed before the other members return anything, because each of them
 * fails when m_archive is null. read hands every chunk straight to a Sink and counts the bytes
 * against both the size the archive declares and the caller's limit; readAll is read with a sink
 * that collects into a QByteArray. ZstdStream is fed compressed pieces in order and passes the
 * decoded output to its own sink. The first failure sticks and makes later feeds return false, and
 * finish, called after the last piece, tells whether the final frame was closed.
 */
#include "exchange/zip_archive.h"

#include <QFile>

#include <unistd.h>
#include <zip.h>
#include <zstd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Bytes requested per zip_fread call: 65,536.
constexpr qsizetype kChunk = 1 << 16;

QString zipErrorText(zip_error_t* error) { return QString::fromUtf8(zip_error_strerror(error)); }

}  // namespace

ZipArchive::~ZipArchive() {
  // zip_discard releases the archive without writing anything back, and this closes the duplicated
  // descriptor too.
  if (m_archive) zip_discard(m_archive);
}

ZipArchive::OpenResult ZipArchive::open(QFile& file, QString* detail) {
  // libzip takes the descriptor over only when it opens the archive.
  const int fd = ::dup(file.handle());
  // The duplicate failed, so errno still holds the reason.
  if (fd < 0) {
    if (detail) *detail = QString::fromLocal8Bit(strerror(errno));
    return OpenResult::Damaged;
  }
  int code = 0;
  m_archive = zip_fdopen(fd, ZIP_CHECKCONS, &code);
  if (m_archive) return OpenResult::Ok;
  ::close(fd);
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  if (detail) *detail = zipErrorText(&error);
  zip_error_fini(&error);
  // Only ZIP_ER_NOZIP reports NotZip; any other libzip code counts as damage.
  return code == ZIP_ER_NOZIP ? OpenResult::NotZip : OpenResult::Damaged;
}

std::optional<qint64> ZipArchive::find(const QString& name) const {
  if (!m_archive) return std::nullopt;
  // Flags 0 compare the whole stored name, case included.
  const zip_int64_t index = zip_name_locate(m_archive, name.toUtf8().constData(), 0);
  if (index < 0) return std::nullopt;
  return index;
}

qint64 ZipArchive::declaredSize(qint64 index) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  // -1 when no archive is open, the entry cannot be stat'ed, or libzip did not fill in the size.
  if (!m_archive || zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
      !(stat.valid & ZIP_STAT_SIZE))
    return -1;
  // A declared size above qint64's range is clamped to its maximum, so it stays non-negative and
  // is never confused with the -1 failure value.
  return stat.size > static_cast<zip_uint64_t>(std::numeric_limits<qint64>::max())
             ? std::numeric_limits<qint64>::max()
             : static_cast<qint64>(stat.size);
}

ZipArchive::ReadResult ZipArchive::read(qint64 index, qint64 limit, const Sink& sink, QString* detail) const {
  const qint64 declared = declaredSize(index);
  if (declared < 0) {
    if (detail) *detail = m_archive ? zipErrorText(zip_get_error(m_archive)) : QString();
    return ReadResult::Damaged;
  }
  // The limit is checked before the entry is opened, so a declared size that is too large costs no
  // decompression.
  if (declared > limit) return ReadResult::TooLarge;
  zip_file_t* entry = zip_fopen_index(m_archive, static_cast<zip_uint64_t>(index), 0);
  if (!entry) {
    if (detail) *detail = zipErrorText(zip_get_error(m_archive));
    return ReadResult::Damaged;
  }
  // zip_fclose runs on every return below, whether the read succeeded or not.
  const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> closer(entry, zip_fclose);
  std::vector<char> buffer(kChunk);
  qint64 total = 0;
  for (;;) {
    // One byte more than declared is enough to know the entry lies.
    const zip_int64_t got = zip_fread(entry, buffer.data(), buffer.size());
    if (got < 0) {
      if (detail) *detail = zipErrorText(zip_file_get_error(entry));
      return ReadResult::Damaged;
    }
    if (got == 0) break;
    total += got;
    // The check happens before the sink receives the chunk. With 100 bytes declared, a first read
    // of 65,536 bytes stops here and the sink gets nothing.
    if (total > declared) return ReadResult::LargerThanDeclared;
    if (!sink(buffer.data(), static_cast<qsizetype>(got))) return ReadResult::SinkFailed;
  }
  // A stream that ends short of the declared size fails here as well.
  if (total != declared) {
    if (detail) *detail = QStringLiteral("Zip archive inconsistent");
    return ReadResult::Damaged;
  }
  return ReadResult::Ok;
}

ZipArchive::ReadResult ZipArchive::readAll(qint64 index, qint64 limit, QByteArray* bytes, QString* detail) const {
  // On a failure after streaming has started, *bytes keeps whatever was appended before it.
  bytes->clear();
  const qint64 declared = declaredSize(index);
  // A failed stat gives -1, which passes this test; read then reports it as Damaged.
  if (declared > limit) return ReadResult::TooLarge;
  // Reserved only for a positive size, so neither -1 nor 0 reaches reserve.
  if (declared > 0) bytes->reserve(static_cast<qsizetype>(declared));
  return read(
      index, limit,
      [bytes](const char* data, qsizetype size) {
        bytes->append(data, size);
        return true;
      },
      detail);
}

struct ZstdStream::State {
  // The context can be null when ZSTD_createDCtx fails; feed turns that into Damaged. The output
  // buffer has the size zstd recommends for one streaming step.
  ZSTD_DCtx* context = ZSTD_createDCtx();
  std::vector<char> output = std::vector<char>(ZSTD_DStreamOutSize());
  ~State() { ZSTD_freeDCtx(context); }
};

ZstdStream::ZstdStream(qint64 limit, ZipArchive::Sink sink)
    : m_state(new State), m_limit(limit), m_sink(std::move(sink)) {}

ZstdStream::~ZstdStream() { delete m_state; }

bool ZstdStream::feed(const char* data, qsizetype size) {
  // Once any step has failed, every later piece is refused and the first result is kept.
  if (m_result != Result::Ok) return false;
  if (!m_state->context) {
    m_result = Result::Damaged;
    return false;
  }
  // Only the first non-empty piece is inspected, so only the first frame's declared size is
  // checked early. If that piece is too short to hold the frame header, the size query returns an
  // error and the limit is enforced only by counting output.
  if (!m_started && size > 0) {
    m_started = true;
    // A frame that says how large it is can be refused before any work.
    const unsigned long long declared = ZSTD_getFrameContentSize(data, static_cast<std::size_t>(size));
    if (declared != ZSTD_CONTENTSIZE_UNKNOWN && declared != ZSTD_CONTENTSIZE_ERROR &&
        declared > static_cast<unsigned long long>(m_limit)) {
      m_result = Result::TooLarge;
      return false;
    }
  }
  ZSTD_inBuffer input{data, static_cast<std::size_t>(size), 0};
  for (;;) {
    ZSTD_outBuffer output{m_state->output.data(), m_state->output.size(), 0};
    const std::size_t status = ZSTD_decompressStream(m_state->context, &output, &input);
    if (ZSTD_isError(status)) {
      m_result = Result::Damaged;
      return false;
    }
    // A status of 0 means a frame was fully decoded and flushed; anything else means the current
    // frame still expects input or has output left.
    m_frameOpen = status != 0;
    if (output.pos > 0) {
      m_produced += static_cast<qint64>(output.pos);
      // m_produced counts output across all feeds and frames. The chunk that crosses the limit
      // never reaches the sink.
      if (m_produced > m_limit) {
        m_result = Result::TooLarge;
        return false;
      }
      if (!m_sink(m_state->output.data(), static_cast<qsizetype>(output.pos))) {
        m_result = Result::SinkFailed;
        return false;
      }
    }
    // A full output buffer may leave more inside the decoder.
    if (input.pos == input.size && output.pos < output.size) break;
  }
  return true;
}

ZstdStream::Result ZstdStream::finish() {
  // A stream that never received a byte, or whose last frame is still open, is Damaged; an earlier
  // failure is returned unchanged.
  if (m_result == Result::Ok && (!m_started || m_frameOpen)) m_result = Result::Damaged;
  return m_result;
}

bool zstd_hasMagic(const char* data, qsizetype size) {
  static const unsigned char magic[] = {0x28, 0xB5, 0x2F, 0xFD};
  // Data shorter than four bytes never matches; otherwise the first four bytes are compared with
  // the zstd frame magic.
  return size >= 4 && std::memcmp(data, magic, 4) == 0;
}

bool zstd_hasMagic(const QByteArray& bytes) { return zstd_hasMagic(bytes.constData(), bytes.size()); }
