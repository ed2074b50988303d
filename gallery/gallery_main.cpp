// Renders every registered shot to PNG files:
//   wortholm-gallery --output DIR --demo FILE [name-filter]
#include <QApplication>
#include <QFont>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "base/command_line.h"
#include "base/ui/icon_theme.h"
#include "gallery.h"

int main(int argc, char** argv) {
  // Pictures must not depend on the desktop they are made on.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The dummy SDL audio driver sends sound to no device, so the run needs no sound hardware.
  qputenv("SDL_AUDIODRIVER", "dummy");
  // English interface whatever the machine's locale; tests that need another
  // language set it themselves.
  qputenv("LANG", "en_US.UTF-8");
  qputenv("QT_SCALE_FACTOR", "1");
  // In test mode QStandardPaths points to separate test locations, so the run leaves the user's
  // real settings untouched.
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  pinIconTheme();

  // Any argument that is not a recognised option becomes the filter, and the last such argument
  // wins. A trailing option without a value counts too: "--output out --demo" leaves demo empty
  // and sets the filter to "--demo".
  QString output, demo, filter;
  const QStringList args = QApplication::arguments();
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args.at(i) == QLatin1String("--output") && i + 1 < args.size())
      output = args.at(++i);
    else if (args.at(i) == QLatin1String("--demo") && i + 1 < args.size())
      demo = args.at(++i);
    else
      filter = args.at(i);
  }
  // A missing output or demo path exits with 2. Exit code 1 is kept for failed shots.
  if (output.isEmpty() || demo.isEmpty()) {
    std::fprintf(stderr, "usage: wortholm-gallery --output DIR --demo FILE [name-filter]\n");
    return 2;
  }

  // A copy of the list is sorted by name, so shots run in name order and the registered list
  // itself stays unchanged.
  auto shots = gallery::registeredShots();
  std::sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  int failures = 0;
  int pictures = 0;
  for (const gallery::RegisteredShot& shot : shots) {
    // The filter is a substring match, so "direction" runs all three dashboard direction shots.
    if (!filter.isEmpty() && !shot.name.contains(filter)) continue;
    try {
      // Each shot gets a fresh Context inside the try block. The context is destroyed when the
      // block ends, even on an exception, so its window and folders are gone before the next shot.
      gallery::Context context(output, demo);
      shot.shot(context);
      for (const QString& path : context.saved()) std::printf("%s\n", qPrintable(path));
      pictures += static_cast<int>(context.saved().size());
      // A shot that returns without saving anything also counts as a failure.
      if (context.saved().isEmpty()) {
        std::fprintf(stderr, "shot %s saved no picture\n", qPrintable(shot.name));
        ++failures;
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "shot %s failed: %s\n", qPrintable(shot.name), e.what());
      ++failures;
    }
  }
  std::printf("%d pictures, %d failed shots\n", pictures, failures);
  // Exit 0 needs no failures and at least one picture. A filter that matches nothing therefore
  // gives 1.
  return failures == 0 && pictures > 0 ? 0 : 1;
}
