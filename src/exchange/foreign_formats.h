#pragma once

#include <QString>

#include <optional>

#include "exchange/foreign_vocabulary.h"

// Reads a file of another trainer, whichever it is: a zip archive is read as
// an Anki package, anything else as KVTML. nullopt with the reason in *error.
std::optional<ForeignVocabulary> readForeignFile(const QString& path, QString* error);
