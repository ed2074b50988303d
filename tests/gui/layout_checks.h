#pragma once

#include <QStringList>

class QLabel;
class QWidget;

// Checks of what a learner sees of a window: nothing cut by its parents,
// every text in view.

// No ancestor up to the window cuts off any part of the widget.
bool isWhole(const QWidget* widget);

// The label's text is in view: on one line within its width, or wrapped
// within its height.
bool showsItsTextWhole(const QLabel* label);

// Every visible text of the window, and those of them that are cut (one
// line each naming the widget and its text): labels, buttons, check boxes,
// drop-down lists, group box titles, tabs and the headers of grids. Grids
// named in allColumnsInView must also show every column without scrolling.
struct TextCheck {
  int checked = 0;
  QStringList cut;
};
TextCheck checkTexts(const QWidget* window, const QStringList& allColumnsInView = {});
