/*
 * Declares the preferences dialog. Callers either use zeigMich, which prepares the dialog and runs
 * it modally, or call prepare alone and then drive the public click handlers directly. The Page
 * values serve both as indices into m_pageButton and as indices into the page stack. The controls
 * are grouped by the page that shows them, while m_currentFile and m_fontsFilled carry state from
 * one call to the next.
 */
#pragma once

#include <QDialog>

#include <array>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class TFileActionListView;
struct ProgramSettings;

// The program's preferences: general, learning, favourites, font and
// dashboard pages written together by "OK", and the favourite groups, each
// saved with its own button.
class TFormSettings final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormSettings)

public:
  // The same value is used both as an index into m_pageButton and as an index into m_notebook, so
  // pages must be added in this order.
  enum Page { PageGeneral = 0, PageLearning, PageFavorites, PageFont, PageDashboard, PageGroups };

  explicit TFormSettings(QWidget* parent = nullptr);

  // The main window's entry: the path of the open file, or "".
  void zeigMich(const QString& currentFile);
  // zeigMich without the modal loop, for tests and the gallery.
  void prepare(const QString& currentFile);
  void UpdateTranslation();

  // Handlers, public so that tests and the gallery can drive them as a click would.
  void BitBtnOKClick();
  void SpeedButtonClick();
  void SpeedButtonFavAddClick();
  void SpeedButtonFavDeleteClick();
  void SpeedButtonFavMoveUpClick();
  void SpeedButtonFavMoveDownClick();
  void SpeedButtonFavSelectFileClick();
  void SpeedButtonFavUseFilenameClick();
  void ButtonSelectLanguagesDirectoryClick();
  void ListBoxFontsClick();
  void ComboBoxGroupsSelect();
  void SpeedButtonAddGroupClick();
  void SpeedButtonRemoveGroupClick();
  void BitBtnSaveGroupClick();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildLayout();
  QWidget* buildGeneralPage();
  QWidget* buildLearningPage();
  QWidget* buildFavoritesPage();
  QWidget* buildFontPage();
  QWidget* buildDashboardPage();
  QWidget* buildGroupsPage();
  void doOnShow();
  void fillFontLists();
  void loadPreferences();
  // Reads every page into a fresh ProgramSettings without changing any widget.
  ProgramSettings settingsFromControls() const;
  void showPageOfDownButton();
  void selectStoredFont();
  void setFavouriteRow(int row, const QString& file);
  int appendFavouriteRow();
  void updateGroupButtons();
  // The current row of the favourites table, or -1 when there is none.
  int favouriteRow() const;
  void selectFavouriteRow(int row);

  // The trimmed path given to prepare; it is empty when no file is open.
  QString m_currentFile;
  // Set after the first fillFontLists, so later openings do not rebuild the font lists.
  bool m_fontsFilled = false;

  QButtonGroup* m_pageButtons = nullptr;
  std::array<QToolButton*, 6> m_pageButton{};  // in page order
  QStackedWidget* m_notebook = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;

  // General
  QLabel* m_labelLanguages = nullptr;
  QLineEdit* m_languagesDirectory = nullptr;
  QPushButton* m_selectLanguagesDirectory = nullptr;
  QLabel* m_labelSound = nullptr;
  QCheckBox* m_deactivateSound = nullptr;
  QLabel* m_labelStartingBox = nullptr;
  QComboBox* m_startingBox = nullptr;
  QLabel* m_labelUpdates = nullptr;
  QCheckBox* m_updates = nullptr;
  QLabel* m_labelFavorites = nullptr;
  QCheckBox* m_noFavInfos = nullptr;
  QLabel* m_labelStatusUpdates = nullptr;
  QCheckBox* m_showStatusUpdates = nullptr;
  QLabel* m_labelRenameLessons = nullptr;
  QCheckBox* m_renameLessons = nullptr;
  // The help icons of the General page, in the order UpdateTranslation sets their tooltips.
  std::array<QLabel*, 5> m_helpImages{};

  // Learning
  QCheckBox* m_dontShowPreview = nullptr;
  QCheckBox* m_acceptSynonyms = nullptr;
  QCheckBox* m_commentAfterInput = nullptr;
  QCheckBox* m_ignoreCase = nullptr;
  QCheckBox* m_deactivateCountdown = nullptr;
  QLabel* m_labelPronunciation = nullptr;
  QComboBox* m_pronunciation = nullptr;
  QLabel* m_labelQueryType = nullptr;
  QRadioButton* m_keyboard = nullptr;
  QRadioButton* m_quickCheck = nullptr;

  // Favourites
  QTableWidget* m_favorites = nullptr;
  QToolButton* m_favMoveUp = nullptr;
  QToolButton* m_favUseFilename = nullptr;
  QToolButton* m_favMoveDown = nullptr;
  QToolButton* m_favSelectFile = nullptr;
  QToolButton* m_favAdd = nullptr;
  QToolButton* m_favDelete = nullptr;

  // Font
  QLabel* m_labelFontSize = nullptr;
  // Index 0 is the default entry, followed by the sizes as numbers.
  QComboBox* m_fontSize = nullptr;
  QLabel* m_labelFont = nullptr;
  QListWidget* m_fonts = nullptr;
  QLabel* m_fontExample = nullptr;
  QCheckBox* m_useStandardFont = nullptr;

  // Dashboard
  QCheckBox* m_dontShowFileInformation = nullptr;

  // Groups
  QLabel* m_labelGroups = nullptr;
  QComboBox* m_groups = nullptr;
  QToolButton* m_addGroup = nullptr;
  QToolButton* m_removeGroup = nullptr;
  // Shows and edits the files of the selected group; they are stored only through m_saveGroup.
  TFileActionListView* m_groupFiles = nullptr;
  QPushButton* m_saveGroup = nullptr;
  QLabel* m_saveGroupInfo = nullptr;
};
