#pragma once

#include <QString>

#include <vector>

#include "support/scripted_messages.h"

// Installs itself in front of a ScriptedMessages and remembers what the
// program passed to text-input boxes and file dialogs (pre-filled texts,
// filters, start directories), which the recorder itself does not keep.
// Answers and the list of shown boxes stay with the ScriptedMessages.
class DialogRecorder final : public MessageInterface {
public:
  struct Request {
    QString title;
    QString detail;  // the prompt of an input box, the filter of a file dialog
    QString value;   // the pre-filled text, the start path of a file dialog
  };

  explicit DialogRecorder(ScriptedMessages& answers);
  ~DialogRecorder() override;
  DialogRecorder(const DialogRecorder&) = delete;
  DialogRecorder& operator=(const DialogRecorder&) = delete;

  void showMessage(Icon icon, const QString& title, const QString& text) override;
  int askQuestion(const QString& title, const QString& text, const QStringList& buttons,
                  int defaultButton) override;
  std::optional<QString> inputText(const QString& title, const QString& prompt, const QString& value) override;
  QString chooseOpenFile(const QString& title, const QString& filter, const QString& startPath) override;
  QString chooseSaveFile(const QString& title, const QString& filter, const QString& startPath) override;
  QString chooseDirectory(const QString& title, const QString& startPath) override;

  std::vector<Request> inputs;       // text-input boxes, in order
  std::vector<Request> fileDialogs;  // file and directory dialogs, in order
  std::vector<QStringList> questionButtons;  // button captions of each question

private:
  ScriptedMessages& m_answers;
};
