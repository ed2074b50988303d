// Learning preview and the learning page in each of its states.
#include <QComboBox>
#include <QPlainTextEdit>

#include "base/preferences.h"
#include "app/ui/form_main.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "gallery.h"
#include "learning/learning_query.h"
#include "learning/ui/form_preview.h"
#include "learning/ui/learning_page.h"

namespace {

// Opens the demo file and starts a phase on the given items of lesson 1
// (positions in VocabularyID order) with the page's own selection path.
LearningPage& startDemoPhase(gallery::Context& c, const std::vector<int>& positions, int methodIndex,
                             int queryTypeIndex) {
  // The method and query-type combo boxes are set before the phase starts.
  TFormMain& window = c.mainWindow();
  window.openVocabularyFile(c.demoFile(), 1);
  window.findChild<QComboBox*>(QStringLiteral("ComboBoxLearningMethod"))->setCurrentIndex(methodIndex);
  window.findChild<QComboBox*>(QStringLiteral("ComboBoxQueryType"))->setCurrentIndex(queryTypeIndex);
  TVocabularyItemArray rows;
  // The rows of lesson 1 are ordered by VocabularyID. Positions index this list through at(), so a
  // position past the lesson's size throws std::out_of_range, and the runner reports a failed
  // shot.
  db_loadVocabularyArray(QStringLiteral("SELECT * FROM Vocabulary WHERE LessonsID=1 ORDER BY VocabularyID"), rows);
  TLearningItemArray items;
  // Only VocabularyID is filled in each item. The phase follows the order of the positions, so {3,
  // 0, 1} starts with the fourth row.
  for (int position : positions) {
    TLearningItem item;
    item.VocabularyID = rows.at(position).VocabularyID;
    items.push_back(item);
  }
  LearningSelection selection;
  // Type 7 for lesson 1 in direction "1" matches the values the preview shot passes to
  // learning_buildQuery.
  selection.type = 7;
  selection.lessonName = db_getLessonName(1);
  selection.direction = QStringLiteral("1");
  LearningPage& page = *window.learningPage();
  page.startPhase(std::move(items), selection);
  gallery::settle();
  return page;
}

void answer(gallery::Context& c, const QString& text) {
  auto* memo = c.mainWindow().findChild<QPlainTextEdit*>(QStringLiteral("MemoVocabularyEnter"));
  memo->setPlainText(text);
  // The text fills the answer box for the picture, and the same text goes directly to
  // learning_checkAnswer.
  c.mainWindow().learningPage()->engine().learning_checkAnswer(text);
}

const gallery::Registration preview("learning_preview", [](gallery::Context& c) {
  TFormMain& window = c.mainWindow();
  window.openVocabularyFile(c.demoFile(), 1);
  TFormPreview* dialog = window.learningPage()->preview();
  // The preview is filled with the query for type 7, lesson 1 and direction "1", then shown and
  // grabbed.
  dialog->fill(learning_buildQuery(7, false, QStringLiteral("1"), 1, {}));
  dialog->show();
  c.save(QStringLiteral("learning_preview"), dialog);
  dialog->hide();
});

const gallery::Registration question("learning_question", [](gallery::Context& c) {
  startDemoPhase(c, {3, 0, 1}, 0, 0);  // "apple" has a comment
  // The first question gets an empty answer and is marked wrong. The half answer typed next is
  // never checked, so the grab shows a question still in progress.
  answer(c, QString());
  c.mainWindow().learningPage()->engine().learning_markWrong();
  c.mainWindow().findChild<QPlainTextEdit*>(QStringLiteral("MemoVocabularyEnter"))->setPlainText(QStringLiteral("das Br"));  // half an answer to the next question, "bread"
  c.save(QStringLiteral("learning_question"), &c.mainWindow());
});

const gallery::Registration correct("learning_checked_correct", [](gallery::Context& c) {
  startDemoPhase(c, {0, 1}, 0, 0);
  answer(c, QStringLiteral("das Brot"));
  c.save(QStringLiteral("learning_checked_correct"), &c.mainWindow());
});

const gallery::Registration synonym("learning_checked_synonym", [](gallery::Context& c) {
  // AcceptSynonyms is written before startDemoPhase creates the window.
  writePreference(QString::fromLatin1(pref::AcceptSynonyms), QStringLiteral("1"));
  startDemoPhase(c, {13, 0}, 0, 0);  // potato: der Erdapfel as synonym
  answer(c, QStringLiteral("der Erdapfel"));
  c.save(QStringLiteral("learning_checked_synonym"), &c.mainWindow());
});

const gallery::Registration wrong("learning_checked_wrong", [](gallery::Context& c) {
  startDemoPhase(c, {2, 0}, 0, 0);
  answer(c, QStringLiteral("der Kase"));
  c.save(QStringLiteral("learning_checked_wrong"), &c.mainWindow());
});

const gallery::Registration quickCheck("learning_checked_quick_check", [](gallery::Context& c) {
  // DeactivateCountdown is set before the window exists, and query type index 1 is chosen. The
  // empty answer is then checked right away.
  writePreference(QString::fromLatin1(pref::DeactivateCountdown), QStringLiteral("1"));
  startDemoPhase(c, {14, 0}, 0, 1);
  answer(c, QString());
  c.save(QStringLiteral("learning_checked_quick_check"), &c.mainWindow());
});

const gallery::Registration patience("learning_patience", [](gallery::Context& c) {
  writePreference(QString::fromLatin1(pref::DeactivateCountdown), QStringLiteral("1"));
  // Ten items of lesson 1 use method index 1 and query type index 1. Nine rounds check an empty
  // answer, marking round 4 (the fifth) wrong and the other eight correct, which leaves the tenth
  // item unanswered.
  LearningPage& page = startDemoPhase(c, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1, 1);
  for (int i = 0; i < 9; ++i) {
    page.engine().learning_checkAnswer(QString());
    if (i == 4)
      page.engine().learning_markWrong();
    else
      page.engine().learning_markCorrect();
  }
  c.save(QStringLiteral("learning_patience"), &c.mainWindow());
});

}  // namespace
