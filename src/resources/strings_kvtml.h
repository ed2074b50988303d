#pragma once

// Resource strings of the KVTML reader and writer: X(identifier, "English text").
#define WH_RS_KVTML(X)
