#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include <sqlite3.h>

// Another program writing to a file: a connection of its own, on a thread of
// its own, begins a transaction (`begin`: "BEGIN IMMEDIATE" takes the write
// lock and still lets others read, "BEGIN EXCLUSIVE" shuts readers out too),
// runs its own write and keeps the lock until released; then it commits. The
// constructor returns once the lock is held.
class OtherProgramLock final {
public:
  enum class Open { Existing, Create };

  OtherProgramLock(const QString& path, const char* begin, const QString& write = {}, Open open = Open::Existing);
  ~OtherProgramLock();  // releases and waits for the commit
  OtherProgramLock(const OtherProgramLock&) = delete;
  OtherProgramLock& operator=(const OtherProgramLock&) = delete;

  // Lets the other program commit; callable from any thread, more than once.
  void release();
  // Releases, waits for the commit and tells whether it succeeded.
  bool commit();

private:
  std::promise<void> m_release;
  std::once_flag m_released;
  std::atomic<bool> m_committed{false};
  std::thread m_thread;
};

// While alive, every connection this process opens goes through a copy of
// the default VFS that notices when a connection sleeps in its busy handler:
// the moment it waits for a lock held elsewhere. Tests release the other
// program's lock then, instead of guessing a time.
class LockWaitWatch final {
public:
  LockWaitWatch();
  ~LockWaitWatch();
  LockWaitWatch(const LockWaitWatch&) = delete;
  LockWaitWatch& operator=(const LockWaitWatch&) = delete;

  // Runs `action` at the next wait (once), on the waiting thread.
  void onNextWait(std::function<void()> action);
  // Whether a connection has waited since the last call of onNextWait.
  bool waited() const { return m_waited; }

private:
  static int sleep(sqlite3_vfs* vfs, int microseconds);

  sqlite3_vfs m_vfs{};
  sqlite3_vfs* m_base = nullptr;
  std::mutex m_mutex;
  std::function<void()> m_action;
  std::atomic<bool> m_waited{false};
};
