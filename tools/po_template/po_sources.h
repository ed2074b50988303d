#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The translatable texts of the program, gathered for the catalogue template
// and for the check that a catalogue covers them.
struct TTranslatableText {
  QString msgid;      // the English text
  QString context;    // resource identifier or window class; "" when unknown
  QString reference;  // "file:line" or the resource identifier
};

// Every resource string of the table, with its identifier as context.
std::vector<TTranslatableText> resourceStringTexts();

// The texts of the windows: tr("...") and QT_TR_NOOP("...") in the sources
// and the translatable strings of Designer files, found under a source
// directory. References are relative to it.
std::vector<TTranslatableText> windowTexts(const QString& sourceDirectory);

// Both lists, each English text once (the first reference kept, the others
// appended), in a stable order.
std::vector<TTranslatableText> allTranslatableTexts(const QString& sourceDirectory);

// Writes a gettext template: a header and one entry per text, with empty
// translations. False when the file cannot be written.
bool writePoTemplate(const QString& fileName, const std::vector<TTranslatableText>& texts);
