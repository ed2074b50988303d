// Icons of the learner's pages: one icon per function wherever its button
// is, sizes that read, and no enabled button that looks disabled.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/ui/form_main.h"
#include "base/preferences.h"
#include "base/ui/function_icons.h"
#include "base/ui/icon_header_view.h"
#include "base/ui/icon_theme.h"
#include "controls/ui/file_action_list_view.h"
#include "dialogs/ui/form_file_settings.h"
#include "dialogs/ui/form_settings.h"
#include "exchange/ui/form_convert_vok2.h"
#include "exchange/ui/form_csv_import.h"
#include "exchange/ui/form_merge.h"
#include "multieditor/ui/multi_editor_page.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"
#include "widget_lookup.h"

namespace {

QImage imageOf(const QIcon& icon, int size = 24) { return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32); }

// An icon reads as enabled when some of its opaque pixels are dark (grey
// below 100) or clearly coloured; a greyed-out icon has neither.
bool hasInk(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = QColor::fromRgba(image.pixel(x, y));
      if (c.alpha() < 200) continue;
      const int spread = std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
      if (qGray(c.rgb()) < 100 || spread >= 60) return true;
    }
  return false;
}

QIcon iconOf(const QWidget& parent, const char* name) {
  auto* button = findNamed<QAbstractButton>(parent, name);
  return button ? button->icon() : QIcon();
}

class FunctionIcons : public ::testing::Test {
protected:
  void SetUp() override {
    pinIconTheme();
    writePreference(QString::fromLatin1(pref::DeactivateSound), "1");
    const int lesson = file.addLesson("Kitchen");
    file.addItem(lesson, "spoon", "der Löffel");
    file.addItem(lesson, "fork", "die Gabel");
    window = std::make_unique<TFormMain>();
    window->show();
    window->initAtFirstStart();
    ASSERT_TRUE(window->openVocabularyFile(file.path(), 1));
    // The pages a file leads to and the export window are made when first
    // shown; these tests look at all of them.
    window->editorPage();
    window->learningPage();
    window->formOutput();
  }
  void TearDown() override {
    window->closeVocabularyFile();
    window.reset();
  }
  QIcon iconOf(const char* name) {
    if (auto* action = window->findChild<QAction*>(QString::fromLatin1(name))) return action->icon();
    auto* button = findNamed<QAbstractButton>(*window, name);
    return button ? button->icon() : QIcon();
  }
  // The buttons of a page that carry an icon.
  std::vector<QAbstractButton*> iconButtons(const char* page) {
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* b : findNamed<QWidget>(*window, page)->findChildren<QAbstractButton*>())
      if (!b->icon().isNull() && !b->objectName().isEmpty()) buttons.push_back(b);
    return buttons;
  }

  TemporaryUserDirectory user;
  ScriptedMessages messages;
  VocabularyFixture file;
  std::unique_ptr<TFormMain> window;
};

TEST_F(FunctionIcons, TheSameFunctionShowsTheSameIconOnEveryPage) {
  const struct {
    const char* one;
    const char* other;
  } pairs[] = {
      {"ToolButtonDashboardSearch", "ToolButtonEditorFind"},
      {"ToolButtonDashboardPreview", "ToolButton3"},
      {"MenuItemFileSettings", "ToolButtonEditorFileSettings"},
      {"MenuItemImportCSV", "ToolButton1"},
      {"MenuItemExportCSV", "BitBtnCSVExport"},
      {"MenuItemExportHTML", "BitBtnHTMLExport"},
      {"MenuItemPrint", "BitBtnPrint"},
      {"ToolButtonEditorCharacterTable", "ToolButtonTeachingCharacterTable"},
      {"ToolButtonDashboardEditor", "ToolButtonCorrectCurrentVocabulary"},
      {"SpeedButtonEditorPlay1", "SpeedButtonVocabularyGivenPlay"},
      {"SpeedButtonEditorPlay2", "SpeedButtonVocabularyToBeGivenPlay"},
  };
  for (const auto& pair : pairs) {
    const QImage one = imageOf(iconOf(pair.one));
    EXPECT_FALSE(one.isNull()) << pair.one;
    EXPECT_EQ(one, imageOf(iconOf(pair.other))) << pair.one << " and " << pair.other;
  }

  // Every entry of the toolbox menu shows its function's icon.
  for (const QAction* action : findNamed<QMenu>(*window, "DashboardDropdownMenu")->actions())
    EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();

  // The "Recently" figures of the dashboard head the same columns of the favourites.
  auto* header = dynamic_cast<IconHeaderView*>(findNamed<QTableWidget>(*window, "StringGridFav")->horizontalHeader());
  ASSERT_NE(header, nullptr);
  const struct {
    const char* label;
    int column;
  } figures[] = {{"ImageDashboard24", 6}, {"ImageDashboard72", 7}, {"ImageHowManyUnlearned", 8}, {"ImageHowManyInQueue", 9}};
  const FunctionIcon expected[] = {FunctionIcon::LearningTime24Hours, FunctionIcon::LearningTime72Hours,
                                   FunctionIcon::Unlearned, FunctionIcon::InQueue};
  for (size_t i = 0; i < std::size(figures); ++i) {
    const QPixmap shown = findNamed<QLabel>(*window, figures[i].label)->pixmap();
    const QImage column = header->sectionIcon(figures[i].column).toImage().convertToFormat(QImage::Format_ARGB32);
    // Shown at different sizes, both are compared with the function's icon at their size.
    EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_ARGB32), imageOf(functionIcon(expected[i]), shown.width()))
        << figures[i].label;
    EXPECT_EQ(column, imageOf(functionIcon(expected[i]), column.width())) << "column " << figures[i].column;
  }
}

