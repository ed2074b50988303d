// Judging a typed answer against the expected one and its synonyms, with the
// learner's options. Input: lines "typed", "expected", "synonyms",
// "separator", "options" (i: ignore case, s: accept synonyms).
#include "base/helper_functions.h"
#include "fuzz_support.h"
#include "learning/learning_text.h"

namespace {

QString asciiUpper(QString text) {
  for (QChar& c : text)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
  return text;
}

bool judge(const QString& typed, const QString& expected, const QString& synonyms, const AnswerOptions& options,
           bool* viaSynonym = nullptr) {
  bool via = false;
  const bool result = learning_evaluateAnswer(typed, expected, synonyms, options, via);
  FUZZ_CHECK(!via || result);
  if (viaSynonym) *viaSynonym = via;
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QStringList parts = QString::fromUtf8(fuzz::bytes(data, size)).split(QLatin1Char('\n'));
  const auto part = [&](qsizetype i) { return i < parts.size() ? parts.at(i) : QString(); };
  const QString typed = part(0);
  const QString expected = part(1);
  const QString synonyms = part(2);
  AnswerOptions options;
  options.separator = part(3);
  options.ignoreCase = part(4).contains(QLatin1Char('i'));
  options.acceptSynonyms = part(4).contains(QLatin1Char('s'));

  bool viaSynonym = false;
  judge(typed, expected, synonyms, options, &viaSynonym);

  // The expected answer itself is right, with blanks around it too; its case
  // matters only when the options say so.
  FUZZ_CHECK(judge(expected, expected, synonyms, options, &viaSynonym));
  FUZZ_CHECK(!viaSynonym);
  FUZZ_CHECK(judge(QStringLiteral(" \t") + expected + QStringLiteral(" \n"), expected, synonyms, options));
  if (options.ignoreCase) FUZZ_CHECK(judge(asciiUpper(expected), learning_asciiLower(expected), synonyms, options));

  // Without synonyms accepted, only the expected answer counts.
  AnswerOptions strict = options;
  strict.acceptSynonyms = false;
  FUZZ_CHECK(judge(typed, expected, synonyms, strict) ==
             (options.ignoreCase ? learning_asciiLower(trimText(typed)) == learning_asciiLower(trimText(expected))
                                 : trimText(typed) == trimText(expected)));

  // Every non-empty part of the synonyms is accepted when synonyms are; with
  // case ignored, the separator is found whatever its case.
  if (options.acceptSynonyms) {
    const auto fold = [&](const QString& text) { return options.ignoreCase ? learning_asciiLower(text) : text; };
    const QString separator = fold(trimText(options.separator));
    const QStringList synonymParts =
        separator.isEmpty() ? QStringList{synonyms} : fold(trimText(synonyms)).split(separator);
    for (const QString& synonym : synonymParts) {
      if (trimText(synonym).isEmpty()) continue;
      FUZZ_CHECK(judge(synonym, expected, synonyms, options));
    }
  }

  // The other text rules of a phase on the same texts.
  learning_formatGivenText(typed);
  learning_splitCommandLine(typed);
  learning_buildCommand(typed, synonyms, expected);
  learning_stripWordBeginning(expected, synonyms);
  return 0;
}
