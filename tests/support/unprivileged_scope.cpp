#include "support/unprivileged_scope.h"

#include <QFile>

#include <cstdlib>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

void handOver(const QStringList& paths, uid_t uid, gid_t gid) {
  // A path that cannot be handed over stays root's; the callers check that
  // the file is writable inside the scope before they take that away.
  for (const QString& path : paths) (void)::lchown(QFile::encodeName(path).constData(), uid, gid);
}

}  // namespace

UnprivilegedScope::UnprivilegedScope(const QStringList& paths) : m_paths(paths) {
  if (::geteuid() != 0) return;
  const passwd* user = ::getpwnam("nobody");
  if (!user) {
    m_ok = false;
    return;
  }
  handOver(m_paths, user->pw_uid, user->pw_gid);
  // Real and effective IDs both: access(), which the writability checks
  // use, asks with the real ones. The saved IDs stay root's, which is what
  // lets the destructor come back. Group first: without root, it could no
  // longer change.
  m_dropped = ::setresgid(user->pw_gid, user->pw_gid, 0) == 0 && ::setresuid(user->pw_uid, user->pw_uid, 0) == 0;
  m_ok = m_dropped;
}

UnprivilegedScope::~UnprivilegedScope() {
  uid_t real = 0, effective = 0, saved = 0;
  ::getresuid(&real, &effective, &saved);
  if (saved != 0) return;  // never was root
  // A test program left unprivileged would mislead every later test.
  if (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0) std::abort();
  handOver(m_paths, 0, 0);
}
