/*
 * Gives a path the ".vok5" extension, with one template serving both QString and QByteArray.
 */
#include "dialogs/new_file.h"

namespace {

template <class Text>
Text withExtension(const Text& path, const Text& dotVok5) {
  const qsizetype slash = path.lastIndexOf('/');
  const qsizetype dot = path.lastIndexOf('.');
  // A dot counts only after the last slash. In "a.b/c" the dot at index 1 comes before the slash
  // at index 3, so the result is "a.b/c.vok5".
  const bool hasExtension = dot > slash;
  if (hasExtension && path.mid(dot).toLower() == dotVok5) return path;
  return (hasExtension ? path.left(dot) : path) + dotVok5;
}

}  // namespace

QString withVocabularyExtension(const QString& path) { return withExtension(path, QStringLiteral(".vok5")); }

QByteArray withVocabularyExtension(const QByteArray& path) { return withExtension(path, QByteArrayLiteral(".vok5")); }
