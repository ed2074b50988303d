/*
 * Turns clipboard content into a stored JPEG picture in the given directory. storeClipboardPicture
 * first checks the directory, then asks pictureFromMimeData for an image, then uses
 * newClipboardImageName for a free file name, and writes the picture with quality 90. Each failure
 * shows its own message and ends with std::nullopt.
 */
#include "editing/clipboard_image.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QSaveFile>

#include "base/messages.h"
#include "resources/resource_strings.h"

QString newClipboardImageName(const QString& directory, const QDateTime& now) {
  const QString stem = now.toString(QStringLiteral("yyyyMMdd_HHmmss"));
  QString name = stem + QStringLiteral(".jpg");
  // If stem.jpg exists, stem_2.jpg is tried, then stem_3.jpg, and so on until a name is free.
  for (int n = 2; QFileInfo::exists(directory + QLatin1Char('/') + name); ++n)
    name = stem + QLatin1Char('_') + QString::number(n) + QStringLiteral(".jpg");
  return name;
}

QImage pictureFromMimeData(const QMimeData* data) {
  if (!data) return {};
  if (data->hasImage()) {
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (!image.isNull()) return image;
  }
  for (const QString& format : data->formats()) {
    if (!format.startsWith(QLatin1String("image/"))) continue;
    QImage image;
    if (image.loadFromData(data->data(format))) return image;
  }
  return {};
}

std::optional<QString> storeClipboardPicture(const QString& imageDirectory, const QMimeData* data,
                                             const QDateTime& now, QImage* picture) {
  if (!QFileInfo(imageDirectory).isDir()) {
    showErrorMessage(rs::format(rs::rsmessageboximagedirectorydoesnotexist(), {imageDirectory}));
    return std::nullopt;
  }
  const QImage image = pictureFromMimeData(data);
  if (image.isNull()) {
    showInformationMessage(rs::rseditorclipboardnopictureformat());
    return std::nullopt;
  }
  const QString name = newClipboardImageName(imageDirectory, now);
  // Written through a temporary file, so a failed write leaves no broken picture.
  QSaveFile file(imageDirectory + QLatin1Char('/') + name);
  QString error;
  if (!file.open(QIODevice::WriteOnly)) {
    error = file.errorString();
  } else if (!image.save(&file, "JPEG", 90)) {
    // The save can fail with no file error, for example when encoding fails; "JPEG" is then shown
    // as the reason. cancelWriting discards the temporary file.
    error = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("JPEG");
    file.cancelWriting();
  } else if (!file.commit()) {
    error = file.errorString();
  }
  if (!error.isEmpty()) {
    showInformationMessage(rs::rseditorclipboardexception() + QLatin1Char(' ') + error);
    return std::nullopt;
  }
  // The caller's image is filled only after the file has been committed.
  if (picture) *picture = image;
  return name;
}
