#pragma once

#include "data/definitions.h"

// The duplicate search written as one self-join with LIKE. It gives the same
// rows as db_findDuplicates but its cost grows with the square of the items
// (minutes at 100,000), so the program uses db_findDuplicates; this form is
// kept to check it against. Ties of the compared text are ordered by
// VocabularyID, as db_findDuplicates orders them.
void db_findDuplicatesBySelfJoin(bool language1, bool onlyLearned, TDuplicateItemArray& items);
