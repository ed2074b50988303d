#pragma once

// Resource strings of learning: X(identifier, "English text").
#define WH_RS_LEARNING(X)
