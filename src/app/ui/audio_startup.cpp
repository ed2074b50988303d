#include "app/ui/audio_startup.h"

#include "app/ui/form_main.h"
#include "app/ui/start_page.h"
#include "audio/playback.h"

void audio_attachToMainWindow(TFormMain& main) {
  // Starting the audio device takes longer than the start page and is not
  // needed to show it: it starts once the first page has been painted.
  main.setStartupStep(TFormMain::StartupStep::SoundCheck, [&main] {
    main.afterStartupPaint([&main] {
      const bool failed = start_soundCheck().has_value();
      if (failed) main.startPage()->setBassError(bass_libraryName());
      main.startPage()->setBassPanelVisible(failed);
    });
  });
  QObject::connect(&main, &TFormMain::formClosing, &main, [] { bass_free(); });
}
