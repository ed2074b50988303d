#pragma once

#include <QWidget>

#include <optional>

class QFrame;
class QImage;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class LongTextField;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTableView;
class QToolButton;
class LessonTableModel;
class TFormSplit;

// Page 2 of the main window: the lessons of the open file and one item of the
// selected lesson in ten fields. There is no save command: the item shown is
// written to the file whenever the editor leaves it.
class EditorPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(EditorPage)

public:
  // The page only signals what it cannot do itself; the main window wires
  // those requests. Alone (tests, benchmarks) it works the same.
  explicit EditorPage(QWidget* parent = nullptr);
  ~EditorPage() override;

  using QWidget::show;
  // Entering from the dashboard; the same as editor_show.
  void show(const QString& lessonName) { editor_show(lessonName); }

  // Entering the page with a lesson selected (from the dashboard).
  void editor_show(const QString& lessonName);
  // Rebuilds captions, lesson grid, language names and icons, and the item.
  // An empty name keeps the row index of the grid where it can.
  void editor_update(const QString& lessonName);
  // After the search or the lesson overview: the lesson and the item.
  void editor_showLessonAndItem(const QString& lessonName, std::int64_t vocabularyId);
  void editor_showVocabularyItem(bool resetToFirst, bool goToLast);
  void editor_loadVocabularyItem();
  // Stores the item shown when one of its fields was touched.
  void editor_saveVocabularyItem();
  void editor_addVocabularyItem();
  void editor_deleteVocabularyItem();
  void editor_goToNextOrNewEntry();
  void editor_goBack();
  void editor_goForward();
  void editor_goToStart();
  void editor_goToEnd();
  void editor_getImageFromClipboard();
  void editor_setNavigationVisible(bool visible);
  // Name of the selected lesson; "" when no lesson row is selected.
  QString editor_getSelectedLesson() const;
  int editor_countCheckedLessons() const;

  void editor_addLesson();
  void editor_renameLesson();
  void editor_mergeLessons();
  void editor_deleteLessons();
  void editor_splitLesson();

  // Leaving for the dashboard: the item is stored and forgotten.
  void editor_leave();
  // The program ends while the editor is shown: what was typed is kept.
  void editor_storeOnQuit();
  // A field was touched (also by the character table).
  void setVocabularyToChanged() { m_vocabularyChanged = true; }

  // Font size and family of the lesson names and the row height (preferences).
  void updateLessonGridLayout(int fontSize, const QString& fontFamily, int rowHeight);

  std::int64_t currentVocabularyID() const { return m_currentVocabularyID; }
  bool vocabularyChanged() const { return m_vocabularyChanged; }
  LessonTableModel* lessonModel() const { return m_lessons; }
  TFormSplit* splitDialog() const { return m_split; }

