/*
 * Replaces each "%s" in a resource text with the next argument, left to right; extra arguments are
 * ignored.
 */
#include "resources/resource_strings.h"

namespace rs {

QString format(QString text, std::initializer_list<QString> args) {
  qsizetype from = 0;
  for (const QString& arg : args) {
    const qsizetype at = text.indexOf(QLatin1String("%s"), from);
    if (at < 0) break;
    text.replace(at, 2, arg);
    // Searching resumes after the inserted text, so a "%s" inside an argument is never replaced.
    from = at + arg.size();
  }
  return text;
}

}  // namespace rs
