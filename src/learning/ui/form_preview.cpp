#include "learning/ui/form_preview.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/preferences.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "learning/learning_selection.h"
#include "resources/resource_strings.h"

TFormPreview::TFormPreview(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormPreview"));
  setMinimumSize(700, 450);
  resize(700, 450);
  auto* layout = new QVBoxLayout(this);
  m_grid = new QTableWidget(this);
  m_grid->setObjectName(QStringLiteral("StringGridPreview"));
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grid->verticalHeader()->hide();
  m_grid->setWordWrap(true);
  layout->addWidget(m_grid, 1);
  m_noPreview = new QCheckBox(this);
  m_noPreview->setObjectName(QStringLiteral("CheckBoxNoPreview"));
  layout->addWidget(m_noPreview);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  m_cancel = new QPushButton(this);
  m_cancel->setObjectName(QStringLiteral("BitBtnCancel"));
  m_continue = new QPushButton(this);
  m_continue->setObjectName(QStringLiteral("BitBtnContinue"));
  m_continue->setDefault(true);
  buttons->addWidget(m_cancel);
  buttons->addWidget(m_continue);
  layout->addLayout(buttons);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_continue, &QPushButton::clicked, this, &TFormPreview::startLearning);
  retranslateUi();
}

void TFormPreview::retranslateUi() {
  setWindowTitle(tr("Preview"));
  m_noPreview->setText(tr("Do not show preview window in the future (can be changed again in 'Settings')"));
  m_cancel->setText(tr("Cancel"));
  m_continue->setText(tr("Start to learn!"));
}

void TFormPreview::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslateUi();
  QDialog::changeEvent(event);
}

void TFormPreview::showEvent(QShowEvent* event) {
  if (!m_activated) {
    m_activated = true;
    m_grid->setAlternatingRowColors(true);
    QPalette palette = m_grid->palette();
    palette.setColor(QPalette::AlternateBase, QColor(215, 228, 242));
    m_grid->setPalette(palette);
  }
  if (const QScreen* screen = this->screen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  QDialog::showEvent(event);
}

void TFormPreview::fill(const QString& query) {
  m_items.clear();
  db_loadVocabularyArray(query, m_items);

  // Size 0 and the name "default" stand for the toolkit's own font.
  QFont font = m_grid->font();
  const QString family = getFontName();
  font.setFamily(family == QLatin1String("default") ? QApplication::font().family() : family);
  const int size = getFontSize();
  font.setPointSize(size > 0 ? size : QApplication::font().pointSize());
  m_grid->setFont(font);
  m_grid->verticalHeader()->setDefaultSectionSize(getDefaultRowHeight());

  m_grid->clear();
  m_grid->setColumnCount(6);
  m_grid->setRowCount(static_cast<int>(m_items.size()));
  const QString box = rs::rsmiscabbreviationbox();
  m_grid->setHorizontalHeaderLabels({rs::rsmiscabbreviationnumber(), rs::rsmisclessonname(),
                                     getLanguageDescription(true), getLanguageDescription(false),
                                     box + QStringLiteral(" 1->2"), box + QStringLiteral(" 2->1")});
  QMap<int, QString> lessonNames;
  for (int row = 0; row < static_cast<int>(m_items.size()); ++row) {
    const TVocabularyItem& item = m_items[row];
    if (!lessonNames.contains(item.LessonsID)) lessonNames[item.LessonsID] = db_getLessonName(item.LessonsID);
    const QString cells[] = {QString::number(row + 1), lessonNames[item.LessonsID], item.Language1, item.Language2,
                             QString::number(item.Box12), QString::number(item.Box21)};
    for (int column = 0; column < 6; ++column) m_grid->setItem(row, column, new QTableWidgetItem(cells[column]));
  }
  m_grid->resizeColumnsToContents();
}

void TFormPreview::showForQuery(const QString& query) {
  fill(query);
  m_noPreview->setChecked(false);
  // The phase starts once the window is closed, so the answer field keeps
  // the focus rather than the control that had it before the window opened.
  if (exec() != QDialog::Accepted) return;
  std::vector<std::int64_t> ids;
  ids.reserve(m_items.size());
  for (const TVocabularyItem& item : m_items) ids.push_back(item.VocabularyID);
  learning_startFromIDs(ids);
}

void TFormPreview::startLearning() {
  if (m_noPreview->isChecked()) writePreference(QString::fromLatin1(pref::NoPreview), QStringLiteral("1"));
  accept();
}
