#pragma once

class QWidget;

// Pages of the main window live in a stacked widget; a page asks here whether
// it is the one shown, without knowing the window that holds the stack.
// Outside a stack (a page on its own in a test or benchmark) there is no
// current page.
bool isInPageStack(const QWidget* page);
bool isCurrentPage(const QWidget* page);
