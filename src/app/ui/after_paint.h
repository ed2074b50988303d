#pragma once

#include <functional>

class QWidget;

// Calls `action` once, right after the next paint of `widget`: the call is
// queued, so the painted picture reaches the screen first. Work the first
// picture does not need waits for it this way.
void afterNextPaint(QWidget* widget, std::function<void()> action);
