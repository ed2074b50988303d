/*
 * Runs the editor page: a lesson grid backed by LessonTableModel, and ten fields that show one
 * item of the selected lesson, chosen by its 1-based position on a slider. m_currentVocabularyID
 * and m_vocabularyChanged decide what editor_saveVocabularyItem writes back, and the page calls it
 * before anything that replaces the item on screen. editor_update refills the grid and reselects a
 * row while m_followSelection is off, then shows the item once. editor_showVocabularyItem sizes
 * the slider and loads the item with m_loading set, so that filling the fields does not count as a
 * touch. Lesson operations return the lesson to select, and the page rebuilds only when something
 * changed.
 */
#include "editing/ui/editor_page.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSlider>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>

#include "audio/playback.h"
#include "base/helper_functions.h"
#include "base/messages.h"
#include "base/preferences.h"
#include "base/ui/long_text_field.h"
#include "base/ui/page_stack.h"
#include "data/definitions.h"
#include "data/file_directories.h"
#include "data/icon_text.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "dialogs/ui/form_file_settings.h"
#include "editing/clipboard_image.h"
#include "editing/lesson_operations.h"
#include "editing/lesson_table_model.h"
#include "editing/ui/form_split.h"
#include "resources/resource_strings.h"

// connectSignals connects the widget members, which start as nullptr, so it runs after
// buildLayout.
EditorPage::EditorPage(QWidget* parent) : QWidget(parent), m_lessons(new LessonTableModel(this)) {
  setObjectName(QStringLiteral("PageEditor"));
  buildLayout();
  m_split = new TFormSplit(this);
  retranslate();
  connectSignals();
  // The page starts with no item buttons, fields or navigation; editor_showVocabularyItem shows
  // them once a lesson with items is selected.
  m_addNew->hide();
  m_deleteItem->hide();
  m_fields->hide();
  editor_setNavigationVisible(false);
}

EditorPage::~EditorPage() = default;

