#include "dialogs/new_file.h"

QString withVocabularyExtension(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  const bool hasExtension = dot > slash;
  if (hasExtension && path.mid(dot).toLower() == QLatin1String(".vok5")) return path;
  return (hasExtension ? path.left(dot) : path) + QStringLiteral(".vok5");
}
