/*
 * Runs the multi-page preferences dialog and moves values between it and the stored program
 * settings. prepare sets the dialog up: it resets to the General page, rebuilds the pronunciation
 * list, sets the group list texts, fills the font lists once per dialog object, and then
 * loadPreferences copies the stored ProgramSettings into the controls. BitBtnOKClick goes the
 * other way: it builds one ProgramSettings from all the controls and writes it before accepting.
 * Favourite rows are edited in the table and written only by OK. The group buttons, in contrast,
 * call saveGroup and deleteGroup at the moment of the click.
 */
#include "dialogs/ui/form_settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>

#include "base/helper_functions.h"
#include "base/messages.h"
#include "base/preferences.h"
#include "controls/ui/file_action_list_view.h"
#include "data/start_lists.h"
#include "dialogs/program_settings.h"
#include "resources/resource_strings.h"

namespace {

// saveGroup gets this prefix in front of the group name, while getGroupFiles and deleteGroup get
// the bare name. The function-local static builds the string once, on the first call.
const QString& groupPrefix() {
  static const QString prefix = QStringLiteral("Group:");
  return prefix;
}

}  // namespace

TFormSettings::TFormSettings(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormSettings"));
  setModal(true);
  resize(900, 550);
  // buildLayout must run before UpdateTranslation, which sets texts on the widgets it creates.
  buildLayout();
  UpdateTranslation();
}

void TFormSettings::UpdateTranslation() {
  setWindowTitle(tr("Settings"));
  // QT_TR_NOOP only marks the strings for extraction, and tr() translates them in the loop. The
  // order must match m_pageButton and the Page enum.
  const char* pageTexts[] = {QT_TR_NOOP("General"), QT_TR_NOOP("Learning"),  QT_TR_NOOP("Favorites"),
                             QT_TR_NOOP("Font"),    QT_TR_NOOP("Dashboard"), QT_TR_NOOP("Groups")};
  for (size_t i = 0; i < m_pageButton.size(); ++i) m_pageButton[i]->setText(tr(pageTexts[i]));
  m_ok->setText(tr("OK"));
  m_cancel->setText(tr("Cancel"));

  m_labelLanguages->setText(tr("Directory for languages files:"));
  m_selectLanguagesDirectory->setToolTip(tr("Choose directory"));
  m_labelSound->setText(tr("Sound:"));
  m_deactivateSound->setText(tr("Deactivate sound"));
  m_labelStartingBox->setText(tr("Starting box:"));
  m_labelUpdates->setText(tr("Updates:"));
  m_updates->setText(tr("Check for updates"));
  m_labelFavorites->setText(tr("Favorites:"));
  m_noFavInfos->setText(tr("Don't show favorites details at startup"));
  m_labelStatusUpdates->setText(tr("Status updates:"));
  m_showStatusUpdates->setText(tr("Show status updates while editing multiple files"));
  m_labelRenameLessons->setText(tr("Rename lessons:"));
  m_renameLessons->setText(tr("Suggest converting from DD.MM.YYYY to YYYY-MM-DD"));
  m_helpImages[0]->setToolTip(tr("translations for the Wortholm software itself (leave empty for using the standard "
                                 "subdirectory \"languages\")"));
  m_helpImages[1]->setToolTip(tr("check this box to keep Wortholm quiet"));
  m_helpImages[2]->setToolTip(tr("set the starting box each new vocabulary item is put in at first start"));
  m_helpImages[3]->setToolTip(
      tr("Check for updates at startup (requires restart of the application to take effect)"));
  m_helpImages[4]->setToolTip(tr("Show only filenames, no detailed information"));

  m_dontShowPreview->setText(tr("Don't show vocabulary preview before learning"));
  m_acceptSynonyms->setText(tr("Accept synonyms"));
  m_commentAfterInput->setText(tr("Show comment after vocabulary input"));
  m_ignoreCase->setText(tr("Ignore upper and lower case"));
  m_deactivateCountdown->setText(tr("Deactivate countdown"));
  m_labelPronunciation->setText(tr("Play the following pronunciation file after entering an answer:"));
  m_labelQueryType->setText(tr("Query type at start:"));
  m_keyboard->setText(tr("Keyboard"));
  m_quickCheck->setText(tr("Quick check"));

  m_favMoveUp->setToolTip(tr("move entry up"));
  m_favUseFilename->setToolTip(tr("use current filename"));
  m_favMoveDown->setToolTip(tr("move entry down"));
  m_favSelectFile->setToolTip(tr("select file"));
  m_favAdd->setToolTip(tr("add one line"));
  m_favDelete->setToolTip(tr("clear line"));

  m_labelFontSize->setText(tr("Font size:"));
  m_labelFont->setText(tr("Font:"));
  m_useStandardFont->setText(tr("Use standard font"));
  m_fontExample->setText(rs::rsmiscfontexamplesentence());
  // Only entry 0, the default size, has translatable text; the other entries are numbers. The
  // guard covers the list being empty until fillFontLists first runs.
  if (m_fontSize->count() > 0) m_fontSize->setItemText(0, rs::rspreferencesdefault());

  m_dontShowFileInformation->setText(tr("Don't show file information on top of lessons"));

  m_labelGroups->setText(tr("Available groups:"));
  m_addGroup->setToolTip(tr("Add Group"));
  m_removeGroup->setToolTip(tr("Delete Group"));
  m_saveGroup->setText(tr("Save group"));
  m_saveGroupInfo->setText(tr("Save each group separately. Otherwise, your changes will be lost."));
}

