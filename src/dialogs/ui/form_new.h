#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Creates a new vocabulary file from a title and two language names and
// leaves it open. exec() returns Accepted when a file was created.
class TFormNew final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormNew)

public:
  explicit TFormNew(QWidget* parent = nullptr);

  QString createdFile() const { return m_createdFile; }
  void UpdateTranslation();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void createNew();

  QLabel* m_labelTitle = nullptr;
  QLabel* m_labelLanguage1 = nullptr;
  QLabel* m_labelLanguage2 = nullptr;
  QLineEdit* m_title = nullptr;
  QLineEdit* m_language1 = nullptr;
  QLineEdit* m_language2 = nullptr;
  QLabel* m_helpTitle = nullptr;
  QLabel* m_helpLanguage1 = nullptr;
  QLabel* m_helpLanguage2 = nullptr;
  QLabel* m_hintLanguages = nullptr;
  QLabel* m_more = nullptr;
  QPushButton* m_create = nullptr;
  QPushButton* m_cancel = nullptr;
  QString m_createdFile;
};
