/*
 * Computes the accessibility contrast ratio of two colours from their relative luminance and uses
 * it to choose white or black text.
 */
#include "base/contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double relativeLuminance(const QColor& colour) {
  const auto channel = [](double value) {
    // Converts an sRGB channel from 0..1 to linear light.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  const QColor rgb = colour.toRgb();
  return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  // White (1.0) against black (0.0) gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextColour(const QColor& background) {
  return contrastRatio(Qt::white, background) >= 4.5 ? QColor(Qt::white) : QColor(Qt::black);
}
