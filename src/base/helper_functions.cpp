#include "base/helper_functions.h"

QString trimText(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin).unicode() < 33) ++begin;
  while (end > begin && text.at(end - 1).unicode() < 33) --end;
  return text.mid(begin, end - begin);
}

QString shownText(const QString& text, qsizetype limit) {
  if (text.size() <= limit) return text;
  qsizetype cut = limit;
  if (cut > 0 && text.at(cut - 1).isHighSurrogate()) --cut;
  return text.left(cut) + QChar(0x2026);
}

bool hasUnbreakableRun(const QString& text, qsizetype limit) {
  if (text.size() <= limit) return false;
  qsizetype run = 0;
  for (const QChar c : text) {
    // Line breaking never happens at the non-breaking spaces.
    const bool breaks = c.isSpace() && c.unicode() != 0xA0 && c.unicode() != 0x2007 && c.unicode() != 0x202F;
    if (breaks) {
      run = 0;
    } else if (++run > limit) {
      return true;
    }
  }
  return false;
}
