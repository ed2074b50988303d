#pragma once

#include <QString>

// A vocabulary file names the program its learning page starts. Files travel,
// so a command runs only after the learner allowed that exact command for
// that file once; the permission is kept in the preferences.

// The preference key of the permission for this file and command.
QString learning_commandPermissionKey(const QString& fileName, const QString& commandLine);
// Whether the command may run: true when allowed before; otherwise asks (a
// question showing the command) and remembers a "Yes". "No" is not
// remembered, so the next click asks again.
bool learning_isCommandAllowed(const QString& fileName, const QString& commandLine);
