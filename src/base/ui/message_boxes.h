#pragma once

#include "base/messages.h"

// The windowed program's message interface: modal boxes and file dialogs.
class MessageBoxes final : public MessageInterface {
public:
  void showMessage(Icon icon, const QString& title, const QString& text) override;
  int askQuestion(const QString& title, const QString& text, const QStringList& buttons,
                  int defaultButton) override;
  std::optional<QString> inputText(const QString& title, const QString& prompt, const QString& value) override;
  QString chooseOpenFile(const QString& title, const QString& filter, const QString& startPath) override;
  QString chooseSaveFile(const QString& title, const QString& filter, const QString& startPath) override;
  QString chooseDirectory(const QString& title, const QString& startPath) override;
};

// "Wortholm file (*.vok5)|*.vok5|..." as a Qt file-dialog filter.
QString toQtFileFilter(const QString& filter);
