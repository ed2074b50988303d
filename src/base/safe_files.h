#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

// The rules for every file a reader takes in and a writer puts out, other
// than the vocabulary file that SQLite looks after:
// - an input is a regular file of bounded size, checked on the open handle,
//   so a FIFO is never waited on and a device never read without end;
// - an output is never one of the inputs or the open vocabulary file, and
//   only a regular file is ever replaced;
// - an output is built beside its target and renamed over it when complete,
//   so a crash leaves the old file or the new one, never a part.

// Largest CSV, .vok2 or .rules file read; such files of real use are a few
// megabytes.
inline constexpr qint64 kLargestInputFile = qint64(256) * 1024 * 1024;
// Longest field taken from such a file: the editor handles texts of a
// megabyte, longer ones only slow every window that shows them.
inline constexpr qsizetype kLongestInputField = 1024 * 1024;

enum class InputProblem { None, Missing, NotRegular, TooLarge, Unreadable };

// Looks at `name` (links followed) without opening it.
InputProblem checkInputFile(const QString& name, qint64 maxBytes = kLargestInputFile);
// Opens `name` (links followed) for reading when it is a regular file of at
// most maxBytes; the file is left closed otherwise.
InputProblem openInputFile(QFile& file, const QString& name, qint64 maxBytes = kLargestInputFile);
// The message for a problem other than Missing and Unreadable, which each
// caller words in its own way; names the file.
QString inputProblemMessage(InputProblem problem, const QString& name);

// Why `path` cannot be read as a file, as one message naming it: a name
// longer than the system allows, a folder, a device, pipe or link loop;
// `missingText` when nothing can be found there. Empty for a regular file.
// Qt alone would call a name that is too long missing.
QString fileProblem(const QString& path, const QString& missingText);

// Whether two names reach the same file: equal once made absolute and
// normalised, equal with links resolved, or, for existing files, the same
// device and inode (hard links).
bool isSameFile(const QString& a, const QString& b);

// Why `output` may not be written, or an empty text: it exists and is no
// regular file (links followed; a loop counts), or it is
// one of `inputs` (empty names are skipped).
QString outputFileProblem(const QString& output, const QStringList& inputs);

// A new content for a file, built beside it under a name of its own
// (".<name>.wortholm-part-XXXXXX", so a part left by a crash is never taken
// for an output) and renamed over the target by commit(). A target that is a
// link is followed, so the link stays and the file it names is replaced.
// Until commit() the target is untouched; without it the part is removed.
class StagedFile final {
public:
  explicit StagedFile(QString target);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Creates the part, open for writing through device(). False (see
  // errorString) when the target is no regular file or the folder refuses.
  bool open();
  QIODevice& device();
  // The part's name, for writers that open it themselves (SQLite): close
  // device() first and close the writer before commit().
  QString partName() const { return m_partName; }
  // Writes the part to disk, gives it the mode of the file it replaces and
  // renames it over the target. False (the target unchanged) on any error.
  bool commit();
  // Removes the part; the target stays as it was.
  void discard();
  QString errorString() const { return m_error; }

private:
  QString m_target;
  QByteArray m_finalBytes;  // the target's bytes, links followed
  QByteArray m_partBytes;
  QString m_partName;
  std::unique_ptr<QFile> m_file;
  QString m_error;
  bool m_committed = false;
};
