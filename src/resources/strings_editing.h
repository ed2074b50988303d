#pragma once

// Resource strings of editing: X(identifier, "English text").
#define WH_RS_EDITING(X)
