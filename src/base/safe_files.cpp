/*
 * Checks files before they are read and writes outputs through a part file that is renamed over
 * the target. An input is first looked at by name, then opened without blocking and checked again
 * on the handle before a QFile takes the descriptor over. For an output, resolveTarget walks its
 * links, so the part is made in the folder of the file really written. StagedFile::commit() then
 * syncs the part, resolves the target again, copies the old mode, renames the part and syncs the
 * folder. A StagedFile keeps the part's bytes until commit or discard, and its destructor removes
 * a part that was never committed.
 */
#include "base/safe_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/file_names.h"
#include "resources/resource_strings.h"

namespace {

// New means nothing exists at the end of the links. Regular and NotRegular follow the final file's
// type, and a link loop counts as NotRegular. Error carries errno in ResolvedTarget::error.
enum class TargetKind { New, Regular, NotRegular, Error };

// bytes is the last path reached, which for New is the name to create.
struct ResolvedTarget {
  QByteArray bytes;
  TargetKind kind = TargetKind::Error;
  int error = 0;
};

// Parent folder by the last slash: "a/b" gives "a", "/b" gives "/", and "b" gives ".".
QByteArray folderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return QByteArrayLiteral(".");
  return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Follows links one at a time to the name that is really written, so a link
// to nothing yet names the file to create, and a loop is told apart.
ResolvedTarget resolveTarget(QByteArray path) {
  // After forty links the chain is treated as a loop, the same as ELOOP from lstat.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat status {};
    // lstat does not follow a final link, so each link in the chain is seen by itself.
    if (lstat(path.constData(), &status) != 0) {
      if (errno == ENOENT) return {path, TargetKind::New};
      if (errno == ELOOP) return {path, TargetKind::NotRegular};
      return {path, TargetKind::Error, errno};
    }
    if (!S_ISLNK(status.st_mode)) return {path, S_ISREG(status.st_mode) ? TargetKind::Regular : TargetKind::NotRegular};
    // readlink does not terminate its text, so the buffer is cut to the length it returns.
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = readlink(path.constData(), target.data(), static_cast<size_t>(target.size()));
    if (length < 0) return {path, TargetKind::Error, errno};
    target.truncate(length);
    // Relative link text counts from the link's own folder: "/d/x" pointing at "y" continues at
    // "/d/y".
    path = target.startsWith('/') ? target : folderOf(path) + '/' + target;
  }
  return {path, TargetKind::NotRegular};
}

// Absolute, with "." and ".." removed but links left alone, so two names of a file not yet made
// can still be compared.
QString expanded(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

QString shownName(const QString& name) { return shownFileName(name); }

// Makes a rename in this folder durable. If the folder cannot be opened, nothing is done and no
// error is returned.
void syncFolder(const QByteArray& folder) {
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  ::close(fd);
}

}  // namespace

// stat follows links. ENOENT and ENOTDIR mean Missing, ELOOP means NotRegular, and any other error
// means Unreadable. A size equal to maxBytes is accepted.
InputProblem checkInputFile(const QString& name, qint64 maxBytes) {
  struct stat status {};
  if (stat(fileNameBytes(name).constData(), &status) != 0)
    return errno == ENOENT || errno == ENOTDIR ? InputProblem::Missing
           : errno == ELOOP                   ? InputProblem::NotRegular
                                              : InputProblem::Unreadable;
  if (!S_ISREG(status.st_mode)) return InputProblem::NotRegular;
  return status.st_size > maxBytes ? InputProblem::TooLarge : InputProblem::None;
}