void EditorPage::connectSignals() {
  // Wraps a tool-bar signal so the item on screen is stored before the main window reacts to the
  // request.
  const auto storeThen = [this](void (EditorPage::*signal)()) {
    return [this, signal] {
      editor_saveVocabularyItem();
      Q_EMIT(this->*signal)();
    };
  };
  connect(m_fileSettings, &QToolButton::clicked, this, storeThen(&EditorPage::fileSettingsRequested));
  connect(m_find, &QToolButton::clicked, this, storeThen(&EditorPage::findRequested));
  connect(m_import, &QToolButton::clicked, this, storeThen(&EditorPage::importRequested));
  connect(m_overview, &QToolButton::clicked, this, storeThen(&EditorPage::overviewRequested));
  // The character table writes into the open item, so its request does not store the item first.
  connect(m_characterTable, &QToolButton::clicked, this, &EditorPage::characterTableRequested);
  connect(m_dashboard, &QToolButton::clicked, this, [this] {
    editor_leave();
    Q_EMIT dashboardRequested();
  });

  // The selection, not the current row: a mouse press moves the current row
  // before the selection follows, and the item must come from the selected lesson.
  connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &EditorPage::lessonSelectionChanged);
  // Because the model is not user-checkable, a click anywhere in the check cell toggles the mark
  // here.
  connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex& index) {
    if (index.column() == LessonTableModel::ColumnCheck)
      m_lessons->setChecked(index.row(), !m_lessons->isChecked(index.row()));
  });
  connect(m_grid, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { m_gridMenu->popup(m_grid->viewport()->mapToGlobal(at)); });
  // Relies on the grid menu's first two actions being "check all" and "uncheck all", in that
  // order.
  connect(m_gridMenu->actions().at(0), &QAction::triggered, this, [this] { m_lessons->setAllChecked(true); });
  connect(m_gridMenu->actions().at(1), &QAction::triggered, this, [this] { m_lessons->setAllChecked(false); });
  connect(m_addLesson, &QToolButton::clicked, this, &EditorPage::editor_addLesson);
  connect(m_deleteLesson, &QToolButton::clicked, this, &EditorPage::editor_deleteLessons);
  connect(m_renameLesson, &QToolButton::clicked, this, &EditorPage::editor_renameLesson);
  connect(m_splitLesson, &QToolButton::clicked, this, &EditorPage::editor_splitLesson);
  connect(m_mergeLessons, &QToolButton::clicked, this, &EditorPage::editor_mergeLessons);

  // Every slider value change that is not blocked loads the item at the new position.
  connect(m_trackBar, &QSlider::valueChanged, this, &EditorPage::trackBarChanged);
  connect(m_start, &QToolButton::clicked, this, &EditorPage::editor_goToStart);
  connect(m_back, &QToolButton::clicked, this, &EditorPage::editor_goBack);
  connect(m_forward, &QToolButton::clicked, this, &EditorPage::editor_goForward);
  connect(m_end, &QToolButton::clicked, this, &EditorPage::editor_goToEnd);
  connect(m_addNew, &QPushButton::clicked, this, [this] {
    editor_addVocabularyItem();
    if (!m_fields->isHidden()) m_lang1Voc->setFocus();
  });
  connect(m_deleteItem, &QPushButton::clicked, this, &EditorPage::editor_deleteVocabularyItem);

  const QList<QWidget*> fields = {m_lang1Voc,      m_lang2Voc,           m_lang1Synonyms,          m_lang2Synonyms,
                                  m_lang1Pronunciation, m_lang2Pronunciation, m_lang1PronunciationFile,
                                  m_lang2PronunciationFile, m_comment,       m_imageFile};
  // The filter handles keys, focus changes for the character table, and the picture's hover hint.
  for (QWidget* field : fields) field->installEventFilter(this);
  // Text changed with the mouse (context-menu paste, cut, drop) counts as a touch too.
  for (QPlainTextEdit* memo :
       {m_lang1Voc, m_lang2Voc, m_lang1Synonyms, m_lang2Synonyms, m_lang1Pronunciation, m_lang2Pronunciation, m_comment})
    connect(memo, &QPlainTextEdit::textChanged, this, [this] {
      // Loading sets m_loading, so text the program fills in never marks the item touched.
      if (!m_loading) setVocabularyToChanged();
    });
  for (QLineEdit* line : {m_lang1PronunciationFile, m_lang2PronunciationFile, m_imageFile})
    connect(line, &QLineEdit::textEdited, this, &EditorPage::setVocabularyToChanged);

  connect(m_selectPronunciation1, &QPushButton::clicked, this, [this] { selectPronunciationFile(m_lang1PronunciationFile); });
  connect(m_selectPronunciation2, &QPushButton::clicked, this, [this] { selectPronunciationFile(m_lang2PronunciationFile); });
  connect(m_play1, &QToolButton::clicked, this, [this] { playPronunciation(m_lang1PronunciationFile); });
  connect(m_play2, &QToolButton::clicked, this, [this] { playPronunciation(m_lang2PronunciationFile); });
  // Both stop buttons stop whatever is playing.
  connect(m_stop1, &QToolButton::clicked, this, [] { bass_stop(); });
  connect(m_stop2, &QToolButton::clicked, this, [] { bass_stop(); });
  connect(m_selectImage, &QPushButton::clicked, this, &EditorPage::selectImageFile);
  connect(m_pasteImage, &QToolButton::clicked, this, &EditorPage::editor_getImageFromClipboard);
  // The filter catches the picture's Enter event to show where images are looked up.
  m_picture->setAttribute(Qt::WA_Hover);
  m_picture->installEventFilter(this);
}

// ---- Entering and rebuilding ----

void EditorPage::editor_show(const QString& lessonName) {
  // The main window is asked to show the page before it is rebuilt.
  Q_EMIT pageShowRequested();
  {
    // With signals blocked, resetting the slider loads nothing. The range 1..100 makes value 1
    // valid whatever the old range was.
    const QSignalBlocker block(m_trackBar);
    m_trackBar->setRange(1, 100);
    m_trackBar->setValue(1);
  }
  // Forgets the previous item so the save at the start of the rebuild writes nothing back.
  m_currentVocabularyID = -1;
  editor_update(lessonName);
}

