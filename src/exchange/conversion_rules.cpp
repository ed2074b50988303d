/*
 * Reads and writes conversion tables as pairs of lines, and applies them to text either freely or
 * under a length cap. rules_read splits the device text into lines and pairs them, and rules_write
 * writes the same layout back. Both apply functions walk the rules in order and trim each pair
 * before replacing.
 */
#include "exchange/conversion_rules.h"

#include <QIODevice>

#include "base/helper_functions.h"

TConversionRuleArray rules_defaultTable() { return {{QStringLiteral("\""), QStringLiteral("'")}}; }

TConversionRuleArray rules_read(QIODevice& device) {
  const QString text = QString::fromUtf8(device.readAll());
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c != QLatin1Char('\n') && c != QLatin1Char('\r')) continue;
    lines.append(text.mid(start, i - start));
    // A CR directly followed by LF is one line end; skipping the LF here keeps it from producing
    // an empty line between the two.
    if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  // A last line without its line feed still counts.
  if (start < text.size()) lines.append(text.mid(start));

  TConversionRuleArray rules;
  // Two lines make one rule, rounded up: 5 lines give 3 rules, the last with an empty replacement.
  rules.reserve(static_cast<std::size_t>((lines.size() + 1) / 2));
  for (qsizetype i = 0; i < lines.size(); i += 2)
    rules.push_back({lines.at(i), i + 1 < lines.size() ? lines.at(i + 1) : QString()});
  return rules;
}

bool rules_write(QIODevice& device, const TConversionRuleArray& rules) {
  QByteArray bytes;
  for (const TConversionRule& rule : rules) {
    bytes += rule.Search.toUtf8();
    bytes += '\n';
    bytes += rule.Replacement.toUtf8();
    bytes += '\n';
  }
  return device.write(bytes) == bytes.size();
}

QString rules_apply(QString text, const TConversionRuleArray& rules) {
  for (const TConversionRule& rule : rules) {
    const QString search = trimText(rule.Search);
    if (search.isEmpty()) continue;
    text.replace(search, trimText(rule.Replacement), Qt::CaseSensitive);
  }
  return text;
}

std::optional<QString> rules_applyWithin(QString text, const TConversionRuleArray& rules, qsizetype limit) {
  if (text.size() > limit) return std::nullopt;
  for (const TConversionRule& rule : rules) {
    const QString search = trimText(rule.Search);
    if (search.isEmpty()) continue;
    const QString replacement = trimText(rule.Replacement);
    // Measured before replacing: one rule alone may multiply the length.
    if (replacement.size() > search.size()) {
      // The matches replace() takes: left to right, not overlapping.
      qsizetype count = 0;
      for (qsizetype at = text.indexOf(search); at >= 0; at = text.indexOf(search, at + search.size())) ++count;
      // The check divides instead of multiplying, so count times growth cannot overflow. With
      // limit 10, text size 4, 3 matches and growth 2: 6 / 3 = 2 is not below 2, so the result of
      // length 10 is allowed.
      if (count > 0 && (limit - text.size()) / count < replacement.size() - search.size()) return std::nullopt;
    }
    text.replace(search, replacement, Qt::CaseSensitive);
  }
  return text;
}
