#pragma once

#include <QColor>

// Contrast of two colours as the accessibility guidelines define it: from 1
// (the same) to 21 (black on white). Normal text needs 4.5.
double contrastRatio(const QColor& a, const QColor& b);

// White on a background where white text reaches 4.5:1, black otherwise.
QColor readableTextColour(const QColor& background);
