#pragma once

// Resource strings of audio: X(identifier, "English text").
#define WH_RS_AUDIO(X) \
  X(rsmiscbasserror, "There was an error in loading the audio library BASS (%s).")
