#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

#include <optional>

class QMimeData;

// Pictures pasted into the editor are stored as JPEG files in the image
// directory of the open file.

// "yyyymmdd_hhnnss.jpg" for the moment given; when a file of that name exists
// in the directory, "_2", "_3", ... is put before ".jpg", so a second paste
// within the same second never replaces the first picture.
QString newClipboardImageName(const QString& directory, const QDateTime& now);

// The picture the clipboard offers: the generic image format first, else any
// other image format whose bytes can be read. A null image when there is none.
QImage pictureFromMimeData(const QMimeData* data);

// Stores the picture of `data` in the image directory. Shows the editor's
// messages (missing directory, no picture, write failure) and returns the new
// file name, or std::nullopt when nothing was written. `picture` receives the
// picture that was stored.
std::optional<QString> storeClipboardPicture(const QString& imageDirectory, const QMimeData* data,
                                             const QDateTime& now, QImage* picture = nullptr);