void EditorPage::editor_update(const QString& lessonName) {
  retranslate();
  enableConnectedButtons();
  // The lesson shown before the refill decides below whether the item list starts over at its
  // first item.
  const QString shownLesson = m_lessons->lessonName(currentLessonRow());
  int row = currentLessonRow();
  {
    // The refill must not show a lesson by itself; the item is shown once below.
    const QScopedValueRollback<bool> quiet(m_followSelection, false);
    // The refill resets the model and drops the selection, so a row is selected again below.
    m_lessons->refill();
    if (!lessonName.isEmpty()) {
      const int named = m_lessons->rowOf(lessonName);
      if (named >= 0) row = named;
    }
    // Clamps into the grid: row -1 with 5 lessons becomes 0, and row 7 becomes 4. With no lessons,
    // min(0, -1) gives -1, and selectLessonRow then clears the selection.
    row = std::min(std::max(row, 0), m_lessons->rowCount() - 1);
    selectLessonRow(row);
    m_grid->resizeColumnToContents(LessonTableModel::ColumnCount);
  }
  // Focus goes to the grid only when the named lesson was found.
  if (!lessonName.isEmpty() && m_lessons->rowOf(lessonName) >= 0) m_grid->setFocus();
  updateLanguageCaptions();
  // Another lesson than before opens at its first item.
  editor_showVocabularyItem(m_lessons->lessonName(currentLessonRow()) != shownLesson, false);
  Q_EMIT vocabularyCountChanged();
  Q_EMIT layoutRequested();
  // Repaints the field panel.
  m_fields->update();
}

void EditorPage::updateLanguageCaptions() {
  // A blank or whitespace-only language description falls back to the resource caption.
  const TSettings settings = db_createSettingsRecord();
  const auto describe = [](const QString& description, const QString& fallback) {
    const QString trimmed = trimText(description);
    return trimmed.isEmpty() ? fallback : trimmed;
  };
  m_language1->setText(describe(settings.DescriptionLanguage1, rs::rsmisclanguage1()));
  m_language2->setText(describe(settings.DescriptionLanguage2, rs::rsmisclanguage2()));
  const QColor background = m_fields->palette().color(QPalette::Window);
  const std::pair<QLabel*, QString> icons[] = {{m_icon1, settings.IconLanguage1}, {m_icon2, settings.IconLanguage2}};
  for (const auto& [label, text] : icons) {
    // Each 20×12 icon is drawn on the panel's background colour, so it blends with the fields.
    QImage image(20, 12, QImage::Format_RGB32);
    image.fill(background);
    convertTextToImage(image, text, background, 20, 12);
    label->setPixmap(QPixmap::fromImage(image));
  }
}

void EditorPage::editor_showLessonAndItem(const QString& lessonName, std::int64_t vocabularyId) {
  editor_update(lessonName);
  // When editor_update already shows this item, the position is left alone.
  if (vocabularyId == m_currentVocabularyID) return;
  const int position = db_getPositionInLesson(vocabularyId, lessonName);
  // Positions are 1-based, so a non-positive result leaves the item editor_update showed.
  if (position > 0) setPosition(position);
}

// ---- The lesson grid ----

