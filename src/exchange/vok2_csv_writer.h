#pragma once

#include "exchange/vok2_reader.h"

class QIODevice;

// Writes the entries as the CSV import reads them: one line per entry, the
// five fields each in double quotes, joined by ";", ended by a line feed, no
// header, UTF-8. Field texts go out unchanged; the default conversion rule has
// already turned double quotes into apostrophes. False when the device refused
// a byte.
bool vok2_writeCsv(QIODevice& device, const TVok2EntryArray& entries);
