#pragma once

#include <QString>

// Directories of the open vocabulary file's images and pronunciation files:
// the file's own folder joined with the subdirectory its settings name.
QString getImageDirectory();
QString getPronunciationDirectory();
bool existsPronunciationFile(const QString& fileName);
