/*
 * Confines icon lookups to the named theme under one search path, with hicolor behind it.
 * themeIcon looks up whatever theme is set, so pinIconTheme comes first.
 */
#include "base/ui/icon_theme.h"

#include <QStringList>

void pinIconTheme() {
  QIcon::setThemeSearchPaths({QString::fromLatin1(kIconThemePath)});
  QIcon::setFallbackSearchPaths({});
  QIcon::setThemeName(QString::fromLatin1(kIconThemeName));
  QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
}

QIcon themeIcon(const char* name) { return QIcon::fromTheme(QString::fromLatin1(name)); }

QPixmap themePixmap(const char* name, int size) { return themeIcon(name).pixmap(size, size); }
