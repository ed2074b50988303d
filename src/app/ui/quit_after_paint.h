#pragma once

class TFormMain;

// WORTHOLM_QUIT_AFTER_PAINT=1 makes a run that only shows the first page and
// ends: the start-up benchmark times the program against a bare window.
bool quitAfterPaintRequested();

// When requested: once start-up is done (a file named on the command line has
// been opened), the next paint of the visible page ends the program. Nothing
// is written on the way out.
void quitAfterPaint_attachToMainWindow(TFormMain& main);
