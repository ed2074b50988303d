#pragma once

class TFormMain;

// Fills the Language menu from the catalogues in the languages directory and
// selects the start language (one checkable entry per catalogue, captioned
// with its code). Choosing an entry stores it as the preferred language.
void initLanguageMenu(TFormMain& main);
// Starts reading the start language's catalogue ahead, while the window is
// built (see prefetchCatalogue).
void language_prefetchCatalogue();

// Hooks the language menu and the update check into the main window's
// first start; the update check writes to the status bar.
void language_attachToMainWindow(TFormMain& main);