int EditorPage::currentLessonRow() const {
  const QModelIndex current = m_grid->selectionModel()->currentIndex();
  // Uses the current row only while it is selected. A mouse press moves the current index before
  // the selection follows, and in that case the first selected row is used. Returns -1 when
  // nothing is selected.
  if (current.isValid() && m_grid->selectionModel()->isRowSelected(current.row(), {})) return current.row();
  const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void EditorPage::selectLessonRow(int row) {
  if (row < 0 || row >= m_lessons->rowCount()) {
    m_grid->selectionModel()->clear();
    return;
  }
  // Selects exactly one full row and makes it current. This fires selectionChanged, which shows
  // that lesson's item unless m_followSelection is off.
  m_grid->selectionModel()->setCurrentIndex(m_lessons->index(row, LessonTableModel::ColumnName),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  m_grid->scrollTo(m_lessons->index(row, 0));
}

void EditorPage::lessonSelectionChanged() {
  // Comparing with the shown row avoids reloading when the selection changes but stays on the same
  // lesson.
  if (m_followSelection && currentLessonRow() != m_shownLessonRow) editor_showVocabularyItem(true, false);
}

QString EditorPage::editor_getSelectedLesson() const { return m_lessons->lessonName(currentLessonRow()); }

int EditorPage::editor_countCheckedLessons() const { return m_lessons->countChecked(); }

// ---- Showing, loading and storing the item ----

void EditorPage::editor_setNavigationVisible(bool visible) {
  m_trackBar->setVisible(visible);
  m_navigationLabel->setVisible(visible);
}

void EditorPage::editor_showVocabularyItem(bool resetToFirst, bool goToLast) {
  // Stored before the row is read, so the item leaving the screen is written even when the lesson
  // changes.
  editor_saveVocabularyItem();
  const int row = currentLessonRow();
  m_shownLessonRow = row;
  const int count = m_lessons->itemCount(row);
  // What shows depends on the lesson: none, an empty one, or one with items.
  m_addNew->setVisible(count >= 0);
  const bool items = count > 0;
  m_deleteItem->setVisible(items);
  editor_setNavigationVisible(items);
  // The hint appears for a file without lessons or for a selected empty lesson. It stays blank
  // when items exist or no row is selected.
  const QString emptyState = m_lessons->rowCount() == 0 ? rs::rseditornolessons()
                             : count == 0                 ? rs::rseditoremptylesson()
                                                          : QString();
  m_emptyState->setText(emptyState);
  m_emptyState->setVisible(!emptyState.isEmpty());
  if (!items) {
    m_fields->hide();
    // With no item shown, later saves do nothing.
    m_currentVocabularyID = -1;
    return;
  }
  m_navigation->show();
  {
    // Blocked so that changing the range or value does not call back into this method. When
    // resetting, 1 is set before the range; otherwise setRange clamps the old value. Example:
    // position 8 in a new lesson of 5 becomes 5. goToLast is applied after the range so that it
    // lands on the count.
    const QSignalBlocker block(m_trackBar);
    if (resetToFirst) m_trackBar->setValue(1);
    m_trackBar->setRange(1, count);
    if (goToLast) m_trackBar->setValue(count);
  }
  // For example, "3/12" for the third of twelve items.
  m_navigationLabel->setText(QString::number(m_trackBar->value()) + QLatin1Char('/') + QString::number(count));
  m_fields->show();
  editor_loadVocabularyItem();
  if (m_lang1Voc->isVisible() && m_lang1Voc->isEnabled()) m_lang1Voc->setFocus();
}

// A slider move keeps the position it was moved to.
void EditorPage::trackBarChanged() { editor_showVocabularyItem(false, false); }

void EditorPage::setPosition(int position) {
  // Equal positions emit nothing, but the item is shown anyway.
  if (m_trackBar->value() == position)
    editor_showVocabularyItem(false, false);
  else
    m_trackBar->setValue(position);
}

void EditorPage::editor_loadVocabularyItem() {
  const QString lessonName = m_lessons->lessonName(currentLessonRow());
  TVocabularyItem item;
  // Preset to -1, which becomes the current id below when the load does not set it.
  item.VocabularyID = -1;
  // The item is found by lesson name and the slider's 1-based position.
  db_loadVocabularyItemByPosition(m_trackBar->value(), lessonName, item);
  {
    // The rollback clears m_loading when the block ends.
    const QScopedValueRollback<bool> loading(m_loading, true);
    const std::pair<LongTextField*, const QString*> memos[] = {
        {m_lang1Voc, &item.Language1},           {m_lang2Voc, &item.Language2},
        {m_lang1Synonyms, &item.Synonyms1},      {m_lang2Synonyms, &item.Synonyms2},
        {m_lang1Pronunciation, &item.Pronunciation1}, {m_lang2Pronunciation, &item.Pronunciation2},
        {m_comment, &item.Comment},
    };
    for (const auto& [memo, text] : memos) memo->setFieldText(*text);
    m_lang1PronunciationFile->setText(item.PronunciationFilename1);
    m_lang2PronunciationFile->setText(item.PronunciationFilename2);
    m_imageFile->setText(item.ImageFilename);
  }
  // The old picture is cleared first. A new one is shown only when the named file exists in the
  // image directory and decodes.
  clearPicture();
  if (!item.ImageFilename.isEmpty()) {
    const QString path = getImageDirectory() + QLatin1Char('/') + item.ImageFilename;
    if (QFileInfo(path).isFile()) {
      QImageReader reader(path);
      // Applies the orientation stored in the image file's metadata.
      reader.setAutoTransform(true);
      const QImage image = reader.read();
      if (!image.isNull()) showPicture(image);
    }
  }
  m_currentVocabularyID = item.VocabularyID;
  // A freshly loaded item counts as untouched.
  m_vocabularyChanged = false;
}

void EditorPage::editor_saveVocabularyItem() {
  // Nothing is written when no item is shown or when none of its fields was touched.
  if (m_currentVocabularyID == -1 || !m_vocabularyChanged) return;
  TVocabularyItem item;
  item.VocabularyID = m_currentVocabularyID;
  item.Language1 = m_lang1Voc->fieldText();
  item.Language2 = m_lang2Voc->fieldText();
  item.Synonyms1 = m_lang1Synonyms->fieldText();
  item.Synonyms2 = m_lang2Synonyms->fieldText();
  item.Pronunciation1 = m_lang1Pronunciation->fieldText();
  item.Pronunciation2 = m_lang2Pronunciation->fieldText();
  item.PronunciationFilename1 = m_lang1PronunciationFile->text();
  item.PronunciationFilename2 = m_lang2PronunciationFile->text();
  item.Comment = m_comment->fieldText();
  item.ImageFilename = m_imageFile->text();
  db_updateVocabularyItem(item);
}

void EditorPage::editor_leave() {
  editor_saveVocabularyItem();
  // The item is forgotten so that returning to the page does not write it again.
  m_currentVocabularyID = -1;
}

void EditorPage::editor_storeOnQuit() {
  // Stores the item when the page stands alone or is the page on screen; leaving for another page
  // has already stored it.
  if (!isInPageStack(this) || isCurrentPage(this)) editor_saveVocabularyItem();
}

void EditorPage::enableConnectedButtons() {
  // A tool whose window is not part of the program offers nothing to click.
  const std::pair<QToolButton*, void (EditorPage::*)()> tools[] = {
      {m_fileSettings, &EditorPage::fileSettingsRequested}, {m_find, &EditorPage::findRequested},
      {m_import, &EditorPage::importRequested},             {m_overview, &EditorPage::overviewRequested},
      {m_characterTable, &EditorPage::characterTableRequested}, {m_dashboard, &EditorPage::dashboardRequested},
  };
  // A tool is enabled only while something is connected to its signal; a standalone page has all
  // six disabled.
  for (const auto& [button, signal] : tools) button->setEnabled(isSignalConnected(QMetaMethod::fromSignal(signal)));
}

void EditorPage::updateLessonGridLayout(int fontSize, const QString& fontFamily, int rowHeight) {
  QFont font = m_grid->font();
  // A size of 0 or less falls back to the application's point size, and the family "default" or ""
  // falls back to the application's family.
  font.setPointSize(fontSize > 0 ? fontSize : QApplication::font().pointSize());
  m_grid->setFont(font);
  QFont names = font;
  names.setFamily(fontFamily == QLatin1String("default") || fontFamily.isEmpty() ? QApplication::font().family()
                                                                                  : fontFamily);
  m_lessons->setNameFont(names);
  m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
  m_grid->resizeColumnToContents(LessonTableModel::ColumnCount);
  // Fixed 28-pixel width for the check column.
  m_grid->horizontalHeader()->resizeSection(LessonTableModel::ColumnCheck, 28);
}

void EditorPage::clearPicture() { m_picture->clear(); }

void EditorPage::showPicture(const QImage& image) {
  const QSize box = m_picture->size();
  // Only shrinks: an 800×600 image in a 200×200 label becomes 200×150, and a smaller image is
  // shown unscaled.
  const QImage fitted = image.width() > box.width() || image.height() > box.height()
                            ? image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            : image;
  m_picture->setPixmap(QPixmap::fromImage(fitted));
}

// ---- Adding, deleting, moving ----

void EditorPage::editor_addVocabularyItem() {
  const int row = currentLessonRow();
  const std::int64_t lessonId = db_getLessonID(m_lessons->lessonName(row));
  // With no selected row the lesson name is "", so both checks guard the same case.
  if (row < 0 || lessonId == -1) {
    showErrorMessage(rs::rseditorerroraddvocabularytolesson());
    return;
  }
  // The item being edited is stored before the new one exists, so nothing
  // typed is lost if the program ends in between.
  editor_saveVocabularyItem();
  TVocabularyItem item;
  item.LessonsID = lessonId;
  // A new item starts in the starting box in both directions.
  item.Box12 = getStartingBox();
  item.Box21 = item.Box12;
  db_addVocabularyItem(item);
  Q_EMIT vocabularyCountChanged();
  // The count is read back from the file, not incremented.
  m_lessons->setItemCount(row, db_countVocabularyOfLesson(lessonId));
  // goToLast moves the slider to the last position of the enlarged range.
  editor_showVocabularyItem(false, true);
}

void EditorPage::editor_deleteVocabularyItem() {
  if (!askYesNoQuestion(rs::rsmessageboxreallydeletevocabularyitem(), DefaultAnswer::No)) return;
  db_deleteVocabularyItem(m_currentVocabularyID);
  // The deleted item is not written back by the rebuild.
  m_currentVocabularyID = -1;
  // The empty name keeps the grid's row index, so the same lesson is rebuilt.
  editor_update(QString());
}

void EditorPage::editor_goToNextOrNewEntry() {
  // Past the last item, Enter creates a new item instead of stopping.
  if (m_trackBar->value() < m_trackBar->maximum())
    m_trackBar->setValue(m_trackBar->value() + 1);
  else
    editor_addVocabularyItem();
  m_lang1Voc->setFocus();
}

void EditorPage::editor_goToStart() {
  // A hidden slider means the lesson has no items to move between.
  if (!m_trackBar->isHidden()) setPosition(m_trackBar->minimum());
}

void EditorPage::editor_goToEnd() {
  if (!m_trackBar->isHidden()) setPosition(m_trackBar->maximum());
}

void EditorPage::editor_goBack() {
  if (!m_trackBar->isHidden() && m_trackBar->value() > m_trackBar->minimum()) {
    m_trackBar->setValue(m_trackBar->value() - 1);
    return;
  }
  const int row = currentLessonRow();
  // At the first item, or in an empty lesson, Back moves to the previous lesson and opens its last
  // item. Following the selection is switched off so that lesson is not first shown at its first
  // item.
  if (row <= 0) return;
  {
    const QScopedValueRollback<bool> quiet(m_followSelection, false);
    selectLessonRow(row - 1);
  }
  m_grid->setFocus();
  editor_showVocabularyItem(false, true);
}

void EditorPage::editor_goForward() {
  if (!m_trackBar->isHidden() && m_trackBar->value() < m_trackBar->maximum()) {
    m_trackBar->setValue(m_trackBar->value() + 1);
    return;
  }
  const int row = currentLessonRow();
  // Forward past the last item opens the next lesson at its first item; the last row goes nowhere.
  if (row < 0 || row >= m_lessons->rowCount() - 1) return;
  {
    const QScopedValueRollback<bool> quiet(m_followSelection, false);
    selectLessonRow(row + 1);
  }
  m_grid->setFocus();
  editor_showVocabularyItem(true, false);
}

// ---- Keys in the ten fields ----

bool EditorPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_picture && event->type() == QEvent::Enter) {
    showImageHint();
    // Returns false so the label still receives the Enter event.
    return false;
  }
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    // Only memo fields become the character table's target; focus changes in a line edit emit
    // nothing.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(watched))
      Q_EMIT characterTableTargetChanged(event->type() == QEvent::FocusIn ? memo : nullptr);
    return false;
  }
  if (event->type() == QEvent::KeyPress)
    return handleFieldKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

