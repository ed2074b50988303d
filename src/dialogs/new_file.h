#pragma once

#include <QByteArray>
#include <QString>

// The name a new vocabulary file is saved under: an extension other than
// ".vok5" (in any case) is replaced by ".vok5", a name without one gets it.
QString withVocabularyExtension(const QString& path);
// The same on a name's bytes, which need not be UTF-8.
QByteArray withVocabularyExtension(const QByteArray& path);
