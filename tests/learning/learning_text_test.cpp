/*
 * Table-driven checks of text helpers used while learning. Answers are judged after trimming, with
 * optional ASCII-only case folding and a synonyms field split by a configurable separator. The
 * first braced alternative in a stored text becomes a gap, and elapsed seconds become a minutes
 * timer. A command line is split into quoted pieces, and a lookup command is built from a
 * template, a list of word beginnings and the word. A last helper picks the side to play aloud
 * from an option text and two flags.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "learning/learning_text.h"

namespace {

// One answer-check row: inputs, options, and both results expected from learning_evaluateAnswer.
struct AnswerCase {
  const char* name;
  QString typed;
  QString expected;
  QString synonyms;
  // The option constants show the field order: case folding, synonym use, then the separator text.
  AnswerOptions options;
  bool correct;
  bool viaSynonym;
};
// The case's name where GoogleTest and CTest print the parameter.
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

const AnswerOptions kPlain{};
const AnswerOptions kIgnoreCase{true, false, {}};
const AnswerOptions kSynonyms{false, true, QStringLiteral(";")};
const AnswerOptions kSynonymsIgnoreCase{true, true, QStringLiteral(";")};
// A separator of only spaces trims to nothing, so the synonyms field is not split and is compared
// as a whole.
const AnswerOptions kSynonymsNoSeparator{false, true, QStringLiteral("  ")};
// " / " is trimmed to "/" before splitting, so "auto/car" still yields "car".
const AnswerOptions kSynonymsPaddedSeparator{false, true, QStringLiteral(" / ")};
// " OR " is trimmed and then folded along with the synonyms, so it splits "auto OR Car" when case
// is ignored.
const AnswerOptions kSynonymsWordSeparatorIgnoreCase{true, true, QStringLiteral(" OR ")};

class EvaluateAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(EvaluateAnswerTest, Judges) {
  const AnswerCase& c = GetParam();
  // Starting from the opposite value makes the check fail if the function leaves the flag
  // unwritten.
  bool viaSynonym = !c.viaSynonym;  // must be overwritten
  EXPECT_EQ(learning_evaluateAnswer(c.typed, c.expected, c.synonyms, c.options, viaSynonym), c.correct);
  EXPECT_EQ(viaSynonym, c.viaSynonym);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluateAnswerTest,
    ::testing::Values(
        AnswerCase{"Exact", "das Haus", "das Haus", "", kPlain, true, false},
        AnswerCase{"TrimmedBothSides", " \tdas Haus\n", "das Haus  ", "", kPlain, true, false},
        AnswerCase{"CaseMattersByDefault", "Haus", "haus", "", kPlain, false, false},
        AnswerCase{"AsciiCaseFolded", "Haus", "haus", "", kIgnoreCase, true, false},
        AnswerCase{"UmlautNotFolded", QStringLiteral("Ärger"), QStringLiteral("ärger"), "", kIgnoreCase, false, false},
        AnswerCase{"UmlautSameCase", QStringLiteral("ÄRGER"), QStringLiteral("Ärger"), "", kIgnoreCase, true, false},
        AnswerCase{"SynonymsOffIgnoresThem", "car", "automobile", "auto; car", kPlain, false, false},
        AnswerCase{"SynonymPartTrimmed", "car", "automobile", "auto; car", kSynonyms, true, true},
        AnswerCase{"FirstSynonymPart", "auto", "automobile", "auto; car", kSynonyms, true, true},
        AnswerCase{"WholeSynonymsField", "auto, car", "automobile", "auto, car", kSynonyms, true, true},
        AnswerCase{"ExpectedBeatsSynonym", "automobile", "automobile", "automobile", kSynonyms, true, false},
        AnswerCase{"NotAmongSynonyms", "bus", "automobile", "auto; car", kSynonyms, false, false},
        AnswerCase{"SynonymFolded", "CAR", "automobile", "Auto; Car", kSynonymsIgnoreCase, true, true},
        AnswerCase{"EmptyPartBetweenSeparators", "", "automobile", "auto;;car", kSynonyms, true, true},
        AnswerCase{"BlankPartBetweenSeparators", "  ", "automobile", "auto; ;car", kSynonyms, true, true},
        AnswerCase{"EmptyAnswerNoEmptyPart", "", "automobile", "auto;car", kSynonyms, false, false},
        AnswerCase{"EmptyAnswerEmptySynonyms", "", "automobile", "", kSynonyms, false, false},
        AnswerCase{"BlankSeparatorNoSplit", "car", "automobile", "auto  car", kSynonymsNoSeparator, false, false},
        AnswerCase{"SeparatorTrimmedBeforeSplit", "car", "automobile", "auto/car", kSynonymsPaddedSeparator, true,
                   true},
        AnswerCase{"SeparatorFoldedWithTheSynonyms", "car", "automobile", "auto OR Car",
                   kSynonymsWordSeparatorIgnoreCase, true, true},
        AnswerCase{"EmptyBothCorrect", "", "", "", kPlain, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Only A to Z change. '@' and '[' sit just outside that range and stay as they are, as do the
// non-ASCII letters.
TEST(AsciiLowerTest, OnlyAsciiLettersChange) {
  EXPECT_EQ(learning_asciiLower(QStringLiteral("AbZ@[ÄÉß")), QStringLiteral("abz@[ÄÉß"));
}

// A group needs '{', then '|', then '}'. The first one becomes "(first) _____" and any later group
// stays as typed. Text lacking that order, such as "{a}" with no bar inside, is returned
// unchanged.
TEST(FormatGivenTextTest, FirstGroupBecomesAGap) {
  const std::vector<std::pair<QString, QString>> cases = {
      {"I {go|went} home", "I (go) _____ home"},
      {"{a|b}", "(a) _____"},
      {"x {a|b} y {c|d} z", "x (a) _____ y {c|d} z"},
      {"no braces", "no braces"},
      {"only {open", "only {open"},
      {"missing {bar}", "missing {bar}"},
      {"wrong } order {a|b", "wrong } order {a|b"},
      {"bar | before {a} b}", "bar | before {a} b}"},
      {"{|}", "() _____"},
      {"", ""},
  };
  for (const auto& [stored, shown] : cases) EXPECT_EQ(learning_formatGivenText(stored), shown) << stored.toStdString();
}

// Minutes never roll into hours: 3600 s gives "60:00", and 6001 s gives 100 min 1 s, "100:01".
TEST(FormatTimerTest, MinutesAndTwoDigitSeconds) {
  const std::vector<std::pair<qint64, QString>> cases = {
      {0, "0:00"}, {5, "0:05"}, {59, "0:59"}, {60, "1:00"}, {725, "12:05"}, {3600, "60:00"}, {6001, "100:01"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(learning_formatTimer(seconds), text) << seconds;
}

// Quotes group spaces and are dropped even mid-word, so pre"fix suf"fix is one piece. An empty
// quoted pair gives an empty piece, and blank input gives none.
TEST(SplitCommandLineTest, SpacesAndQuotes) {
  const std::vector<std::pair<QString, QStringList>> cases = {
      {"firefox https://x/%s", {"firefox", "https://x/%s"}},
      {"  a   b  ", {"a", "b"}},
      {"\"/opt/my browser/run\" --new \"%s here\"", {"/opt/my browser/run", "--new", "%s here"}},
      {"cmd \"\"", {"cmd", ""}},
      {"cmd pre\"fix suf\"fix", {"cmd", "prefix suffix"}},
      {"", {}},
  };
  for (const auto& [line, pieces] : cases) EXPECT_EQ(learning_splitCommandLine(line), pieces) << line.toStdString();
}

// One command-building row; an empty optional means no program is to be started.
struct CommandCase {
  const char* name;
  QString commandLine;
  QString beginnings;
  QString word;
  std::optional<ExternalCommand> expected;
};
// The case's name where GoogleTest and CTest print the parameter.
void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

class BuildCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(BuildCommandTest, BuildsProgramAndArguments) {
  const CommandCase& c = GetParam();
  EXPECT_EQ(learning_buildCommand(c.commandLine, c.beginnings, c.word), c.expected);
}

// The word replaces %s after the line is split, so shell characters in it stay inside a single
// argument. A program with no arguments builds no command, and an argument of two placeholders is
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildCommandTest,
    ::testing::Values(
        CommandCase{"WordReplaced", "xdg-open https://dict.example/%s", "", "Haus",
                    ExternalCommand{"xdg-open", {"https://dict.example/Haus"}}},
        CommandCase{"OnlyProgramDoesNotRun", "  xdg-open  ", "", "Haus", std::nullopt},
        CommandCase{"EmptyDoesNotRun", "", "", "Haus", std::nullopt},
        CommandCase{"TwoPlaceholdersDropped", "tool --a %s%s -b %s", "", "w", ExternalCommand{"tool", {"--a", "-b", "w"}}},
        CommandCase{"ShellCharactersStayOneArgument", "echo %s", "", "a; rm -rf ~ $(x)",
                    ExternalCommand{"echo", {"a; rm -rf ~ $(x)"}}},
        CommandCase{"QuotedProgram", "\"/opt/my tool\" \"look up %s\"", "", "Baum",
                    ExternalCommand{"/opt/my tool", {"look up Baum"}}},
        CommandCase{"WordBeginningCut", "open %s", "der \ndie \ndas ", QStringLiteral("die Küche"),
                    ExternalCommand{"open", {QStringLiteral("Küche")}}},
        CommandCase{"FirstMatchingLineOnly", "open %s", "to\nto be", "to be happy",
                    ExternalCommand{"open", {"be happy"}}},
        CommandCase{"BeginningIsCaseSensitive", "open %s", "Der ", "der Hund", ExternalCommand{"open", {"der Hund"}}},
        CommandCase{"BeginningOnlyAtStart", "open %s", "der ", "oder der", ExternalCommand{"open", {"oder der"}}},
        CommandCase{"EmptyLinesIgnored", "open %s", "\n\ndas ", "das Ei", ExternalCommand{"open", {"Ei"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Option "3" picks side 0 when only the question flag is set and 1 when only the answer flag is.
// It gives -1 when both or neither are set. "2" always gives 0, and "4" gives -1. "1", empty text
// and "9" each gave 1 in these cases.
TEST(AutoPlaySideTest, FollowsTheOption) {
  struct Case {
    const char* option;
    bool question;
    bool answer;
    int side;
  };
  const Case cases[] = {
      {"1", true, true, 1},   {"", true, false, 1},   {"9", false, true, 1},  {"2", true, true, 0},
      {"2", false, true, 0},  {"3", true, false, 0},  {"3", false, true, 1},  {"3", true, true, -1},
      {"3", false, false, -1}, {"4", true, true, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(learning_autoPlaySide(QString::fromLatin1(c.option), c.question, c.answer), c.side)
        << c.option << c.question << c.answer;
}

}  // namespace
