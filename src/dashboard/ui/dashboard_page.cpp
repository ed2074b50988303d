/*
 * Implements the dashboard page's behaviour: the chosen method and query type, its translated
 * texts, the rebuild from the open file, switching the direction, learning requests and the events
 * it watches. dashboard_show stores or checks the "LastDirection" setting, clears the one-lesson
 * statistics and their bitmaps, and then calls dashboard_update. dashboard_update reads that
 * setting back and refills the grid, box overview, language labels and flags, selection, texts,
 * lists, recent times, file information and calendar with repaints held off.
 * dashboard_switchDirection and the delete-statistics menu entry also end in dashboard_update.
 * Learning buttons go through requestLearning, which emits learningRequested only when
 * learningRequestFor returns a request.
 */
#include "dashboard/ui/dashboard_page.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>

#include "base/helper_functions.h"
#include "base/preferences.h"
#include "base/program_icons.h"
#include "dashboard/picture_canvas.h"
#include "data/database.h"
#include "data/icon_text.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "resources/resource_strings.h"

DashboardPage::~DashboardPage() = default;

// Index 1 of each combo is the second entry added by fillMethodAndQueryType (Patience, Quick
// check). Any other index maps to Classic and Keyboard, including -1 for an empty combo.
LearningChoices DashboardPage::learningChoices() const {
  return {m_method->currentIndex() == 1 ? LearningMethod::Patience : LearningMethod::Classic,
          m_queryType->currentIndex() == 1 ? QueryType::QuickCheck : QueryType::Keyboard};
}

void DashboardPage::setTexts() {
  m_instructions->setText(rs::rsdashboardinstructions());
  m_instructionTexts[0]->setText(rs::rsdashboardinstructionseditor());
  m_instructionTexts[1]->setText(rs::rsdashboardinstructionscsvimport());
  m_instructionTexts[2]->setText(rs::rsdashboardinstructionsfilesettings());
  m_image24->setToolTip(rs::rsmisclearningtime24hours());
  m_image72->setToolTip(rs::rsmisclearningtime72hours());
  m_imageInQueue->setToolTip(rs::rsmischowmanyinqueue());
  m_imageUnlearned->setToolTip(rs::rsmischowmanyunlearned());

  // Entries are found by the object names given in buildToolBar and are created there without
  // text. A name changed in one place and not the other leaves that entry blank.
  for (QAction* action : m_toolboxMenu->actions()) {
    if (action->objectName() == QLatin1String("MenuItemFileSettings")) action->setText(rs::rsdashboardpopupfilesettings());
    if (action->objectName() == QLatin1String("MenuItemImportCSV")) action->setText(rs::rsdashboardpopupimportcsv());
    if (action->objectName() == QLatin1String("MenuItemImportForeign")) action->setText(tr("Import from another trainer"));
    if (action->objectName() == QLatin1String("MenuItemExportCSV")) action->setText(rs::rsdashboardpopupexportcsv());
    if (action->objectName() == QLatin1String("MenuItemExportHTML")) action->setText(rs::rsdashboardpopupexporthtml());
    if (action->objectName() == QLatin1String("MenuItemPrint")) action->setText(rs::rsdashboardpopupprint());
    if (action->objectName() == QLatin1String("MenuItemDeleteStatistics"))
      action->setText(rs::rsdashboardpopupdeletestatistics());
  }

  m_save->setToolTip(tr("Close vocabulary file"));
  m_editor->setToolTip(tr("Edit vocabulary"));
  m_toolbox->setToolTip(tr("Toolbox"));
  m_diary->setToolTip(tr("Diary"));
  m_search->setToolTip(tr("Search"));
  m_preview->setToolTip(tr("Lesson overview"));
  m_directionBox->setTitle(tr("Learning direction"));
  m_directionButton->setToolTip(tr("click to change learning direction"));
  m_methodBox->setTitle(tr("Learning method"));
  m_queryTypeBox->setTitle(tr("Query type"));
  m_quickAccessBox->setTitle(tr("Quick access"));
  m_selectionBox->setTitle(tr("Selection"));
  m_limitTo30->setText(tr("30 vocabulary items max"));
  m_recentlyBox->setTitle(tr("Recently"));
  m_fileInfos->setTitle(tr("File information"));
  m_titleCaption->setText(tr("Title:"));
  m_authorCaption->setText(tr("Author:"));
  m_topTabs->setTabText(0, tr("Last weeks"));
  m_topTabs->setTabText(1, tr("Box overview"));
  m_oneLessonTabs->setTabText(0, tr("Box overview"));
  m_oneLessonTabs->setTabText(1, tr("Statistics"));
  m_oneLessonTabs->setTabText(2, tr("Boxes"));
  m_multipleTabs->setTabText(0, tr("Box overview"));
  // Every part is HTML-escaped because the label shows rich text; without this, a translation
  // holding < or & would be read as markup.
  m_methodsCaption->setText(
      // What to do comes first; how the methods work follows.
      QStringLiteral("<p><b>%1</b></p><p>%2</p><p><b>%3</b></p><p>%4</p><p>%5</p><p><b>%6</b></p><p>%7</p><p>%8</p>")
          .arg(rs::rsdashboardnotyetlearned().toHtmlEscaped(),
               tr("You can choose between two learning methods and two query types:").toHtmlEscaped(),
               tr("Learning method").toHtmlEscaped(),
               tr("Classic: The vocabulary is repeated in a loop until all words are entered correctly.").toHtmlEscaped(),
               tr("Patience: You have to enter a word correctly four times. This method takes longer than the classic "
                  "method and is suitable for learning new words.")
                   .toHtmlEscaped(),
               tr("Query type").toHtmlEscaped(), tr("Keyboard: You have to enter the complete answer.").toHtmlEscaped(),
               tr("Quick check: You don't have to enter the answer. After reading the correct answer you have to rate "
                  "if your (thought) answer was correct or wrong.")
                   .toHtmlEscaped()));
}

