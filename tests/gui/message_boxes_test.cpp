/*
 * Tests the dialogs that MessageBoxes opens by arming a zero-delay timer before each blocking
 * call, so the check runs inside the dialog's own modal loop, looks at the active modal widget and
 * then closes it to let the call return. The cases cover plain messages, questions with custom
 * buttons, keyboard answers through the free yes/no question once setMessageInterface routes it to
 * the boxes, and the file-type list of open and save dialogs. Every check must close its dialog,
 * or the call under test never returns.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QRegularExpression>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include "base/messages.h"
#include "base/ui/message_boxes.h"
#include "resources/resource_strings.h"
#include "support/test_environment.h"

namespace {

// The patterns Qt reads from a filter: those in its last parentheses.
QStringList patternsOf(const QString& qtFilter) {
  // Anchored at the end and with no parentheses allowed inside, so only the last group counts:
  // "Sound file (*.mp3 *.ogg *.wav)" gives "*.mp3 *.ogg *.wav", while a filter that does not end
  // in ")" gives an empty list.
  const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\(([^()]*)\\)$")).match(qtFilter);
  return match.hasMatch() ? match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList();
}

// Runs inspect on the modal window the next call opens, then closes it.
void whenModalOpens(std::function<void(QWidget*)> inspect) {
  // A zero-delay timer fires only once an event loop runs, which the next modal call supplies, so
  // it must be armed just before that call. A failed ASSERT inside only leaves the lambda.
  QTimer::singleShot(0, [inspect = std::move(inspect)] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    inspect(modal);
  });
}

TEST(MessageBoxesTest, BoxesHaveTheirIconTitleAndOneOkButton) {
  struct Case {
    MessageInterface::Icon icon;
    QString title;
    QString text;
    QMessageBox::Icon shownIcon;
    QString shownText;
  };
  // The texts carry bare "\r" line ends, and the box is expected to show each "\r" and each "\r\n"
  // as one "\n", so "\r\rEditor\r\nF1" becomes "\n\nEditor\nF1".
  const std::vector<Case> cases = {
      {MessageInterface::Icon::Error, "Error", "The file is read-only.\rWortholm needs to write to the file.",
       QMessageBox::Critical, "The file is read-only.\nWortholm needs to write to the file."},
      {MessageInterface::Icon::Information, "Information", "Keyboard shortcuts\r\rEditor\r\nF1",
       QMessageBox::Information, "Keyboard shortcuts\n\nEditor\nF1"},
  };
  MessageBoxes boxes;
  for (const Case& c : cases) {
    // Set inside the callback, so it shows that the box was inspected while showMessage was still
    // running.
    bool inspected = false;
    whenModalOpens([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      inspected = true;
      EXPECT_EQ(box->windowTitle(), c.title);
      EXPECT_EQ(box->text(), c.shownText);
      EXPECT_EQ(box->icon(), c.shownIcon);
      ASSERT_EQ(box->buttons().size(), 1);
      EXPECT_EQ(box->buttons().at(0)->text(), "OK");
      // Clicking the single button ends the modal loop; without it showMessage would never return.
      box->buttons().at(0)->click();
    });
    boxes.showMessage(c.icon, c.title, c.text);
    EXPECT_TRUE(inspected) << c.title.toStdString();
  }
}

TEST(MessageBoxesTest, QuestionsAnswerWithTheIndexOfTheClickedButton) {
  MessageBoxes boxes;
  const QStringList buttons = {"Overwrite the file!", "Do not overwrite the file!"};
  // Each round clicks a different caption, and the returned value must be that caption's index in
  // buttons, whatever order the box lays the buttons out in.
  for (int clicked = 0; clicked < buttons.size(); ++clicked) {
    whenModalOpens([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), "Question");
      QStringList captions;
      QAbstractButton* target = nullptr;
      for (QAbstractButton* b : box->buttons()) {
        captions << b->text();
        // Matched by caption rather than by position, since the box may order its buttons
        // differently from the list.
        if (b->text() == buttons.at(clicked)) target = b;
      }
      EXPECT_EQ(captions.size(), 2);
      for (const QString& caption : buttons) EXPECT_TRUE(captions.contains(caption)) << caption.toStdString();
      ASSERT_NE(target, nullptr);
      target->click();
    });
    EXPECT_EQ(boxes.askQuestion("Question", "The file already exists. What do you want to do?", buttons, 1),
              clicked);
  }
}

// Escape refuses (the last button); Enter takes the default button, which is
// the refusal for questions that destroy something.
TEST(MessageBoxesTest, EscapeRefusesAndEnterTakesTheDefaultButton) {
  MessageBoxes boxes;
  // The free askYesNoQuestion calls reach the boxes only through this, and it is cleared at the
  // end so no later test keeps a pointer to this local object.
  setMessageInterface(&boxes);
  struct Case {
    const char* what;
    std::function<int()> ask;
    Qt::Key key;
    int expected;
  };
  const QStringList overwrite = {"Overwrite the file!", "Do not overwrite the file!"};
  // Yes maps to 0 and no to 1, so yes/no answers compare like button indices.
  const std::vector<Case> cases = {
      {"yes/no, Escape", [] { return askYesNoQuestion("Really quit program?") ? 0 : 1; }, Qt::Key_Escape, 1},
      {"yes/no, Enter", [] { return askYesNoQuestion("Really quit program?") ? 0 : 1; }, Qt::Key_Return, 0},
      {"destructive, Escape",
       [] { return askYesNoQuestion("Delete?", DefaultAnswer::No) ? 0 : 1; }, Qt::Key_Escape, 1},
      {"destructive, Enter",
       [] { return askYesNoQuestion("Delete?", DefaultAnswer::No) ? 0 : 1; }, Qt::Key_Return, 1},
      {"custom buttons, Escape", [&] { return boxes.askQuestion("Question", "Exists.", overwrite, 1); },
       Qt::Key_Escape, 1},
      {"custom buttons, Enter", [&] { return boxes.askQuestion("Question", "Exists.", overwrite, 1); },
       Qt::Key_Return, 1},
  };
  for (const Case& c : cases) {
    bool stillOpen = false;
    whenModalOpens([&](QWidget* modal) {
      QTest::keyClick(modal, c.key);
      // A key that did nothing leaves the box open; close it so the test goes on.
      if (modal->isVisible()) {
        stillOpen = true;
        qobject_cast<QMessageBox*>(modal)->buttons().at(0)->click();
      }
    });
    // Blocks until the callback's key or its fallback click closes the box.
    const int answer = c.ask();
    EXPECT_FALSE(stillOpen) << c.what;
    EXPECT_EQ(answer, c.expected) << c.what;
  }
  setMessageInterface(nullptr);
}

// The file-type list of a file dialog reads like the filter's description,
// without the patterns repeated behind it.
TEST(MessageBoxesTest, FileDialogsShowTheFilterDescriptions) {
  // Gives the dialogs a user folder to start in.
  TemporaryUserDirectory user;
  struct Case {
    bool save;
    QString filter;
    QStringList shown;
    QStringList firstPatterns;
  };
  // The last case uses the "description|patterns" form; the list must show only the descriptions,
  // while its semicolon list is expected in the dialog as the separate patterns "*.mp3", "*.ogg"
  // and "*.wav".
  const std::vector<Case> cases = {
      {false, rs::rsvocopendialogfilter(), {"Wortholm file (*.vok5)"}, {"*.vok5"}},
      {true, rs::rsvocsavedialogfilter(), {"Wortholm file (*.vok5)"}, {"*.vok5"}},
      {false, rs::rsgraphicsdialogfilter(), {"png file"}, {"*.png"}},
      {false, "Sound file (*.mp3, *.ogg, *.wav)|*.mp3;*.ogg;*.wav|All files|*",
       {"Sound file (*.mp3, *.ogg, *.wav)", "All files"}, {"*.mp3", "*.ogg", "*.wav"}},
  };
  MessageBoxes boxes;
  for (const Case& c : cases) {
    QStringList shown;
    QStringList firstPatterns;
    whenModalOpens([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      if (!dialog->nameFilters().isEmpty())
        firstPatterns = patternsOf(dialog->nameFilters().first());
      // If no combo of that name exists, shown stays empty and the comparison below fails.
      if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
      // Rejecting closes the dialog without a choice, so the call returns an empty name.
      dialog->reject();
    });
    const QString chosen = c.save ? boxes.chooseSaveFile("Title", c.filter, user.path())
                                  : boxes.chooseOpenFile("Title", c.filter, user.path());
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(shown, c.shown) << c.filter.toStdString();
    // The patterns themselves still reach the dialog.
    EXPECT_EQ(firstPatterns, c.firstPatterns) << c.filter.toStdString();
  }
}

}  // namespace
