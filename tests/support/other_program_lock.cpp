/*
 * OtherProgramLock runs a thread with its own SQLite connection. That thread begins a transaction,
 * runs the optional write, and then fulfils a promise, which lets the constructor return. Next it
 * blocks on a shared future that release() fires exactly once, commits, and records whether the
 * commit worked. LockWaitWatch registers a copy of the default VFS as the new default, with only
 * xSleep replaced. When a connection's busy handler sleeps, a queued action runs once on that
 * waiting thread before the real sleep.
 */
#include "support/other_program_lock.h"

#include <QFile>

#include <SQLiteCpp/Database.h>

#include <stdexcept>
#include <string>

namespace {

// The static sleep callback only receives a VFS pointer, so it finds the watch here; the
// constructor allows only one at a time.
LockWaitWatch* g_watch = nullptr;
sqlite3_vfs* g_base = nullptr;

}  // namespace

OtherProgramLock::OtherProgramLock(const QString& path, const char* begin, const QString& write, Open open) {
  std::promise<void> locked;
  std::future<void> lockedFuture = locked.get_future();
  std::shared_future<void> release = m_release.get_future().share();
  const std::string file = QFile::encodeName(path).toStdString();
  const std::string beginSql = begin;
  const std::string writeSql = write.toStdString();
  const int flags = SQLite::OPEN_READWRITE | (open == Open::Create ? SQLite::OPEN_CREATE : 0);
  // Values are copied into the lambda because the thread keeps running after the constructor has
  // returned.
  m_thread = std::thread([this, file, beginSql, writeSql, flags, release, locked = std::move(locked)]() mutable {
    bool lockHeld = false;
    try {
      // The plain VFS: the other program's own waits are not the ones a
      // LockWaitWatch looks for. It waits for our readers when it commits.
      SQLite::Database other(file.c_str(), flags, 5000, g_base ? g_base->zName : nullptr);
      other.exec(beginSql);
      if (!writeSql.empty()) other.exec(writeSql);
      lockHeld = true;
      // Fulfilled only after the write has run, so the constructor returns with both the lock and
      // the write in place.
      locked.set_value();
      release.wait();
      other.exec("COMMIT");
      m_committed = true;
    } catch (...) {
      // A failure after the lock was held cannot reach the constructor any more; it only leaves
      // m_committed false for commit() to report.
      if (!lockHeld) locked.set_exception(std::current_exception());
    }
  });
  try {
    lockedFuture.get();
  } catch (...) {
    // The thread must be joined before rethrowing, because destroying a joinable std::thread calls
    // std::terminate.
    m_thread.join();
    throw;
  }
}

OtherProgramLock::~OtherProgramLock() {
  release();
  if (m_thread.joinable()) m_thread.join();
}

void OtherProgramLock::release() {
  // Calling set_value a second time throws, so call_once makes release() repeatable from any
  // thread.
  std::call_once(m_released, [this] { m_release.set_value(); });
}

bool OtherProgramLock::commit() {
  release();
  // A second commit() finds the thread already joined and returns the same flag.
  if (m_thread.joinable()) m_thread.join();
  return m_committed;
}

LockWaitWatch::LockWaitWatch() {
  if (g_watch) throw std::logic_error("one LockWaitWatch at a time");
  m_base = sqlite3_vfs_find(nullptr);
  m_vfs = *m_base;  // the same file methods and data; only the sleep is ours
  m_vfs.zName = "wortholm-lock-wait-watch";
  m_vfs.pNext = nullptr;
  m_vfs.xSleep = &LockWaitWatch::sleep;
  g_watch = this;
  g_base = m_base;
  // The 1 makes this VFS the default for connections opened from now on.
  sqlite3_vfs_register(&m_vfs, 1);
}

LockWaitWatch::~LockWaitWatch() {
  sqlite3_vfs_unregister(&m_vfs);
  // Re-registers the original VFS as the default once ours is gone.
  sqlite3_vfs_register(m_base, 1);
  g_watch = nullptr;
  g_base = nullptr;
}

void LockWaitWatch::onNextWait(std::function<void()> action) {
  std::lock_guard lock(m_mutex);
  m_action = std::move(action);
  // Clearing the flag makes waited() report only sleeps that happen after this call.
  m_waited = false;
}

int LockWaitWatch::sleep(sqlite3_vfs* vfs, int microseconds) {
  LockWaitWatch* watch = g_watch;
  std::function<void()> action;
  {
    std::lock_guard lock(watch->m_mutex);
    watch->m_waited = true;
    // Moving the action out under the mutex runs it once even when several connections sleep
    // together. It is invoked outside the lock, so the action itself may call onNextWait.
    action = std::move(watch->m_action);
    watch->m_action = nullptr;
  }
  if (action) action();
  (void)vfs;
  return watch->m_base->xSleep(watch->m_base, microseconds);
}
