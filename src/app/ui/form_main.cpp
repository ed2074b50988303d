/*
 * The main window holds a stack of pages. The start page is made with it, while the dashboard,
 * editor, learning and multi-editor pages and every dialog are made by their getters on first use
 * and kept. The wiring functions connect each page's requests to those getters, so a request can
 * create the page or dialog it needs. Start-up runs once, from the first show or activation,
 * through the steps registered by StartupStep, then runs the actions queued for after the first
 * paint. An application-wide event filter turns function keys into button clicks.
 */
#include "app/ui/form_main.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>

#include <cstdint>
#include <initializer_list>
#include <cstdlib>
#include <ctime>

#include "base/command_line.h"
#include "base/file_names.h"
#include "base/safe_files.h"
#include "base/messages.h"
#include "base/preferences.h"
#include "data/start_lists.h"
#include "app/ui/after_paint.h"
#include "app/ui/audio_startup.h"
#include "app/ui/language_menu.h"
#include "app/ui/quit_after_paint.h"
#include "app/ui/start_page.h"
#include "dashboard/ui/dashboard_page.h"
#include "dashboard/ui/form_diary.h"
#include "data/database.h"
#include "data/file_infos.h"
#include "data/lessons.h"
#include "dialogs/ui/form_about.h"
#include "dialogs/ui/form_file_settings.h"
#include "dialogs/ui/form_new.h"
#include "dialogs/ui/form_character_table.h"
#include "editing/ui/form_correct.h"
#include "editing/ui/form_lesson_overview.h"
#include "editing/ui/form_search.h"
#include "dialogs/ui/form_settings.h"
#include "exchange/foreign_formats.h"
#include "exchange/ui/form_foreign_import.h"
#include "exchange/ui/form_merge.h"
#include "editing/ui/editor_page.h"
#include "exchange/ui/form_convert_vok2.h"
#include "exchange/ui/form_csv_import.h"
#include "exchange/ui/form_output.h"
#include "learning/learning_selection.h"
#include "learning/ui/learning_page.h"
#include "multieditor/ui/multi_editor_page.h"
#include "resources/resource_strings.h"

namespace {

// Object names are Latin-1 C strings, and this turns them into the QString that findChild expects.
QString name(const char* text) { return QString::fromLatin1(text); }

// Applies the preferred font size (0: the toolkit's default) and name
// ("default": the toolkit's family) to one widget.
void applyPreferredFont(QWidget* widget, int size, const QString& family, bool withFamily = true) {
  // A null widget is ignored, so callers may pass the result of findChild for controls not made
  // yet.
  if (!widget) return;
  QFont font = widget->font();
  // A size of 0 or less takes the application font's point size. With withFamily false the widget
  // keeps its family and only the size changes.
  font.setPointSize(size > 0 ? size : QApplication::font().pointSize());
  if (withFamily) font.setFamily(family == QLatin1String("default") ? QApplication::font().family() : family);
  widget->setFont(font);
}

bool isUsable(const QAbstractButton* button, const QWidget* page) {
  // Visibility is judged relative to the page, so a button on a hidden panel of the current page
  // does not react to its key.
  return button && button->isEnabled() && button->isVisibleTo(page);
}

}  // namespace

QString documentationUrl(bool german) {
  // The path is appended without a separator, so kWebsiteUrl must end in a slash; with german true
  // the query is id=de:wh5:doc:start.
  return QString::fromLatin1(kWebsiteUrl) + QStringLiteral("dokuwiki/doku.php?id=") +
         (german ? QStringLiteral("de:wh5:doc:start") : QStringLiteral("en:wh5:doc:start"));
}

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("FormMain"));
  // The minimum size and the first size are both the smallest size; restoreFormMainGeometry
  // replaces the size at the first show.
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  resize(kMinimumWidth, kMinimumHeight);
  setWindowTitle(QString::fromLatin1(kProgramVersionText));

  m_notebook = new QStackedWidget(this);
  m_notebook->setObjectName(QStringLiteral("Notebook"));
  // Only the start page exists at construction; the other pages are added to the stack by addPage
  // when first asked for.
  m_startPage = new StartPage(m_notebook);
  m_notebook->addWidget(m_startPage);
  setCentralWidget(m_notebook);

  auto* bar = new QStatusBar(this);
  bar->setObjectName(QStringLiteral("StatusBar"));
  bar->setSizeGripEnabled(false);
  m_statusFile = new QLabel(bar);
  m_statusFile->setObjectName(QStringLiteral("StatusBarPanel0"));
  // These widths are fixed only to begin with; updatePositionsAndSizes later sets the file panel
  // to the window width less 200.
  m_statusFile->setFixedWidth(300);
  m_statusCount = new QLabel(bar);
  m_statusCount->setObjectName(QStringLiteral("StatusBarPanel1"));
  m_statusCount->setFixedWidth(200);
  bar->addWidget(m_statusFile);
  bar->addWidget(m_statusCount);
  setStatusBar(bar);

  // buildMenu must run before the connects below, because they use the action pointers it sets.
  buildMenu();

  connect(m_actionConvertVok2, &QAction::triggered, this, [this] { formConvertVok2()->showMe(); });
  connect(m_actionMergeFiles, &QAction::triggered, this, [this] { formMerge()->showMe(); });
  connect(m_actionImportForeign, &QAction::triggered, this, &TFormMain::importFromAnotherTrainer);
  connect(m_actionSettings, &QAction::triggered, this, [this] {
    const bool onStartPage = currentPage() == PageStart;
    // The settings dialog gets the status bar's file name, except on the start page, where it gets
    // an empty string. Afterwards the favourites table is rebuilt if the start page is shown, and
    // fonts and sizes are applied again.
    formSettings()->zeigMich(onStartPage ? QString() : statusText(0));
    if (currentPage() == PageStart) m_startPage->start_generateFavTable();
    updatePositionsAndSizes();
  });
  connect(m_actionAbout, &QAction::triggered, this, [this] { formAbout()->showMe(); });
  language_attachToMainWindow(*this);

  wirePages();

  // Key preview: the window sees every key before the focused control.
  qApp->installEventFilter(this);
  // All texts are set here, after buildMenu, and again on every language change.
  retranslateUi();
}

