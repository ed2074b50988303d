/*
 * Checks that withVocabularyExtension replaces or adds only the last suffix, keeping an existing
 * ".vok5" in any letter case.
 */
#include <QString>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/new_file.h"

namespace {

TEST(NewFileNameTest, ExtensionIsVok5) {
  const std::vector<std::pair<QString, QString>> cases = {
      {"/d/words.txt", "/d/words.vok5"},
      {"/d/words", "/d/words.vok5"},
      {"/d/words.vok5", "/d/words.vok5"},
      {"/d/words.VOK5", "/d/words.VOK5"},
      {"/d/words.tar.gz", "/d/words.tar.vok5"},
      {"/d.old/words", "/d.old/words.vok5"},
      {"/d/words.", "/d/words.vok5"},
  };
  for (const auto& [chosen, expected] : cases) EXPECT_EQ(withVocabularyExtension(chosen), expected) << chosen.toStdString();
}

}  // namespace
