#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// Draws a language icon from its pixel text (six hexadecimal digits RRGGBB per
// pixel, rows from the top). A text of the wrong length paints the image's
// current area in the background colour and leaves its size alone; a complete
// text resizes the image to width x height. A digit pair that is not valid
// hexadecimal counts as 0.
void convertTextToImage(QImage& image, const QString& text, const QColor& background, int width, int height);