bool EditorPage::handleFieldKey(QWidget* field, QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_F1:
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4:
      // F1 to F4 are consumed before the touch mark, so the field never sees them.
      return true;
    default:
      break;
  }
  // Any other key press, arrows and modifiers included, marks the item touched.
  setVocabularyToChanged();
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (!enter) return false;
  // The keypad flag is dropped so the keypad Enter acts like Return.
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  const bool vocabulary = field == m_lang1Voc || field == m_lang2Voc;
  // A plain Enter goes from the first vocabulary field to the second, and from the second to the
  // next or a new item. Other fields keep Enter as a line break.
  if (modifiers == Qt::NoModifier) {
    if (field == m_lang1Voc) {
      m_lang2Voc->setFocus();
      return true;
    }
    if (field == m_lang2Voc) {
      editor_goToNextOrNewEntry();
      return true;
    }
    return false;
  }
  // Ctrl+Enter moves on from the other fields. In the two vocabulary fields it is consumed and
  // does nothing.
  if (modifiers & Qt::ControlModifier) {
    if (!vocabulary) editor_goToNextOrNewEntry();
    return true;
  }
  return false;
}

// ---- Files and pictures ----

void EditorPage::selectPronunciationFile(QLineEdit* field) {
  const QString directory = getPronunciationDirectory();
  // The chooser opens only when the pronunciation directory exists.
  if (!QFileInfo(directory).isDir()) {
    showErrorMessage(rs::format(rs::rsmessageboxpronunciationdirectorydoesnotexist(), {directory}));
    return;
  }
  const QString chosen =
      messageInterface().chooseOpenFile(rs::rspronunciationdialogtitle(), rs::rspronunciationdialogfilter(), directory);
  if (chosen.isEmpty()) return;
  setVocabularyToChanged();
  // Only the file name is kept; playPronunciation joins it to the pronunciation directory again.
  field->setText(QFileInfo(chosen).fileName());
}

