#pragma once

// Resource strings of the multi-file editor: X(identifier, "English text").
#define WH_RS_MULTIEDITOR(X)                                                            \
  X(rsmiscvocabularylang1, "Vocabulary (1)")                                            \
  X(rsmiscvocabularylang2, "Vocabulary (2)")                                            \
  X(rsmiscsynlang1, "Synonyms (1)")                                                     \
  X(rsmiscsynlang2, "Synonyms (2)")                                                     \
  X(rssearchnosearchexpression, "You must enter a search expression!")                  \
  X(rssearchnosearchfieldselected, "You must select at least one search field!")        \
  X(rsmultieditorcancelediting, "You have unsaved changes. Return without saving?")     \
  X(rsmultieditorcanceleditingyes, "Yes, return without saving.")                       \
  X(rsmultieditorcanceleditingno, "Cancel")                                             \
  X(rsmultieditornogroups, "No groups were found.")                                     \
  X(rsmultieditorloadinghint, "Loading vocabulary files ...")                           \
  X(rsmultieditorsavinghint, "Saving changes ...")
