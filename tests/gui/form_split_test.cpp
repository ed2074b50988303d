/*
 * Tests the split-lesson dialog, first on its own and then opened from the editor page of the main
 * window. On its own, prepare() takes the lesson name and item count; the part size, prefix and
 * suffix then drive a preview that lists the part count and the new lesson names. From the editor,
 * a helper clicks the split button and runs a callback while the dialog is open. The tests then
 * check the editor's lesson model and count the items per lesson directly in the file.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/ui/form_main.h"
#include "data/database.h"
#include "editing/lesson_table_model.h"
#include "editing/ui/editor_page.h"
#include "editing/ui/form_split.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_builder.h"
#include "support/vocabulary_fixture.h"

namespace {

// A missing child is reported as a non-fatal failure that names it, and the pointer from findChild
// is returned as it is.
template <class T>
T* part(QWidget& dialog, const char* name) {
  T* found = dialog.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

TEST(SplitDialog, PreviewFollowsEveryControl) {
  TFormSplit dialog;
  dialog.prepare("Verbs", 23);
  EXPECT_EQ(dialog.windowTitle(), "Split lesson");
  EXPECT_EQ(part<QLabel>(dialog, "LabelLessonName")->text(), "Verbs");
  EXPECT_EQ(part<QLabel>(dialog, "LabelLessonCount")->text(), "23");
  auto* size = part<QSpinBox>(dialog, "SpinEdit1");
  EXPECT_EQ(size->minimum(), 1);
  EXPECT_EQ(size->maximum(), 23);
  // The default part size is half the item count rounded down: 23 / 2 = 11, which gives three
  // parts of at most 11 items.
  EXPECT_EQ(size->value(), 11);
  EXPECT_EQ(part<QLineEdit>(dialog, "EditBefore")->text(), " (Part ");
  EXPECT_EQ(part<QLineEdit>(dialog, "EditAfter")->text(), ")");
  auto* preview = part<QPlainTextEdit>(dialog, "Memo1");
  EXPECT_TRUE(preview->isReadOnly());
  EXPECT_EQ(preview->toPlainText(), "Part: 3\nVerbs (Part 1)\nVerbs (Part 2)\nVerbs (Part 3)");

  size->setValue(10);
  // Ten per part still gives three parts (10 + 10 + 3).
  EXPECT_EQ(preview->toPlainText(), "Part: 3\nVerbs (Part 1)\nVerbs (Part 2)\nVerbs (Part 3)");
  size->setValue(2);
  // Two per part gives 12 parts, and the numbers are padded to two digits, as in "01".
  EXPECT_TRUE(preview->toPlainText().startsWith("Part: 12\nVerbs (Part 01)\n"));
  EXPECT_TRUE(preview->toPlainText().endsWith("\nVerbs (Part 12)"));
  QTest::keyClicks(part<QLineEdit>(dialog, "EditAfter"), "!");
  part<QLineEdit>(dialog, "EditBefore")->setText(" #");
  // The typed "!" is appended to ")", and the new prefix " #" replaces " (Part ".
  EXPECT_TRUE(preview->toPlainText().endsWith("\nVerbs #12)!"));

  // A new opening resets everything.
  dialog.prepare("Two", 2);
  // For two items, the default size is 2 / 2 = 1, and the suffix and preview are reset as well.
  EXPECT_EQ(size->value(), 1);
  EXPECT_EQ(size->maximum(), 2);
  EXPECT_EQ(part<QLineEdit>(dialog, "EditAfter")->text(), ")");
  EXPECT_EQ(preview->toPlainText(), "Part: 2\nTwo (Part 1)\nTwo (Part 2)");
  EXPECT_TRUE(part<QPushButton>(dialog, "BitBtnSplit")->isDefault());
}

class SplitFromTheEditor : public ::testing::Test {
protected:
  // SetUp runs after the members are built, so the user directory and the scripted messages exist
  // when the window is created.
  void SetUp() override {
    m_window = std::make_unique<TFormMain>();
    m_window->initAtFirstStart();
  }
  void TearDown() override {
    // The window is destroyed before db_free() closes the database.
    m_window.reset();
    db_free();
  }
  // Creates the lesson and `items` items whose first-language texts are the lesson name plus 1, 2
  // and so on; the other fields keep their defaults.
  void fill(const QString& lesson, int items) {
    const int id = m_builder.lesson(lesson);
    std::vector<VocabularyBuilder::Item> list(static_cast<std::size_t>(items));
    for (int i = 0; i < items; ++i) {
      list[static_cast<std::size_t>(i)].lesson = id;
      list[static_cast<std::size_t>(i)].language1 = lesson + QString::number(i + 1);
    }
    m_builder.items(list);
  }
  // Clicks the split button; `inDialog` runs while the dialog is open.
  void split(std::function<void(TFormSplit&)> inDialog) {
    EditorPage& page = *m_window->editorPage();
    bool opened = false;
    // The zero-delay timer fires either inside the dialog's event loop or, if no dialog opens, in
    // processEvents() after the click. `opened` tells the two cases apart by whether the dialog is
    // visible at that moment.
    QTimer::singleShot(0, &page, [&] {
      TFormSplit* dialog = page.splitDialog();
      opened = dialog->isVisible();
      inDialog(*dialog);
    });
    QTest::mouseClick(page.findChild<QAbstractButton*>("SpeedButtonEditorSplitLesson"), Qt::LeftButton);
    QCoreApplication::processEvents();
    m_opened = opened;
  }
  // Counts the items in the file whose lesson has exactly this name.
  int itemsOf(const QString& lesson) {
    return m_file
        .queryValue("SELECT COUNT(*) FROM Vocabulary v JOIN Lessons l ON v.LessonsID = l.LessonsID WHERE l.Name = '" +
                    lesson + "'")
        .toInt();
  }

  TemporaryUserDirectory m_user;
  ScriptedMessages m_messages;
  VocabularyFixture m_file;
  VocabularyBuilder m_builder{m_file};
  std::unique_ptr<TFormMain> m_window;
  bool m_opened = false;
};

TEST_F(SplitFromTheEditor, SplitsTheSelectedLesson) {
  fill("Verbs", 60);
  ASSERT_TRUE(m_window->openVocabularyFile(m_file.path(), 0));
  m_window->editorPage()->editor_show("Verbs");
  split([](TFormSplit& dialog) {
    dialog.findChild<QSpinBox*>("SpinEdit1")->setValue(25);
    QTest::mouseClick(dialog.findChild<QPushButton*>("BitBtnSplit"), Qt::LeftButton);
  });
  EXPECT_TRUE(m_opened);
  LessonTableModel* model = m_window->editorPage()->lessonModel();
  // 60 items at 25 per part give parts of 25, 25 and 10. The original lesson stays with no items,
  // which makes four rows.
  ASSERT_EQ(model->rowCount(), 4);
  const std::pair<const char*, int> expected[] = {
      {"Verbs", 0}, {"Verbs (Part 1)", 25}, {"Verbs (Part 2)", 25}, {"Verbs (Part 3)", 10}};
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(model->lessonName(row), expected[row].first);
    EXPECT_EQ(model->itemCount(row), expected[row].second);
    EXPECT_EQ(itemsOf(expected[row].first), expected[row].second);
  }
  EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(SplitFromTheEditor, CancelChangesNothing) {
  fill("Verbs", 4);
  ASSERT_TRUE(m_window->openVocabularyFile(m_file.path(), 0));
  m_window->editorPage()->editor_show("Verbs");
  split([](TFormSplit& dialog) {
    QTest::mouseClick(dialog.findChild<QPushButton*>("BitBtnCancel"), Qt::LeftButton);
  });
  EXPECT_TRUE(m_opened);
  // After a cancel, the single lesson keeps all four items.
  EXPECT_EQ(m_window->editorPage()->lessonModel()->rowCount(), 1);
  EXPECT_EQ(itemsOf("Verbs"), 4);
}

TEST_F(SplitFromTheEditor, ALessonOfOneItemIsNotSplit) {
  fill("One", 1);
  ASSERT_TRUE(m_window->openVocabularyFile(m_file.path(), 0));
  m_window->editorPage()->editor_show("One");
  split([](TFormSplit& dialog) { dialog.reject(); });
  // A lesson with one item shows a message instead of opening the dialog, so the timer finds the
  // dialog hidden.
  EXPECT_FALSE(m_opened);
  EXPECT_EQ(m_messages.texts(), QStringList({"The lesson must consist of at least two vocabulary items!"}));
}

}  // namespace
