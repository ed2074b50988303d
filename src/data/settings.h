#pragma once

#include <QString>

// The file settings edited together in the file settings dialog.
struct TSettings {
  QString Title;
  QString Author;
  QString Comment;
  QString Separator;
  QString DescriptionLanguage1;
  QString DescriptionLanguage2;
  QString IconLanguage1;
  QString IconLanguage2;
  QString EmojiLanguage1;
  QString EmojiLanguage2;
  QString ISO639Language1;
  QString ISO639Language2;
  QString ImageSubdirectory;
  QString PronunciationSubdirectory;
  QString CommandLine1;
  QString CommandLine2;
  QString WordBeginningsToIgnore1;
  QString WordBeginningsToIgnore2;

  bool operator==(const TSettings&) const = default;
};

// Settings of the open file; keys and values are bound, never spliced.
QString db_getSetting(const QString& key);
bool db_existsSetting(const QString& key);
bool db_setSetting(const QString& key, const QString& value);
TSettings db_createSettingsRecord();
void db_saveSettingsRecord(const TSettings& settings);
// Name of language 1 (true) or 2 (false); "Language 1"/"Language 2" when empty.
QString getLanguageDescription(bool language1);
