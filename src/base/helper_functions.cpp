#include "base/helper_functions.h"

#include <algorithm>
#include <vector>

QString trimText(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin).unicode() < 33) ++begin;
  while (end > begin && text.at(end - 1).unicode() < 33) --end;
  return text.mid(begin, end - begin);
}

namespace {

// Where each character of `shown` comes from in `normal`: its index there
// when it is one the learner kept, -1 when typed or pasted. A shortest edit
// script (Myers' greedy algorithm) over the part between the common
// beginning and end; when that part needs more edits than `budget` allows,
// it counts as typed anew, which costs nothing but the kept characters.
std::vector<qsizetype> keptCharacters(const QString& normal, const QString& shown, qsizetype budget) {
  std::vector<qsizetype> kept(static_cast<std::size_t>(shown.size()), -1);
  const qsizetype shortest = std::min(normal.size(), shown.size());
  qsizetype prefix = 0;
  while (prefix < shortest && normal.at(prefix) == shown.at(prefix)) ++prefix;
  qsizetype suffix = 0;
  while (suffix < shortest - prefix && normal.at(normal.size() - 1 - suffix) == shown.at(shown.size() - 1 - suffix))
    ++suffix;
  for (qsizetype i = 0; i < prefix; ++i) kept[static_cast<std::size_t>(i)] = i;
  for (qsizetype i = 0; i < suffix; ++i)
    kept[static_cast<std::size_t>(shown.size() - 1 - i)] = normal.size() - 1 - i;

  const QStringView a = QStringView(normal).mid(prefix, normal.size() - prefix - suffix);
  const QStringView b = QStringView(shown).mid(prefix, shown.size() - prefix - suffix);
  const qsizetype n = a.size();
  const qsizetype m = b.size();
  if (n == 0 || m == 0) return kept;
  // The trace of the search grows with the square of the edits.
  constexpr qsizetype kMostEdits = 1000;
  const qsizetype limit = std::min({n + m, budget / (n + m), kMostEdits});
  const qsizetype offset = limit + 1;
  std::vector<qsizetype> v(static_cast<std::size_t>(2 * limit + 3), 0);
  std::vector<std::vector<qsizetype>> trace;
  qsizetype found = -1;
  for (qsizetype d = 0; d <= limit && found < 0; ++d) {
    for (qsizetype k = -d; k <= d; k += 2) {
      const auto at = [&](qsizetype kk) -> qsizetype& { return v[static_cast<std::size_t>(kk + offset)]; };
      qsizetype x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
      qsizetype y = x - k;
      while (x < n && y < m && a.at(x) == b.at(y)) ++x, ++y;
      at(k) = x;
      if (x >= n && y >= m) found = d;
    }
    trace.emplace_back(v.begin() + (offset - d), v.begin() + (offset + d + 1));
  }
  if (found < 0) return kept;

  qsizetype x = n;
  qsizetype y = m;
  const auto keepDiagonal = [&](qsizetype toX, qsizetype toY) {
    while (x > toX && y > toY) {
      --x, --y;
      kept[static_cast<std::size_t>(prefix + y)] = prefix + x;
    }
  };
  for (qsizetype d = found; d > 0; --d) {
    const std::vector<qsizetype>& before = trace[static_cast<std::size_t>(d - 1)];
    const auto previous = [&](qsizetype kk) { return before[static_cast<std::size_t>(kk + d - 1)]; };
    const qsizetype k = x - y;
    const bool inserted = k == -d || (k != d && previous(k - 1) < previous(k + 1));
    const qsizetype fromK = inserted ? k + 1 : k - 1;
    const qsizetype fromX = previous(fromK);
    const qsizetype fromY = fromX - fromK;
    keepDiagonal(inserted ? fromX : fromX + 1, inserted ? fromY + 1 : fromY);
    x = fromX;
    y = fromY;
  }
  keepDiagonal(0, 0);
  return kept;
}

}  // namespace

QString restoreEditedText(const QString& stored, const QString& shown) {
  constexpr QChar kParagraph(0x2029);
  constexpr QChar kLine(0x2028);
  // The stored text as the field holds it, and where each of its characters
  // (and its end) begins in the stored text.
  QString normal;
  std::vector<qsizetype> origin;
  normal.reserve(stored.size());
  origin.reserve(static_cast<std::size_t>(stored.size()) + 1);
  QString lineBreak;
  for (qsizetype i = 0; i < stored.size(); ++i) {
    origin.push_back(i);
    const QChar c = stored.at(i);
    if (c == u'\r' || c == u'\n' || c == kParagraph) {
      const qsizetype length = (c == u'\r' && i + 1 < stored.size() && stored.at(i + 1) == u'\n') ? 2 : 1;
      if (lineBreak.isEmpty()) lineBreak = stored.mid(i, length);
      i += length - 1;
      normal.append(kParagraph);
    } else {
      normal.append(c);
    }
  }
  origin.push_back(stored.size());
  if (shown == normal) return stored;
  if (lineBreak.isEmpty()) lineBreak = QStringLiteral("\n");

  // Bounds the comparison to a few tenths of a second for a megabyte of text.
  constexpr qsizetype kComparisonBudget = 50'000'000;
  const std::vector<qsizetype> kept = keptCharacters(normal, shown, kComparisonBudget);
  QString result;
  result.reserve(stored.size() + shown.size() - normal.size());
  for (qsizetype j = 0; j < shown.size(); ++j) {
    const qsizetype from = kept[static_cast<std::size_t>(j)];
    if (from >= 0) {
      const auto begin = origin[static_cast<std::size_t>(from)];
      result.append(QStringView(stored).mid(begin, origin[static_cast<std::size_t>(from) + 1] - begin));
    } else if (const QChar c = shown.at(j); c == kParagraph || c == kLine) {
      result.append(lineBreak);  // Enter or Shift+Enter typed by the learner
    } else {
      result.append(c);
    }
  }
  return result;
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
