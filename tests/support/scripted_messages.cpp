#include "support/scripted_messages.h"

ScriptedMessages::ScriptedMessages() { setMessageInterface(this); }

ScriptedMessages::~ScriptedMessages() { setMessageInterface(nullptr); }

void ScriptedMessages::showMessage(Icon icon, const QString& title, const QString& text) {
  shown.push_back({icon, title, text});
}

int ScriptedMessages::askQuestion(const QString& title, const QString& text, const QStringList&, int defaultButton) {
  shown.push_back({Icon::Question, title, text});
  if (questionAnswers.empty()) return defaultButton;
  const int answer = questionAnswers.front();
  questionAnswers.pop_front();
  return answer;
}

std::optional<QString> ScriptedMessages::inputText(const QString& title, const QString& prompt, const QString&) {
  shown.push_back({Icon::Question, title, prompt});
  if (inputAnswers.empty()) return std::nullopt;
  std::optional<QString> answer;
  answer.swap(inputAnswers.front());
  inputAnswers.pop_front();
  return answer;
}

namespace {
QString takeFile(std::deque<QString>& answers) {
  if (answers.empty()) return {};
  QString answer = answers.front();
  answers.pop_front();
  return answer;
}
}  // namespace

QString ScriptedMessages::chooseOpenFile(const QString&, const QString&, const QString&) { return takeFile(fileAnswers); }
QString ScriptedMessages::chooseSaveFile(const QString&, const QString&, const QString&) { return takeFile(fileAnswers); }
QString ScriptedMessages::chooseDirectory(const QString&, const QString&) { return takeFile(fileAnswers); }

QStringList ScriptedMessages::texts() const {
  QStringList list;
  for (const Shown& s : shown) list << s.text;
  return list;
}
