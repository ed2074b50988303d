#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Plain text from the small pieces of HTML other trainers keep in their
// fields (a word in bold, a line break, a picture): not a browser, but one
// pass that takes time in proportion to the text, whatever it holds.
//
// - Tags are dropped. <br> is a line break; the start and end of a block
//   (div, p, li, table rows, headings ...) begin a new line unless the line
//   is still empty. Comments and the content of <script>, <style> and
//   <head> are dropped with them.
// - Character references are decoded: &#NNN;, &#xHH; and the named entities
//   of HTML 4 (&amp;, &nbsp;, &eacute;, &euro; ...) plus &apos;. An unknown
//   or malformed one stays as written; a number outside Unicode, a surrogate
//   or NUL becomes U+FFFD.
// - Blanks, tabs and line breaks of the source collapse into one blank, as a
//   browser shows them; &nbsp; counts as a blank too. Each line is trimmed,
//   empty lines at the start and end are dropped, line breaks are "\n".
// - A "<" that does not start a tag (not followed by a letter, "/", "!" or
//   "?") is text.
struct HtmlText {
  QString text;
  QStringList images;  // src of each <img>, references decoded, in order
};
HtmlText html_toPlainText(QStringView html);

// Decodes the character references of a text that holds no tags.
QString html_decodeEntities(QStringView text);
