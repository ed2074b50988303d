/*
 * A dialog offering four reset tasks as check boxes, plus the box number that entries are moved
 * to. Every opening checks all four tasks again and picks the fifth box entry. Apply stays enabled
 * only while at least one task is checked. executeTasks passes each checked task's number, 1 to 4,
 * to db_resetStatistics, then closes the dialog.
 */
#include "dialogs/ui/form_delete_statistics.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include "base/messages.h"
#include "data/statistics.h"
#include "resources/resource_strings.h"
#include "ui_form_delete_statistics.h"

TFormDeleteStatistics::TFormDeleteStatistics(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TFormDeleteStatistics>()) {
  m_ui->setupUi(this);
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // The order of this array fixes the task numbers 1 to 4 that executeTasks passes to
  // db_resetStatistics.
  m_tasks = {m_ui->CheckBoxDeleteTableStatistics, m_ui->CheckBoxDeleteCountersTableVocabulary,
             m_ui->CheckBoxDeleteStatisticsTableVocabulary, m_ui->CheckBoxResetBoxPositions};
  for (QCheckBox* box : m_tasks) connect(box, &QCheckBox::toggled, this, &TFormDeleteStatistics::updateApplyButton);
  connect(m_ui->BitBtnApply, &QPushButton::clicked, this, &TFormDeleteStatistics::executeTasks);
  connect(m_ui->BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormDeleteStatistics::~TFormDeleteStatistics() = default;

void TFormDeleteStatistics::showEvent(QShowEvent* event) {
  // Nothing of a previous opening survives: every task is offered again.
  for (QCheckBox* box : m_tasks) box->setChecked(true);
  // Index 4, which executeTasks turns into box number 5.
  m_ui->ComboBoxNewBox->setCurrentIndex(4);
  updateApplyButton();
  // Centred on the primary screen using the size hint, which the fixed-size layout makes the
  // dialog's real size.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, sizeHint(), screen->availableGeometry()));
  QDialog::showEvent(event);
}

void TFormDeleteStatistics::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) m_ui->retranslateUi(this);
  QDialog::changeEvent(event);
}

void TFormDeleteStatistics::updateApplyButton() {
  bool any = false;
  for (const QCheckBox* box : m_tasks) any = any || box->isChecked();
  m_ui->BitBtnApply->setEnabled(any);
}

void TFormDeleteStatistics::executeTasks() {
  // The combo index counts from 0, box numbers from 1: index 4 gives box 5.
  const int newBox = m_ui->ComboBoxNewBox->currentIndex() + 1;
  bool allDone = true;
  for (int task = 1; task <= 4; ++task)
    if (m_tasks[task - 1]->isChecked()) allDone = db_resetStatistics(task, newBox) && allDone;
  // A failed task has shown its database error; claiming success would hide it.
  if (allDone) showInformationMessage(rs::rsdeletestatisticstaskscompleted());
  // The dialog closes whether or not every task succeeded.
  accept();
}
