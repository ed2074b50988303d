#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

// Joins several vocabulary files into one new file: lessons (with new IDs),
// items and learning statistics of every input, the settings of the first.
// Works on connections of its own, never on the file open in the main window.

// Receives each progress line as it is written.
using MergeLog = std::function<void(const QString& line)>;

// Raised by MergeVok5Files; the message is the one the log shows.
class MergeError final : public std::runtime_error {
public:
  explicit MergeError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
  const QString& message() const { return m_message; }

private:
  QString m_message;
};

struct MergeOptions {
  // Lessons of the same trimmed name (in one input or in several) become one
  // lesson of the output, named as the first of them is stored, instead of
  // stopping the merge in the precheck. The log names each lesson joined.
  bool joinLessons = false;
};

// Checks the inputs, refuses clashing lesson names and copies everything into
// a new file beside the output inside one transaction, which takes the
// output's name when complete. Returns normally on success; on failure it
// logs "Error: " and the message, rolls back, removes the new file and an
// existing output (never one that names an input) and raises MergeError.
void MergeVok5Files(const QStringList& inputs, const QString& outputPath, const MergeLog& log = {},
                    const MergeOptions& options = {});

// A lesson name as the precheck shows it: tab, line feed, carriage return and
// no-break space made visible.
QString mergeShownName(const QString& name);
