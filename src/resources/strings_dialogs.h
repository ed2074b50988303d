#pragma once

// Resource strings of settings and auxiliary dialogs: X(identifier, "English text").
#define WH_RS_DIALOGS(X)
