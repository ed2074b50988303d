#pragma once

#include <QLabel>

// The small help sign beside an input whose hint gives an example.
QLabel* makeHelpImage(QWidget* parent, const QString& objectName);
