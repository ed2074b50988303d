#pragma once

#include <QString>
#include <QStringList>

// Runs the code of its lifetime with the file permissions of an unprivileged
// user when the tests run as root (as CI does), where every file and folder
// is writable and a test of refused read-only files would prove nothing.
// The given files and folders are handed to that user (nobody:nogroup) first
// and back to root afterwards; the real and effective IDs are dropped, the
// saved ones stay root's, so the change can be undone. Outside root it does
// nothing.
class UnprivilegedScope final {
 public:
  explicit UnprivilegedScope(const QStringList& paths);
  ~UnprivilegedScope();
  UnprivilegedScope(const UnprivilegedScope&) = delete;
  UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;

  // False when running as root but the IDs could not be dropped.
  bool ok() const { return m_ok; }

 private:
  QStringList m_paths;
  bool m_dropped = false;
  bool m_ok = true;
};