void EditorPage::playPronunciation(QLineEdit* field) {
  if (trimText(field->text()).isEmpty()) return;
  // Trims the joined path, not the name alone.
  const QString path = trimText(getPronunciationDirectory() + QLatin1Char('/') + field->text());
  if (QFileInfo(path).isFile()) bass_play(path);
}

void EditorPage::selectImageFile() {
  const QString chosen =
      messageInterface().chooseOpenFile(rs::rsimagedialogtitle(), rs::rsimagedialogfilter(), getImageDirectory());
  if (!chosen.isEmpty()) {
    setVocabularyToChanged();
    m_imageFile->setText(QFileInfo(chosen).fileName());
  }
  // Stores and reloads even after a cancelled choice. The save does nothing unless a field was
  // touched, and the reload shows the chosen picture.
  editor_saveVocabularyItem();
  if (m_currentVocabularyID != -1) editor_loadVocabularyItem();
}

void EditorPage::showImageHint() {
  // Built on each hover, so a changed image directory shows at once.
  const QString hint = rs::rsmiscimagedirectoryabspath() + QLatin1Char('\n') + getImageDirectory() +
                       QLatin1Char('\n') + rs::rsmiscimagedirectoryfilesettings();
  m_picture->setToolTip(hint);
  QToolTip::showText(QCursor::pos(), hint, m_picture);
}