TFormMain::~TFormMain() {
  // The filter is removed first, so qApp no longer hands events to a window that is being
  // destroyed.
  qApp->removeEventFilter(this);
  // The pages and windows are deleted after this window's members, and their
  // signals are wired to it: what they signal on the way (focus leaving a
  // field) must no longer reach it.
  for (QObject* part : std::initializer_list<QObject*>{
           m_startPage, m_dashboardPage, m_editorPage, m_learningPage, m_multiEditorPage, m_formSearch,
           m_formLessonOverview, m_formCharacterTable})
    if (part) part->disconnect(this);
  db_free();
}

// ---- pages and windows made on demand ----

void TFormMain::addPage(QWidget* page) {
  m_notebook->addWidget(page);
  // The size the container gives every page, at once, so the layout below
  // works from it as it does for the pages made with the window.
  page->setGeometry(m_notebook->contentsRect());
  // Fonts, row heights and panel sizes are applied to the new page at once, as they are after a
  // resize.
  updatePositionsAndSizes();
}

DashboardPage* TFormMain::dashboardPage() {
  // The page is made, wired and added on the first call and returned as is afterwards. Wiring
  // comes before addPage, so the window's connections exist when the page is first laid out.
  if (!m_dashboardPage) {
    m_dashboardPage = new DashboardPage(m_notebook);
    wireDashboardPage();
    addPage(m_dashboardPage);
  }
  return m_dashboardPage;
}

EditorPage* TFormMain::editorPage() {
  if (!m_editorPage) {
    m_editorPage = new EditorPage(m_notebook);
    wireEditorPage();
    addPage(m_editorPage);
  }
  return m_editorPage;
}

LearningPage* TFormMain::learningPage() {
  if (!m_learningPage) {
    m_learningPage = new LearningPage(m_notebook);
    wireLearningPage();
    addPage(m_learningPage);
  }
  return m_learningPage;
}

MultiEditorPage* TFormMain::multiEditorPage() {
  if (!m_multiEditorPage) {
    m_multiEditorPage = new MultiEditorPage(m_notebook);
    wireMultiEditorPage();
    addPage(m_multiEditorPage);
  }
  return m_multiEditorPage;
}

TFormNew* TFormMain::formNew() {
  // Dialogs are children of this window, made on the first call, so every later call returns the
  // same dialog.
  if (!m_formNew) m_formNew = new TFormNew(this);
  return m_formNew;
}

TFormFileSettings* TFormMain::formFileSettings() {
  if (!m_formFileSettings) m_formFileSettings = new TFormFileSettings(this);
  return m_formFileSettings;
}

TFormMerge* TFormMain::formMerge() {
  if (!m_formMerge) m_formMerge = new TFormMerge(this);
  return m_formMerge;
}

TFormSettings* TFormMain::formSettings() {
  if (!m_formSettings) m_formSettings = new TFormSettings(this);
  return m_formSettings;
}

TFormAbout* TFormMain::formAbout() {
  if (!m_formAbout) m_formAbout = new TFormAbout(this);
  return m_formAbout;
}

TFormDiary* TFormMain::formDiary() {
  if (!m_formDiary) m_formDiary = new TFormDiary(this);
  return m_formDiary;
}

TFormConvertVok2* TFormMain::formConvertVok2() {
  if (!m_formConvertVok2) m_formConvertVok2 = new TFormConvertVok2(this);
  return m_formConvertVok2;
}

TFormCSVImport* TFormMain::formCsvImport() {
  if (!m_formCsvImport) m_formCsvImport = new TFormCSVImport(this);
  return m_formCsvImport;
}

TFormOutput* TFormMain::formOutput() {
  if (!m_formOutput) m_formOutput = new TFormOutput(this);
  return m_formOutput;
}

