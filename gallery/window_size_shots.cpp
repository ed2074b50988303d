// The learner's pages at the main window's smallest size (900 x 750) and on a
// 1280 x 1024 screen: dashboard, learning page with a picture, editor with a
// picture. Nothing may be cut at either size.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include "app/ui/form_main.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "editing/ui/editor_page.h"
#include "gallery.h"
#include "learning/ui/learning_page.h"

namespace {

// The main window's smallest size and a 1280 x 1024 screen; the registrations at the end use index
// 0 and index 1.
const QSize kSizes[] = {{900, 750}, {1280, 1024}};

// For example, 1280 x 1024 gives 1280x1024, which ends every shot name.
QString sizeName(const QSize& size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

// A drawn landscape picture, wider than high, given to the first item of lesson 1.
void givePicture(gallery::Context& c) {
  // The image folder setting is written into the open file and the folder is created beside it, so
  // the picture saved there can be found under its bare file name.
  db_setSetting(QStringLiteral("ImageSubdirectory"), QStringLiteral("images"));
  const QString images = QFileInfo(c.demoFile()).absolutePath() + QStringLiteral("/images");
  QDir().mkpath(images);
  QImage image(320, 200, QImage::Format_RGB32);
  image.fill(QColor(120, 180, 235));
  QPainter painter(&image);
  painter.fillRect(0, 150, 320, 50, QColor(90, 160, 70));
  painter.setBrush(QColor(240, 200, 60));
  painter.drawEllipse(QPoint(250, 50), 28, 28);
  // The painter is ended before the image is saved, so all of its drawing is in the saved picture.
  painter.end();
  image.save(images + QStringLiteral("/scene.jpg"), "JPEG", 90);
  TVocabularyItemArray rows;
  db_loadVocabularyArray(QStringLiteral("SELECT * FROM Vocabulary WHERE LessonsID=1 ORDER BY VocabularyID"), rows);
  // Lesson 1 must hold at least one item; at(0) takes the one with the lowest VocabularyID.
  TVocabularyItem item = rows.at(0);
  item.ImageFilename = QStringLiteral("scene.jpg");
  db_updateVocabularyItem(item);
}

void open(gallery::Context& c, const QSize& size) {
  TFormMain& window = c.mainWindow();
  // The window is resized before the file opens, so the pages are laid out at this size. The
  // picture is given after opening because the database calls need the open file.
  window.resize(size);
  window.openVocabularyFile(c.demoFile(), 1);
  givePicture(c);
  gallery::settle();
}

void dashboardShot(gallery::Context& c, const QSize& size) {
  open(c, size);
  c.save(QStringLiteral("window_size_dashboard_") + sizeName(size), &c.mainWindow());
}

void learningShot(gallery::Context& c, const QSize& size) {
  open(c, size);
  TVocabularyItemArray rows;
  db_loadVocabularyArray(QStringLiteral("SELECT * FROM Vocabulary WHERE LessonsID=1 ORDER BY VocabularyID"), rows);
  // Two learning items are made from the first two items of lesson 1, so the lesson needs at least
  // two. The items are moved into startPhase.
  TLearningItemArray items(2);
  items[0].VocabularyID = rows.at(0).VocabularyID;
  items[1].VocabularyID = rows.at(1).VocabularyID;
  LearningSelection selection;
  selection.type = 7;
  selection.lessonName = db_getLessonName(1);
  selection.direction = QStringLiteral("1");
  c.mainWindow().learningPage()->startPhase(std::move(items), selection);
  gallery::settle();
  c.save(QStringLiteral("window_size_learning_") + sizeName(size), &c.mainWindow());
}

void editorShot(gallery::Context& c, const QSize& size) {
  open(c, size);
  c.mainWindow().editorPage()->editor_show(db_getLessonName(1));
  gallery::settle();
  c.save(QStringLiteral("window_size_editor_") + sizeName(size), &c.mainWindow());
}

// Each shot in a context of its own, so a phase started for one size ends with it.
const gallery::Registration dashboardSmall("window_size_dashboard_900", [](gallery::Context& c) { dashboardShot(c, kSizes[0]); });
// The shot names end in sizeName, for example window_size_dashboard_1280x1024.
const gallery::Registration dashboardLarge("window_size_dashboard_1280", [](gallery::Context& c) { dashboardShot(c, kSizes[1]); });
const gallery::Registration learningSmall("window_size_learning_900", [](gallery::Context& c) { learningShot(c, kSizes[0]); });
const gallery::Registration learningLarge("window_size_learning_1280", [](gallery::Context& c) { learningShot(c, kSizes[1]); });
const gallery::Registration editorSmall("window_size_editor_900", [](gallery::Context& c) { editorShot(c, kSizes[0]); });
const gallery::Registration editorLarge("window_size_editor_1280", [](gallery::Context& c) { editorShot(c, kSizes[1]); });

}  // namespace
