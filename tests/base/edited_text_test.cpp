// Texts edited in a plain-text field are stored with the characters the field
// cannot show as they are (no-break spaces, CR LF, lone CR) kept wherever the
// learner did not touch them.
#include <QString>

#include <gtest/gtest.h>

#include "base/helper_functions.h"

namespace {

const QChar kNbsp(0xA0);
const QChar kParagraph(0x2029);
const QChar kLine(0x2028);

// What a field shows of a stored text: each line break one paragraph break.
QString shownOf(QString stored) {
  stored.replace(QStringLiteral("\r\n"), QString(kParagraph));
  stored.replace(u'\r', kParagraph);
  stored.replace(u'\n', kParagraph);
  return stored;
}

struct EditCase {
  const char* name;
  QString stored;
  QString shown;
  QString expected;
};

TEST(RestoreEditedText, KeepsWhatTheLearnerLeftAlone) {
  const QString p(kParagraph);
  const EditCase cases[] = {
      {"untouched CR LF and no-break space", QString("a\r\nb") + kNbsp + "c", {}, QString("a\r\nb") + kNbsp + "c"},
      {"untouched lone CR, LF and blanks", " x\ry\n ", {}, " x\ry\n "},
      {"typed at the end", "a\r\nb", "a" + p + "b!", "a\r\nb!"},
      {"typed at the start", "a\r\nb", "!a" + p + "b", "!a\r\nb"},
      {"edits at both ends keep the CR in between", "c\r\nd\re", "C" + p + "d" + p + "e" + p + "g",
       "C\r\nd\re\r\ng"},
      {"new lines take the first break's form", "a\rb\r\nc", "a" + p + "b" + p + "c" + p + "d", "a\rb\r\nc\rd"},
      {"a soft line break typed is a line break", "a\r\nb", "a" + p + "b" + kLine + "c", "a\r\nb\r\nc"},
      {"a removed break is gone", "a\r\nb\r\nc", "a" + p + "bc", "a\r\nbc"},
      {"no break stored: new ones are LF", "ab", "a" + p + "b", "a\nb"},
      {"everything removed", "a\r\nb", "", ""},
      {"a stored U+2028 is kept as it is", QString("a") + kLine + "b", QString("a") + kLine + "b!",
       QString("a") + kLine + "b!"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString shown = c.shown.isNull() ? shownOf(c.stored) : c.shown;
    EXPECT_EQ(restoreEditedText(c.stored, shown), c.expected);
  }
}

TEST(RestoreEditedText, AMiddleRewrittenBeyondTheBudgetStillKeepsTheUntouchedStart) {
  // Every character of the long middle changed: it counts as typed anew, its
  // breaks in the stored text's first form, while the untouched start keeps
  // its lone CR.
  QString stored = "x\r\ny\r";
  QString shown = QString("x") + kParagraph + "y" + kParagraph;
  QString expected = stored;
  for (int i = 0; i < 20000; ++i) {
    const bool breakHere = i % 100 == 50;
    stored += QChar(u'0' + i % 10) + QString(breakHere ? "\n" : "");
    shown += QChar(u'a' + i % 10) + (breakHere ? QString(kParagraph) : QString());
    expected += QChar(u'a' + i % 10) + QString(breakHere ? "\r\n" : "");
  }
  EXPECT_EQ(restoreEditedText(stored, shown), expected);
}

}  // namespace
