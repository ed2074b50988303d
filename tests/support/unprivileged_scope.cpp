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
  // Group first: once the user ID is dropped, the group can no longer change.
  m_dropped = ::setegid(user->pw_gid) == 0 && ::seteuid(user->pw_uid) == 0;
  m_ok = m_dropped;
}

UnprivilegedScope::~UnprivilegedScope() {
  if (::getuid() != 0) return;
  if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort();  // a test program left unprivileged would mislead
  handOver(m_paths, 0, 0);
}
