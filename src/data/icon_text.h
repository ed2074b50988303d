#pragma once

#include <QImage>
#include <QString>

// A language icon is 20 x 12 pixels, stored as six upper-case hexadecimal
// digits (red, green, blue) per pixel, row by row from the top.
inline constexpr int kIconWidth = 20;
inline constexpr int kIconHeight = 12;
inline constexpr int kIconTextLength = kIconWidth * kIconHeight * 6;

// The pixel text of a picture; "" unless it is exactly 20 x 12.
QString iconTextFromImage(const QImage& image);
// The picture of a pixel text; a null image when the text is not a complete
// icon (wrong length or a character that is not a hexadecimal digit).
QImage iconImageFromText(const QString& text);
