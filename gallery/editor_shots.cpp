// Editor page with an item and its picture, an empty lesson, and the split dialog.
#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>

#include "app/ui/form_main.h"
#include "data/database.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "editing/ui/editor_page.h"
#include "editing/ui/form_split.h"
#include "gallery.h"

namespace {

// A small drawn picture of a house for the item shown.
QImage housePicture() {
  // Draws a 240 by 180 scene. A vertical gradient forms the sky, the bottom 40 rows are grass, and
  // the wall spans x 70..170 and y 80..150. The roof triangle peaks at (120, 35), and a door and
  // two windows sit on the wall.
  QImage image(240, 180, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 180);
  sky.setColorAt(0, QColor(120, 180, 235));
  sky.setColorAt(1, QColor(210, 235, 250));
  painter.fillRect(image.rect(), sky);
  painter.fillRect(0, 140, 240, 40, QColor(90, 160, 70));
  painter.fillRect(70, 80, 100, 70, QColor(235, 215, 170));
  painter.setBrush(QColor(170, 50, 40));
  // The pen is turned off before the roof, so only the red brush fills the triangle with no
  // outline.
  painter.setPen(Qt::NoPen);
  painter.drawPolygon(QPolygon({QPoint(60, 82), QPoint(120, 35), QPoint(180, 82)}));
  painter.fillRect(108, 110, 24, 40, QColor(110, 70, 40));
  painter.fillRect(80, 95, 18, 16, QColor(250, 250, 255));
  painter.fillRect(142, 95, 18, 16, QColor(250, 250, 255));
  return image;
}

const gallery::Registration editorItem("editor_item", [](gallery::Context& c) {
  TFormMain& window = c.mainWindow();
  window.openVocabularyFile(c.demoFile(), 0);
  // The setting and the folder must agree. The folder is the demo copy's absolute directory plus
  // "/images", which is the subdirectory named here.
  db_setSetting(QStringLiteral("ImageSubdirectory"), QStringLiteral("images"));
  const QString images = QFileInfo(c.demoFile()).absolutePath() + QStringLiteral("/images");
  QDir().mkpath(images);
  housePicture().save(images + QStringLiteral("/house.jpg"), "JPEG", 90);
  EditorPage* page = window.editorPage();
  // The lesson is shown first. Its item at position 1 is then loaded, given the picture's file
  // name and a comment, and written back.
  page->editor_show(QStringLiteral("House and home"));
  TVocabularyItem item;
  db_loadVocabularyItemByPosition(1, QStringLiteral("House and home"), item);
  item.ImageFilename = QStringLiteral("house.jpg");
  item.Comment = QStringLiteral("[X] plural: die Häuser");
  db_updateVocabularyItem(item);
  // editor_update runs after the database write, so the page shows the new picture and comment in
  // the grab.
  page->editor_update(QStringLiteral("House and home"));
  c.save(QStringLiteral("editor_item"), &window);
});

const gallery::Registration editorEmptyLesson("editor_empty_lesson", [](gallery::Context& c) {
  TFormMain& window = c.mainWindow();
  window.openVocabularyFile(c.demoFile(), 0);
  // A lesson added just before it is shown, so the editor opens on a lesson with no items.
  db_addLesson(QStringLiteral("New words"));
  window.editorPage()->editor_show(QStringLiteral("New words"));
  c.save(QStringLiteral("editor_empty_lesson"), &window);
});

const gallery::Registration splitDialog("editor_split_dialog", [](gallery::Context& c) {
  TFormMain& window = c.mainWindow();
  window.openVocabularyFile(c.demoFile(), 0);
  window.editorPage()->editor_show(QStringLiteral("Food and drink"));
  TFormSplit* dialog = window.editorPage()->splitDialog();
  // The dialog gets the lesson's name and its item count. The count is looked up through the
  // lesson id that belongs to the name.
  dialog->prepare(QStringLiteral("Food and drink"),
                  db_countVocabularyOfLesson(db_getLessonID(QStringLiteral("Food and drink"))));
  dialog->show();
  c.save(QStringLiteral("editor_split_dialog"), dialog);
  dialog->hide();
});

}  // namespace
