#include "app/ui/audio_startup.h"

#include "app/ui/form_main.h"
#include "app/ui/start_page.h"
#include "audio/playback.h"

void audio_attachToMainWindow(TFormMain& main) {
  main.setStartupStep(TFormMain::StartupStep::SoundCheck, [&main] {
    const bool failed = start_soundCheck().has_value();
    if (failed) main.startPage()->setBassError(bass_libraryName());
    main.startPage()->setBassPanelVisible(failed);
  });
  QObject::connect(&main, &TFormMain::formClosing, &main, [] { bass_free(); });
}
