/*
 * Tests the command-line helpers against argument lists given to setProgramArguments. That list is
 * shared process state, so TearDown empties it and later tests see no arguments. The tables spell
 * out which spellings match an option, where an option's value is taken from and which of several
 * occurrences wins.
 */
#include <QDir>

#include <gtest/gtest.h>

#include "base/command_line.h"

namespace {

// One hasOption query: the arguments, the short and long option names, and whether a match is
// expected.
struct OptionCase {
  QStringList arguments;
  QChar shortName;
  QString longName;
  bool found;
};

class CommandLineTest : public ::testing::Test {
protected:
  void TearDown() override { setProgramArguments({}); }
};

// The short name matches after one or two dashes and the long name after either as well, both
// case-sensitively. A trailing "=..." is ignored only after two dashes.
TEST_F(CommandLineTest, OptionMatching) {
  const std::vector<OptionCase> cases = {
      {{"file.vok5", "-c"}, 'c', "console", true},
      {{"file.vok5", "--console"}, 'c', "console", true},
      {{"file.vok5", "-console"}, 'c', "console", true},
      {{"file.vok5", "--c"}, 'c', "console", true},
      {{"file.vok5", "-C"}, 'c', "console", false},          // case-sensitive
      {{"file.vok5", "--Console"}, 'c', "console", false},
      {{"--console=whatever"}, 'c', "console", true},        // "=" ignored after "--"
      {{"-c=1"}, 'c', "console", false},                     // but not after a single "-"
      {{"c"}, 'c', "console", false},
      {{"-p"}, 'p', "portable", true},
      {{"--portablemode"}, 'p', "portable", false},          // the help text's spelling does not match
      {{"-?"}, '?', "", true},
      {{"-x", "-h"}, 'h', "help", true},
  };
  for (const OptionCase& c : cases) {
    setProgramArguments(c.arguments);
    EXPECT_EQ(hasOption(c.shortName, c.longName), c.found) << c.arguments.join(' ').toStdString();
  }
}

// The value is the argument after -u unless that argument is an option, or the text after the
// first "=" of --userdirectory. The last occurrence of either form decides, and a missing value
// gives "".
TEST_F(CommandLineTest, OptionValues) {
  struct ValueCase {
    QStringList arguments;
    QString value;
  };
  const std::vector<ValueCase> cases = {
      {{"-u", "/tmp/a"}, "/tmp/a"},
      {{"-u", "-c"}, ""},                                    // next argument is an option
      {{"-u"}, ""},                                          // no next argument
      {{"--userdirectory=/tmp/b"}, "/tmp/b"},
      {{"--userdirectory"}, ""},
      {{"--userdirectory=a=b"}, "a=b"},                      // text after the first "="
      {{"-u", "/first", "-u", "/last"}, "/last"},            // last occurrence wins
      {{"--userdirectory=/first", "-u", "/second"}, "/second"},
  };
  for (const ValueCase& c : cases) {
    setProgramArguments(c.arguments);
    EXPECT_EQ(userDirectoryOption(), c.value) << c.arguments.join(' ').toStdString();
  }
}

// "--LANG" works, so the name is matched without regard to case, but only as a separate argument
// followed by its value; "--lang=de" and a trailing "--lang" give "". Of two pairs, the last
// decides.
TEST_F(CommandLineTest, LanguageNeedsExactSpellingAndTakesLastPair) {
  setProgramArguments({"f", "--lang", "de", "-l", "fr"});
  EXPECT_EQ(languageFromCommandLine(), "fr");
  setProgramArguments({"f", "--LANG", "en"});
  EXPECT_EQ(languageFromCommandLine(), "en");
  setProgramArguments({"f", "--lang=de"});
  EXPECT_EQ(languageFromCommandLine(), "");
  setProgramArguments({"f", "--lang"});
  EXPECT_EQ(languageFromCommandLine(), "");
}

// Whether the first argument is an option is never checked: it is resolved against the current
// directory unless already absolute, and an empty list gives "".
TEST_F(CommandLineTest, FirstArgumentIsMadeAbsolute) {
  setProgramArguments({});
  EXPECT_EQ(firstArgumentAsFileName(), "");
  setProgramArguments({"words.vok5", "-c"});
  EXPECT_EQ(firstArgumentAsFileName(), QDir::current().absoluteFilePath("words.vok5"));
  setProgramArguments({"/data/x.vok5"});
  EXPECT_EQ(firstArgumentAsFileName(), "/data/x.vok5");
  setProgramArguments({"-c"});  // the option itself is taken as the file name
  EXPECT_EQ(firstArgumentAsFileName(), QDir::current().absoluteFilePath("-c"));
}

// Only the start, one entry and the end are compared, so these fragments must match the help text
// character for character.
TEST_F(CommandLineTest, HelpTextIsExact) {
  EXPECT_TRUE(helpText().startsWith("Wortholm 5.0 alpha 24\n\nUsage: wortholm5 [<filename>] [<options>]\n\n"));
  EXPECT_TRUE(helpText().contains("set GUI language: \n   --lang <language>\n"));
  EXPECT_TRUE(helpText().endsWith("show command line syntax:\n   -h\n   --help\n   -?"));
}

}  // namespace
