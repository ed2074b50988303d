/*
 * Runs the separately built generate_vocabulary program into a temporary directory, then opens its
 * output through the program's own data layer. The checks cover the item, lesson and recent
 * statistics counts, the unlearned share in both directions and wildcard characters in the text. A
 * second run with a size that is not a number must exit with code 2.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "data/database.h"
#include "data/lessons.h"
#include "data/statistics.h"
#include "support/scripted_messages.h"
#include "support/vocabulary_fixture.h"

namespace {

// A small run of the large-file generator: the file it writes is a valid
// vocabulary file with the asked sizes, half learned in each direction.
TEST(Generator, WritesAValidFileOfTheAskedSize) {
  const QString program = QStringLiteral(QT_TESTCASE_BUILDDIR "/../generate_vocabulary");
  ASSERT_TRUE(QFileInfo::exists(program)) << "build the generator first";
  QTemporaryDir dir;
  const QString path = dir.filePath("small.vok5");
  QProcess process;
  process.start(program, {path, "--items", "400", "--lessons", "8", "--statistics", "50", "--seed", "3"});
  ASSERT_TRUE(process.waitForFinished(30000));
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

  ScriptedMessages messages;
  ASSERT_TRUE(db_openDatabase(path, true));
  EXPECT_EQ(db_countVocabulary(), 400);
  TLessonTable table(12);
  db_fillLessonTable(table, true, 0);
  EXPECT_EQ(table.rowCount(), 8);
  EXPECT_EQ(db_countRows("select * from Statistics where Datetime >= datetime('now', 'localtime', '-731 days')"),
            50);
  for (int direction : {1, 2}) {
    const int unlearned = db_countUnlearned(direction);
    // With 400 items half unlearned is 200; the bounds 140 and 260 leave room for the spread of
    // the generated data.
    EXPECT_GT(unlearned, 140) << direction;
    EXPECT_LT(unlearned, 260) << direction;
  }
  // The '!' escape makes '%' and '_' literal, so this counts items whose first-language text
  // contains a percent sign or starts with an underscore.
  EXPECT_GT(db_countRows("select * from Vocabulary where Language1 like '%!%%' escape '!' or Language1 like '!_%' "
                         "escape '!'"),
            0);
  // The connection is closed before the generator runs again on the same path.
  db_free();
  EXPECT_TRUE(messages.shown.empty());

  QProcess refused;
  // A non-numeric size is refused with exit code 2.
  refused.start(program, {path, "--items", "many"});
  ASSERT_TRUE(refused.waitForFinished(30000));
  EXPECT_EQ(refused.exitCode(), 2);
}

}  // namespace
