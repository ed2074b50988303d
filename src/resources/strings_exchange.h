#pragma once

// Resource strings of the exchange formats: X(identifier, "English text").
#define WH_RS_EXCHANGE(X)