void TFormSettings::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) UpdateTranslation();
  QDialog::changeEvent(event);
}

// The tooltip is set again on each mouse entry, so it follows later edits. The event is still
// passed on to the base class.
bool TFormSettings::eventFilter(QObject* watched, QEvent* event) {
  // The edit's hint shows its whole text, which may not fit.
  if (watched == m_languagesDirectory && event->type() == QEvent::Enter)
    m_languagesDirectory->setToolTip(m_languagesDirectory->text());
  return QDialog::eventFilter(watched, event);
}

// Blocks in exec() until the dialog closes; the result of exec is not used.
void TFormSettings::zeigMich(const QString& currentFile) {
  prepare(currentFile);
  exec();
}

void TFormSettings::prepare(const QString& currentFile) {
  // The trimmed path decides whether the "use current filename" button is enabled: an empty path
  // disables it.
  m_currentFile = trimText(currentFile);
  doOnShow();
  TFileActionListViewTexts* texts = m_groupFiles->Texts();
  texts->setColFileCaption(rs::rsmiscfilename());
  texts->setColNumberCaption(QStringLiteral("#"));
  texts->setHintDelete(rs::rsalvdeleterow());
  texts->setHintInsert(rs::rsalvinsertrow());
  texts->setHintMoveDown(rs::rsalvmovedown());
  texts->setHintMoveUp(rs::rsalvmoveup());
  texts->setHintPickFile(rs::rsalvchoosefile());
  texts->setOpenDialogFilter(rs::rsvocopendialogfilter());
  texts->setOpenDialogTitle(rs::rsvocopendialogtitle());
  // What the first activation does once: the font and size lists.
  if (!m_fontsFilled) {
    fillFontLists();
    m_fontsFilled = true;
  }
  // loadPreferences must follow fillFontLists because it selects entries in the size and font
  // lists.
  loadPreferences();
  // Shows the page of the checked page button, which doOnShow has just set to General.
  showPageOfDownButton();
}

// The pronunciation list is rebuilt on each opening with current texts. Its width is fixed to the
// widest item plus 50 pixels, and at least 150; for example, a widest text of 180 px gives 230.
void TFormSettings::doOnShow() {
  m_pageButton[PageGeneral]->setChecked(true);
  m_notebook->setCurrentIndex(PageGeneral);
  m_pronunciation->clear();
  m_pronunciation->addItems({rs::rssettingslearningpronunciationoption1(), rs::rssettingslearningpronunciationoption2(),
                             rs::rssettingslearningpronunciationoption3(), rs::rssettingslearningpronunciationoption4()});
  m_pronunciation->setCurrentIndex(0);
  const QFontMetrics metrics(m_pronunciation->font());
  int widest = 100;
  for (int i = 0; i < m_pronunciation->count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(m_pronunciation->itemText(i)));
  m_pronunciation->setFixedWidth(widest + 50);
  m_favUseFilename->setEnabled(!m_currentFile.isEmpty());
}

// The size list holds the default entry at index 0, then each size from kSettingsFontSizeMin to
// kSettingsFontSizeMax. settingsFromControls treats index 0 as "no size".
void TFormSettings::fillFontLists() {
  m_pageButton[PageGeneral]->setChecked(true);
  m_fonts->clear();
  m_fonts->addItems(QFontDatabase::families());
  if (m_fonts->count() > 0) m_fonts->setCurrentRow(0);
  m_fontExample->setText(rs::rsmiscfontexamplesentence());
  m_fontSize->clear();
  m_fontSize->addItem(rs::rspreferencesdefault());
  for (int size = kSettingsFontSizeMin; size <= kSettingsFontSizeMax; ++size) m_fontSize->addItem(QString::number(size));
  m_fontSize->setCurrentIndex(0);
}

