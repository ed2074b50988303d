// The About dialog: its five tabs, the fixed and measured values, the
// parameter grid and the links.
#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/ui/form_main.h"
#include "base/command_line.h"
#include "base/preferences.h"
#include "dialogs/ui/form_about.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "widget_lookup.h"

namespace {

// The URL opener records every URL and returns m_openSucceeds, so clicks open nothing and a
// failing open can be staged. Members are built in declaration order, so the temporary user
// directory and scripted messages exist before the dialog. Its two names are the program arguments
// checked in the parameter grid.
class AboutTest : public ::testing::Test {
 protected:
  AboutTest() {
    m_about.setUrlOpener([this](const QUrl& url) {
      m_opened << url;
      return m_openSucceeds;
    });
  }
  QString text(const char* name) { return findNamed<QLabel>(m_about, name)->text(); }
  // This sends a left click to the label with that object name.
  void click(const char* name) { QTest::mouseClick(findNamed<QLabel>(m_about, name), Qt::LeftButton); }

  TemporaryUserDirectory m_user{{QStringLiteral("first.vok5"), QStringLiteral("second")}};
  ScriptedMessages m_messages;
  TFormAbout m_about;
  QList<QUrl> m_opened;
  bool m_openSucceeds = true;
};

}  // namespace

TEST_F(AboutTest, FiveTabsWithTheFixedAndMeasuredValues) {
  auto* tabs = findNamed<QTabWidget>(m_about, "PageControl");
  ASSERT_EQ(tabs->count(), 5);
  const QStringList names = {"TabSheetAbout", "TabSheetPrefFile", "TabSheetCmdLine", "TabSheetComponents",
                             "TabSheetLicence"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(tabs->widget(i)->objectName(), names[i]);
  // Moving to tab 3 first shows that prepare returns the dialog to the first tab.
  tabs->setCurrentIndex(3);
  m_about.prepare();
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(m_about.windowTitle(), QStringLiteral("About"));
  EXPECT_EQ(text("LabelVersionInfos"), QStringLiteral("5.0 alpha 24"));
  EXPECT_EQ(text("LabelDateInfos"), QStringLiteral("2026/03/14"));
  EXPECT_GT(text("LabelResolutionDPI").toInt(), 0);
  EXPECT_TRUE(text("LabelSqlite").startsWith(QStringLiteral("SQLite (Version: 3.")));
  // Sound was never started here; the version is that of the library linked in.
  EXPECT_TRUE(text("LabelBass").startsWith(QStringLiteral("SDL2_mixer (Version: 2.")))
      << text("LabelBass").toStdString();
  EXPECT_TRUE(text("LabelBass").endsWith(u')'));
  EXPECT_EQ(text("LabelPreferencesFilenameInfos"), getPreferencesFileName());
  EXPECT_EQ(text("LabelPreferencesDirectory"), getUserDirectory());
  EXPECT_EQ(text("LabelDataDirectory"), getDataDirectory());
  EXPECT_TRUE(findNamed<QLabel>(m_about, "LabelDataDirectory")->isVisibleTo(&m_about));
  EXPECT_TRUE(text("LabelLicence").startsWith(QStringLiteral("The software is provided \"as is\", without warranty")));
  EXPECT_TRUE(text("LabelLicence").endsWith(QStringLiteral("or other dealings in the software.")));
  // The translator label is hidden, and every link label holds an https address.
  EXPECT_FALSE(findNamed<QLabel>(m_about, "LabelTranslator")->isVisibleTo(&m_about));
  for (const char* link :
       {"LabelWortholmHomepage", "LabelBassUrl", "LabelSqliteUrl", "LabelIconsUrl1", "LabelIconsUrl2"})
    EXPECT_TRUE(QUrl(text(link)).scheme() == QLatin1String("https")) << link;
}

TEST_F(AboutTest, ParameterGridListsTheProgramAndEveryArgument) {
  m_about.prepare();
  auto* grid = findNamed<QTableWidget>(m_about, "StringGridCmdLine");
  const QStringList arguments = programArguments();
  ASSERT_EQ(arguments.mid(0, 2), (QStringList{"first.vok5", "second"}));
  // The grid holds one header row, one row for the program path as parameter 0, and one row per
  // argument, which is arguments.size() + 2 rows.
  ASSERT_EQ(grid->rowCount(), arguments.size() + 2);
  EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("No."));
  EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Parameter"));
  EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("0"));
  EXPECT_EQ(grid->item(1, 1)->text(), QCoreApplication::applicationFilePath());
  EXPECT_EQ(grid->item(2, 0)->text(), QStringLiteral("1"));
  EXPECT_EQ(grid->item(2, 1)->text(), QStringLiteral("first.vok5"));
  EXPECT_EQ(grid->item(3, 1)->text(), QStringLiteral("second"));
  EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(AboutTest, CommandLineSyntaxIsShownOnRequest) {
  m_about.prepare();
  QTest::mouseClick(findNamed<QPushButton>(m_about, "BitBtnShowCommandLineSyntax"), Qt::LeftButton);
  // Exactly one message is shown, and its text is the command-line help.
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].text, helpText());
}

