#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The one way the program talks to the learner in modal boxes. The windowed
// program installs message boxes, console mode writes to standard error, and
// tests install a recorder that answers questions as scripted. Core code uses
// only this interface, never a widget.
class MessageInterface {
public:
  enum class Icon { Error, Information, Warning, Question };

  virtual ~MessageInterface() = default;

  virtual void showMessage(Icon icon, const QString& title, const QString& text) = 0;
  // Returns the index of the chosen button. The last button is the one that
  // refuses or keeps things as they are ("No", "Cancel"): Escape chooses it.
  // -1 when the box was closed without a choice.
  virtual int askQuestion(const QString& title, const QString& text, const QStringList& buttons,
                          int defaultButton) = 0;
  // std::nullopt when the learner cancels.
  virtual std::optional<QString> inputText(const QString& title, const QString& prompt,
                                           const QString& value) = 0;
  // File dialogs; an empty text when the learner cancels. Filters use the
  // "Description (*.ext)|*.ext" form of the resource strings.
  virtual QString chooseOpenFile(const QString& title, const QString& filter, const QString& startPath) = 0;
  virtual QString chooseSaveFile(const QString& title, const QString& filter, const QString& startPath) = 0;
  virtual QString chooseDirectory(const QString& title, const QString& startPath) = 0;
};

// Writes every box to standard error; questions take their default button and
// dialogs are cancelled. Used in console mode and before any window exists.
class ConsoleMessages final : public MessageInterface {
public:
  void showMessage(Icon icon, const QString& title, const QString& text) override;
  int askQuestion(const QString& title, const QString& text, const QStringList& buttons,
                  int defaultButton) override;
  std::optional<QString> inputText(const QString& title, const QString& prompt, const QString& value) override;
  QString chooseOpenFile(const QString& title, const QString& filter, const QString& startPath) override;
  QString chooseSaveFile(const QString& title, const QString& filter, const QString& startPath) override;
  QString chooseDirectory(const QString& title, const QString& startPath) override;
};

// Installs the interface used from now on (not owned); nullptr restores the
// console implementation.
void setMessageInterface(MessageInterface* messages);
MessageInterface& messageInterface();

void showErrorMessage(const QString& text);
void showDatabaseErrorMessage(const QString& text);
void showInformationMessage(const QString& text);
enum class DefaultAnswer { Yes, No };
// "Question" box with "Yes" and "No"; true for "Yes". Escape answers "No";
// questions that destroy something default to "No", so a hurried Enter keeps it.
bool askYesNoQuestion(const QString& text, DefaultAnswer defaultAnswer = DefaultAnswer::Yes);
