/*
 * DialogRecorder sits in front of a ScriptedMessages. Its constructor installs it as the message
 * interface, and each call it receives is logged into its own request lists where one applies. The
 * call is then forwarded to the ScriptedMessages, which records it again and picks the answer from
 * its queues. On destruction the ScriptedMessages becomes the interface again, so that object must
 * outlive the recorder.
 */
#include "support/dialog_recorder.h"

DialogRecorder::DialogRecorder(ScriptedMessages& answers) : m_answers(answers) { setMessageInterface(this); }

// Hands the interface back to the wrapped ScriptedMessages rather than clearing it, so later boxes
// still get scripted answers.
DialogRecorder::~DialogRecorder() { setMessageInterface(&m_answers); }

void DialogRecorder::showMessage(Icon icon, const QString& title, const QString& text) {
  m_answers.showMessage(icon, title, text);
}

int DialogRecorder::askQuestion(const QString& title, const QString& text, const QStringList& buttons,
                                int defaultButton) {
  questionButtons.push_back(buttons);
  return m_answers.askQuestion(title, text, buttons, defaultButton);
}

std::optional<QString> DialogRecorder::inputText(const QString& title, const QString& prompt, const QString& value) {
  inputs.push_back({title, prompt, value});
  return m_answers.inputText(title, prompt, value);
}

QString DialogRecorder::chooseOpenFile(const QString& title, const QString& filter, const QString& startPath) {
  fileDialogs.push_back({title, filter, startPath});
  return m_answers.chooseOpenFile(title, filter, startPath);
}

QString DialogRecorder::chooseSaveFile(const QString& title, const QString& filter, const QString& startPath) {
  fileDialogs.push_back({title, filter, startPath});
  return m_answers.chooseSaveFile(title, filter, startPath);
}

QString DialogRecorder::chooseDirectory(const QString& title, const QString& startPath) {
  // A directory dialog has no filter, so its detail stays empty.
  fileDialogs.push_back({title, QString(), startPath});
  return m_answers.chooseDirectory(title, startPath);
}
