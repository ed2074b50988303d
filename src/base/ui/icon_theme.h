#pragma once

#include <QIcon>
#include <QPixmap>

// Every window takes its icons from one pinned freedesktop theme, so the
// program, the tests and the gallery look the same on every desktop: Adwaita
// from /usr/share/icons, with hicolor behind it.
inline constexpr const char* kIconThemeName = "Adwaita";
inline constexpr const char* kIconThemePath = "/usr/share/icons";

void pinIconTheme();
// An icon of the pinned theme; a null icon when the theme lacks the name.
QIcon themeIcon(const char* name);
QPixmap themePixmap(const char* name, int size);
