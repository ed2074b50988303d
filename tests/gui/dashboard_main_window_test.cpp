/*
 * Drives the main window with a small vocabulary file open and checks the dashboard as seen from
 * there: the page shown, the status bar, function keys, the toolbox menu and the close button. The
 * fixture builds one lesson of two learned items and one phase, shows the window, points the
 * dashboard's learningRequested signal at a vector instead of the window, and only then opens the
 * file. Tests read that vector, widgets found by object name, and message texts recorded by
 * ScriptedMessages.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "learning/ui/learning_page.h"
#include "app/ui/form_main.h"
#include "dashboard/ui/dashboard_page.h"
#include "dialogs/ui/form_delete_statistics.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_builder.h"

namespace {

// Sets only lesson, both language texts (the same string), box12, learnedSecondsAgo12 as one kDay,
// and counter12 as 1, so each item counts as learned once in the 12 fields; everything else keeps
// the Item defaults.
VocabularyBuilder::Item learnedItem(int lesson, const QString& text, int box) {
  VocabularyBuilder::Item item;
  item.lesson = lesson;
  item.language1 = text;
  item.language2 = text;
  item.box12 = box;
  item.learnedSecondsAgo12 = kDay;
  item.counter12 = 1;
  return item;
}

// The dashboard inside the main window: pages, status bar, keys and toolbox.
class DashboardInMainWindow : public ::testing::Test {
protected:
  TemporaryUserDirectory user;
  ScriptedMessages messages;
  VocabularyFixture file;
  std::unique_ptr<TFormMain> window;
  std::vector<LearningRequest> requests;

  void SetUp() override {
    const VocabularyBuilder build(file);
    const int lesson = build.lesson("Verbs");
    build.items({learnedItem(lesson, "go", 4), learnedItem(lesson, "see", 2)});
    build.phase({lesson, {}, kDay, 60, 1, 10});
    window = std::make_unique<TFormMain>();
    window->show();
    // These tests look at the requests the dashboard makes; the learning page's
    // own tests follow a request into a phase, whose preview would wait modally here.
    QObject::disconnect(window->dashboardPage(), &DashboardPage::learningRequested, window.get(), nullptr);
    // The lambda has no context object, so it lives as long as the dashboard page, which TearDown
    // destroys together with the window before the fixture's vector goes away.
    QObject::connect(window->dashboardPage(), &DashboardPage::learningRequested,
                     [this](const LearningRequest& request) { requests.push_back(request); });
    // The file is opened after the rerouting, so any request made while opening also lands in the
    // vector; the assert ends the test if opening fails.
    ASSERT_TRUE(window->openVocabularyFile(file.path(), 0));
  }
  void TearDown() override {
    // The file is closed through the window while the window still exists; only then is the window
    // destroyed.
    window->closeVocabularyFile();
    window.reset();
  }
  // Searches the window's whole child tree by object name and returns nullptr if none matches;
  // QToolButton is the default type because most lookups are buttons.
  template <typename T = QToolButton>
  T* child(const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
  }
};

TEST_F(DashboardInMainWindow, OpeningShowsTheDashboardWithTheFileInTheStatusBar) {
  EXPECT_EQ(window->currentPage(), TFormMain::PageDashboard);
  // Slot 0 holds the file path, slot 1 the item count, which is 2 for the two items SetUp built.
  EXPECT_EQ(window->statusText(0), file.path());
  EXPECT_EQ(window->statusText(1), "2 vocabulary items");
}

TEST_F(DashboardInMainWindow, FunctionKeysStartTheQuickAccessRequests) {
  // The keys go to the window itself; the three requests arrive in key order, F5 giving type 16,
  // F6 type 15 and F7 type 13.
  QTest::keyClick(window.get(), Qt::Key_F5);
  QTest::keyClick(window.get(), Qt::Key_F6);
  QTest::keyClick(window.get(), Qt::Key_F7);
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].type, 16);
  EXPECT_EQ(requests[1].type, 15);
  EXPECT_EQ(requests[2].type, 13);

  // Boxes 4 and 5 emptied: F7's button is disabled and the key does nothing.
  file.exec("UPDATE Vocabulary SET Box12 = 1");
  // The SQL change bypasses the page, so the page is refreshed explicitly before F7 is pressed
  // again; the count stays 3 because no request follows.
  window->dashboardPage()->dashboard_update(-1);
  QTest::keyClick(window.get(), Qt::Key_F7);
  EXPECT_EQ(requests.size(), 3u);
}

TEST_F(DashboardInMainWindow, DeleteStatisticsFromTheToolboxRefreshesTheDashboard) {
  auto* menu = window->findChild<QMenu*>(QStringLiteral("DashboardDropdownMenu"));
  ASSERT_NE(menu, nullptr);
  QStringList captions;
  // Captions are collected in menu order, so the comparison also checks the order of the entries.
  for (QAction* action : menu->actions()) captions << action->text();
  EXPECT_EQ(captions, (QStringList{"File settings", "Import from CSV file", "Import from another trainer",
                                   "Export to CSV file", "Export to HTML file", "Print", "Delete statistics"}));
  // The modal dialog is answered as soon as it is shown.
  QTimer::singleShot(0, [this] {
    // The zero-delay timer fires once the event loop runs, which first happens inside the dialog's
    // modal loop started by trigger(), so the dialog exists by then.
    auto* dialog = window->findChild<TFormDeleteStatistics*>();
    QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("BitBtnApply")), Qt::LeftButton);
  });
  // trigger() returns only after the dialog has been answered and its tasks have run.
  window->findChild<QAction*>(QStringLiteral("MenuItemDeleteStatistics"))->trigger();
  EXPECT_EQ(messages.texts(), QStringList{"All selected tasks were completed!"});
  // Items without statistics: the method explanations, box 5 only.
  EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("NotebookLearningProgress"))
                ->property("currentIndex")
                .toInt(),
            3);
  // With the dialog's default new box of 5, both items end up in box 5, hence "2".
  EXPECT_EQ(child<QLabel>("LabelDashboardCountBox5")->text(), "2");
}

TEST_F(DashboardInMainWindow, CloseButtonReturnsToTheStartPage) {
  // Clicking this button closes the file and shows the start page, which empties both status bar
  // slots.
  QTest::mouseClick(child("ToolButtonDashboardSave"), Qt::LeftButton);
  EXPECT_EQ(window->currentPage(), TFormMain::PageStart);
  EXPECT_EQ(window->statusText(0), "");
  EXPECT_EQ(window->statusText(1), "");
}

}  // namespace
