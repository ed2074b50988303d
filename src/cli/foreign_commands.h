#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "exchange/foreign_vocabulary.h"

namespace cli {

// Reads another trainer's file into memory; nullopt with the reason in *error.
using ForeignReader = std::function<std::optional<ForeignVocabulary>(const QString& path, QString* error)>;

// The import subcommands of other trainers' files share one form:
//   wortholm-cli <commandName> FILE IN [--start-fresh]
// Reads IN with reader, adds its items to FILE in one transaction (media into
// FILE's folders) and prints what was imported, and what was skipped, to
// standard output.
int importForeignCommand(const char* commandName, const QStringList& args, const ForeignReader& reader);

}  // namespace cli
