// The windows beside the pages in English and German at 900 x 750, the main
// window's smallest size (a dialog of fixed size at its own): the multi-file
// editor, search, lesson overview, export, character table, diary, About and
// the font page of the program settings. Nothing may be cut in either language.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/ui/form_main.h"
#include "base/translation.h"
#include "dashboard/ui/form_diary.h"
#include "dialogs/ui/form_about.h"
#include "dialogs/ui/form_character_table.h"
#include "dialogs/ui/form_settings.h"
#include "editing/ui/form_lesson_overview.h"
#include "editing/ui/form_search.h"
#include "exchange/ui/form_output.h"
#include "gallery.h"
#include "multieditor/ui/multi_editor_page.h"

namespace {

// The main window's minimum size, used for every window that is not of fixed size.
const QSize kSmallest(TFormMain::kMinimumWidth, TFormMain::kMinimumHeight);
// English comes first and German second, and the loop in inEachLanguage follows this order.
const char* const kLanguages[] = {"en", "de"};

// The window shown in the language at 900 x 750 (or its fixed size) and saved.
void saveAtSmallest(gallery::Context& c, QWidget* window, const QString& name, const char* language) {
  window->show();
  // A window counts as fixed when its minimum and maximum sizes are equal or when its layout fixes
  // its size. Such a window keeps its own size, since a resize could not change it.
  const bool fixed = window->minimumSize() == window->maximumSize() ||
                     (window->layout() && window->layout()->sizeConstraint() == QLayout::SetFixedSize);
  if (!fixed) window->resize(kSmallest);
  gallery::settle();
  // The file name joins name and language with an underscore, so languages_search in de is saved
  // as languages_search_de.
  c.save(name + QStringLiteral("_") + QString::fromLatin1(language), window);
}

// Each shot runs once per language; the interface returns to English after.
void inEachLanguage(gallery::Context& c, const std::function<void(const char*)>& shot) {
  // The main window is resized once, before the loop, and each shot callback receives the code of
  // the language selected just before it.
  TFormMain& window = c.mainWindow();
  window.resize(kSmallest);
  for (const char* language : kLanguages) {
    SelectLanguage(QString::fromLatin1(language));
    shot(language);
  }
  SelectLanguage(QStringLiteral("en"));
}

TFormMain& openDemo(gallery::Context& c) {
  // Opens the demo file with direction 1 and settles before the caller reaches for one of the
  // window's forms.
  TFormMain& window = c.mainWindow();
  window.openVocabularyFile(c.demoFile(), 1);
  gallery::settle();
  return window;
}

const gallery::Registration multiEditor("languages_multi_editor", [](gallery::Context& c) {
  // The group of three files is written once. Each language pass opens it anew, searches for
  // 'the', saves the main window and leaves the page, so the next pass starts from the same state.
  gallery::writeMultiEditorGroup(c, 3);
  inEachLanguage(c, [&](const char* language) {
    TFormMain& window = c.mainWindow();
    MultiEditorPage* page = gallery::openMultiEditorGroup(c);
    page->findChild<QLineEdit*>(QStringLiteral("MultiEditorEditSearchExpression"))->setText(QStringLiteral("the"));
    page->multieditor_search();
    saveAtSmallest(c, &window, QStringLiteral("languages_multi_editor"), language);
    page->multieditor_leave();
  });
});

const gallery::Registration search("languages_search", [](gallery::Context& c) {
  // The search window is taken from the main window once. Each pass prepares it, ticks the comment
  // search, searches for 'e', takes the shot and hides the window again.
  TFormSearch* form = openDemo(c).formSearch();
  inEachLanguage(c, [&](const char* language) {
    form->prepare(true);
    form->show();
    form->findChild<QCheckBox*>(QStringLiteral("CheckBoxSearchComment"))->setChecked(true);
    form->findChild<QLineEdit*>(QStringLiteral("EditSearchExpression"))->setText(QStringLiteral("e"));
    form->BitBtnSearchBeginClick();
    saveAtSmallest(c, form, QStringLiteral("languages_search"), language);
    form->hide();
  });
});

const gallery::Registration overview("languages_lesson_overview", [](gallery::Context& c) {
  TFormLessonOverview* form = openDemo(c).formLessonOverview();
  inEachLanguage(c, [&](const char* language) {
    form->prepare(true);
    saveAtSmallest(c, form, QStringLiteral("languages_lesson_overview"), language);
    form->hide();
  });
});

const gallery::Registration exportDialog("languages_export", [](gallery::Context& c) {
  // The export window is looked up among the main window's children instead of through
  // formOutput(), so it must already exist. Each pass prepares it with 1 before the shot.
  auto* form = openDemo(c).findChild<TFormOutput*>();
  inEachLanguage(c, [&](const char* language) {
    form->prepare(1);
    saveAtSmallest(c, form, QStringLiteral("languages_export"), language);
    form->hide();
  });
});

const gallery::Registration characterTable("languages_character_table", [](gallery::Context& c) {
  TFormCharacterTable* form = openDemo(c).formCharacterTable();
  // The character lists are read from the source tree's resources folder, which is set once before
  // both passes.
  form->setListFolder(QStringLiteral(WH_SOURCE_DIR "/resources/characterlists"));
  inEachLanguage(c, [&](const char* language) {
    saveAtSmallest(c, form, QStringLiteral("languages_character_table"), language);
    form->hide();
  });
});

const gallery::Registration diary("languages_diary", [](gallery::Context& c) {
  TFormDiary* form = openDemo(c).formDiary();
  inEachLanguage(c, [&](const char* language) {
    // Each pass takes two shots: the diary as it opens, then with its second tab, index 1,
    // selected.
    saveAtSmallest(c, form, QStringLiteral("languages_diary_month"), language);
    form->findChild<QTabWidget*>(QStringLiteral("PageControlDiary"))->setCurrentIndex(1);
    saveAtSmallest(c, form, QStringLiteral("languages_diary_year"), language);
    form->hide();
  });
});

const gallery::Registration about("languages_about", [](gallery::Context& c) {
  TFormAbout* form = c.mainWindow().formAbout();
  inEachLanguage(c, [&](const char* language) {
    form->prepare();
    auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      // Takes one shot per tab; the shot name adds the tab's object name without its first eight
      // characters, lower-cased.
      saveAtSmallest(c, form, QStringLiteral("languages_about_") + tabs->widget(i)->objectName().mid(8).toLower(),
                     language);
    }
    form->hide();
  });
});

const gallery::Registration settingsFont("languages_settings_font", [](gallery::Context& c) {
  TFormSettings* form = c.mainWindow().formSettings();
  inEachLanguage(c, [&](const char* language) {
    // Each pass prepares the settings dialog anew, shows it and clicks the font page button before
    // the shot.
    form->prepare(QString());
    form->show();
    form->findChild<QAbstractButton*>(QStringLiteral("SpeedButtonFont"))->click();
    saveAtSmallest(c, form, QStringLiteral("languages_settings_font"), language);
    form->hide();
  });
});

}  // namespace
