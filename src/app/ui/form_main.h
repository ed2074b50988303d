#pragma once

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class DashboardPage;
class EditorPage;
class LearningPage;
class MultiEditorPage;
class StartPage;
class TFormAbout;
class TFormDiary;
class TFormFileSettings;
class TFormConvertVok2;
class TFormCharacterTable;
class TFormCorrect;
class TFormLessonOverview;
class TFormSearch;
class TFormNew;
class TFormForeignImport;
class TFormMerge;
class TFormSettings;
class TFormCSVImport;
class TFormOutput;

// The main window: one page container whose visible page is the program's
// state. A vocabulary file is open exactly while the dashboard, the editor or
// the learning page is shown. The pages are controllers of their own; this
// window opens and closes files, switches pages and owns the menu, the status
// bar and the window-wide keys.
class TFormMain final : public QMainWindow {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormMain)

public:
  enum Page { PageStart = 0, PageDashboard = 1, PageEditor = 2, PageLearning = 3, PageMultiEditor = 4 };
  // Start-up steps other subsystems fill in (see initAtFirstStart).
  enum class StartupStep { LanguageMenu, DashboardChoices, SoundCheck, UpdateCheck };

  static constexpr int kMinimumWidth = 900;
  static constexpr int kMinimumHeight = 750;

  explicit TFormMain(QWidget* parent = nullptr);
  ~TFormMain() override;

  // --- pages ---
  Page currentPage() const;
  // The one way the visible page changes; ends with updateMenuItems.
  void showPage(Page page);
  StartPage* startPage() const { return m_startPage; }
  // The other pages and the windows are made when first asked for: the first
  // paint needs only the start page (or the dashboard of a file named on the
  // command line).
  DashboardPage* dashboardPage();
  EditorPage* editorPage();
  LearningPage* learningPage();
  MultiEditorPage* multiEditorPage();
  TFormNew* formNew();
  TFormFileSettings* formFileSettings();
  TFormMerge* formMerge();
  TFormSettings* formSettings();
  TFormAbout* formAbout();
  TFormDiary* formDiary();
  TFormConvertVok2* formConvertVok2();
  TFormSearch* formSearch();
  TFormLessonOverview* formLessonOverview();
  TFormCorrect* formCorrect();
  TFormCharacterTable* formCharacterTable();
  TFormCSVImport* formCsvImport();
  TFormOutput* formOutput();
  QMenu* languageMenu() const { return m_menuLanguage; }

  // --- start-up and files ---
  // Runs once, on the first activation (tests call it directly).
  void initAtFirstStart();
  void setStartupStep(StartupStep step, std::function<void()> action);
  // Work the first picture does not need: runs once the page shown at the
  // end of start-up has been painted.
  void afterStartupPaint(std::function<void()> action);
  // Opens a vocabulary file and shows its dashboard; the direction is handed
  // to the dashboard (0: the direction stored in the file). False when the
  // file was refused; the start page then stays and nothing is open.
  bool openVocabularyFile(const QString& fileName, int direction);
  // Closes the open file from the dashboard and returns to the start page.
  void closeVocabularyFile();
  // Ends the program as closing the window does, without asking: for
  // termination signals, which nobody is there to answer.
  void closeWithoutQuestion();
  // Back from the multi-file editor to the start page.
  void leaveMultiEditor();
  void start_processCommandLine();

  // --- shared parts of the window ---
  void updateMenuItems();
  void updateVocabularyCountInStatusBar();
  void setStatusFileName(const QString& fileName);
  QString statusText(int panel) const;
  void setStatusText(int panel, const QString& text);
  void updatePositionsAndSizes();
  void restoreFormMainGeometry();
  void saveFormMainGeometry();
  // Re-sets the texts this window sets itself and refreshes the visible page.
  void UpdateTranslation();

Q_SIGNALS:
  // The window is closing for good: release audio and cached pictures.
  void formClosing();
  // Start-up is done: the start page is filled, or the file named on the
  // command line is open.
  void startupFinished();

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  // Imports another trainer's file into the open file or a new one.
  void importFromAnotherTrainer();
  void buildMenu();
  void wirePages();
  // Connections of a page made on demand, to the window and to the others.
  void wireDashboardPage();
  void wireEditorPage();
  void wireLearningPage();
  void wireMultiEditorPage();
  // Adds a page made on demand to the page container.
  void addPage(QWidget* page);
  // Reselects the editor's item after a tool window changed the file.
  void reselectEditorItem();
  void retranslateUi();
  void runStartupStep(StartupStep step);
  void openFromDialog();
  void createNewFile();
  void showKeyboardShortcuts();
  // Acts on the function keys of the visible page before the focused control.
  // True when the key acted.
  bool handleFunctionKey(int key);

  QStackedWidget* m_notebook = nullptr;
  StartPage* m_startPage = nullptr;
  DashboardPage* m_dashboardPage = nullptr;
  EditorPage* m_editorPage = nullptr;
  LearningPage* m_learningPage = nullptr;
  MultiEditorPage* m_multiEditorPage = nullptr;
  QLabel* m_statusFile = nullptr;
  QLabel* m_statusCount = nullptr;
  QMenu* m_menuLanguage = nullptr;
  QMenu* m_menuExtras = nullptr;
  QMenu* m_menuHelp = nullptr;
  QAction* m_actionConvertVok2 = nullptr;
  QAction* m_actionMergeFiles = nullptr;
  QAction* m_actionImportForeign = nullptr;
  QAction* m_actionSettings = nullptr;
  QAction* m_actionShortcuts = nullptr;
  QAction* m_actionWebsite = nullptr;
  QAction* m_actionDocGerman = nullptr;
  QAction* m_actionDocEnglish = nullptr;
  QAction* m_actionAbout = nullptr;
  TFormNew* m_formNew = nullptr;
  TFormFileSettings* m_formFileSettings = nullptr;
  TFormMerge* m_formMerge = nullptr;
  TFormForeignImport* m_formForeignImport = nullptr;  // made on first use
  TFormSettings* m_formSettings = nullptr;
  TFormAbout* m_formAbout = nullptr;
  TFormDiary* m_formDiary = nullptr;
  TFormConvertVok2* m_formConvertVok2 = nullptr;
  TFormSearch* m_formSearch = nullptr;
  TFormLessonOverview* m_formLessonOverview = nullptr;
  TFormCorrect* m_formCorrect = nullptr;
  TFormCharacterTable* m_formCharacterTable = nullptr;
  TFormCSVImport* m_formCsvImport = nullptr;
  TFormOutput* m_formOutput = nullptr;
  // The field the character table writes into, kept while the table does not exist yet.
  QPointer<QPlainTextEdit> m_characterTableTarget;
  std::map<StartupStep, std::function<void()>> m_startupSteps;
  std::vector<std::function<void()>> m_afterStartupPaint;
  bool m_started = false;
  bool m_closeWithoutQuestion = false;
  bool m_starting = false;
  bool m_geometryRestored = false;
};

// The product web site and its documentation pages.
inline constexpr const char* kWebsiteUrl = "https://wortholm.org/";
QString documentationUrl(bool german);
