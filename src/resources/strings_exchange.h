#pragma once

// Resource strings of the exchange formats: X(identifier, "English text").
#define WH_RS_EXCHANGE(X) \
  X(rsmergeatleasttwoinputfiles, "Please select at least two distinct files to merge.") \
  X(rsmergeoutputfilenameempty, "The output file name can't be empty. Please select a file name.")
