/*
 * Draws a non-editable combo box whose current entry is cut with a trailing ellipsis to the width
 * of its edit field. The tooltip shows the full entry only while it is cut, and is refreshed on
 * every text change and resize.
 */
#include "base/ui/eliding_combo_box.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

ElidingComboBox::ElidingComboBox(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::currentTextChanged, this, &ElidingComboBox::updateHint);
}

int ElidingComboBox::textRoom() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // The label is drawn one pixel in from each side of the field.
  return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width() - 2;
}

QString ElidingComboBox::shownText() const {
  return fontMetrics().elidedText(currentText(), Qt::ElideRight, textRoom());
}

void ElidingComboBox::paintEvent(QPaintEvent* event) {
  if (isEditable()) {
    QComboBox::paintEvent(event);
    return;
  }
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  // The frame and arrow come from the unchanged option; only the label is drawn with the cut text.
  option.currentText = shownText();
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ElidingComboBox::resizeEvent(QResizeEvent* event) {
  QComboBox::resizeEvent(event);
  updateHint();
}

// An empty tooltip when the entry fits, so no hint appears.
void ElidingComboBox::updateHint() { setToolTip(shownText() == currentText() ? QString() : currentText()); }
