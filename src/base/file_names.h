#pragma once

#include <QByteArray>
#include <QString>

// Qt holds file names as UTF-16 text, which cannot carry the bytes of a name
// that is not valid UTF-8 (a file from an old archive or another system):
// decoded, such bytes become U+FFFD and the name no longer reaches the file.
//
// A program argument naming such a file is therefore reached through a
// symbolic link with a valid name (the decoded one) in a private folder of
// this run, removed at exit. SQLite follows the link, so the journal is
// written beside the real file, and the checks below look at the real file's
// folder. A name of no file yet gets such a link too (pointing nowhere until
// the file is written), so an output reaches exactly the given bytes. Any
// other argument is decoded as it is.
QString fileNameFromArgument(const QByteArray& argument);
// The same for any name given as bytes.
QString fileNameFromBytes(const QByteArray& bytes);
// The bytes a name stands for: for such a link the name as given (made
// absolute), else the name encoded.
QByteArray fileNameBytes(const QString& fileName);

// The name to show for a file name: for such a link the name as given (made
// absolute, with U+FFFD where its bytes were not UTF-8), else the name itself.
QString shownFileName(const QString& fileName);

// True for names handed out by fileNameFromArgument for such files: they last
// only as long as the run, so they are not remembered as recent files.
bool isTemporaryFileNameAlias(const QString& fileName);

// The file and the folder it really lies in (links followed) may be written.
bool isWritableFileInWritableFolder(const QString& fileName);