TEST_F(AboutTest, LinksOpenTheirAddressAndUnderlineUnderTheMouse) {
  m_about.prepare();
  click("LabelWortholmHomepage");
  click("LabelWortholmEmail");
  click("LabelSqliteUrl");
  // The email label opens with "mailto:" before its text, and the other labels open their own text
  // as the URL.
  ASSERT_EQ(m_opened.size(), 3);
  EXPECT_EQ(m_opened[0], QUrl(text("LabelWortholmHomepage")));
  EXPECT_EQ(m_opened[1], QUrl(QStringLiteral("mailto:") + text("LabelWortholmEmail")));
  EXPECT_EQ(m_opened[2], QUrl(text("LabelSqliteUrl")));

  auto* link = findNamed<QLabel>(m_about, "LabelBassUrl");
  EXPECT_FALSE(link->font().underline());
  // This sends the enter and leave events directly, so the underline can be checked without moving
  // a real mouse.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(link, &enter);
  EXPECT_TRUE(link->font().underline());
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(link, &leave);
  EXPECT_FALSE(link->font().underline());
  EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
}

// There are three stages. A successful open sends the folder as a local-file URL and shows no
// message. A failed open shows an error. A deleted folder is reported as missing without calling
// the opener, so the count of opened URLs stays at 2.
TEST_F(AboutTest, PreferencesFolderOpensOrReportsWhyNot) {
  m_about.prepare();
  click("LabelPreferencesDirectory");
  ASSERT_EQ(m_opened.size(), 1);
  EXPECT_EQ(m_opened[0], QUrl::fromLocalFile(getUserDirectory()));
  EXPECT_TRUE(m_messages.shown.empty());

  m_openSucceeds = false;
  click("LabelPreferencesDirectory");
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].text, QStringLiteral("There was an error while opening the preferences directory."));

  // Clearing the messages means the next assertions see only the message about the missing folder.
  m_messages.clear();
  ASSERT_TRUE(QDir(getUserDirectory()).removeRecursively());
  click("LabelPreferencesDirectory");
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].title, QStringLiteral("Error"));
  EXPECT_EQ(m_messages.shown[0].text, QStringLiteral("The directory does not exist."));
  EXPECT_EQ(m_opened.size(), 2);
}

TEST(AboutMenuTest, MainMenuEntryOpensTheDialog) {
  TemporaryUserDirectory user;
  ScriptedMessages messages;
  TFormMain window;
  bool wasOpen = false;
  // wasOpen is read right after trigger returns, so the zero timer must fire while the dialog is
  // open inside the trigger. Rejecting the dialog there lets the trigger return.
  QTimer::singleShot(0, &window, [&] {
    wasOpen = window.formAbout()->isVisible();
    window.formAbout()->reject();
  });
  findNamed<QAction>(window, "MenuItemAbout")->trigger();
  EXPECT_TRUE(wasOpen);
}
