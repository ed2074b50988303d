#pragma once

// Resource strings of the file list control: X(identifier, "English text").
#define WH_RS_CONTROLS(X)
