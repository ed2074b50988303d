#include "base/ui/grid_tab_keys.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QTableView>

namespace {

constexpr const char* kMarker = "whGridTabKeysLeave";

// The grid a key press belongs to: the grid itself, or the grid whose cell
// editor (a child of its viewport, or a part of such a child) has the key.
QAbstractItemView* gridOf(QWidget* widget, QWidget** editor) {
  *editor = nullptr;
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->property(kMarker).toBool()) return view;
    QWidget* parent = w->parentWidget();
    if (parent && parent->parentWidget()) {
      auto* view = qobject_cast<QAbstractItemView*>(parent->parentWidget());
      if (view && parent == view->viewport() && view->property(kMarker).toBool()) {
        *editor = w;
        return view;
      }
    }
    if (w->isWindow()) break;
  }
  return nullptr;
}

int lastShown(const QHeaderView* header, int count) {
  for (int visual = count - 1; visual >= 0; --visual)
    if (!header->isSectionHidden(header->logicalIndex(visual))) return header->logicalIndex(visual);
  return -1;
}

int firstShown(const QHeaderView* header, int count) {
  for (int visual = 0; visual < count; ++visual)
    if (!header->isSectionHidden(header->logicalIndex(visual))) return header->logicalIndex(visual);
  return -1;
}

// Whether the next step of Tab (Shift+Tab) would wrap round to the other end.
bool atEdge(const QAbstractItemView* view, bool forward) {
  const QModelIndex current = view->currentIndex();
  const auto* table = qobject_cast<const QTableView*>(view);
  if (!current.isValid() || !table || !view->model()) return true;
  const QAbstractItemModel* model = view->model();
  const int rows = model->rowCount(view->rootIndex());
  const int columns = model->columnCount(view->rootIndex());
  const int row = forward ? lastShown(table->verticalHeader(), rows) : firstShown(table->verticalHeader(), rows);
  const int column =
      forward ? lastShown(table->horizontalHeader(), columns) : firstShown(table->horizontalHeader(), columns);
  return current.row() == row && current.column() == column;
}

void leave(QAbstractItemView* view, QWidget* editor, bool forward) {
  if (editor) {
    // What was typed into the cell counts, as when the editor loses the focus.
    if (QAbstractItemDelegate* delegate = view->itemDelegateForIndex(view->currentIndex())) {
      Q_EMIT delegate->commitData(editor);
      Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
  }
  // With tab key navigation off, the toolkit's own focus chain moves on.
  const bool navigation = view->tabKeyNavigation();
  view->setTabKeyNavigation(false);
  QKeyEvent plain(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::NoModifier : Qt::ShiftModifier);
  QCoreApplication::sendEvent(view, &plain);
  view->setTabKeyNavigation(navigation);
}

// Seen before the grids and their editors, whose delegates take Tab for
// themselves; one for the whole application.
class GridTabFilter final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    if (key->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) return false;
    QWidget* editor = nullptr;
    QAbstractItemView* view = gridOf(static_cast<QWidget*>(watched), &editor);
    if (!view) return false;
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    const bool control = key->modifiers() & Qt::ControlModifier;
    if (!control) {
      // Between cells, and the toolkit's own way out of a grid without steps.
      if (view->tabKeyNavigation() && !atEdge(view, forward)) return false;
      if (!view->tabKeyNavigation() && !editor) return false;
    }
    leave(view, editor, forward);
    return true;
  }
};

}  // namespace

void gridTabKeys_install(QAbstractItemView* view, GridTab tab) {
  static QPointer<GridTabFilter> filter;
  if (!filter && QCoreApplication::instance()) {
    filter = new GridTabFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
  }
  view->setProperty(kMarker, true);
  view->setTabKeyNavigation(tab == GridTab::StepsThroughCells);
}