void DashboardPage::fillMethodAndQueryType() {
  const int icon = scaledLength(m_scale, 16);
  const auto fill = [icon](QComboBox* combo, const QString& first, int firstIcon, const QString& second,
                           int secondIcon) {
    // When the combo already holds two entries, only the texts change, so the user's current
    // method survives a language change. Otherwise the combo is rebuilt with icons and reset to
    // the first entry.
    if (combo->count() == 2) {
      combo->setItemText(0, first);
      combo->setItemText(1, second);
    } else {
      combo->clear();
      combo->addItem(QPixmap::fromImage(learningIcon(firstIcon, icon)), first);
      combo->addItem(QPixmap::fromImage(learningIcon(secondIcon, icon)), second);
      combo->setCurrentIndex(0);
    }
    const QFontMetrics metrics(combo->font());
    // The width is the wider of the two texts plus a fixed 70 pixels. For example, texts 60 and 90
    // pixels wide give a 160-pixel combo, so switching entries never resizes it.
    combo->setFixedWidth(std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second)) + 70);
  };
  fill(m_method, rs::rsmisclearningmethodclassic(), 0, rs::rsmisclearningmethodpatience(), 1);
  fill(m_queryType, rs::rsmiscquerytypekeyboard(), 15, rs::rsmiscquerytypequickcheck(), 14);
  // The query type falls back to the preference at every update.
  m_queryType->setCurrentIndex(readPreferenceFlag(QString::fromLatin1(pref::QuickCheckQueryTypeAtStart)) ? 1 : 0);
}

void DashboardPage::dashboard_show(int direction) {
  Q_EMIT pageRequested();
  Q_EMIT statusTextChanged(0, db_getFileName());
  setTexts();

  // Only the current row stays selected; the lesson list starts on its pie chart.
  {
    // The blocker keeps itemSelectionChanged from running dashboard_updateLessonSelection while
    // the selection is trimmed; dashboard_update calls it once later.
    const QSignalBlocker blocker(m_grid);
    selectOnlyRow(m_grid->currentRow());
  }
  // BitmapListDelegate holds a reference to m_statisticsBitmaps and draws by row index, so the
  // statistics, their bitmaps and the list's rows are emptied together.
  m_lessonStatistics.clear();
  m_statisticsBitmaps.clear();
  m_lessonStatisticsList->clear();
  m_oneLessonTabs->setCurrentIndex(0);

  const QString key = QStringLiteral("LastDirection");
  // A direction of 2 is stored as "2". With -1, a stored "2" or "3" is kept and any other stored
  // value becomes "1", so dashboard_update always finds a setting to read.
  if (direction >= 1 && direction <= 3) {
    db_setSetting(key, QString::number(direction));
  } else {
    const QString stored = db_getSetting(key);
    if (stored != QLatin1String("2") && stored != QLatin1String("3")) db_setSetting(key, QStringLiteral("1"));
  }
  dashboard_update(-1);
}

// The argument is ignored; the direction always comes from the stored setting.
void DashboardPage::dashboard_update(int) {
  // One repaint at the end instead of one per changed control.
  setUpdatesEnabled(false);
  // The scale factor is read again on every update, so the icons made below use the current
  // factor.
  m_scale = getScaleFactor();

  m_direction = normalizedDirection(db_getSetting(QStringLiteral("LastDirection")));
  // For directions "1" to "3" this gives icon indexes 0 to 2.
  const int directionIndex = m_direction.toInt() - 1;
  m_directionButton->setIcon(QPixmap::fromImage(smallIcon(directionIndex, scaledLength(m_scale, 28))));

  TLessonTable table(kLessonColumns);
  db_fillLessonTable(table, false);
  db_fillLessonStatistics(table, m_direction);
  fillGrid(table);

  dashboard_showBoxOverview();
  Q_EMIT vocabularyCountChanged();

  m_languageName1 = getLanguageDescription(true);
  m_languageName2 = getLanguageDescription(false);
  m_language1->setText(m_languageName1);
  m_language2->setText(m_languageName2);
  const TSettings settings = db_createSettingsRecord();
  const QColor background = m_directionBox->palette().color(QPalette::Window);
  // Each language flag is drawn from the file's icon text into a 20 by 12 image on the direction
  // box's window colour, so it matches the group box behind it.
  for (auto [image, text] : {std::pair{m_icon1, settings.IconLanguage1}, std::pair{m_icon2, settings.IconLanguage2}}) {
    QImage icon(20, 12, QImage::Format_RGB32);
    convertTextToImage(icon, text, background, 20, 12);
    image->setPixmap(QPixmap::fromImage(icon));
  }

  // The selection is updated only after fillGrid, so it reflects the new rows.
  dashboard_updateLessonSelection();
  setTexts();
  fillMethodAndQueryType();
  fillRecently();
  fillFileInformation(settings);
  drawCalendar();
  setUpdatesEnabled(true);
  Q_EMIT layoutRequested();
}

