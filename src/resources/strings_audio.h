#pragma once

// Resource strings of audio: X(identifier, "English text").
#define WH_RS_AUDIO(X)