// Search, lesson overview, correction and character table: opened from the
// pages' tool buttons; the editor shows what they point at.
TFormSearch* TFormMain::formSearch() {
  if (!m_formSearch) {
    m_formSearch = new TFormSearch(this);
    // The connection is made once, together with the dialog. A request creates the editor page if
    // it does not exist yet, then shows the lesson and item.
    connect(m_formSearch, &TFormSearch::showInEditorRequested, this,
            [this](const QString& lesson, qint64 vocabularyId) { editorPage()->editor_showLessonAndItem(lesson, vocabularyId); });
  }
  return m_formSearch;
}

TFormLessonOverview* TFormMain::formLessonOverview() {
  if (!m_formLessonOverview) {
    m_formLessonOverview = new TFormLessonOverview(this);
    connect(m_formLessonOverview, &TFormLessonOverview::showInEditorRequested, this,
            [this](const QString& lesson, qint64 vocabularyId) { editorPage()->editor_showLessonAndItem(lesson, vocabularyId); });
  }
  return m_formLessonOverview;
}

TFormCorrect* TFormMain::formCorrect() {
  if (!m_formCorrect) m_formCorrect = new TFormCorrect(this);
  return m_formCorrect;
}

TFormCharacterTable* TFormMain::formCharacterTable() {
  if (!m_formCharacterTable) {
    m_formCharacterTable = new TFormCharacterTable(this);
    // The target field may have been announced before the table existed; it is kept in
    // m_characterTableTarget and handed over here.
    m_formCharacterTable->SetTargetMemo(m_characterTableTarget);
    connect(m_formCharacterTable, &TFormCharacterTable::characterInserted, this, [this] {
      // An inserted character marks the editor's item as changed only if the editor page exists.
      if (m_editorPage) m_editorPage->setVocabularyToChanged();
    });
  }
  return m_formCharacterTable;
}

void TFormMain::reselectEditorItem() {
  EditorPage* editor = editorPage();
  // Shows the editor's selected lesson and current item again, through the same call the search
  // and overview use.
  editor->editor_showLessonAndItem(editor->editor_getSelectedLesson(), editor->currentVocabularyID());
}

// The one place where pages meet: each page only signals what it cannot do
// itself, and the requests are wired here, to pages and windows that are
// made when the request first comes.
void TFormMain::wirePages() {
  connect(m_startPage, &StartPage::newFileRequested, this, &TFormMain::createNewFile);
  connect(m_startPage, &StartPage::openFileRequested, this, &TFormMain::openFromDialog);
  connect(m_startPage, &StartPage::multiEditorRequested, this, [this] {
    showPage(PageMultiEditor);
    // showPage made the page if it was needed, so m_multiEditorPage is set here.
    m_multiEditorPage->multieditor_enter();
  });
  connect(m_startPage, &StartPage::fileChosen, this,
          [this](const QString& file, int direction) { openVocabularyFile(file, direction); });
  // A dashboard made after the language was chosen has its choices in it already.
  setStartupStep(StartupStep::DashboardChoices, [this] {
    // If no dashboard exists yet, this step does nothing.
    if (m_dashboardPage) m_dashboardPage->fillMethodAndQueryType();
  });
  // Audio and the quit-after-paint mode register their own start-up steps and connections on this
  // window.
  audio_attachToMainWindow(*this);
  quitAfterPaint_attachToMainWindow(*this);
  // Quitting keeps what was typed.
  connect(this, &TFormMain::formClosing, this, [this] {
    if (m_editorPage) m_editorPage->editor_storeOnQuit();
  });
}

void TFormMain::wireDashboardPage() {
  DashboardPage* dashboard = m_dashboardPage;
  connect(dashboard, &DashboardPage::pageRequested, this, [this] { showPage(PageDashboard); });
  connect(dashboard, &DashboardPage::statusTextChanged, this, [this](int panel, const QString& text) {
    // Only panel 0, the file name, is taken; texts for the other panels are dropped.
    if (panel == 0) setStatusFileName(text);
  });
  connect(dashboard, &DashboardPage::vocabularyCountChanged, this, &TFormMain::updateVocabularyCountInStatusBar);
  connect(dashboard, &DashboardPage::layoutRequested, this, &TFormMain::updatePositionsAndSizes);
  connect(dashboard, &DashboardPage::closeFileRequested, this, &TFormMain::closeVocabularyFile);
  connect(dashboard, &DashboardPage::editorRequested, this,
          [this](const QString& lessonName) { editorPage()->editor_show(lessonName); });
  connect(dashboard, &DashboardPage::diaryRequested, this, [this] { formDiary()->diary_zeigMich(); });
  connect(dashboard, &DashboardPage::fileSettingsRequested, this, [this, dashboard] {
    // The file settings run modally, and the dashboard is refreshed with -1 once they close.
    formFileSettings()->exec();
    dashboard->dashboard_update(-1);
  });
  connect(dashboard, &DashboardPage::searchRequested, this, [this] { formSearch()->showMe(false); });
  connect(dashboard, &DashboardPage::lessonOverviewRequested, this,
          [this] { formLessonOverview()->showMe(false, false); });
  // The CSV import refreshes the page it was opened from; the export changes nothing.
  connect(dashboard, &DashboardPage::importCsvRequested, this, [this, dashboard] {
    formCsvImport()->exec();
    dashboard->dashboard_update(-1);
  });
  connect(dashboard, &DashboardPage::exportRequested, this, [this](int tab) { formOutput()->showMe(tab); });
  connect(dashboard, &DashboardPage::importForeignRequested, this, &TFormMain::importFromAnotherTrainer);
  connect(dashboard, &DashboardPage::learningRequested, this, [this](const LearningRequest& request) {
    learningPage();  // the selection is handed to it
    learning_select(request.type, request.allLessons, request.limitTo30, request.lesson, request.lessons);
  });
}

