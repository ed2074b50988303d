/*
 * Builds a printable HTML page for a vocabulary sheet as one string. export_html writes the head
 * with its style sheet, the title and the languages, then an optional exam header and the table.
 * When the blank column is in range, it adds a heading and the table again, complete, as the
 * answers. Every user text goes through appendEscaped, which appends directly onto the page.
 */
#include "exchange/export_html.h"

namespace {

// The text as HTML: the characters HTML reserves as entities (as
// QString::toHtmlEscaped writes them), every line break (CR LF, CR or LF) as
// <br>. One pass, written onto the page: the page holds every item.
void appendEscaped(QString& html, QStringView text) {
  // Characters that need no escape are copied in runs. For "a<b", "a" is appended when the '<' is
  // met, then "&lt;", and the trailing "b" after the loop.
  qsizetype plain = 0;  // start of the characters not yet written
  for (qsizetype i = 0; i < text.size(); ++i) {
    QLatin1String replacement;
    switch (text[i].unicode()) {
      case '<': replacement = QLatin1String("&lt;"); break;
      case '>': replacement = QLatin1String("&gt;"); break;
      case '&': replacement = QLatin1String("&amp;"); break;
      case '"': replacement = QLatin1String("&quot;"); break;
      case '\r':
      case '\n': replacement = QLatin1String("<br>"); break;
      default: continue;
    }
    html += text.mid(plain, i - plain);
    html += replacement;
    // A CR LF pair gives one <br>: the LF is skipped so it does not become a second break.
    if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
    plain = i + 1;
  }
  html += text.mid(plain);
}

QString escaped(const QString& text) {
  QString html;
  appendEscaped(html, text);
  return html;
}

void appendTable(QString& html, const ExportSheet& sheet, int blankColumn) {
  html += QStringLiteral(
      "<table class=\"vocabulary\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">\n<thead><tr>");
  // The header count fixes the number of cells in each row: longer rows are cut, and shorter rows
  // get empty cells.
  for (const QString& header : sheet.headers) {
    html += QLatin1String("<th>");
    appendEscaped(html, header);
    html += QLatin1String("</th>");
  }
  html += QStringLiteral("</tr></thead>\n<tbody>\n");
  for (const QStringList& row : sheet.rows) {
    html += QLatin1String("<tr>");
    for (qsizetype c = 0; c < sheet.headers.size(); ++c) {
      // The blank cell holds a non-breaking space so it keeps its height. A blankColumn of -1 or
      // out of range blanks no cell.
      if (c == blankColumn) {
        html += QLatin1String("<td class=\"blank\">&nbsp;</td>");
      } else {
        html += QLatin1String("<td>");
        if (c < row.size()) appendEscaped(html, row.at(c));
        html += QLatin1String("</td>");
      }
    }
    html += QLatin1String("</tr>\n");
  }
  html += QStringLiteral("</tbody>\n</table>\n");
}

// One row of labelled lines to write on; the score line ends in the number
// of items.
void appendExamHeader(QString& html, const ExamHeader& header, size_t items) {
  html += QStringLiteral(
      "<table class=\"exam\" border=\"0\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">\n<tr>"
      "<td class=\"label\">");
  html += escaped(header.name);
  html += QStringLiteral("</td><td class=\"line\" width=\"45%\">&nbsp;</td><td class=\"label\">");
  html += escaped(header.date);
  html += QStringLiteral("</td><td class=\"line\" width=\"20%\">&nbsp;</td><td class=\"label\">");
  html += escaped(header.score);
  // The number after the slash is the sheet's row count, passed in by export_html.
  html += QStringLiteral("</td><td class=\"line\" width=\"10%\">&nbsp;</td><td class=\"label\">/ ") +
          QString::number(items) + QStringLiteral("</td></tr>\n</table>\n");
}

}  // namespace

QString export_html(const ExportSheet& sheet) {
  QString html;
  html += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>");
  html += escaped(sheet.title);
  html += QStringLiteral(
      "</title>\n<style>\n"
      "body { font-family: sans-serif; font-size: 11pt; color: #000; background: #fff; margin: 1.5em; }\n"
      "h1 { font-size: 16pt; margin: 0 0 0.2em 0; }\n"
      "p.languages { font-size: 12pt; margin: 0 0 1em 0; }\n"
      "table.vocabulary { border-collapse: collapse; width: 100%; }\n"
      "th, td { border: 1px solid #555; padding: 4px 6px; text-align: left; vertical-align: top; }\n"
      "th { background: #d7e4f2; }\n"
      "td.blank { height: 1.6em; }\n"
      "thead { display: table-header-group; }\n"
      "tr { page-break-inside: avoid; }\n"
      "h2.answers { page-break-before: always; font-size: 14pt; }\n"
      "table.exam { border-collapse: collapse; width: 100%; margin: 0 0 1.2em 0; }\n"
      "table.exam td { border: none; padding: 10px 4px 2px 4px; vertical-align: bottom; }\n"
      "table.exam td.label { white-space: nowrap; }\n"
      "table.exam td.line { border-bottom: 1px solid #000; }\n"
      "@media print { body { margin: 0; } th { background: #eee; } }\n"
      "</style>\n</head>\n<body>\n<h1>");
  html += escaped(sheet.title);
  html += QStringLiteral("</h1>\n<p class=\"languages\">") + escaped(sheet.languages) + QStringLiteral("</p>\n");
  if (sheet.examHeader) appendExamHeader(html, *sheet.examHeader, sheet.rows.size());
  appendTable(html, sheet, sheet.blankColumn);
  // The answers follow only when the blank column names a header. They are written with -1, so no
  // cell is blanked.
  if (sheet.blankColumn >= 0 && sheet.blankColumn < sheet.headers.size()) {
    html += QStringLiteral("<h2 class=\"answers\" style=\"page-break-before: always\">") +
            escaped(sheet.answersHeading) + QStringLiteral("</h2>\n");
    appendTable(html, sheet, -1);
  }
  html += QStringLiteral("</body>\n</html>\n");
  return html;
}