// startingBox and playPronunciationOption are stored 1-based and shown at index minus 1, and
// settingsFromControls adds the 1 back. The pronunciation index is set only when the four options
// from doOnShow are present.
void TFormSettings::loadPreferences() {
  const ProgramSettings s = loadProgramSettings();
  m_languagesDirectory->setText(s.languagesDirectory);
  m_deactivateSound->setChecked(s.deactivateSound);
  m_updates->setChecked(s.checkForUpdates);
  m_noFavInfos->setChecked(s.noFavDetails);
  m_showStatusUpdates->setChecked(s.multiEditorShowStatusUpdates);
  m_renameLessons->setChecked(s.renameLessonsSuggestYMD);
  m_dontShowFileInformation->setChecked(s.dashboardDontShowFileInformation);
  m_dontShowPreview->setChecked(s.noPreview);
  m_acceptSynonyms->setChecked(s.acceptSynonyms);
  m_commentAfterInput->setChecked(s.commentAfterInput);
  m_ignoreCase->setChecked(s.ignoreUpperLowerCase);
  m_deactivateCountdown->setChecked(s.deactivateCountdown);
  m_startingBox->setCurrentIndex(s.startingBox - 1);
  if (m_pronunciation->count() == 4) m_pronunciation->setCurrentIndex(s.playPronunciationOption - 1);
  (s.quickCheckQueryTypeAtStart ? m_quickCheck : m_keyboard)->setChecked(true);

  m_favorites->setHorizontalHeaderLabels({rs::rsmiscabbreviationnumber(), rs::rsmiscfilename()});
  m_favorites->setRowCount(0);
  // Each stored favourite gets its own numbered row, in the stored order.
  for (const QString& file : s.favourites) setFavouriteRow(appendFavouriteRow(), file);
  // The buttons act on the current row, so there always is one: the first,
  // an empty one when there are no favourites yet (empty rows are not stored).
  if (m_favorites->rowCount() == 0) appendFavouriteRow();
  selectFavouriteRow(0);
  m_favorites->resizeColumnToContents(0);

  m_fontSize->setCurrentIndex(settingsFontSizeIndex(s.fontSize));
  selectStoredFont();

  // The combo box is refilled from getGroupNames on every load. When there are groups, the first
  // is selected and its files are loaded; otherwise the file list is emptied.
  m_groups->clear();
  m_groups->addItems(getGroupNames());
  if (m_groups->count() > 0) {
    m_groups->setCurrentIndex(0);
    ComboBoxGroupsSelect();
  } else {
    m_groupFiles->SetFiles({});
  }
  updateGroupButtons();
}

void TFormSettings::updateGroupButtons() {
  // Without a group there is nothing to save or delete.
  const bool any = m_groups->count() > 0;
  m_saveGroup->setEnabled(any);
  m_removeGroup->setEnabled(any);
}

// The example label takes the stored family, or the dialog font when none is stored. The list
// entry is selected and scrolled to the top only when findItems finds the stored name, so an
// unknown name leaves nothing selected.
void TFormSettings::selectStoredFont() {
  const QString name = readPreference(QString::fromLatin1(pref::FontName));
  QFont example = font();
  if (!name.isEmpty()) example.setFamily(name);
  m_fontExample->setFont(example);
  m_fonts->clearSelection();
  const QList<QListWidgetItem*> found = m_fonts->findItems(name, Qt::MatchExactly);
  if (!name.isEmpty() && !found.isEmpty()) {
    m_fonts->setCurrentItem(found.first());
    found.first()->setSelected(true);
    m_fonts->scrollToItem(found.first(), QAbstractItemView::PositionAtTop);
  }
}

