#pragma once

// Resource strings of the Anki package reader: X(identifier, "English text").
#define WH_RS_ANKI(X)
