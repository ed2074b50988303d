#pragma once

// Resource strings of audio: X(identifier, "English text").
// The texts name the audio library the program really uses.
#define WH_RS_AUDIO(X)                                                                                     \
  X(rsmiscbasserror, "There was an error in loading the audio library SDL2_mixer (%s).")                   \
  X(rsbassiniterror, "An error occurred while initializing audio!")                                        \
  X(rsbassincorrectversion, "An incorrect version of the SDL2_mixer library was loaded.")                  \
  X(rsbassiniterrorwitherrorcode, "An error occurred while initializing audio! Error code:")               \
  X(rsbassfiledoesnotexist, "The audio file does not exist.")                                              \
  X(rsbasssampleerror, "An error occurred while loading audio file! Error code:")