void TFormMain::wireEditorPage() {
  EditorPage* editor = m_editorPage;
  connect(editor, &EditorPage::pageShowRequested, this, [this] { showPage(PageEditor); });
  connect(editor, &EditorPage::vocabularyCountChanged, this, &TFormMain::updateVocabularyCountInStatusBar);
  connect(editor, &EditorPage::layoutRequested, this, &TFormMain::updatePositionsAndSizes);
  connect(editor, &EditorPage::dashboardRequested, this, [this] { dashboardPage()->dashboard_show(-1); });
  connect(editor, &EditorPage::fileSettingsRequested, this, [this, editor] {
    formFileSettings()->exec();
    editor->editor_update(QString());
  });
  connect(editor, &EditorPage::findRequested, this, [this] {
    // The search opens with true from the editor and with false from the dashboard; the editor's
    // current item is then shown again.
    formSearch()->showMe(true);
    reselectEditorItem();
  });
  connect(editor, &EditorPage::overviewRequested, this, [this] {
    formLessonOverview()->showMe(true, false);
    reselectEditorItem();
  });
  connect(editor, &EditorPage::importRequested, this, [this, editor] {
    formCsvImport()->exec();
    editor->editor_update(QString());
  });
  connect(editor, &EditorPage::characterTableRequested, this, [this] {
    formCharacterTable()->show();
    // The call to formCharacterTable() on the line before made the table, so the member is set.
    m_formCharacterTable->raise();
  });
  connect(editor, &EditorPage::characterTableTargetChanged, this, [this](QPlainTextEdit* memo) {
    // The target is kept even while the table does not exist, so formCharacterTable can hand it
    // over later.
    m_characterTableTarget = memo;
    if (m_formCharacterTable) m_formCharacterTable->SetTargetMemo(memo);
  });
}

void TFormMain::wireLearningPage() {
  LearningPage* learning = m_learningPage;
  // The learning page asks for its choices through this callback, which makes the dashboard if
  // needed.
  learning->setChoicesProvider([this] { return dashboardPage()->learningChoices(); });
  connect(learning, &LearningPage::pageShowRequested, this, [this] { showPage(PageLearning); });
  connect(learning, &LearningPage::leaveRequested, this, [this] { showPage(PageDashboard); });
  connect(learning, &LearningPage::phaseCompleted, this, [this] {
    dashboardPage()->dashboard_update(-1);
    // The call to dashboardPage() on the line before ensures that m_dashboardPage is set.
    m_dashboardPage->dashboard_refreshStatistics();
  });
  connect(learning, &LearningPage::correctionRequested, this, [this, learning](std::int64_t vocabularyId) {
    formCorrect()->showMe(vocabularyId);
    // The current learning item is reloaded after the correction window's showMe returns.
    learning->reloadCurrentItem();
  });
  connect(learning, &LearningPage::characterTableRequested, this, [this] {
    formCharacterTable()->show();
    m_formCharacterTable->raise();
  });
  connect(learning, &LearningPage::characterTableTargetChanged, this, [this](QPlainTextEdit* memo) {
    m_characterTableTarget = memo;
    if (m_formCharacterTable) m_formCharacterTable->SetTargetMemo(memo);
  });
}

void TFormMain::wireMultiEditorPage() {
  connect(m_multiEditorPage, &MultiEditorPage::leaveRequested, this, &TFormMain::leaveMultiEditor);
}

