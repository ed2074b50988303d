#pragma once

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

// The widget of that objectName below parent; a failed expectation when
// there is none, so a renamed control fails the test that looks for it.
template <typename T>
T* findNamed(const QObject& parent, const char* name) {
  T* found = parent.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}
