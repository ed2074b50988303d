#pragma once

#include <functional>

class QWidget;

// Calls `action` once after the next paint of `widget`, in the next turn of
// the event loop: the painted picture is on the screen by then. Work the
// first picture does not need waits for it this way.
void afterNextPaint(QWidget* widget, std::function<void()> action);
