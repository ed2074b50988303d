#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Labels of the lines above a test sheet where the learner writes a name and
// the date and the teacher the score (out of the sheet's rows).
struct ExamHeader {
  QString name;
  QString date;
  QString score;
};

// A table of vocabulary to publish as an HTML page or on paper.
struct ExportSheet {
  QString title;      // the file's title
  QString languages;  // e.g. "English - German"
  QStringList headers;
  std::vector<QStringList> rows;
  // Column left empty for the learner to fill in (-1: none); the full table
  // follows on a page of its own as the answers.
  int blankColumn = -1;
  QString answersHeading;
  std::optional<ExamHeader> examHeader;  // above the table, not above the answers
};

// One standalone UTF-8 HTML page: heading, table, a style sheet fit for
// printing. Every text is escaped and its line breaks are kept. The same
// markup is printed through QTextDocument, so it keeps to what both a
// browser and Qt's rich text understand.
QString export_html(const ExportSheet& sheet);
