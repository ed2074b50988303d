#pragma once

// Resource strings of the multi-file editor: X(identifier, "English text").
#define WH_RS_MULTIEDITOR(X)