// Favourite rows are copied as they stand, empty texts included. The default size entry gives an
// empty fontSize. fontName is set only when "Use standard font" is unchecked and a font is
// selected.
ProgramSettings TFormSettings::settingsFromControls() const {
  ProgramSettings s;
  s.languagesDirectory = trimText(m_languagesDirectory->text());
  s.deactivateSound = m_deactivateSound->isChecked();
  s.startingBox = m_startingBox->currentIndex() + 1;
  s.checkForUpdates = m_updates->isChecked();
  s.noFavDetails = m_noFavInfos->isChecked();
  s.multiEditorShowStatusUpdates = m_showStatusUpdates->isChecked();
  s.renameLessonsSuggestYMD = m_renameLessons->isChecked();
  s.dashboardDontShowFileInformation = m_dontShowFileInformation->isChecked();
  s.noPreview = m_dontShowPreview->isChecked();
  s.acceptSynonyms = m_acceptSynonyms->isChecked();
  s.commentAfterInput = m_commentAfterInput->isChecked();
  s.ignoreUpperLowerCase = m_ignoreCase->isChecked();
  s.deactivateCountdown = m_deactivateCountdown->isChecked();
  s.playPronunciationOption = m_pronunciation->currentIndex() + 1;
  s.quickCheckQueryTypeAtStart = m_quickCheck->isChecked();
  for (int row = 0; row < m_favorites->rowCount(); ++row) {
    const QTableWidgetItem* item = m_favorites->item(row, 1);
    s.favourites << (item ? item->text() : QString());
  }
  s.fontSize = m_fontSize->currentIndex() <= 0 ? QString() : m_fontSize->currentText();
  if (!m_useStandardFont->isChecked()) {
    const QList<QListWidgetItem*> selected = m_fonts->selectedItems();
    if (!selected.isEmpty()) s.fontName = selected.first()->text();
  }
  return s;
}

// All pages are written together in one call before the dialog accepts.
void TFormSettings::BitBtnOKClick() {
  writeProgramSettings(settingsFromControls());
  accept();
}

// QButtonGroup returns a negative id when no button is checked, and that falls back to General;
// otherwise the id is used as the stack index.
void TFormSettings::showPageOfDownButton() {
  const int page = m_pageButtons->checkedId();
  m_notebook->setCurrentIndex(page < 0 ? PageGeneral : page);
}

void TFormSettings::SpeedButtonClick() {
  showPageOfDownButton();
  // Entering the font page selects the stored font again, which drops a selection made there
  // earlier and not yet saved.
  if (m_notebook->currentIndex() == PageFont) selectStoredFont();
}

void TFormSettings::ButtonSelectLanguagesDirectoryClick() {
  const QString current = m_languagesDirectory->text();
  // The chooser starts in the current directory only when the text names an existing directory.
  const QString start = QFileInfo(current).isDir() ? current : QString();
  const QString chosen = messageInterface().chooseDirectory(rs::rsdialoglanguagesdirectorytitle(), start);
  if (!chosen.isEmpty()) m_languagesDirectory->setText(chosen);
}

// Only the example label changes here; settingsFromControls reads the selection again when OK is
// pressed.
void TFormSettings::ListBoxFontsClick() {
  const QList<QListWidgetItem*> selected = m_fonts->selectedItems();
  if (selected.isEmpty()) return;
  QFont example = m_fontExample->font();
  example.setFamily(selected.first()->text());
  m_fontExample->setFont(example);
}

// --- favourites ---

void TFormSettings::setFavouriteRow(int row, const QString& file) {
  // Column 1 holds the file name. Its item is created on first use, so callers may write to any
  // existing row.
  QTableWidgetItem* item = m_favorites->item(row, 1);
  if (!item) {
    item = new QTableWidgetItem;
    m_favorites->setItem(row, 1, item);
  }
  item->setText(file);
}

int TFormSettings::favouriteRow() const { return m_favorites->currentRow(); }

void TFormSettings::selectFavouriteRow(int row) {
  // Rows out of range, including -1 for "no current row", are ignored.
  if (row < 0 || row >= m_favorites->rowCount()) return;
  m_favorites->setCurrentCell(row, 1);
  m_favorites->selectRow(row);
}

// Column 0 shows the 1-based row number and is read-only, so the numbers stay matched to
// positions; for example, the third row shows "3".
int TFormSettings::appendFavouriteRow() {
  const int row = m_favorites->rowCount();
  m_favorites->insertRow(row);
  auto* number = new QTableWidgetItem(QString::number(row + 1));
  number->setFlags(number->flags() & ~Qt::ItemIsEditable);
  m_favorites->setItem(row, 0, number);
  setFavouriteRow(row, QString());
  return row;
}

