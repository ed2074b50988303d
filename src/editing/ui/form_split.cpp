/*
 * Splits a lesson into parts of a chosen size, with a before and an after text used in the part
 * names. Any change to the size or to either text rebuilds the plan through planSplit and shows
 * splitPreviewText of it in Memo1. The Split button hands that same plan to lessons_split and
 * accepts, so showMe returns true only after a split.
 */
#include "editing/ui/form_split.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include "editing/lesson_operations.h"
#include "editing/ui/ui_form_split.h"
#include "resources/resource_strings.h"

TFormSplit::TFormSplit(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::TFormSplit>()) {
  m_ui->setupUi(this);
  setObjectName(QStringLiteral("FormSplit"));
  connect(m_ui->SpinEdit1, &QSpinBox::valueChanged, this, &TFormSplit::updatePreview);
  connect(m_ui->EditBefore, &QLineEdit::textChanged, this, &TFormSplit::updatePreview);
  connect(m_ui->EditAfter, &QLineEdit::textChanged, this, &TFormSplit::updatePreview);
  connect(m_ui->BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_ui->BitBtnSplit, &QPushButton::clicked, this, &TFormSplit::BitBtnSplitClick);
}

TFormSplit::~TFormSplit() = default;

// The signals are blocked while the controls are reset so that updatePreview runs once with the
// final values instead of once for each change.
void TFormSplit::prepare(const QString& lessonName, int count) {
  m_lessonName = lessonName;
  m_count = count;
  m_ui->LabelLessonName->setText(lessonName);
  m_ui->LabelLessonCount->setText(QString::number(count));
  {
    // One preview at the end instead of one per changed control.
    const QSignalBlocker spin(m_ui->SpinEdit1);
    const QSignalBlocker before(m_ui->EditBefore);
    const QSignalBlocker after(m_ui->EditAfter);
    // std::max keeps the range valid when count is 0: the range becomes 1..1.
    m_ui->SpinEdit1->setRange(1, std::max(1, count));
    m_ui->SpinEdit1->setValue(defaultSplitSize(count));
    m_ui->Memo1->clear();
    m_ui->EditBefore->setText(QStringLiteral(" (") + rs::rseditorsplitlessonbeforepart() + QLatin1Char(' '));
    m_ui->EditAfter->setText(QStringLiteral(")"));
  }
  updatePreview();
  m_ui->SpinEdit1->setFocus();
}

bool TFormSplit::showMe(const QString& lessonName, int count) {
  prepare(lessonName, count);
  // adjustSize comes first so that rect() holds the final size used for centring on the primary
  // screen.
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  return exec() == QDialog::Accepted;
}

// The plan is always rebuilt from the current controls, so the preview and the split that is
// carried out use the same values.
SplitPlan TFormSplit::plan() const {
  return planSplit(m_lessonName, m_count, m_ui->SpinEdit1->value(), m_ui->EditBefore->text(),
                   m_ui->EditAfter->text());
}

void TFormSplit::updatePreview() { m_ui->Memo1->setPlainText(splitPreviewText(plan())); }

void TFormSplit::BitBtnSplitClick() {
  lessons_split(m_lessonName, plan());
  accept();
}

void TFormSplit::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    m_ui->retranslateUi(this);
    // Memo1 is refilled after retranslateUi, so the preview is rebuilt once the new language is in
    // place.
    updatePreview();
  }
  QDialog::changeEvent(event);
}
