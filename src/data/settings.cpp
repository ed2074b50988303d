/*
 * Reads and writes the key-value rows of the Settings table and maps a fixed list of keys onto the
 * fields of TSettings. Each key is queried or written on its own, so loading or saving the whole
 * record runs one statement per key, in the order of settingsFields().
 */
#include "data/settings.h"

#include <array>
#include <utility>

#include "base/helper_functions.h"
#include "data/connection.h"
#include "resources/resource_strings.h"

namespace {

// Keys in the order they are read and written, with their field.
using Field = QString TSettings::*;
// Built once on first use; each pair couples a Settings name with the member pointer that the
// record loops assign through.
const std::array<std::pair<const char*, Field>, 18>& settingsFields() {
  static const std::array<std::pair<const char*, Field>, 18> fields{{
      {"Title", &TSettings::Title},
      {"Author", &TSettings::Author},
      {"Comment", &TSettings::Comment},
      {"DescriptionLanguage1", &TSettings::DescriptionLanguage1},
      {"DescriptionLanguage2", &TSettings::DescriptionLanguage2},
      {"IconLanguage1", &TSettings::IconLanguage1},
      {"IconLanguage2", &TSettings::IconLanguage2},
      {"EmojiLanguage1", &TSettings::EmojiLanguage1},
      {"EmojiLanguage2", &TSettings::EmojiLanguage2},
      {"ISO639Language1", &TSettings::ISO639Language1},
      {"ISO639Language2", &TSettings::ISO639Language2},
      {"ImageSubdirectory", &TSettings::ImageSubdirectory},
      {"PronunciationSubdirectory", &TSettings::PronunciationSubdirectory},
      {"Separator", &TSettings::Separator},
      {"CommandLine1", &TSettings::CommandLine1},
      {"CommandLine2", &TSettings::CommandLine2},
      {"WordBeginningsToIgnore1", &TSettings::WordBeginningsToIgnore1},
      {"WordBeginningsToIgnore2", &TSettings::WordBeginningsToIgnore2},
  }};
  return fields;
}

}  // namespace

QString db_getSetting(const QString& key) {
  return dbx::guarded(QString(), [&] {
    SQLite::Statement query(dbx::connection(), "SELECT Value FROM Settings WHERE name=?;");
    dbx::bind(query, 1, key);
    // With several rows of that name the last one stepped wins; no row or an error gives an empty
    // string.
    QString value;
    while (query.executeStep()) value = dbx::text(query.getColumn(0));
    return trimText(value);
  });
}

bool db_existsSetting(const QString& key) {
  return dbx::guarded(false, [&] {
    SQLite::Statement query(dbx::connection(), "SELECT COUNT(*) AS \"Total\" FROM Settings WHERE Name=?;");
    dbx::bind(query, 1, key);
    // The key is bound as given, untrimmed, whereas db_setSetting trims it.
    return query.executeStep() && query.getColumn("Total").getInt() > 0;
  });
}

bool db_setSetting(const QString& key, const QString& value) {
  const QString name = trimText(key);
  return dbx::guardedWrite([&](SQLite::Database& db) {
    SQLite::Statement count(db, "SELECT COUNT(*) FROM Settings WHERE Name=?;");
    dbx::bind(count, 1, name);
    // The count and the write use the same guardedWrite handle; an existing name has every row of
    // that name updated, otherwise one row is inserted.
    const bool exists = count.executeStep() && count.getColumn(0).getInt() > 0;
    SQLite::Statement query(db, exists ? "UPDATE Settings SET Value=:PVALUE WHERE Name=:PNAME"
                                       : "INSERT INTO Settings (Name, Value) VALUES (:PNAME, :PVALUE)");
    dbx::bind(query, ":PNAME", name);
    dbx::bind(query, ":PVALUE", trimText(value));
    query.exec();
  });
}

TSettings db_createSettingsRecord() {
  TSettings settings;
  for (const auto& [key, field] : settingsFields()) settings.*field = db_getSetting(QString::fromLatin1(key));
  return settings;
}

void db_saveSettingsRecord(const TSettings& settings) {
  // Each key is a separate write and its result is not checked.
  for (const auto& [key, field] : settingsFields()) db_setSetting(QString::fromLatin1(key), settings.*field);
}

QString getLanguageDescription(bool language1) {
  const TSettings settings = db_createSettingsRecord();
  const QString name = trimText(language1 ? settings.DescriptionLanguage1 : settings.DescriptionLanguage2);
  // The description is trimmed again, so a value of spaces only falls back to the resource string.
  if (!name.isEmpty()) return name;
  return language1 ? rs::rsmisclanguage1() : rs::rsmisclanguage2();
}
