/*
 * Holds the pure text rules of a phase. Answer judging trims all three texts and optionally lowers
 * their case, then compares the typed answer with the expected answer, the whole synonyms field
 * and each part split at the separator. The command builder splits the setting into pieces, takes
 * the first piece as the program and puts the stripped answer word into the rest. No function here
 * touches shared state.
 */
#include "learning/learning_text.h"

#include "base/helper_functions.h"

QString learning_asciiLower(const QString& text) {
  QString result = text;
  for (QChar& c : result)
    if (c.unicode() >= 'A' && c.unicode() <= 'Z') c = QChar(c.unicode() + ('a' - 'A'));
  return result;
}

bool learning_evaluateAnswer(const QString& typed, const QString& expected, const QString& synonyms,
                             const AnswerOptions& options, bool& viaSynonym) {
  viaSynonym = false;
  QString a = trimText(typed);
  QString e = trimText(expected);
  QString s = trimText(synonyms);
  if (options.ignoreCase) {
    a = learning_asciiLower(a);
    e = learning_asciiLower(e);
    s = learning_asciiLower(s);
  }
  // An exact match returns before synonyms are tried, so viaSynonym stays false when the answer
  // equals both the expected answer and a synonym.
  if (a == e) return true;
  if (!options.acceptSynonyms) return false;
  // The whole field is tried before splitting, so a field without any separator still matches.
  if (!s.isEmpty() && a == s) {
    viaSynonym = true;
    return true;
  }
  // The synonyms were folded above; a separator with capitals must be too,
  // or it is never found in them.
  const QString separator =
      options.ignoreCase ? learning_asciiLower(trimText(options.separator)) : trimText(options.separator);
  if (separator.isEmpty() || s.isEmpty()) return false;
  const QStringList parts = s.split(separator);
  for (const QString& part : parts) {
    // Parts are trimmed, so with the separator ";" the synonyms "go; went" match the typed answer
    // "went".
    if (trimText(part) == a) {
      viaSynonym = true;
      return true;
    }
  }
  return false;
}

QString learning_formatGivenText(const QString& text) {
  const qsizetype open = text.indexOf(QLatin1Char('{'));
  if (open < 0) return text;
  // The bar is searched only after the brace and the closing brace only after the bar; if any of
  // the three is missing in that order, the text is returned unchanged.
  const qsizetype bar = text.indexOf(QLatin1Char('|'), open + 1);
  if (bar < 0) return text;
  const qsizetype close = text.indexOf(QLatin1Char('}'), bar + 1);
  if (close < 0) return text;
  // For "I {go|went} home": open=2, bar=5, close=10, giving "I " + "(go" + ") _____" + " home".
  return text.left(open) + QLatin1Char('(') + text.mid(open + 1, bar - open - 1) + QStringLiteral(") _____") +
         text.mid(close + 1);
}

QString learning_formatTimer(qint64 seconds) {
  // Negative values show as "0:00"; 125 gives "2:05" and 3725 gives "62:05".
  if (seconds < 0) seconds = 0;
  return QString::number(seconds / 60) + QLatin1Char(':') +
         QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QStringList learning_splitCommandLine(const QString& commandLine) {
  QStringList pieces;
  QString piece;
  bool inQuotes = false;
  bool hasPiece = false;  // a piece may be an empty quoted text
  for (const QChar c : commandLine) {
    // A quote toggles the quoted state and marks a piece, so "" yields an empty argument, and a"b
    // c"d yields the single piece ab cd.
    if (c == QLatin1Char('"')) {
      inQuotes = !inQuotes;
      hasPiece = true;
    } else if (c == QLatin1Char(' ') && !inQuotes) {
      // Repeated spaces add no empty pieces, because hasPiece is false right after a split.
      if (hasPiece) pieces << piece;
      piece.clear();
      hasPiece = false;
    } else {
      piece += c;
      hasPiece = true;
    }
  }
  if (hasPiece) pieces << piece;
  return pieces;
}

QString learning_stripWordBeginning(const QString& word, const QString& wordBeginnings) {
  QString result = word;
  const QStringList lines = trimText(wordBeginnings).split(QLatin1Char('\n'));
  for (const QString& line : lines) {
    // Empty lines are skipped because every word starts with an empty text. Only the first
    // matching line in the given order is cut, so a shorter beginning listed earlier wins over a
    // longer one listed later.
    if (!line.isEmpty() && result.startsWith(line)) {
      result = result.mid(line.size());
      break;
    }
  }
  return trimText(result);
}

std::optional<ExternalCommand> learning_buildCommand(const QString& commandLine, const QString& wordBeginnings,
                                                     const QString& word) {
  const QStringList pieces = learning_splitCommandLine(trimText(commandLine));
  // A program with no arguments gives no command, because there is no piece that could carry the
  // word.
  if (pieces.size() < 2) return std::nullopt;
  const QString stripped = learning_stripWordBeginning(word, wordBeginnings);
  ExternalCommand command;
  command.program = pieces.first();
  for (qsizetype i = 1; i < pieces.size(); ++i) {
    QString piece = pieces.at(i);
    // With no "%s" the piece passes unchanged and with one it is replaced, so "q=%s" and the word
    // "go" give "q=go"; a piece with two or more is dropped. The word always stays inside its
    // single argument, even when it contains spaces.
    const qsizetype placeholders = piece.count(QStringLiteral("%s"));
    if (placeholders == 0) {
      command.arguments << piece;
    } else if (placeholders == 1) {
      command.arguments << piece.replace(QStringLiteral("%s"), stripped);
    }
  }
  return command;
}

int learning_autoPlaySide(const QString& option, bool questionFileExists, bool answerFileExists) {
  // Option "2" gives the question side. Option "3" gives whichever side alone has a file, and none
  // when both or neither do. Option "4" gives none, and any other text, "" included, gives the
  // answer side.
  if (option == QLatin1String("2")) return 0;
  if (option == QLatin1String("3")) {
    if (questionFileExists == answerFileExists) return -1;
    return questionFileExists ? 0 : 1;
  }
  if (option == QLatin1String("4")) return -1;
  return 1;
}
