#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

#include "base/messages.h"

// Records every box the program shows and answers questions and dialogs from
// queues the test fills. Installed for the lifetime of the object.
class ScriptedMessages final : public MessageInterface {
public:
  struct Shown {
    Icon icon;
    QString title;
    QString text;
  };

  ScriptedMessages();
  ~ScriptedMessages() override;
  ScriptedMessages(const ScriptedMessages&) = delete;
  ScriptedMessages& operator=(const ScriptedMessages&) = delete;

  void showMessage(Icon icon, const QString& title, const QString& text) override;
  int askQuestion(const QString& title, const QString& text, const QStringList& buttons,
                  int defaultButton) override;
  std::optional<QString> inputText(const QString& title, const QString& prompt, const QString& value) override;
  QString chooseOpenFile(const QString& title, const QString& filter, const QString& startPath) override;
  QString chooseSaveFile(const QString& title, const QString& filter, const QString& startPath) override;
  QString chooseDirectory(const QString& title, const QString& startPath) override;

  // Answers, consumed in order. A question with no answer queued takes its
  // default button; an input or dialog with none queued is cancelled.
  std::deque<int> questionAnswers;
  std::deque<std::optional<QString>> inputAnswers;
  std::deque<QString> fileAnswers;

  std::vector<Shown> shown;  // boxes and questions, in order
  QStringList texts() const;
  void clear() { shown.clear(); }

  // What the program passed to input boxes and file dialogs, and the button
  // captions of each question, in order.
  struct Request {
    QString title;
    QString detail;  // the prompt of an input box, the filter of a file dialog
    QString value;   // the pre-filled text, the start path of a file dialog
  };
  std::vector<Request> inputs;
  std::vector<Request> fileDialogs;
  std::vector<QStringList> questionButtons;
  void clearRequests() {
    inputs.clear();
    fileDialogs.clear();
    questionButtons.clear();
  }
};