void DashboardPage::applyButton(QToolButton* button, const ButtonState& state) {
  button->setVisible(state.visible);
  button->setEnabled(state.enabled);
  button->setToolTip(state.hint);
}

void DashboardPage::dashboard_refreshStatistics() {
  // The stacked widget's index is read as a PanelPage, so the page order added in
  // buildLowerRightPanel must match that enum. Only the two selection panels are refilled; the
  // empty-file and not-yet-learned pages stay as they are.
  const auto page = static_cast<PanelPage>(m_progress->currentIndex());
  if (page == PanelPage::OneLessonSelected || page == PanelPage::MultipleLessonsSelected)
    dashboard_showSelectionStatistics();
}

void DashboardPage::dashboard_switchDirection() {
  // The icon and the stored setting change at once; the full update that follows reads the same
  // value back.
  m_direction = nextDirection(m_direction);
  m_directionButton->setIcon(QPixmap::fromImage(smallIcon(m_direction.toInt() - 1, scaledLength(m_scale, 28))));
  db_setSetting(QStringLiteral("LastDirection"), m_direction);
  {
    const QSignalBlocker blocker(m_grid);
    selectOnlyRow(m_grid->currentRow());
  }
  dashboard_update(-1);
}

void DashboardPage::fillFileInformation(const TSettings& settings) {
  const bool hidden = readPreferenceFlag(QString::fromLatin1(pref::DashboardDontShowFileInformation));
  m_fileInfos->setVisible(!hidden);
  m_title->setText(shownText(settings.Title));
  m_author->setText(shownText(settings.Author));
}

void DashboardPage::requestLearning(LearningButton button) {
  // Sorting and removing duplicates means each row is counted once. For example, rows 3, 1, 3
  // become 1, 3, so learningRequestFor gets a count of 2.
  std::vector<int> rows = selectedRows();
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::optional<LearningRequest> request =
      learningRequestFor(button, static_cast<int>(rows.size()), m_limitTo30->isChecked());
  // When no request applies, nothing is emitted and the lesson names are not read.
  if (!request) return;
  request->lesson = currentLessonName();
  request->lessons = selectedLessonNames();
  Q_EMIT learningRequested(*request);
}

bool DashboardPage::handleFunctionKey(int key) {
  // 116, 117 and 118 are the codes of the F5, F6 and F7 keys the header names. The method returns
  // true for them even when the button is hidden or disabled, so the key is still taken.
  QToolButton* button = key == 116 ? m_qaAuto : key == 117 ? m_qaRandom : key == 118 ? m_qaPepper : nullptr;
  if (!button) return false;
  if (isVisible() && button->isVisible() && button->isEnabled()) button->click();
  return true;
}

void DashboardPage::changeEvent(QEvent* event) {
  // Retranslation rewrites every text, then the method and query type lists, which keep their
  // current method.
  if (event->type() == QEvent::LanguageChange) {
    setTexts();
    fillMethodAndQueryType();
  }
  QWidget::changeEvent(event);
}

bool DashboardPage::eventFilter(QObject* watched, QEvent* event) {
  // The viewport filter is installed in the constructor; each resize fits the lesson columns to
  // the new width again.
  if (watched == m_grid->viewport() && event->type() == QEvent::Resize) fitLessonColumns();
  if (watched == m_calendar || watched == m_tiles) {
    // Each mouse move restarts the single-shot timer, so a hint appears only after the mouse rests
    // for kPictureHintDelay milliseconds. The position is kept in the picture's own coordinates,
    // and leaving the picture stops the timer and hides any hint that is showing.
    if (event->type() == QEvent::MouseMove) {
      m_hintPicture = static_cast<QWidget*>(watched);
      m_hintPosition = static_cast<QMouseEvent*>(event)->position().toPoint();
      m_pictureHintTimer.start();
    } else if (event->type() == QEvent::Leave) {
      m_pictureHintTimer.stop();
      QToolTip::hideText();
    }
  }
  // Events are never consumed here; they always continue to the base class.
  return QWidget::eventFilter(watched, event);
}
