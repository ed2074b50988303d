/*
 * Shows, in a modal dialog, the rows a query selects before a learning phase, and on confirmation
 * hands their vocabulary IDs on in grid order. The constructor builds a read-only, row-selecting
 * table over a PreviewModel, a checkbox and two buttons. fill loads the rows, their lesson names
 * and the column headers into the model and applies the font settings. showForQuery calls fill,
 * runs the dialog, collects the IDs once it closes, empties the model and only then starts
 * learning. "Start to learn!" goes through startLearning, which may store the preference before
 * accepting, while Cancel simply rejects.
 */
#include "learning/ui/form_preview.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include "base/preferences.h"
#include "base/ui/grid_tab_keys.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "learning/learning_selection.h"
#include "learning/preview_model.h"
#include "resources/resource_strings.h"

TFormPreview::TFormPreview(QWidget* parent) : QDialog(parent), m_model(new PreviewModel(this)) {
  setObjectName(QStringLiteral("FormPreview"));
  setMinimumSize(700, 450);
  resize(700, 450);
  auto* layout = new QVBoxLayout(this);
  m_grid = new QTableView(this);
  m_grid->setObjectName(QStringLiteral("StringGridPreview"));
  m_grid->setModel(m_model);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridTabKeys_install(m_grid, GridTab::LeavesAtOnce);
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
  // With Continue as the default button, Enter anywhere in the dialog starts learning.
  m_continue->setDefault(true);
  buttons->addWidget(m_cancel);
  buttons->addWidget(m_continue);
  layout->addLayout(buttons);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_continue, &QPushButton::clicked, this, &TFormPreview::startLearning);
  // The texts are set only after every widget exists, since retranslateUi dereferences the
  // checkbox and both buttons.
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
  // The alternating row colours are set up on the first show only; m_activated keeps later shows
  // from redoing it.
  if (!m_activated) {
    m_activated = true;
    m_grid->setAlternatingRowColors(true);
    QPalette palette = m_grid->palette();
    palette.setColor(QPalette::AlternateBase, QColor(215, 228, 242));
    m_grid->setPalette(palette);
  }
  // Every opening starts with Enter on "Start to learn!", whatever was
  // clicked the last time the window was open.
  m_continue->setDefault(true);
  m_continue->setFocus(Qt::OtherFocusReason);
  // The window is centred on the screen's available area, e.g. a 700x450 window on an area centred
  // at (960, 520) moves to (610, 295); without a screen it keeps its place.
  if (const QScreen* screen = this->screen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  QDialog::showEvent(event);
}

void TFormPreview::fill(const QString& query) {
  // Size 0 and the name "default" stand for the toolkit's own font.
  QFont font = m_grid->font();
  const QString family = getFontName();
  font.setFamily(family == QLatin1String("default") ? QApplication::font().family() : family);
  const int size = getFontSize();
  font.setPointSize(size > 0 ? size : QApplication::font().pointSize());
  m_grid->setFont(font);
  m_grid->verticalHeader()->setDefaultSectionSize(getDefaultRowHeight());

  TPreviewItemArray items;
  // Each distinct lesson is looked up once, e.g. 30 items from 2 lessons make only 2
  // db_getLessonName calls.
  db_loadPreviewItems(query, items);
  QHash<std::int64_t, QString> lessonNames;
  for (const TPreviewItem& item : items)
    if (!lessonNames.contains(item.LessonsID)) lessonNames.insert(item.LessonsID, db_getLessonName(item.LessonsID));
  const QString box = rs::rsmiscabbreviationbox();
  // Six headers are passed; the last two are the box caption with each direction appended.
  m_model->reset(std::move(items), std::move(lessonNames),
                 {rs::rsmiscabbreviationnumber(), rs::rsmisclessonname(), getLanguageDescription(true),
                  getLanguageDescription(false), box + QStringLiteral(" 1->2"), box + QStringLiteral(" 2->1")});
  // Widths are recomputed after the reset so they fit the rows just loaded.
  m_grid->resizeColumnsToContents();
}

void TFormPreview::showForQuery(const QString& query) {
  fill(query);
  // The tick is cleared before every showing, so it applies only to the showing in which it was
  // set.
  m_noPreview->setChecked(false);
  // The phase starts once the window is closed, so the answer field keeps
  // the focus rather than the control that had it before the window opened.
  const bool start = exec() == QDialog::Accepted;
  // The IDs are copied before the reset below, which empties items(); on Cancel the list stays
  // empty and nothing is started.
  std::vector<std::int64_t> ids;
  if (start) {
    ids.reserve(m_model->items().size());
    for (const TPreviewItem& item : m_model->items()) ids.push_back(item.VocabularyID);
  }
  // The rows are not kept once the window is closed.
  m_model->reset({}, {}, {});
  if (start) learning_startFromIDs(ids);
}

// Holds rows only between fill and the end of showForQuery; afterwards it is empty.
const TPreviewItemArray& TFormPreview::items() const { return m_model->items(); }

void TFormPreview::startLearning() {
  // Only a ticked box writes the preference; an unticked one never clears a stored value. accept
  // then makes exec return Accepted.
  if (m_noPreview->isChecked()) writePreference(QString::fromLatin1(pref::NoPreview), QStringLiteral("1"));
  accept();
}
