#pragma once

#include <QDialog>

#include "base/ui/retranslator.h"

class QLabel;
class LongTextField;
class QPlainTextEdit;

// Corrects the texts of the item being asked in a learning phase.
class TFormCorrect final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormCorrect)

public:
  explicit TFormCorrect(QWidget* parent = nullptr);
  ~TFormCorrect() override;

  // Fills the dialog with the item and shows it modally; true when saved.
  bool showMe(qint64 vocabularyId);
  // The part of showMe before the dialog opens (tests and the gallery).
  void prepare(qint64 vocabularyId);
  void BitBtnSaveClick();

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  qint64 m_vocabularyId = -1;
  QWidget* m_header1 = nullptr;
  QWidget* m_header2 = nullptr;
  QLabel* m_language1 = nullptr;
  QLabel* m_language2 = nullptr;
  QLabel* m_image1 = nullptr;
  QLabel* m_image2 = nullptr;
  QLabel* m_vocabulary = nullptr;
  QLabel* m_synonyms = nullptr;
  QLabel* m_pronunciation = nullptr;
  QLabel* m_commentLabel = nullptr;
  LongTextField* m_memoLanguage1 = nullptr;
  LongTextField* m_memoLanguage2 = nullptr;
  LongTextField* m_memoSynonyms1 = nullptr;
  LongTextField* m_memoSynonyms2 = nullptr;
  LongTextField* m_memoPronunciation1 = nullptr;
  LongTextField* m_memoPronunciation2 = nullptr;
  LongTextField* m_memoComment = nullptr;
  Retranslator m_texts;
};
