#pragma once

#include <QString>

// Why `path` cannot be read as a file, as one message naming it: a name longer
// than the system allows, a folder, a device or pipe. `missingText` when
// nothing is there. Empty for a regular file.
QString fileProblem(const QString& path, const QString& missingText);