void TFormMain::buildMenu() {
  QMenuBar* menu = menuBar();
  menu->setObjectName(QStringLiteral("MainMenu"));
  m_menuLanguage = menu->addMenu(QString());
  m_menuLanguage->setObjectName(QStringLiteral("MenuItemLanguage"));
  m_menuExtras = menu->addMenu(QString());
  m_menuExtras->setObjectName(QStringLiteral("MenuItemExtras"));
  m_menuHelp = menu->addMenu(QString());
  m_menuHelp->setObjectName(QStringLiteral("MenuItemHelp"));

  // Makes an entry with empty text, which retranslateUi fills, and with an object name that other
  // code can find it by.
  auto add = [](QMenu* parent, const char* objectName) {
    QAction* action = parent->addAction(QString());
    action->setObjectName(name(objectName));
    return action;
  };
  // Convert, merge, settings and About open dialogs of their own subsystems,
  // which connect to these entries by name.
  m_actionConvertVok2 = add(m_menuExtras, "MenuItemConvertVok2");
  m_actionMergeFiles = add(m_menuExtras, "MenuItemMergeFiles");
  m_actionImportForeign = add(m_menuExtras, "MenuItemImportFromTrainer");
  m_menuExtras->addSeparator();
  m_actionSettings = add(m_menuExtras, "MenuItemSettings");
  m_actionShortcuts = add(m_menuHelp, "MenuItemShortcuts");
  m_menuHelp->addSeparator();
  m_actionWebsite = add(m_menuHelp, "MenuItemWebsite");
  m_actionDocGerman = add(m_menuHelp, "MenuItemDocGerman");
  m_actionDocEnglish = add(m_menuHelp, "MenuItemDocEnglish");
  m_menuHelp->addSeparator();
  m_actionAbout = add(m_menuHelp, "MenuItemAbout");

  // F10 opens the menu bar, as in other desktop programs; the style used here
  // gives the Alt key no such role, so the menus could not be reached
  // without a mouse.
  auto* openMenu = new QShortcut(QKeySequence(Qt::Key_F10), this);
  // Activates the first menu of the bar; with no menus, value(0) returns null and no menu is
  // activated.
  connect(openMenu, &QShortcut::activated, this, [menu] { menu->setActiveAction(menu->actions().value(0)); });

  connect(m_actionShortcuts, &QAction::triggered, this, &TFormMain::showKeyboardShortcuts);
  connect(m_actionWebsite, &QAction::triggered, this,
          [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(kWebsiteUrl))); });
  connect(m_actionDocGerman, &QAction::triggered, this,
          [] { QDesktopServices::openUrl(QUrl(documentationUrl(true))); });
  connect(m_actionDocEnglish, &QAction::triggered, this,
          [] { QDesktopServices::openUrl(QUrl(documentationUrl(false))); });
}

void TFormMain::retranslateUi() {
  m_menuLanguage->setTitle(tr("Language"));
  m_menuExtras->setTitle(tr("Extras"));
  m_menuHelp->setTitle(tr("Help"));
  m_actionConvertVok2->setText(tr("Convert .vok2 vocabulary file"));
  m_actionMergeFiles->setText(tr("Merge .vok5 files"));
  m_actionImportForeign->setText(tr("Import from another trainer"));
  m_actionSettings->setText(tr("Settings"));
  m_actionShortcuts->setText(tr("Keyboard shortcuts"));
  m_actionWebsite->setText(tr("Wortholm web site"));
  m_actionDocGerman->setText(tr("Online documentation (German)"));
  m_actionDocEnglish->setText(tr("Online documentation (English)"));
  m_actionAbout->setText(tr("About"));
}

void TFormMain::UpdateTranslation() {
  retranslateUi();
  m_startPage->retranslate();
  // On the start page the recent list and favourites are rebuilt in the new language; on the
  // dashboard the page is updated.
  if (currentPage() == PageStart) {
    m_startPage->start_fillMRUComboBox();
    m_startPage->start_generateFavTable();
    // During start-up the update check runs once, as the last step.
    if (!m_starting) runStartupStep(StartupStep::UpdateCheck);
  } else if (currentPage() == PageDashboard) {
    m_dashboardPage->dashboard_update();
  }
}

void TFormMain::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) UpdateTranslation();
  QMainWindow::changeEvent(event);
}

TFormMain::Page TFormMain::currentPage() const {
  const QWidget* current = m_notebook->currentWidget();
  // Each comparison also needs a current widget; otherwise a null current widget would match a
  // page not made yet, whose pointer is null too.
  if (current && current == m_dashboardPage) return PageDashboard;
  if (current && current == m_editorPage) return PageEditor;
  if (current && current == m_learningPage) return PageLearning;
  if (current && current == m_multiEditorPage) return PageMultiEditor;
  // Any other widget, the start page included, counts as PageStart.
  return PageStart;
}

void TFormMain::showPage(Page page) {
  // Pages not made yet are made by their getters. The menu entries are updated afterwards because
  // their enabled state depends on the page shown.
  QWidget* widget = m_startPage;
  switch (page) {
    case PageStart: break;
    case PageDashboard: widget = dashboardPage(); break;
    case PageEditor: widget = editorPage(); break;
    case PageLearning: widget = learningPage(); break;
    case PageMultiEditor: widget = multiEditorPage(); break;
  }
  m_notebook->setCurrentWidget(widget);
  updateMenuItems();
}

void TFormMain::setStartupStep(StartupStep step, std::function<void()> action) {
  // A later call for the same step replaces the earlier action.
  m_startupSteps[step] = std::move(action);
}

// Actions gather here until initAtFirstStart hands them all to afterNextPaint in one call.
void TFormMain::afterStartupPaint(std::function<void()> action) { m_afterStartupPaint.push_back(std::move(action)); }

void TFormMain::runStartupStep(StartupStep step) {
  const auto it = m_startupSteps.find(step);
  // A step that no one registered, or that was registered with an empty function, does nothing.
  if (it != m_startupSteps.end() && it->second) it->second();
}

