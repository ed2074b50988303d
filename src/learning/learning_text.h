#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Pure text rules of a learning phase: judging a typed answer, the display
// form of a question, the timer text and the external command.

struct AnswerOptions {
  bool ignoreCase = false;      // preference "IgnoreUpperLowerCase"
  bool acceptSynonyms = false;  // preference "AcceptSynonyms"
  QString separator;            // file setting "Separator"
};

// Lower-cases the ASCII letters A..Z only; other letters keep their case.
QString learning_asciiLower(const QString& text);

// Whether the typed answer matches the expected answer or, when synonyms are
// accepted, the whole synonyms field or one of its parts split at the
// separator. viaSynonym tells which.
bool learning_evaluateAnswer(const QString& typed, const QString& expected, const QString& synonyms,
                             const AnswerOptions& options, bool& viaSynonym);

// "I {go|went} home" is shown as "I (go) _____ home"; only the first group.
QString learning_formatGivenText(const QString& text);

// Whole seconds as minutes (not padded, not limited) and two-digit seconds.
QString learning_formatTimer(qint64 seconds);

// Splits a command line at spaces; a double-quoted part is one piece, the
// quotes themselves are dropped.
QStringList learning_splitCommandLine(const QString& commandLine);

// Cuts the first of the given word beginnings (one per line) that starts the
// word, then trims the word.
QString learning_stripWordBeginning(const QString& word, const QString& wordBeginnings);

struct ExternalCommand {
  QString program;
  QStringList arguments;

  bool operator==(const ExternalCommand&) const = default;
};

// The program and its arguments for a command setting and an answer word.
// "%s" in a piece stands for the word; a piece with more than one "%s" is
// dropped. std::nullopt when the command has no argument at all.
std::optional<ExternalCommand> learning_buildCommand(const QString& commandLine, const QString& wordBeginnings,
                                                     const QString& word);

// Which side the automatic pronunciation plays after a check: 0 question
// side, 1 answer side, -1 none. `option` is the preference text.
int learning_autoPlaySide(const QString& option, bool questionFileExists, bool answerFileExists);
