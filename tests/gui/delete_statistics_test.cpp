/*
 * Tests TFormDeleteStatistics: its state on each showing, when its execute button is enabled,
 * which parts of a file each of its four tasks changes, how a failing task is reported, and that
 * cancelling changes nothing. The fixture builds one lesson with two learned items and two phases
 * and shows the dialog; tests that execute tasks open the file first and query the results through
 * VocabularyFixture. Messages the dialog shows are recorded by ScriptedMessages.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "gui/widget_lookup.h"
#include "dialogs/ui/form_delete_statistics.h"
#include "support/scripted_messages.h"
#include "support/vocabulary_builder.h"

namespace {

// A file with one lesson, two learned items and two phases.
class DeleteStatisticsDialog : public ::testing::Test {
protected:
  VocabularyFixture file;
  ScriptedMessages messages;
  TFormDeleteStatistics dialog;

  void SetUp() override {
    const VocabularyBuilder build(file);
    const int lesson = build.lesson("Verbs");
    build.items({testItem(lesson, "go", "gehen", 2, 4, 3 * kDay, 5 * kDay, 3, 1),
                 testItem(lesson, "see", "sehen", 1, 3, kDay, 2 * kDay, 6, 2)});
    build.phase({lesson, {}, kDay, 60, 1, 10});
    build.phase({lesson, {}, 2 * kDay, 60, 1, 10});
    dialog.show();
  }

  template <typename T>
  T* child(const char* name) {
    return findNamed<T>(dialog, name);
  }
  // n counts from 1 to 4 in the order the tasks appear in the case table below.
  QCheckBox* task(int n) {
    static const char* names[] = {"CheckBoxDeleteTableStatistics", "CheckBoxDeleteCountersTableVocabulary",
                                  "CheckBoxDeleteStatisticsTableVocabulary", "CheckBoxResetBoxPositions"};
    return child<QCheckBox>(names[n - 1]);
  }
  // Returns the first column of the first result row as an int.
  int count(const char* sql) { return file.queryValue(QString::fromLatin1(sql)).toInt(); }
};

TEST_F(DeleteStatisticsDialog, OpensWithEveryTaskCheckedAndBoxFive) {
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(task(n)->isChecked()) << n;
  // The box chooser opens on "5", which matches index 4 in the cases below.
  EXPECT_EQ(child<QComboBox>("ComboBoxNewBox")->currentText(), "5");
  EXPECT_TRUE(child<QPushButton>("BitBtnApply")->isEnabled());
  EXPECT_EQ(dialog.windowTitle(), "Delete statistics");

  // A later opening starts afresh.
  task(2)->setChecked(false);
  child<QComboBox>("ComboBoxNewBox")->setCurrentIndex(0);
  // Hiding and showing again restores the unchecked task and the box chooser to their defaults.
  dialog.hide();
  dialog.show();
  EXPECT_TRUE(task(2)->isChecked());
  EXPECT_EQ(child<QComboBox>("ComboBoxNewBox")->currentText(), "5");
}

TEST_F(DeleteStatisticsDialog, ExecuteIsDisabledWithNoTaskChecked) {
  auto* apply = child<QPushButton>("BitBtnApply");
  // Every task starts checked, so one click on each unchecks all four; clicks land at (5, 5), on
  // the box itself.
  for (int n = 1; n <= 4; ++n) QTest::mouseClick(task(n), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(apply->isEnabled());
  QTest::mouseClick(task(3), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(apply->isEnabled());
}

TEST_F(DeleteStatisticsDialog, RunsExactlyTheCheckedTasks) {
  struct Case {
    std::array<bool, 4> checked;
    int boxIndex;
    int phases;         // rows left in Statistics
    int counted;        // items with a counter above 0
    int learned;        // items with a last-learned text in either direction
    const char* boxes;  // Box12/Box21 of both items
  };
  // Combo index i gives box i + 1: index 4 puts every item in 5/5, index 2 in 3/3. Only the fourth
  // task moves boxes; runs without it leave the built boxes 2/4 and 1/3.
  const Case cases[] = {
      {{true, true, true, true}, 4, 0, 0, 0, "5/5 5/5"},
      {{false, false, false, true}, 2, 2, 2, 2, "3/3 3/3"},
      {{true, false, false, false}, 4, 0, 2, 2, "2/4 1/3"},
      {{false, true, false, false}, 4, 2, 0, 2, "2/4 1/3"},
      {{false, false, true, false}, 4, 2, 2, 0, "2/4 1/3"},
  };
  for (const Case& c : cases) {
    // Each case gets its own fresh file, so every run starts from the same two items and two
    // phases.
    VocabularyFixture fresh;
    const VocabularyBuilder build(fresh);
    const int lesson = build.lesson("Verbs");
    build.items({testItem(lesson, "go", "gehen", 2, 4, 3 * kDay, 5 * kDay, 3, 1),
                 testItem(lesson, "see", "sehen", 1, 3, kDay, 2 * kDay, 6, 2)});
    build.phase({lesson, {}, kDay, 60, 1, 10});
    build.phase({lesson, {}, 2 * kDay, 60, 1, 10});
    OpenedVocabularyFile open(fresh.path());
    ASSERT_TRUE(open.ok());
    // Clears messages from earlier cases so each case checks only its own report.
    messages.clear();

    // A new dialog per case avoids state left over from the previous run.
    TFormDeleteStatistics form;
    form.show();
    const char* names[] = {"CheckBoxDeleteTableStatistics", "CheckBoxDeleteCountersTableVocabulary",
                           "CheckBoxDeleteStatisticsTableVocabulary", "CheckBoxResetBoxPositions"};
    for (int n = 0; n < 4; ++n) form.findChild<QCheckBox*>(names[n])->setChecked(c.checked[n]);
    form.findChild<QComboBox*>("ComboBoxNewBox")->setCurrentIndex(c.boxIndex);
    QTest::mouseClick(form.findChild<QPushButton*>("BitBtnApply"), Qt::LeftButton);

    SCOPED_TRACE(c.boxes);
    EXPECT_EQ(fresh.queryValue("SELECT count(*) FROM Statistics").toInt(), c.phases);
    EXPECT_EQ(fresh.queryValue("SELECT count(*) FROM Vocabulary WHERE Counter12 > 0 OR Counter21 > 0").toInt(),
              c.counted);
    EXPECT_EQ(
        fresh.queryValue("SELECT count(*) FROM Vocabulary WHERE LastLearned12 <> '' OR LastLearned21 <> ''").toInt(),
        c.learned);
    EXPECT_EQ(fresh.queryValue("SELECT group_concat(Box12 || '/' || Box21, ' ') FROM "
                               "(SELECT Box12, Box21 FROM Vocabulary ORDER BY VocabularyID)")
                  .toString(),
              c.boxes);
    EXPECT_EQ(messages.texts(), QStringList{"All selected tasks were completed!"});
    // A successful run closes the dialog.
    EXPECT_FALSE(form.isVisible());
  }
}

TEST_F(DeleteStatisticsDialog, AFailedTaskIsNotReportedAsCompleted) {
  OpenedVocabularyFile open(file.path());
  ASSERT_TRUE(open.ok());
  // Dropping the table makes the first task fail while the other three can still run.
  file.exec("DROP TABLE Statistics");  // task 1 now fails
  QTest::mouseClick(child<QPushButton>("BitBtnApply"), Qt::LeftButton);
  // Exactly one message appears, the error, and no completion message follows it.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Database error");
  EXPECT_FALSE(messages.texts().contains("All selected tasks were completed!"));
  // The other tasks still ran.
  EXPECT_EQ(count("SELECT count(*) FROM Vocabulary WHERE Box12 = 5 AND Box21 = 5 AND Counter12 = 0 "
                  "AND LastLearned12 = ''"),
            2);
}

TEST_F(DeleteStatisticsDialog, CancelAndEscapeChangeNothing) {
  OpenedVocabularyFile open(file.path());
  ASSERT_TRUE(open.ok());
  QTest::mouseClick(child<QPushButton>("BitBtnCancel"), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(count("SELECT count(*) FROM Statistics"), 2);
  // 9 is the sum of Counter12 over the two fixture items (3 and 6), unchanged.
  EXPECT_EQ(count("SELECT sum(Counter12) FROM Vocabulary"), 9);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
