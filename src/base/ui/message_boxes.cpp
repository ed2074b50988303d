/*
 * Implements the message interface with modal Qt dialogs parented to the active window, and
 * converts pipe-separated filter strings into Qt's file-dialog filter syntax. Message texts have
 * their line breaks normalised to LF before display. Questions map the clicked button back to its
 * index in the caption list.
 */
#include "base/ui/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "resources/resource_strings.h"

namespace {

QMessageBox::Icon toQtIcon(MessageInterface::Icon icon) {
  switch (icon) {
    case MessageInterface::Icon::Error: return QMessageBox::Critical;
    case MessageInterface::Icon::Information: return QMessageBox::Information;
    case MessageInterface::Icon::Warning: return QMessageBox::Warning;
    case MessageInterface::Icon::Question: return QMessageBox::Question;
  }
  // Reached only for a value outside the enumerators.
  return QMessageBox::NoIcon;
}

// Our filters carry their patterns in the description already where they
// show them; Qt appends them again unless told to show the description only.
constexpr QFileDialog::Options kFileDialogOptions = QFileDialog::HideNameFilterDetails;

// CR LF is replaced first; replacing lone CR first would turn each CR LF into two line breaks.
QString withLineBreaks(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

QString toQtFileFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  // Parts are taken in pairs of description and patterns: "Text|*.txt;*.csv|All|*.*" gives "Text
  // (*.txt *.csv);;All (*.*)". A trailing unpaired part is dropped. A string without any pair
  // comes back unchanged.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts.at(i + 1);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << parts.at(i) + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters.isEmpty() ? filter : filters.join(QStringLiteral(";;"));
}

void MessageBoxes::showMessage(Icon icon, const QString& title, const QString& text) {
  QMessageBox box(toQtIcon(icon), title, withLineBreaks(text), QMessageBox::NoButton, QApplication::activeWindow());
  // The only button is captioned from the program's resource strings instead of Qt's standard
  // buttons.
  box.addButton(rs::rsmessageboxok(), QMessageBox::AcceptRole);
  box.exec();
}

int MessageBoxes::askQuestion(const QString& title, const QString& text, const QStringList& buttons,
                              int defaultButton) {
  QMessageBox box(QMessageBox::Question, title, withLineBreaks(text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  QList<QAbstractButton*> added;
  for (const QString& caption : buttons) added << box.addButton(caption, QMessageBox::ActionRole);
  // A default index outside the list leaves the choice of default button to Qt.
  if (defaultButton >= 0 && defaultButton < added.size())
    box.setDefaultButton(qobject_cast<QPushButton*>(added.at(defaultButton)));
  // Escape refuses: the last button keeps things as they are.
  box.setEscapeButton(added.isEmpty() ? nullptr : added.last());
  box.exec();
  // The result is -1 when no listed button was clicked, for example when no captions were given
  // and the box was closed.
  return static_cast<int>(added.indexOf(box.clickedButton()));
}

std::optional<QString> MessageBoxes::inputText(const QString& title, const QString& prompt, const QString& value) {
  bool ok = false;
  const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, value, &ok);
  // std::nullopt only on cancel; an accepted empty text is still returned.
  return ok ? std::optional<QString>(text) : std::nullopt;
}

QString MessageBoxes::chooseOpenFile(const QString& title, const QString& filter, const QString& startPath) {
  // An empty string when the dialog is cancelled.
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, startPath, toQtFileFilter(filter),
                                      nullptr, kFileDialogOptions);
}

QString MessageBoxes::chooseSaveFile(const QString& title, const QString& filter, const QString& startPath) {
  // The filter is converted as for opening, and the same option hides Qt's appended patterns.
  return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, startPath, toQtFileFilter(filter),
                                      nullptr, kFileDialogOptions);
}

QString MessageBoxes::chooseDirectory(const QString& title, const QString& startPath) {
  return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startPath);
}
