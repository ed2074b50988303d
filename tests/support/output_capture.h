#pragma once

#include <QString>

#include <functional>

// Runs fn with the process's standard output sent to a temporary file and
// returns what was written (as UTF-8 text).
QString captureStandardOutput(const std::function<void()>& fn);
