#pragma once

class TFormMain;

// Hooks audio into the main window: the sound check of the first start (with
// the start page's warning panel) and the shutdown when the window closes.
void audio_attachToMainWindow(TFormMain& main);
