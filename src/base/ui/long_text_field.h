#pragma once

#include <QPlainTextEdit>
#include <QString>

// A plain-text field that wraps at word boundaries, except for texts with a
// very long run without blanks (a megabyte in one line from another tool):
// laid out word by word such a text takes minutes, so it is wrapped anywhere.
// The choice is made before a text is laid out when it is set or pasted, and
// kept up to date while the learner types.
class LongTextField : public QPlainTextEdit {
  Q_OBJECT

public:
  explicit LongTextField(QWidget* parent = nullptr);
  // Replaces the text (and the undo history), choosing the wrapping first.
  void setFieldText(const QString& text);
  // The text to store: the text given to setFieldText where the learner left
  // it alone (no-break spaces, CR LF and the like kept), the field's text in
  // between. toPlainText() would turn those characters into plain ones.
  QString fieldText() const;
  // The text given to setFieldText.
  const QString& storedText() const { return m_stored; }

protected:
  void insertFromMimeData(const QMimeData* source) override;

private:
  void chooseWrapping(const QString& text);
  QString m_stored;
};
