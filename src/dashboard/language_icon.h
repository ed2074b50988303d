#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// Draws a language icon from its stored pixel text (six hexadecimal digits
// RRGGBB per pixel, row by row). A text of the wrong length leaves the image
// at its size, plain in the background colour; a digit pair that is not
// hexadecimal counts as 0.
void convertTextToImage(QImage& image, const QString& text, const QColor& background, int width, int height);
