/*
 * Routes every modal message through one MessageInterface: the installed one when set, otherwise a
 * static ConsoleMessages that prints to standard error and answers with defaults. The helper
 * functions supply the titles and the Yes and No labels from the resource strings.
 */
#include "base/messages.h"

#include <cstdio>

#include "resources/resource_strings.h"

namespace {

// Not owned; nullptr selects the console implementation.
MessageInterface* g_installed = nullptr;

}  // namespace

void ConsoleMessages::showMessage(Icon, const QString& title, const QString& text) {
  QString flat = text;
  // Each CR becomes LF, so a CR LF pair prints as two line breaks.
  flat.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title), qUtf8Printable(flat));
  std::fflush(stderr);
}

int ConsoleMessages::askQuestion(const QString& title, const QString& text, const QStringList& buttons,
                                 int defaultButton) {
  showMessage(Icon::Question, title, text);
  // With no buttons there is nothing to choose, which gives -1 as for a closed box. Otherwise
  // defaultButton is returned as given.
  return buttons.isEmpty() ? -1 : defaultButton;
}

std::optional<QString> ConsoleMessages::inputText(const QString&, const QString&, const QString&) {
  return std::nullopt;
}

QString ConsoleMessages::chooseOpenFile(const QString&, const QString&, const QString&) { return {}; }
QString ConsoleMessages::chooseSaveFile(const QString&, const QString&, const QString&) { return {}; }
QString ConsoleMessages::chooseDirectory(const QString&, const QString&) { return {}; }

void setMessageInterface(MessageInterface* messages) { g_installed = messages; }

MessageInterface& messageInterface() {
  static ConsoleMessages console;
  return g_installed ? *g_installed : console;
}

void showErrorMessage(const QString& text) {
  messageInterface().showMessage(MessageInterface::Icon::Error, rs::rsmessageboxerror(), text);
}

void showDatabaseErrorMessage(const QString& text) {
  messageInterface().showMessage(MessageInterface::Icon::Error, rs::rsmessageboxdatabaseerror(), text);
}

void showInformationMessage(const QString& text) {
  messageInterface().showMessage(MessageInterface::Icon::Information, rs::rsmessageboxinfo(), text);
}

bool askYesNoQuestion(const QString& text, DefaultAnswer defaultAnswer) {
  // "No" is the last button, so Escape picks it. Only an answer of 0 counts as yes, so a box
  // closed with -1 reads as no.
  return messageInterface().askQuestion(rs::rsmessageboxquestion(), text,
                                        {rs::rsmessageboxyes(), rs::rsmessageboxno()},
                                        defaultAnswer == DefaultAnswer::Yes ? 0 : 1) == 0;
}
