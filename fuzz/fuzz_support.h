#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Shared pieces of the fuzz targets.
namespace fuzz {

// Ends the run with a report when a property of a reader or writer fails;
// libFuzzer keeps the input that did it.
#define FUZZ_CHECK(condition)                                       \
  do {                                                              \
    if (!(condition)) ::fuzz::fail(#condition, __FILE__, __LINE__); \
  } while (false)
[[noreturn]] void fail(const char* condition, const char* file, int line);

inline QByteArray bytes(const std::uint8_t* data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A Qt application object for targets whose code asks for one.
void ensureApplication();

// Writes the bytes to a file of the given name in a folder private to this
// run (replaced at every call) and returns its path.
QString writeTemporaryFile(const QString& name, const QByteArray& bytes);

}  // namespace fuzz
