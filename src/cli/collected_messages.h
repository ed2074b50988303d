#pragma once

#include <QStringList>

#include "base/messages.h"

// Collects the texts of every box the core would show, for the time it is
// installed, so a subcommand decides how to print them. Questions take their
// default button and dialogs are cancelled: the tool never waits for input.
class CollectedMessages final : public MessageInterface {
public:
  // Not nested: the tool otherwise writes boxes to standard error.
  CollectedMessages() { setMessageInterface(this); }
  ~CollectedMessages() override { setMessageInterface(nullptr); }
  CollectedMessages(const CollectedMessages&) = delete;
  CollectedMessages& operator=(const CollectedMessages&) = delete;

  const QStringList& texts() const { return m_texts; }

  void showMessage(Icon, const QString&, const QString& text) override { m_texts << text; }
  int askQuestion(const QString&, const QString& text, const QStringList&, int defaultButton) override {
    m_texts << text;
    return defaultButton;
  }
  std::optional<QString> inputText(const QString&, const QString&, const QString&) override { return std::nullopt; }
  QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseDirectory(const QString&, const QString&) override { return {}; }

private:
  QStringList m_texts;
};