// Trace with rows 0 to 2 and current row 1: the append makes row 3, the loop copies row 2 into row
// 3, and row 2 is then emptied and selected. With no current row (-1), every name moves down one
// row and row 0 becomes the empty one.
void TFormSettings::SpeedButtonFavAddClick() {
  const int current = favouriteRow();
  const int row = appendFavouriteRow();
  // The names below the current row move down, leaving an empty row under it.
  for (int r = row; r > current + 1; --r) setFavouriteRow(r, m_favorites->item(r - 1, 1)->text());
  setFavouriteRow(current + 1, QString());
  selectFavouriteRow(current + 1);
}

// Only the name is cleared; the row and its number remain.
void TFormSettings::SpeedButtonFavDeleteClick() {
  const int row = favouriteRow();
  if (row >= 0) setFavouriteRow(row, QString());
}

void TFormSettings::SpeedButtonFavMoveUpClick() {
  const int row = favouriteRow();
  // The first row, or no current row, cannot move up.
  if (row <= 0) return;
  const QString name = m_favorites->item(row, 1)->text();
  setFavouriteRow(row, m_favorites->item(row - 1, 1)->text());
  setFavouriteRow(row - 1, name);
  selectFavouriteRow(row - 1);
}

void TFormSettings::SpeedButtonFavMoveDownClick() {
  const int row = favouriteRow();
  // No current row, or the last row, cannot move down.
  if (row < 0 || row >= m_favorites->rowCount() - 1) return;
  const QString name = m_favorites->item(row, 1)->text();
  setFavouriteRow(row, m_favorites->item(row + 1, 1)->text());
  setFavouriteRow(row + 1, name);
  selectFavouriteRow(row + 1);
}

// The file dialog opens before the row is checked, so without a current row the chosen file is
// dropped.
void TFormSettings::SpeedButtonFavSelectFileClick() {
  const QString chosen =
      messageInterface().chooseOpenFile(rs::rsvocopendialogtitle(), rs::rsvocopendialogfilter(), QString());
  const int row = favouriteRow();
  if (chosen.isEmpty() || row < 0) return;
  setFavouriteRow(row, trimText(chosen));
}

void TFormSettings::SpeedButtonFavUseFilenameClick() {
  const int row = favouriteRow();
  if (row >= 0 && !m_currentFile.isEmpty()) setFavouriteRow(row, m_currentFile);
}

// --- groups ---

void TFormSettings::ComboBoxGroupsSelect() {
  // Loading replaces what the file list showed, so unsaved edits to the previous group are lost.
  const QString name = trimText(m_groups->currentText());
  if (name.isEmpty()) return;
  m_groupFiles->SetFiles(getGroupFiles(name));
}

// Names are trimmed and compared case-sensitively with the stored groups and with those only added
// to the combo box so far. A new group starts with an empty file list and is stored only when it
// is saved.
void TFormSettings::SpeedButtonAddGroupClick() {
  const std::optional<QString> answer =
      messageInterface().inputText(rs::rsgroupsaddgroup(), rs::rsgroupsaddgroupentername(), QString());
  if (!answer) return;
  const QString name = trimText(*answer);
  // A group without a name could never be saved or chosen.
  if (name.isEmpty()) return;
  QStringList known = getGroupNames();
  for (int i = 0; i < m_groups->count(); ++i) known << trimText(m_groups->itemText(i));
  if (known.contains(name, Qt::CaseSensitive)) {
    showErrorMessage(rs::rsgroupsgroupalreadyexists());
    return;
  }
  m_groups->addItem(name);
  m_groups->setCurrentIndex(m_groups->count() - 1);
  m_groupFiles->SetFiles({});
  updateGroupButtons();
}

void TFormSettings::SpeedButtonRemoveGroupClick() {
  // A blank name still removes the combo entry but skips deleteGroup. Afterwards the first
  // remaining group, if any, is shown.
  const QString name = trimText(m_groups->currentText());
  if (m_groups->currentIndex() < 0) return;
  if (!name.isEmpty()) deleteGroup(name);
  m_groups->removeItem(m_groups->currentIndex());
  if (m_groups->count() > 0) {
    m_groups->setCurrentIndex(0);
    ComboBoxGroupsSelect();
  } else {
    m_groupFiles->SetFiles({});
  }
  updateGroupButtons();
}

// Nothing is stored for a blank name or an empty file list, so saving cannot store a group with no
// files.
void TFormSettings::BitBtnSaveGroupClick() {
  const QString name = trimText(m_groups->currentText());
  if (name.isEmpty()) return;
  QStringList files;
  m_groupFiles->GetFiles(&files, false);
  if (files.isEmpty()) return;
  saveGroup(groupPrefix() + name, files);
}
