#include "base/ui/long_text_field.h"

#include <QMimeData>
#include <QTextOption>

#include "base/helper_functions.h"

LongTextField::LongTextField(QWidget* parent) : QPlainTextEdit(parent) {
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    // Short texts hold no long run; most key presses end here.
    if (document()->characterCount() <= kLongestWordWrappedRun && wordWrapMode() != QTextOption::WrapAnywhere) return;
    chooseWrapping(toPlainText());
  });
}

void LongTextField::setFieldText(const QString& text) {
  clear();
  chooseWrapping(text);
  setPlainText(text);
  m_stored = text;
}

QString LongTextField::fieldText() const { return restoreEditedText(m_stored, document()->toRawText()); }

void LongTextField::insertFromMimeData(const QMimeData* source) {
  // A pasted run joined to the text around it is caught after the paste; a
  // long one on its own is caught here, before it is laid out.
  if (source && source->hasText() && hasUnbreakableRun(source->text())) chooseWrapping(source->text());
  QPlainTextEdit::insertFromMimeData(source);
}

void LongTextField::chooseWrapping(const QString& text) {
  const QTextOption::WrapMode mode =
      hasUnbreakableRun(text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
  if (wordWrapMode() != mode) setWordWrapMode(mode);
}
