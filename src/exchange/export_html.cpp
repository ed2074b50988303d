#include "exchange/export_html.h"

namespace {

QString escaped(const QString& text) {
  QString html = text.toHtmlEscaped();
  html.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  html.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
  return html;
}

void appendTable(QString& html, const ExportSheet& sheet, int blankColumn) {
  html += QStringLiteral(
      "<table class=\"vocabulary\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">\n<thead><tr>");
  for (const QString& header : sheet.headers)
    html += QStringLiteral("<th>") + escaped(header) + QStringLiteral("</th>");
  html += QStringLiteral("</tr></thead>\n<tbody>\n");
  for (const QStringList& row : sheet.rows) {
    html += QStringLiteral("<tr>");
    for (qsizetype c = 0; c < sheet.headers.size(); ++c) {
      if (c == blankColumn)
        html += QStringLiteral("<td class=\"blank\">&nbsp;</td>");
      else
        html += QStringLiteral("<td>") + escaped(c < row.size() ? row.at(c) : QString()) + QStringLiteral("</td>");
    }
    html += QStringLiteral("</tr>\n");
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
  if (sheet.blankColumn >= 0 && sheet.blankColumn < sheet.headers.size()) {
    html += QStringLiteral("<h2 class=\"answers\" style=\"page-break-before: always\">") +
            escaped(sheet.answersHeading) + QStringLiteral("</h2>\n");
    appendTable(html, sheet, -1);
  }
  html += QStringLiteral("</body>\n</html>\n");
  return html;
}
