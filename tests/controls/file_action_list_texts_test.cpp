/*
 * Checks the texts of a file-action list, namely their defaults and that setters and Assign emit
 * changed only when a value changes, plus the two rules that turn files into list rows and rows
 * back into files.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "controls/file_action_list_view_texts.h"
#include "support/qt_printers.h"

namespace {

TEST(FileActionListViewTexts, SettersNotifyOnlyOnChange) {
  TFileActionListViewTexts texts;
  EXPECT_EQ(texts.ColNumberCaption(), "#");
  EXPECT_EQ(texts.ColFileCaption(), "Datei");
  EXPECT_EQ(texts.OpenDialogFilter(), "Alle Dateien (*.*)|*.*");
  QSignalSpy spy(&texts, &TFileActionListViewTexts::changed);
  // A value equal to the current one, here the default, emits nothing.
  texts.setHintMoveUp(QStringLiteral("Nach oben"));  // the default again
  EXPECT_EQ(spy.count(), 0);
  texts.setHintMoveUp(QStringLiteral("Up"));
  texts.setHintMoveUp(QStringLiteral("Up"));
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(texts.HintMoveUp(), "Up");
}

TEST(FileActionListViewTexts, AssignCopiesEverythingWithOneNotification) {
  TFileActionListViewTexts source;
  const char* properties[] = {"OpenDialogTitle", "OpenDialogFilter", "HintPickFile", "HintMoveUp",     "HintMoveDown",
                              "HintDelete",      "HintInsert",       "ColNumberCaption", "ColFileCaption"};
  // The values are set through Qt's property system by name, so every name listed must be a
  // property of the type.
  for (const char* name : properties) source.setProperty(name, QString(QStringLiteral("new ") + QString::fromLatin1(name)));
  TFileActionListViewTexts target;
  QSignalSpy spy(&target, &TFileActionListViewTexts::changed);
  // Nine values change, yet only one changed signal is sent.
  target.Assign(source);
  EXPECT_EQ(spy.count(), 1);
  for (const char* name : properties)
    EXPECT_EQ(target.property(name).toString(), QStringLiteral("new ") + QString::fromLatin1(name)) << name;
}

TEST(FileActionListRules, SetFilesTrimsSkipsEmptyAndRepeats) {
  struct Case {
    QStringList files;
    QStringList rows;
  };
  // Names are trimmed, and empty names and exact repeats are dropped. An empty result still gives
  // one empty row. Case counts, so A and a both stay.
  const Case cases[] = {
      {{"a", " a ", "", "b", "a"}, {"a", "b"}},
      {{}, {""}},
      {{"", " \t"}, {""}},
      {{"A", "a", "\ta\n"}, {"A", "a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(file_action_list::rowsForFiles(c.files), c.rows) << c.files.join('|').toStdString();
}

TEST(FileActionListRules, GetFilesDropsEmptyRowsAndLaterRepeats) {
  const QStringList rows{"a", "", " a", "b ", "", "B"};
  // " a" repeats "a" once trimmed, and "b " is returned trimmed. With true, one empty row is kept,
  // while later empty rows are still dropped as repeats.
  EXPECT_EQ(file_action_list::filesFromRows(rows, false), (QStringList{"a", "b", "B"}));
  EXPECT_EQ(file_action_list::filesFromRows(rows, true), (QStringList{"a", "", "b", "B"}));
  EXPECT_EQ(file_action_list::filesFromRows({""}, false), QStringList());
}

}  // namespace
