#pragma once

// Resource strings of the dashboard, pictures and diary: X(identifier, "English text").
#define WH_RS_DASHBOARD(X)
