#pragma once

// Resource strings of the file list control: X(identifier, "English text").
#define WH_RS_CONTROLS(X) \
  X(rsalvdeleterow, "Delete row") \
  X(rsalvinsertrow, "Insert row below current row") \
  X(rsalvmovedown, "Move down") \
  X(rsalvmoveup, "Move up") \
  X(rsalvchoosefile, "Choose file")
