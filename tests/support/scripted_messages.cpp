/*
 * ScriptedMessages installs itself as the message interface for its lifetime. Each box, question,
 * input and file dialog is appended to the public lists in call order. Answers are popped from the
 * test-filled queues. When a queue is empty, questions fall back to their default button, while
 * inputs and dialogs count as cancelled.
 */
#include "support/scripted_messages.h"

ScriptedMessages::ScriptedMessages() { setMessageInterface(this); }

// Leaves no interface installed, so any DialogRecorder wrapping this object must be destroyed
// first.
ScriptedMessages::~ScriptedMessages() { setMessageInterface(nullptr); }

void ScriptedMessages::showMessage(Icon icon, const QString& title, const QString& text) {
  shown.push_back({icon, title, text});
}

int ScriptedMessages::askQuestion(const QString& title, const QString& text, const QStringList& buttons,
                                  int defaultButton) {
  // Questions are also logged in shown with the Question icon, so texts() includes them.
  shown.push_back({Icon::Question, title, text});
  questionButtons.push_back(buttons);
  // With the queue holding 1 and a default of 0, two questions return 1 and then 0.
  if (questionAnswers.empty()) return defaultButton;
  const int answer = questionAnswers.front();
  questionAnswers.pop_front();
  return answer;
}

std::optional<QString> ScriptedMessages::inputText(const QString& title, const QString& prompt, const QString& value) {
  // Input boxes appear in shown as well, with the prompt as their text.
  shown.push_back({Icon::Question, title, prompt});
  inputs.push_back({title, prompt, value});
  // A queued nullopt also cancels, so a test can cancel one box and answer the next.
  if (inputAnswers.empty()) return std::nullopt;
  std::optional<QString> answer;
  answer.swap(inputAnswers.front());
  inputAnswers.pop_front();
  return answer;
}

namespace {
// Open, save and directory dialogs share one queue, taken in call order whatever their kind; an
// empty queue yields an empty path.
QString takeFile(std::deque<QString>& answers) {
  if (answers.empty()) return {};
  QString answer = answers.front();
  answers.pop_front();
  return answer;
}
}  // namespace

QString ScriptedMessages::chooseOpenFile(const QString& title, const QString& filter, const QString& startPath) {
  fileDialogs.push_back({title, filter, startPath});
  return takeFile(fileAnswers);
}

QString ScriptedMessages::chooseSaveFile(const QString& title, const QString& filter, const QString& startPath) {
  fileDialogs.push_back({title, filter, startPath});
  return takeFile(fileAnswers);
}

QString ScriptedMessages::chooseDirectory(const QString& title, const QString& startPath) {
  fileDialogs.push_back({title, QString(), startPath});
  return takeFile(fileAnswers);
}

// One text per entry of shown, in the same order.
QStringList ScriptedMessages::texts() const {
  QStringList list;
  for (const Shown& s : shown) list << s.text;
  return list;
}
