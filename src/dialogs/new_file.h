#pragma once

#include <QString>

// The name a new vocabulary file is saved under: an extension other than
// ".vok5" (in any case) is replaced by ".vok5", a name without one gets it.
QString withVocabularyExtension(const QString& path);