Q_SIGNALS:
  // For the main window: show page 2 and refresh the menu.
  void pageShowRequested();
  void vocabularyCountChanged();
  void layoutRequested();
  // The tool bar; the item has been stored when these are emitted.
  void dashboardRequested();
  void fileSettingsRequested();
  void findRequested();
  void importRequested();
  void overviewRequested();
  void characterTableRequested();
  // The memo the character table writes into; nullptr when it lost the focus.
  void characterTableTargetChanged(QPlainTextEdit* memo);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void buildLayout();
  // The lesson panel takes a third of the page below the tool bar. Worked out
  // from the page's height at every resize, never from the panels' own, which
  // are stale while the page is hidden and would make the panel depend on the
  // way the editor was reached.
  void fitLessonPanel(int pageHeight);
  QWidget* buildToolBar();
  QWidget* buildTopPanel();
  QWidget* buildFieldPanel();
  void retranslate();
  void connectSignals();
  void updateLanguageCaptions();
  int currentLessonRow() const;
  void selectLessonRow(int row);
  void lessonSelectionChanged();
  void trackBarChanged();
  void setPosition(int position);
  void clearPicture();
  void showPicture(const QImage& image);
  void selectPronunciationFile(QLineEdit* field);
  void playPronunciation(QLineEdit* field);
  void selectImageFile();
  void showImageHint();
  void afterLessonOperation(const std::optional<QString>& select);
  void enableConnectedButtons();
  bool handleFieldKey(QWidget* field, QKeyEvent* key);

  // Editor state
  std::int64_t m_currentVocabularyID = -1;
  bool m_vocabularyChanged = false;
  bool m_loading = false;         // fields are being filled from the file
  bool m_followSelection = true;  // a changed grid selection shows that lesson
  int m_shownLessonRow = -1;      // the lesson row whose item the fields show

  LessonTableModel* m_lessons = nullptr;
  TFormSplit* m_split = nullptr;

  // Tool bar
  QToolButton* m_fileSettings = nullptr;
  QLabel* m_caption = nullptr;
  QToolButton* m_find = nullptr;
  QToolButton* m_import = nullptr;
  QToolButton* m_overview = nullptr;
  QToolButton* m_characterTable = nullptr;
  QToolButton* m_dashboard = nullptr;

  // Upper panel
  QWidget* m_toolBar = nullptr;
  // Says what to do in a file without lessons or a lesson without items.
  QLabel* m_emptyState = nullptr;
  QWidget* m_top = nullptr;
  QGroupBox* m_lessonGroup = nullptr;
  QTableView* m_grid = nullptr;
  QMenu* m_gridMenu = nullptr;
  QToolButton* m_addLesson = nullptr;
  QToolButton* m_deleteLesson = nullptr;
  QToolButton* m_renameLesson = nullptr;
  QToolButton* m_splitLesson = nullptr;
  QToolButton* m_mergeLessons = nullptr;
  QGroupBox* m_navigation = nullptr;
  QToolButton* m_start = nullptr;
  QToolButton* m_back = nullptr;
  QSlider* m_trackBar = nullptr;
  QToolButton* m_forward = nullptr;
  QToolButton* m_end = nullptr;
  QLabel* m_navigationLabel = nullptr;
  QPushButton* m_addNew = nullptr;
  QPushButton* m_deleteItem = nullptr;

  // Lower panel
  QWidget* m_fields = nullptr;
  QLabel* m_language1 = nullptr;
  QLabel* m_language2 = nullptr;
  QLabel* m_icon1 = nullptr;
  QLabel* m_icon2 = nullptr;
  QLabel* m_captionVoc = nullptr;
  QLabel* m_captionSynonyms = nullptr;
  QLabel* m_captionPronunciation = nullptr;
  QLabel* m_captionPronunciationFile = nullptr;
  QLabel* m_captionComment = nullptr;
  QLabel* m_captionImageFile = nullptr;
  LongTextField* m_lang1Voc = nullptr;
  LongTextField* m_lang2Voc = nullptr;
  LongTextField* m_lang1Synonyms = nullptr;
  LongTextField* m_lang2Synonyms = nullptr;
  LongTextField* m_lang1Pronunciation = nullptr;
  LongTextField* m_lang2Pronunciation = nullptr;
  QLineEdit* m_lang1PronunciationFile = nullptr;
  QLineEdit* m_lang2PronunciationFile = nullptr;
  LongTextField* m_comment = nullptr;
  QLineEdit* m_imageFile = nullptr;
  QPushButton* m_selectPronunciation1 = nullptr;
  QPushButton* m_selectPronunciation2 = nullptr;
  QToolButton* m_play1 = nullptr;
  QToolButton* m_play2 = nullptr;
  QToolButton* m_stop1 = nullptr;
  QToolButton* m_stop2 = nullptr;
  QPushButton* m_selectImage = nullptr;
  QToolButton* m_pasteImage = nullptr;
  QFrame* m_pictureFrame = nullptr;
  QLabel* m_picture = nullptr;
};
