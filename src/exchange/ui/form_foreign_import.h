#pragma once

#include <QDialog>

#include <functional>
#include <optional>

#include "exchange/foreign_vocabulary.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// Reads another trainer's file (KVTML, Anki package), shows what it holds —
// lessons with their item counts, what has progress, media, what cannot be
// taken over — and writes it only when the learner says so: into the open
// vocabulary file or into a new one, in one transaction. exec() returns
// Accepted after an import; createdFile() then names the new file, if any,
// which is open through the shared connection.
class TFormForeignImport final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormForeignImport)

public:
  using Reader = std::function<std::optional<ForeignVocabulary>(const QString& path, QString* error)>;
  explicit TFormForeignImport(Reader reader, QWidget* parent = nullptr);
  ~TFormForeignImport() override;

  // Resets the dialog for a new opening (also run by showEvent).
  void prepare();
  void UpdateTranslation();

  void ButtonChooseFilenameClick();
  void ButtonReadFileClick();
  void ButtonImportClick();

  QString createdFile() const { return m_createdFile; }

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildLayout();
  void showPreview();
  void clearPreview();
  bool importIntoNewFile();
  bool importIntoOpenFile();
  ForeignProgress progressChoice() const;
  void reportImport(const ForeignImportResult& result);

  Reader m_reader;
  std::optional<ForeignVocabulary> m_vocabulary;
  QString m_createdFile;

  QLabel* m_labelFile = nullptr;
  QLineEdit* m_filename = nullptr;
  QPushButton* m_chooseFile = nullptr;
  QPushButton* m_readFile = nullptr;
  QLabel* m_contents = nullptr;
  QTableWidget* m_lessons = nullptr;
  QLabel* m_skipped = nullptr;
  QGroupBox* m_groupProgress = nullptr;
  QRadioButton* m_keepProgress = nullptr;
  QRadioButton* m_startFresh = nullptr;
  QGroupBox* m_groupTarget = nullptr;
  QRadioButton* m_intoOpenFile = nullptr;
  QRadioButton* m_intoNewFile = nullptr;
  QPushButton* m_import = nullptr;
  QPushButton* m_close = nullptr;
};
