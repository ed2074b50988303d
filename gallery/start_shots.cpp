// Start page, new-file dialog and file settings dialog.
#include <QLineEdit>
#include <QPainter>

#include "base/preferences.h"
#include "data/start_lists.h"
#include "app/ui/form_main.h"
#include "data/icon_text.h"
#include "data/settings.h"
#include "dialogs/ui/form_file_settings.h"
#include "dialogs/ui/form_new.h"
#include "gallery.h"

namespace {

// Two small language icons of the kind learners load for their files.
QImage stripesIcon(const QColor& top, const QColor& middle, const QColor& bottom) {
  // Three bands, each four pixels high, fill rows 0 to 3, 4 to 7 and 8 to 11 across the icon's
  // width.
  QImage icon(kIconWidth, kIconHeight, QImage::Format_RGB32);
  QPainter painter(&icon);
  painter.fillRect(0, 0, kIconWidth, 4, top);
  painter.fillRect(0, 4, kIconWidth, 4, middle);
  painter.fillRect(0, 8, kIconWidth, 4, bottom);
  return icon;
}

// Paints the background first. Then come white bars four pixels wide at x 8 to 11 and y 4 to 7,
// and on top of them coloured bars two pixels wide at x 9 to 10 and y 5 to 6. This leaves a white
// edge of one pixel on each side, and the coloured bars must be painted after the white ones or
// they would be covered.
QImage crossIcon() {
  QImage icon(kIconWidth, kIconHeight, QImage::Format_RGB32);
  QPainter painter(&icon);
  painter.fillRect(icon.rect(), QColor(1, 33, 105));
  painter.fillRect(8, 0, 4, kIconHeight, Qt::white);
  painter.fillRect(0, 4, kIconWidth, 4, Qt::white);
  painter.fillRect(9, 0, 2, kIconHeight, QColor(200, 16, 46));
  painter.fillRect(0, 5, kIconWidth, 2, QColor(200, 16, 46));
  return icon;
}

const gallery::Registration startPage("start_page", [](gallery::Context& c) {
  const QStringList favourites = {c.copyOfDemo(QStringLiteral("Everyday German.vok5")),
                                  c.copyOfDemo(QStringLiteral("Travel phrases.vok5")),
                                  c.copyOfDemo(QStringLiteral("Kitchen words.vok5"))};
  for (qsizetype i = 0; i < favourites.size(); ++i)
    writePreference(QString::fromLatin1(pref::FavFile) + QString::number(i + 1), favourites.at(i));
  // Four files are added to the recent list in this order, with the demo file third, so the list
  // mixes favourites and the demo file.
  for (const QString& recent : {favourites.at(2), favourites.at(1), c.demoFile(), favourites.at(0)})
    addVocabularyFileToMRU(recent);
  TFormMain& window = c.mainWindow();
  c.save(QStringLiteral("start_page"), &window);
});

const gallery::Registration newFile("new_file_dialog", [](gallery::Context& c) {
  TFormNew* dialog = c.mainWindow().formNew();
  dialog->show();
  // The dialog is settled after it is shown and before its fields are typed into. It is hidden at
  // the end because formNew keeps the same dialog for later calls.
  gallery::settle();
  dialog->findChild<QLineEdit*>(QStringLiteral("EditTitle"))->setText(QStringLiteral("English 9th grade"));
  dialog->findChild<QLineEdit*>(QStringLiteral("EditLanguage1"))->setText(QStringLiteral("German"));
  dialog->findChild<QLineEdit*>(QStringLiteral("EditLanguage2"))->setText(QStringLiteral("English"));
  c.save(QStringLiteral("new_file_dialog"), dialog);
  dialog->hide();
});

const gallery::Registration fileSettings("file_settings_dialog", [](gallery::Context& c) {
  TFormMain& window = c.mainWindow();
  // The file is opened first, so the db_setSetting calls below write into it before the dialog is
  // shown.
  window.openVocabularyFile(c.demoFile(), 0);
  db_setSetting(QStringLiteral("IconLanguage1"), iconTextFromImage(crossIcon()));
  db_setSetting(QStringLiteral("IconLanguage2"),
                iconTextFromImage(stripesIcon(Qt::black, QColor(221, 0, 0), QColor(255, 206, 0))));
  db_setSetting(QStringLiteral("ImageSubdirectory"), QStringLiteral("images"));
  db_setSetting(QStringLiteral("PronunciationSubdirectory"), QStringLiteral("mp3"));
  TFormFileSettings* dialog = window.formFileSettings();
  dialog->show();
  c.save(QStringLiteral("file_settings_dialog"), dialog);
  dialog->hide();
});

}  // namespace
