#pragma once

#include <QDialog>
#include <QImage>

#include <array>
#include <functional>
#include <vector>

#include "data/settings.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// Shows and edits the file settings of the open vocabulary file. Every
// opening reloads the fields from the file; "Apply" writes them all.
class TFormFileSettings final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormFileSettings)

public:
  explicit TFormFileSettings(QWidget* parent = nullptr);

  // The icon picture of language 1 or 2 (null when there is none).
  QImage icon(int language) const { return m_icons[static_cast<size_t>(language - 1)]; }
  void UpdateTranslation();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  // One text field and the settings value it shows.
  struct Binding {
    QString TSettings::*member;
    std::function<QString()> read;
    std::function<void(const QString&)> write;
  };
  QLineEdit* addLine(QString TSettings::*member, const char* objectName);
  QPlainTextEdit* addMemo(QString TSettings::*member, const char* objectName);
  QLabel* label(const char* objectName);
  QWidget* buildGeneralTab();
  QWidget* buildCommandLineTab();
  QWidget* buildLanguageBlock(int language);
  void loadIcon(int language);
  void deleteIcon(int language);
  void showIcon(int language);
  void apply();

  std::vector<Binding> m_bindings;
  std::array<QImage, 2> m_icons;
  std::array<QLabel*, 2> m_iconLabels{};
  QTabWidget* m_tabs = nullptr;
  QWidget* m_tabGeneral = nullptr;
  QWidget* m_tabCommandLine = nullptr;
  QPushButton* m_save = nullptr;
  QPushButton* m_cancel = nullptr;
};