TEST_F(FunctionIcons, DifferentFunctionsOfTheEditorHaveDifferentIcons) {
  std::vector<QAbstractButton*> buttons = iconButtons("PageEditor");
  ASSERT_GE(buttons.size(), 15u);
  // Both languages' play and stop buttons do the same for their own field.
  const auto function = [](const QAbstractButton* b) {
    QString name = b->objectName();
    if (name.startsWith("SpeedButtonEditorPlay") || name.startsWith("SpeedButtonEditorStop")) name.chop(1);
    return name;
  };
  for (size_t i = 0; i < buttons.size(); ++i)
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      if (function(buttons[i]) == function(buttons[j])) continue;
      EXPECT_NE(imageOf(buttons[i]->icon()), imageOf(buttons[j]->icon()))
          << buttons[i]->objectName().toStdString() << " and " << buttons[j]->objectName().toStdString();
    }
}

TEST_F(FunctionIcons, ToolBarsAndNavigationHaveIconsThatRead) {
  const int toolBar = toolBarIconSize(getScaleFactor());
  EXPECT_EQ(toolBar, std::lround(24 * getScaleFactor()));
  for (const char* name :
       {"ToolButtonDashboardEditor", "ToolButtonDashboardToolbox", "ToolButtonDashboardDiary", "ToolButtonDashboardSearch",
        "ToolButtonDashboardPreview", "ToolButtonDashboardSave", "ToolButtonEditorFileSettings", "ToolButtonEditorFind",
        "ToolButton1", "ToolButton3", "ToolButtonEditorCharacterTable", "ToolButtonEditorDashboard",
        "ToolButtonTeachingCancel", "ToolButtonCorrectCurrentVocabulary", "ToolButtonTeachingCharacterTable"}) {
    auto* button = findNamed<QAbstractButton>(*window, name);
    EXPECT_EQ(button->iconSize(), QSize(toolBar, toolBar)) << name;
    EXPECT_EQ(button->icon().actualSize(button->iconSize()), button->iconSize()) << name;
  }
  for (const char* name : {"SpeedButtonEditorStart", "SpeedButton1", "SpeedButton2", "SpeedButtonEditorEnd",
                           "SpeedButtonEditorPlay1", "SpeedButtonEditorStop1", "SpeedButtonVocabularyGivenPlay"}) {
    auto* button = findNamed<QAbstractButton>(*window, name);
    EXPECT_GE(button->iconSize().width(), 16) << name;
    EXPECT_EQ(button->icon().actualSize(button->iconSize()), button->iconSize()) << name;
  }
}

// Every button with an icon, since each is enabled at some time.
TEST_F(FunctionIcons, NoEnabledButtonLooksDisabled) {
  for (const char* page : {"PageDashboard", "PageEditor", "PageLearning", "PageStart"})
    for (QAbstractButton* button : iconButtons(page)) {
      const QImage normal = imageOf(button->icon(), button->iconSize().width());
      EXPECT_TRUE(hasInk(normal)) << page << ": " << button->objectName().toStdString();
    }
}

// The small buttons beside the dialogs' lists and grids, and the arrows of
// the file list control, are enabled most of the time and must look it.
TEST(DialogIcons, NoEnabledButtonLooksDisabled) {
  pinIconTheme();
  TemporaryUserDirectory user;
  TFormConvertVok2 convert;
  TFormSettings settings;
  settings.prepare(QStringLiteral("/open.vok5"));
  TFormCSVImport csvImport;
  TFormMerge merge;
  TFormFileSettings fileSettings;
  for (QDialog* dialog : std::initializer_list<QDialog*>{&convert, &settings, &csvImport, &merge, &fileSettings})
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
      if (button->icon().isNull() || !button->isEnabled()) continue;
      EXPECT_TRUE(hasInk(imageOf(button->icon(), button->iconSize().width()))) << button->objectName().toStdString();
    }
  for (const char* name : {"SpeedButtonSearchUp", "SpeedButtonSearchDown"})
    EXPECT_FALSE(findNamed<QAbstractButton>(convert, name)->icon().isNull()) << name;
  for (const char* name : {"SpeedButtonFavMoveUp", "SpeedButtonFavUseFilename", "SpeedButtonFavMoveDown",
                           "SpeedButtonFavSelectFile", "SpeedButtonFavAdd", "SpeedButtonFavDelete"})
    EXPECT_FALSE(findNamed<QAbstractButton>(settings, name)->icon().isNull()) << name;
  // Up, down, delete, insert.
  const std::vector<QImage>& actions = TdmFileActionListViewRes::ilFileActions();
  ASSERT_EQ(actions.size(), 4u);
  for (size_t i = 0; i < actions.size(); ++i) EXPECT_TRUE(hasInk(actions[i])) << "file list image " << i;
  EXPECT_EQ(actions[0], imageOf(functionIcon(FunctionIcon::MoveUp), 24));
  EXPECT_EQ(imageOf(iconOf(settings, "SpeedButtonFavMoveUp")), imageOf(functionIcon(FunctionIcon::MoveUp)));
  // Enabled once a group is chosen, so looked at before.
  MultiEditorPage multiEditor;
  EXPECT_TRUE(hasInk(imageOf(iconOf(multiEditor, "MultiEditorBitBtnLoadFiles"), 20)));
}

}  // namespace
