#include "exchange/anki_notes.h"

#include <QDateTime>

#include <algorithm>
#include <climits>

#include "exchange/html_text.h"

AnkiField anki_readField(QStringView html) {
  AnkiField field;
  // Sound tags are text to HTML, so they are taken out before the markup.
  static constexpr QStringView kSound = u"[sound:";
  QString rest;
  qsizetype from = 0;
  for (;;) {
    const qsizetype start = html.indexOf(kSound, from);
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
  progress.lastLearned =
      QDateTime::fromSecsSinceEpoch(card.lastReviewSeconds).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
  progress.counter = static_cast<int>(std::clamp<std::int64_t>(card.reviews, 0, INT_MAX));
  return progress;
}
