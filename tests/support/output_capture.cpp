/*
 * Redirects the stdout file descriptor to a temporary file while fn runs, restores it even when fn
 * throws, and reads the file back as UTF-8.
 */
#include "support/output_capture.h"

#include <QTemporaryFile>

#include <cstdio>
#include <stdexcept>
#include <unistd.h>

QString captureStandardOutput(const std::function<void()>& fn) {
  QTemporaryFile file;
  if (!file.open()) throw std::runtime_error("no temporary file for standard output");
  // Flushing first keeps output buffered before the call out of the capture.
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  ::dup2(file.handle(), STDOUT_FILENO);
  try {
    fn();
  } catch (...) {
    // Flushes fn's buffered output into the file before stdout is put back and the exception is
    // rethrown.
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    throw;
  }
  std::fflush(stdout);
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  // Writing left the position at the end, so it is rewound before reading.
  file.seek(0);
  return QString::fromUtf8(file.readAll());
}