void EditorPage::editor_getImageFromClipboard() {
  QImage picture;
  // Gives the stored file's name and fills picture on success; std::nullopt leaves the item
  // untouched.
  const std::optional<QString> name = storeClipboardPicture(
      getImageDirectory(), QApplication::clipboard()->mimeData(), QDateTime::currentDateTime(), &picture);
  if (!name) return;
  showPicture(picture);
  m_imageFile->setText(*name);
  setVocabularyToChanged();
  // The pasted picture's name is stored at once.
  editor_saveVocabularyItem();
}

// ---- Lesson operations ----

void EditorPage::afterLessonOperation(const std::optional<QString>& select) {
  // std::nullopt means nothing changed, so the page is not rebuilt. An empty name keeps the grid's
  // row index.
  if (select) editor_update(*select);
}

void EditorPage::editor_addLesson() { afterLessonOperation(lessons_add(editor_getSelectedLesson())); }

void EditorPage::editor_renameLesson() { afterLessonOperation(lessons_rename(editor_getSelectedLesson())); }

void EditorPage::editor_mergeLessons() {
  // The merge is told how many lessons the grid lists.
  afterLessonOperation(lessons_merge(m_lessons->rowCount(), m_lessons->checkedLessons()));
}

void EditorPage::editor_deleteLessons() { afterLessonOperation(lessons_delete(m_lessons->checkedLessons())); }

void EditorPage::editor_splitLesson() {
  const QString name = trimText(editor_getSelectedLesson());
  const std::optional<int> count = lessons_countForSplit(name);
  if (!count) return;
  // The page is rebuilt only when the split dialog reports that it split the lesson.
  if (m_split->showMe(name, *count)) editor_update(QString());
}

void EditorPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    // The shown editor is rebuilt in the new language; otherwise only the captions change.
    if (isCurrentPage(this))
      editor_update(QString());
    else
      retranslate();
  }
  QWidget::changeEvent(event);
}
