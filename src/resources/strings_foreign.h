#pragma once

// Resource strings of the import from other trainers' files: X(identifier, "English text").
#define WH_RS_FOREIGN(X) \
  X(rsforeignmedianotcopied, "The file %s could not be copied; its item was imported without it.") \
  X(rsforeignfoldernotcreated, "The folder %s could not be created.")
