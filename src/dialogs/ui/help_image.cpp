/*
 * Creates the small help sign: a 16-pixel theme help icon centred in a fixed 20×20 label, shown
 * with the what's-this cursor.
 */
#include "dialogs/ui/help_image.h"

#include "base/ui/icon_theme.h"

QLabel* makeHelpImage(QWidget* parent, const QString& objectName) {
  auto* label = new QLabel(parent);
  label->setObjectName(objectName);
  label->setPixmap(themePixmap("help-browser", 16));
  label->setFixedSize(20, 20);
  label->setAlignment(Qt::AlignCenter);
  label->setCursor(Qt::WhatsThisCursor);
  return label;
}
