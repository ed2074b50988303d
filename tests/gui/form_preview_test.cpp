#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include "base/preferences.h"
#include "data/database.h"
#include "learning/learning_query.h"
#include "learning/learning_types.h"
#include "learning/ui/form_preview.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"

namespace {

struct FontCase {
  const char* name;
  const char* fontName;  // preference, "" = not set
  const char* fontSize;
  QString expectedFamily;  // "" = the toolkit's
  int expectedPointSize;   // 0 = the toolkit's
  int expectedRowHeight;
};
// The case's name where GoogleTest and CTest print the parameter.
void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }

class PreviewFontTest : public ::testing::TestWithParam<FontCase> {};

// The preview's grid follows the font preferences; without them it keeps the
// toolkit's font rather than a family called "default" or size 0.
TEST_P(PreviewFontTest, GridUsesThePreferredFont) {
  const FontCase& c = GetParam();
  TemporaryUserDirectory user;
  ScriptedMessages messages;
  if (*c.fontName) writePreference(QString::fromLatin1(pref::FontName), QString::fromUtf8(c.fontName));
  if (*c.fontSize) writePreference(QString::fromLatin1(pref::FontSize), QString::fromUtf8(c.fontSize));
  VocabularyFixture file;
  const int lesson = file.addLesson(QStringLiteral("Kitchen"));
  file.addItem(lesson, QStringLiteral("spoon"), QStringLiteral("der Löffel"));
  ASSERT_TRUE(db_openDatabase(file.path()));

  TFormPreview preview;
  preview.fill(learning_buildQuery(7, false, QStringLiteral("1"), lesson, {}));
  const auto* grid = preview.findChild<QTableView*>(QStringLiteral("StringGridPreview"));
  ASSERT_EQ(grid->model()->rowCount(), 1);
  EXPECT_EQ(grid->model()->index(0, 3).data().toString(), QStringLiteral("der Löffel"));
  const QFont font = grid->font();
  EXPECT_EQ(font.family(), c.expectedFamily.isEmpty() ? QApplication::font().family() : c.expectedFamily);
  EXPECT_EQ(font.pointSize(), c.expectedPointSize ? c.expectedPointSize : QApplication::font().pointSize());
  EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), c.expectedRowHeight);
  db_free();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewFontTest,
    ::testing::Values(FontCase{"NoPreferences", "", "", {}, 0, 22},
                      FontCase{"NameAndSize", "DejaVu Serif", "12", QStringLiteral("DejaVu Serif"), 12, 30},
                      FontCase{"SizeOutOfRange", "default", "40", {}, 0, 22}),
    [](const auto& info) { return std::string(info.param.name); });

// The lesson column names each item's own lesson, also for keys beyond 32
// bits (lesson 4294967297 was shown under the name of lesson 1), and a text
// of a megabyte is shown cut with "…" instead of being laid out whole.
TEST(PreviewRows, LessonNamesByFullKeyAndLongTextsCut) {
  TemporaryUserDirectory user;
  ScriptedMessages messages;
  VocabularyFixture file;
  const QString longText(1 << 20, QLatin1Char('x'));
  file.exec(QStringLiteral("INSERT INTO Lessons (LessonsID, Name) VALUES (1, 'One'), (4294967297, 'Big');"
                           "INSERT INTO Vocabulary (LessonsID, Language1, Language2, Box12, Box21) VALUES "
                           "(1, 'one', 'eins', 1, 1), (4294967297, 'big', '%1', 1, 1)")
                .arg(longText));
  ASSERT_TRUE(db_openDatabase(file.path()));

  TFormPreview preview;
  preview.fill(learning_buildQuery(kLearningTypeAllBoxesSelection, false, QStringLiteral("1"), -1,
                                   learning_lessonFilter(false, {1, 4294967297})));
  const QAbstractItemModel* model = preview.findChild<QTableView*>(QStringLiteral("StringGridPreview"))->model();
  ASSERT_EQ(model->rowCount(), 2);
  // The selection comes in random order.
  const int big = model->index(0, 2).data().toString() == QStringLiteral("big") ? 0 : 1;
  EXPECT_EQ(model->index(big, 1).data().toString(), QStringLiteral("Big"));
  EXPECT_EQ(model->index(1 - big, 1).data().toString(), QStringLiteral("One"));
  const QString shown = model->index(big, 3).data().toString();
  EXPECT_LT(shown.size(), 10000);
  EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
  db_free();
}

}  // namespace