void TFormMain::initAtFirstStart() {
  // Both showEvent and the first activation schedule this call, and the flag makes the second call
  // return at once.
  if (m_started) return;
  m_started = true;
  // m_starting stays true until the command line has been handled, so UpdateTranslation does not
  // run the update check during these steps.
  m_starting = true;
  m_startPage->setBassPanelVisible(false);
  setWindowTitle(QString::fromLatin1(kProgramVersionText));
  showPage(PageStart);
  if (!db_isDatabaseAvailable()) {
    showErrorMessage(rs::rserroroccurredprogramexit());
    // The remaining steps still run; the program ends once start-up returns.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  }
  m_startPage->start_fillMRUComboBox();
  updatePositionsAndSizes();
  runStartupStep(StartupStep::LanguageMenu);
  m_startPage->start_generateFavTable();
  runStartupStep(StartupStep::DashboardChoices);
  // The C random generator is seeded once per run from the current time.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // Pending events, such as paints, are processed before the sound check and again before the
  // command line is handled.
  QCoreApplication::processEvents();
  runStartupStep(StartupStep::SoundCheck);
  QCoreApplication::processEvents();
  start_processCommandLine();
  m_starting = false;
  runStartupStep(StartupStep::UpdateCheck);
  Q_EMIT startupFinished();
  if (!m_afterStartupPaint.empty()) {
    QWidget* page = m_notebook->currentWidget();
    // The actions are moved into one callback, and clear then leaves the vector empty in any case.
    // update() asks for the paint that triggers them.
    afterNextPaint(page, [actions = std::move(m_afterStartupPaint)] {
      for (const auto& action : actions) action();
    });
    m_afterStartupPaint.clear();
    page->update();
  }
}

void TFormMain::start_processCommandLine() {
  // Without arguments nothing happens. A first argument naming an existing file that is not a
  // directory is opened with direction 0, and the help message is shown whenever help was
  // requested, whether or not a file was opened.
  if (programArguments().isEmpty()) return;
  const QString fileName = firstArgumentAsFileName();
  const QFileInfo info(fileName);
  if (info.exists() && !info.isDir()) openVocabularyFile(fileName, 0);
  if (isHelpRequested())
    messageInterface().showMessage(MessageInterface::Icon::Information, QString::fromLatin1(kApplicationTitle),
                                   helpText());
}

bool TFormMain::openVocabularyFile(const QString& fileName, int direction) {
  // Runs three checks in order, each showing its own error and returning false: a problem with the
  // file name, a file that cannot be written, and a database that does not open.
  if (const QString problem = fileProblem(fileName, rs::rsmessageboxfiledoesnotexist()); !problem.isEmpty()) {
    showErrorMessage(problem);
    return false;
  }
  if (!isWritableVocabularyFile(fileName)) {
    showErrorMessage(rs::rsmiscfileisreadonly());
    return false;
  }
  if (!db_openDatabase(fileName)) {
    db_free();
    // A damaged or locked file has been said to be so; a second box would
    // only repeat it less clearly.
    if (!db_openFailureWasExplained()) showErrorMessage(rs::rsmessageboxfiledatabaseerror());
    return false;
  }
  // A run that only measures the start changes no preferences.
  if (!quitAfterPaintRequested()) addVocabularyFileToMRU(fileName);
  // Only a successful open adds the file to the recent list and shows the dashboard with the given
  // direction.
  dashboardPage()->dashboard_show(direction);
  return true;
}

void TFormMain::closeVocabularyFile() {
  // The connection is closed and both status panels are cleared; then the start page is shown and
  // its lists are rebuilt.
  db_closeConnection();
  m_statusFile->clear();
  m_statusCount->clear();
  showPage(PageStart);
  m_startPage->start_fillMRUComboBox();
  m_startPage->start_generateFavTable();
  updateMenuItems();
  updatePositionsAndSizes();
}

void TFormMain::leaveMultiEditor() {
  showPage(PageStart);
  m_startPage->start_generateFavTable();
  updateMenuItems();
}

void TFormMain::openFromDialog() {
  const QString file =
      messageInterface().chooseOpenFile(rs::rsvocopendialogtitle(), rs::rsvocopendialogfilter(), QString());
  // An empty name opens nothing.
  if (!file.isEmpty()) openVocabularyFile(file, 0);
}

void TFormMain::createNewFile() {
  // Only an accepted dialog leads to the dashboard, which is shown with direction 0.
  if (formNew()->exec() == QDialog::Accepted) dashboardPage()->dashboard_show(0);
}

void TFormMain::showKeyboardShortcuts() {
  messageInterface().showMessage(MessageInterface::Icon::Information, rs::rsmessageboxinformation(),
                                 rs::rsmisckeyboardshortcuts());
}

void TFormMain::updateMenuItems() {
  // Merging is offered only on the start page.
  m_actionMergeFiles->setEnabled(currentPage() == PageStart);
  // Into a new file from the start page, into the open one or a new one from the dashboard.
  m_actionImportForeign->setEnabled(currentPage() == PageStart || currentPage() == PageDashboard);
}

void TFormMain::importFromAnotherTrainer() {
  // The import dialog is made once, with readForeignFile as its reader, and reused.
  if (!m_formForeignImport) m_formForeignImport = new TFormForeignImport(readForeignFile, this);
  const bool accepted = m_formForeignImport->exec() == QDialog::Accepted;
  // There are three outcomes. A created file is added to the recent list and shown. Otherwise an
  // open file on the dashboard is refreshed. Otherwise, when no file is open and a page other than
  // the start page shows, the file is closed so the start page shows.
  if (accepted && !m_formForeignImport->createdFile().isEmpty()) {
    if (!quitAfterPaintRequested()) addVocabularyFileToMRU(m_formForeignImport->createdFile());
    dashboardPage()->dashboard_show(0);
  } else if (db_isOpen() && currentPage() == PageDashboard) {
    dashboardPage()->dashboard_update(-1);
  } else if (!db_isOpen() && currentPage() != PageStart) {
    // The file open before could not be opened again after a failed import.
    closeVocabularyFile();
  }
  updateMenuItems();
}

void TFormMain::updateVocabularyCountInStatusBar() {
  const int count = db_countVocabulary();
  // A count of 0 takes the zero text, 1 takes the singular and any other count the plural text, so
  // 5 reads as 5 followed by a space and that text.
  const QString unit = count == 0   ? rs::rsdashboardvocabularycountzero()
                       : count == 1 ? rs::rsdashboardvocabularycountone()
                                    : rs::rsdashboardvocabularycountseveral();
  m_statusCount->setText(QString::number(count) + QLatin1Char(' ') + unit);
}

void TFormMain::setStatusFileName(const QString& fileName) { m_statusFile->setText(shownFileName(fileName)); }

// Panel 0 is the file label, and any other number reads the count label.
QString TFormMain::statusText(int panel) const { return panel == 0 ? m_statusFile->text() : m_statusCount->text(); }

void TFormMain::setStatusText(int panel, const QString& text) { (panel == 0 ? m_statusFile : m_statusCount)->setText(text); }

void TFormMain::updatePositionsAndSizes() {
  // Font size, font name and row height are read once from the preferences. They are applied to
  // the dashboard and editor grids, to the editor fields found by name and to the learning page;
  // pages and fields not made yet are skipped.
  const int size = getFontSize();
  const QString family = getFontName();
  const int rowHeight = getDefaultRowHeight();

  if (m_dashboardPage) m_dashboardPage->updateLessonGridLayout(size, family, rowHeight);
  for (const char* field :
       {"MemoEditorLang1Voc", "MemoEditorLang2Voc", "MemoEditorLang1Synonyms", "MemoEditorLang2Synonyms",
        "MemoEditorLang1Pronunciation", "MemoEditorLang2Pronunciation", "EditEditorLang1PronunciationFilename",
        "EditEditorLang2PronunciationFilename", "MemoEditorComment", "EditEditorImageFilename"})
    applyPreferredFont(findChild<QWidget*>(name(field)), size, family);
  if (m_editorPage) m_editorPage->updateLessonGridLayout(size, family, rowHeight);
  if (m_learningPage) m_learningPage->applyFontPreferences(size, family);

  // The file panel takes the window width less 200, the count panel's width, and never less than
  // 0; a window 900 wide gives 700.
  m_statusFile->setFixedWidth(qMax(0, width() - 200));

  if (auto* panel = findChild<QWidget*>(name("PanelDashboardMenuClient"))) {
    const int h = panel->height();
    // Tool buttons are square and two pixels smaller than the panel height, while the right tool
    // bar is square at the full height. A panel 40 high gives 38 x 38 buttons and a 40 x 40 bar.
    const int button = qMax(0, h - 2);
    if (auto* bar = findChild<QWidget*>(name("ToolBarDashboardClient"))) bar->setFixedHeight(h);
    for (const char* tool : {"ToolButtonDashboardSearch", "ToolButtonDashboardPreview", "ToolButtonDashboardEditor",
                             "ToolButtonDashboardToolbox", "ToolButtonDashboardDiary", "ToolButtonDashboardSave"})
      if (auto* b = findChild<QWidget*>(name(tool))) b->setFixedSize(button, button);
    if (auto* right = findChild<QWidget*>(name("ToolBarDashboardRight"))) right->setFixedSize(h, h);
  }
  if (auto* client = findChild<QWidget*>(name("PanelLearningClient"))) {
    // The client height is split into sixths: the first panel takes two and the other four panels
    // one each. 600 pixels give 200 and 4 x 100; with 605, the 5 remaining pixels go to no panel.
    const int unit = client->height() / 6;
    if (auto* first = findChild<QWidget*>(name("PanelLearning1"))) first->setFixedHeight(2 * unit);
    for (const char* row : {"PanelLearning2", "PanelLearning3", "PanelLearning4", "PanelLearning5"})
      if (auto* panel = findChild<QWidget*>(name(row))) panel->setFixedHeight(unit);
  }
}

void TFormMain::restoreFormMainGeometry() {
  // The stored size falls back to the smallest size. The window moves only when left or top is
  // stored, and a missing coordinate keeps the current one.
  const WindowGeometry geometry = readWindowGeometry(QSize(kMinimumWidth, kMinimumHeight));
  resize(geometry.size);
  if (geometry.left || geometry.top) move(geometry.left.value_or(x()), geometry.top.value_or(y()));
}

void TFormMain::saveFormMainGeometry() { writeWindowGeometry(QRect(pos(), size())); }

void TFormMain::showEvent(QShowEvent* event) {
  // Only the first show restores the geometry and schedules start-up.
  if (!m_geometryRestored) {
    m_geometryRestored = true;
    restoreFormMainGeometry();
    // Start-up runs on the first activation; without a window manager no
    // activation ever comes, so the first show starts it as well.
    QTimer::singleShot(0, this, &TFormMain::initAtFirstStart);
  }
  QMainWindow::showEvent(event);
}

bool TFormMain::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && !m_started) {
    // The activation is handled first and start-up is queued after it; once m_started is set,
    // activations go straight to the base class.
    const bool result = QMainWindow::event(event);
    // Start-up shows boxes, which must not run inside the activation itself.
    QTimer::singleShot(0, this, &TFormMain::initAtFirstStart);
    return result;
  }
  return QMainWindow::event(event);
}

void TFormMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Each resize reapplies fonts and sizes after the base class has handled it.
  updatePositionsAndSizes();
}

void TFormMain::closeEvent(QCloseEvent* event) {
  // Quitting in the middle of a phase loses it, so that question defaults to "No".
  const DefaultAnswer quitDefault = currentPage() == PageLearning ? DefaultAnswer::No : DefaultAnswer::Yes;
  // No question is asked on the start page or after closeWithoutQuestion. A No answer ignores the
  // close and keeps the window open.
  if (!m_closeWithoutQuestion && currentPage() != PageStart &&
      !askYesNoQuestion(rs::rsmessageboxreallyquit(), quitDefault)) {
    event->ignore();
    return;
  }
  // The geometry is saved and formClosing emitted only for a close that goes ahead, so the editor
  // stores its input and audio is freed once.
  saveFormMainGeometry();
  Q_EMIT formClosing();
  event->accept();
}

void TFormMain::closeWithoutQuestion() {
  // The flag is set before close(), so closeEvent skips the question; quit() then ends the event
  // loop.
  m_closeWithoutQuestion = true;
  close();
  QCoreApplication::quit();
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // The filter sits on the whole application, so a key reaches it once for each object it
    // passes. firstReceiver lets only this window's focus widget act, or the window itself when
    // the focus is elsewhere. A key typed into a field here acts when the field gets it, and not
    // again when it travels up to the window.
    auto* widget = qobject_cast<QWidget*>(watched);
    // Act once per key: on its first receiver, the focus widget, or this
    // window when nothing inside it has the focus.
    QWidget* focus = QApplication::focusWidget();
    const bool firstReceiver =
        widget && widget->window() == this && (widget == focus || (widget == this && (!focus || !isAncestorOf(focus))));
    // A key that acted is consumed: a modal window it opened may have moved
    // the focus by the time it closes, and the key travelling on to the
    // window would act a second time.
    if (firstReceiver && handleFunctionKey(static_cast<QKeyEvent*>(event)->key())) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

bool TFormMain::handleFunctionKey(int key) {
  // Keys map to clicks or focus moves according to the page; false lets the key go on to its
  // normal receiver.
  QWidget* page = m_notebook->currentWidget();
  auto button = [this](const char* objectName) { return findChild<QAbstractButton*>(name(objectName)); };
  auto clickIfUsable = [&](const char* objectName) {
    QAbstractButton* b = button(objectName);
    if (!isUsable(b, page)) return false;
    b->click();
    return true;
  };
  switch (currentPage()) {
    case PageEditor: {
      auto* track = findChild<QAbstractSlider*>(name("TrackBarEditor"));
      if ((key == Qt::Key_F1 || key == Qt::Key_F4) && track) {
        // F1 moves the editor's slider to its minimum and F4 moves it to its maximum.
        track->setValue(key == Qt::Key_F1 ? track->minimum() : track->maximum());
        return true;
      }
      if (key == Qt::Key_F2 || key == Qt::Key_F3) {
        // F2 and F3 click their buttons without the enabled and visible check that the other pages
        // use.
        QAbstractButton* b = button(key == Qt::Key_F2 ? "SpeedButton1" : "SpeedButton2");
        if (b) b->click();
        return b != nullptr;
      }
      if (key == Qt::Key_F5) {
        QWidget* focus = QApplication::focusWidget();
        auto* comment = findChild<QWidget*>(name("MemoEditorComment"));
        // F5 moves the focus to the comment only from the second language field; from anywhere
        // else the key passes on.
        if (focus && comment && focus->objectName() == QLatin1String("MemoEditorLang2Voc")) {
          comment->setFocus();
          return true;
        }
      }
      return false;
    }
    case PageDashboard:
      // F5, F6 and F7 click the dashboard's three query buttons, but only when those buttons are
      // enabled and visible on the page.
      if (key == Qt::Key_F5) return clickIfUsable("SpeedButtonQAAuto");
      if (key == Qt::Key_F6) return clickIfUsable("SpeedButtonQARandom");
      if (key == Qt::Key_F7) return clickIfUsable("SpeedButtonQAPepper");
      return false;
    case PageLearning:
      if (key == Qt::Key_F5) return clickIfUsable("ToolButtonCorrectCurrentVocabulary");
      return false;
    default:
      return false;
  }
}
