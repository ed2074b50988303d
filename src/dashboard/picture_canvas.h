#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

// Small drawing helpers shared by the progress pictures. Rectangles given by
// two corners follow the canvas convention of the pictures: the right and
// bottom edges are exclusive.

// value x scale, rounded to the nearest integer (a half to the even neighbour).
int scaledLength(double scale, int value);
// value x scale, truncated.
int truncatedLength(double scale, int value);

// The pictures' font: point sizes are converted at 96 pixels per inch and then
// scaled, so a picture looks the same on every screen at the same scale.
inline constexpr int kPictureDefaultPointSize = 9;
QFont pictureFont(double scale, int pointSize = kPictureDefaultPointSize, bool bold = false);

// Text with its top-left corner at (x, y).
void textOut(QPainter& painter, int x, int y, const QString& text);
int textWidth(const QPainter& painter, const QString& text);
int textHeight(const QPainter& painter);

// Fills (x1, y1)-(x2, y2) with the brush and outlines it with a one-pixel pen.
void drawRectangle(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& pen, const QColor& brush);
// One-pixel frame just inside (x1, y1)-(x2, y2).
void frameRectangle(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& colour);
// The common start of a picture: white, framed black.
void clearPicture(QImage& image);
