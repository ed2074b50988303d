#include "exchange/anki_notes.h"

#include <algorithm>
#include <climits>
#include <ctime>

#include "exchange/html_text.h"

AnkiField anki_readField(QStringView html) {
  AnkiField field;
  // Sound tags are text to HTML, so they are taken out before the markup.
  static constexpr QStringView kSound = u"[sound:";
  // Looking for the bracket alone is several times quicker than for the tag.
  const auto findSound = [html](qsizetype from) {
    for (qsizetype at = html.indexOf(u'[', from); at >= 0; at = html.indexOf(u'[', at + 1))
      if (html.sliced(at).startsWith(kSound)) return at;
    return qsizetype(-1);
  };
  QString rest;
  qsizetype from = 0;
  for (;;) {
    const qsizetype start = findSound(from);
    const qsizetype end = start < 0 ? -1 : html.indexOf(u']', start + kSound.size());
    if (end < 0) break;
    rest += html.mid(from, start - from);
    const QString name = html_decodeEntities(html.mid(start + kSound.size(), end - start - kSound.size())).trimmed();
    if (!name.isEmpty()) field.sounds << name;
    from = end + 1;
  }
  if (from > 0) rest += html.mid(from);
  HtmlText plain = from == 0 ? html_toPlainText(html) : html_toPlainText(rest);
  field.text = std::move(plain.text);
  field.images = std::move(plain.images);
  return field;
}

QString anki_lessonName(QStringView deckName) {
  QStringList levels;
  qsizetype from = 0;
  while (from <= deckName.size()) {
    qsizetype end = deckName.size();
    qsizetype separator = 0;
    for (qsizetype i = from; i < deckName.size(); ++i) {
      if (deckName.at(i) == u'\x1f') {
        end = i;
        separator = 1;
        break;
      }
      if (deckName.at(i) == u':' && i + 1 < deckName.size() && deckName.at(i + 1) == u':') {
        end = i;
        separator = 2;
        break;
      }
    }
    const QString level = deckName.mid(from, end - from).trimmed().toString();
    if (!level.isEmpty()) levels << level;
    if (separator == 0) break;
    from = end + separator;
  }
  return levels.join(QStringLiteral(" / "));
}

AnkiDirectionProgress anki_directionProgress(const AnkiCardState& card) {
  AnkiDirectionProgress progress;
  // Our dates have four-digit years.
  static constexpr std::int64_t kLastSecondOf9999 = 253402300799;
  if (card.type < 1 || card.type > 3 || card.lastReviewSeconds <= 0 || card.lastReviewSeconds > kLastSecondOf9999 - 86400)
    return progress;
  progress.learned = true;
  if (card.type == 2) {
    static constexpr struct {
      std::int64_t days;
      int box;
    } kBoxes[] = {{81, 1}, {27, 2}, {9, 3}, {3, 4}};
    progress.box = 5;
    for (const auto& step : kBoxes) {
      if (card.intervalDays >= step.days) {
        progress.box = step.box;
        break;
      }
    }
  } else {
    progress.box = 5;
  }
  // Local time as the program stores it; the C library is several times
  // quicker at this than QDateTime, which counts with a hundred thousand cards.
  const std::time_t seconds = static_cast<std::time_t>(card.lastReviewSeconds);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return {};
  // "yyyy-MM-dd hh:mm:ss", written digit by digit (snprintf cost more than
  // the rest of the card).
  char16_t text[19];
  const auto put = [&text](int at, int value, int digits) {
    for (int i = digits - 1; i >= 0; --i, value /= 10) text[at + i] = static_cast<char16_t>(u'0' + value % 10);
  };
  put(0, local.tm_year + 1900, 4);
  text[4] = u'-';
  put(5, local.tm_mon + 1, 2);
  text[7] = u'-';
  put(8, local.tm_mday, 2);
  text[10] = u' ';
  put(11, local.tm_hour, 2);
  text[13] = u':';
  put(14, local.tm_min, 2);
  text[16] = u':';
  put(17, local.tm_sec, 2);
  progress.lastLearned = QString(reinterpret_cast<const QChar*>(text), 19);
  progress.counter = static_cast<int>(std::clamp<std::int64_t>(card.reviews, 0, INT_MAX));
  return progress;
}
