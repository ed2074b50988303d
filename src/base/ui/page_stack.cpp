/*
 * Finds a page's stack by casting its parent widget to QStackedWidget, so a null page, a page with
 * no parent, or any other kind of parent means no stack and no current page.
 */
#include "base/ui/page_stack.h"

#include <QStackedWidget>

namespace {

const QStackedWidget* stackOf(const QWidget* page) {
  return page ? qobject_cast<const QStackedWidget*>(page->parentWidget()) : nullptr;
}

}  // namespace

bool isInPageStack(const QWidget* page) { return stackOf(page) != nullptr; }

bool isCurrentPage(const QWidget* page) {
  const QStackedWidget* stack = stackOf(page);
  return stack && stack->currentWidget() == page;
}