InputProblem openInputFile(QFile& file, const QString& name, qint64 maxBytes) {
  // Looked at before opening: opening a FIFO waits for a writer, a device may
  // act on being opened.
  if (const InputProblem problem = checkInputFile(name, maxBytes); problem != InputProblem::None) return problem;
  const QByteArray bytes = fileNameBytes(name);
  struct stat status {};
  // Without waiting, and checked again on the handle: the name may have been
  // given to a FIFO in between.
  const int fd = ::open(bytes.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  // Only ENOENT counts as Missing here. Any other failure to open is Unreadable.
  if (fd < 0) return errno == ENOENT ? InputProblem::Missing : InputProblem::Unreadable;
  InputProblem problem = InputProblem::None;
  // The handle is checked again because the name was looked up before. Once it passes, O_NONBLOCK
  // is cleared so that later reads wait normally.
  if (fstat(fd, &status) != 0)
    problem = InputProblem::Unreadable;
  else if (!S_ISREG(status.st_mode))
    problem = InputProblem::NotRegular;
  else if (status.st_size > maxBytes)
    problem = InputProblem::TooLarge;
  else if (const int flags = fcntl(fd, F_GETFL); flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0)
    problem = InputProblem::Unreadable;
  // With AutoCloseHandle the QFile owns the descriptor. Only if it refuses is the descriptor
  // closed here, and then a check that passed still reports Unreadable.
  if (problem == InputProblem::None && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    return InputProblem::None;
  ::close(fd);
  return problem == InputProblem::None ? InputProblem::Unreadable : problem;
}

// Missing and Unreadable give texts without the file's name. None gives an empty text.
QString inputProblemMessage(InputProblem problem, const QString& name) {
  switch (problem) {
    case InputProblem::NotRegular:
      return rs::format(rs::rsfilenotregular(), {shownName(name)});
    case InputProblem::TooLarge:
      return rs::format(rs::rsfiletoolarge(), {shownName(name)});
    case InputProblem::Missing:
      return rs::rsmessageboxfiledoesnotexist();
    case InputProblem::Unreadable:
      return rs::rsmiscfileerrormaybeopen();
    case InputProblem::None:
      break;
  }
  return {};
}

// ELOOP is worded as "not regular". Any other stat failure except ENAMETOOLONG gives missingText.
// A folder is checked before the general non-regular case.
QString fileProblem(const QString& path, const QString& missingText) {
  struct stat status {};
  if (stat(fileNameBytes(path).constData(), &status) != 0) {
    if (errno == ENAMETOOLONG) return rs::format(rs::rsfilenametoolong(), {shownName(path)});
    return errno == ELOOP ? rs::format(rs::rsfilenotregular(), {shownName(path)}) : missingText;
  }
  if (S_ISDIR(status.st_mode)) return rs::format(rs::rsfileisfolder(), {shownName(path)});
  if (!S_ISREG(status.st_mode)) return rs::format(rs::rsfilenotregular(), {shownName(path)});
  return {};
}

// Names are compared on disk only when their cleaned absolute forms differ, and then both must
// exist to match.
bool isSameFile(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  if (expanded(a) == expanded(b)) return true;
  // Links, "./" and hard links all end at the same inode.
  struct stat first {};
  struct stat second {};
  return stat(fileNameBytes(a).constData(), &first) == 0 && stat(fileNameBytes(b).constData(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Only NotRegular blocks the output. A new target, a regular one, or a lookup error lets it
// through to the input check.
QString outputFileProblem(const QString& output, const QStringList& inputs) {
  if (resolveTarget(fileNameBytes(output)).kind == TargetKind::NotRegular)
    return rs::format(rs::rsfilenotregular(), {shownName(output)});
  for (const QString& input : inputs)
    if (isSameFile(output, input)) return rs::format(rs::rsfileoutputisinput(), {shownName(output)});
  return {};
}

// Nothing on disk is touched until open().
StagedFile::StagedFile(QString target) : m_target(std::move(target)) {}

StagedFile::~StagedFile() {
  if (!m_committed) discard();
}

// discard() first, so calling open() again drops the earlier part.
bool StagedFile::open() {
  discard();
  const ResolvedTarget resolved = resolveTarget(fileNameBytes(m_target));
  if (resolved.kind == TargetKind::NotRegular) {
    m_error = rs::format(rs::rsfilenotregular(), {shownName(m_target)});
    return false;
  }
  if (resolved.kind == TargetKind::Error) {
    m_error = systemError(resolved.error);
    return false;
  }
  // Kept so that commit() can tell whether the links now lead somewhere else.
  m_finalBytes = resolved.bytes;
  const QByteArray folder = folderOf(m_finalBytes);
  // The target's name in the part's, when it is text, cut so that the part's
  // name stays well inside the limit of a name.
  const QByteArray base = m_finalBytes.mid(folder.size() + (folder == "/" ? 0 : 1));
  const QString decoded = QString::fromUtf8(base);
  // The target's name is used only if its bytes survive a round trip through UTF-8. It is cut to
  // 64 UTF-16 units; otherwise the part's name carries none of the target's name.
  const QByteArray shownBase = decoded.toUtf8() == base ? decoded.left(64).toUtf8() : QByteArray();
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  // O_EXCL fails with EEXIST when a name is taken, and then a new six-character suffix is drawn.
  // After 100 such clashes, EEXIST is reported.
  for (int attempt = 0; attempt < 100; ++attempt) {
    QByteArray suffix;
    for (int i = 0; i < 6; ++i) suffix += kLetters[QRandomGenerator::global()->bounded(36)];
    const QByteArray part = folder + "/." + shownBase + ".wortholm-part-" + suffix;
    // Mode 0666 is reduced by the umask. commit() later gives the part the mode of the file it
    // replaces.
    const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      // ENOENT here means the folder itself does not exist.
      m_error = errno == ENOENT ? rs::rsmessageboxdirectorydoesnotexist() : systemError(errno);
      return false;
    }
    // Set before the QFile opens, so that the discard() on failure unlinks the part.
    m_partBytes = part;
    m_file = std::make_unique<QFile>();
    if (!m_file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
      ::close(fd);
      m_error = m_file->errorString();
      discard();
      return false;
    }
    m_partName = fileNameFromBytes(m_partBytes);
    return true;
  }
  m_error = systemError(EEXIST);
  return false;
}

// Gives an empty, unopened QFile if open() has not succeeded.
QIODevice& StagedFile::device() {
  if (!m_file) m_file = std::make_unique<QFile>();
  return *m_file;
}

// With no part, an error already recorded by open() is kept, and EBADF is used only if there is
// none.
bool StagedFile::commit() {
  if (m_partBytes.isEmpty()) {
    if (m_error.isEmpty()) m_error = systemError(EBADF);
    return false;
  }
  bool written = true;
  // An open device is flushed and synced through its handle. A part written by another writer
  // through partName() is reopened only to be synced.
  if (m_file && m_file->isOpen()) {
    written = m_file->flush() && m_file->error() == QFileDevice::NoError && fsync(m_file->handle()) == 0;
    if (!written) m_error = m_file->error() != QFileDevice::NoError ? m_file->errorString() : systemError(errno);
    m_file->close();
  } else if (const int fd = ::open(m_partBytes.constData(), O_RDONLY | O_CLOEXEC); fd >= 0) {
    written = fsync(fd) == 0;
    if (!written) m_error = systemError(errno);
    ::close(fd);
  }
  if (!written) {
    discard();
    return false;
  }
  // The target may have changed since open(): still only a regular file is replaced.
  const ResolvedTarget now = resolveTarget(fileNameBytes(m_target));
  // A target removed since open() still passes, provided the links lead to the same path.
  if (now.kind == TargetKind::NotRegular || now.bytes != m_finalBytes) {
    m_error = rs::format(rs::rsfilenotregular(), {shownName(m_target)});
    discard();
    return false;
  }
  struct stat old {};
  // The permission bits, including setuid, setgid and sticky, are copied only over an existing
  // regular file, and a failed chmod is ignored.
  if (now.kind == TargetKind::Regular && stat(m_finalBytes.constData(), &old) == 0)
    (void)chmod(m_partBytes.constData(), old.st_mode & 07777);
  // Part and target share a folder, so rename replaces the target in one step.
  if (rename(m_partBytes.constData(), m_finalBytes.constData()) != 0) {
    m_error = systemError(errno);
    discard();
    return false;
  }
  syncFolder(folderOf(m_finalBytes));
  m_committed = true;
  // Cleared so that neither discard() nor the destructor unlinks the name that is now the
  // committed file.
  m_partBytes.clear();
  return true;
}

// m_error is kept. A second call only closes the already closed device.
void StagedFile::discard() {
  if (m_file) m_file->close();
  if (!m_partBytes.isEmpty()) ::unlink(m_partBytes.constData());
  m_partBytes.clear();
  m_partName.clear();
}
