#pragma once

#include <QColor>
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

// Draws a language icon from its pixel text for display. A text of the wrong
// length leaves the image at its size, plain in the background colour; a
// digit pair that is not hexadecimal counts as 0.
void convertTextToImage(QImage& image, const QString& text, const QColor& background, int width, int height);
