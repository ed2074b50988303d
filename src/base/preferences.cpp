/*
 * Works out the program, data and user folders, and reads and writes single preferences in section
 * "Wortholm" of the user's preferences file. Each preference call opens the file through IniFile
 * and reads or changes one key; a write is saved at once, and nothing is cached between calls.
 * readInt parses numeric settings, and each getter checks the result against its allowed range and
 * falls back to a default when the value is absent or invalid.
 */
#include "base/preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

#include "base/command_line.h"
#include "base/helper_functions.h"
#include "base/ini_file.h"

namespace {

// Where the shared data folder lies relative to the program's folder, as the
// build installs them ("../share/wortholm5").
constexpr const char* kDataFolderFromProgram = WH_DATA_FOLDER_FROM_PROGRAM;

QString withSlash(QString path) {
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}

std::optional<int> readInt(const QString& key) {
  bool ok = false;
  // Blanks around the number are allowed. Empty or non-numeric text gives nullopt, and the caller
  // then uses its default.
  const int value = readPreference(key).trimmed().toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

QString getProgramDirectory() {
  if (QCoreApplication::instance()) return withSlash(QCoreApplication::applicationDirPath());
  // Without an application object, the path of the running executable is read through Linux's
  // /proc/self/exe, and section drops the file name.
  return withSlash(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2));
}

QString getUserDirectory() {
  // Checked in order: portable mode with an existing program folder, then the user directory
  // option when it names an existing folder (relative paths resolve against the current folder),
  // then $XDG_CONFIG_HOME or ~/.config plus the application title.
  if (isPortableMode() && QDir(getProgramDirectory()).exists()) return getProgramDirectory();
  const QString option = userDirectoryOption();
  if (!option.isEmpty()) {
    const QFileInfo info(QDir::current().absoluteFilePath(option));
    if (info.isDir()) return withSlash(QDir::cleanPath(info.absoluteFilePath()));
  }
  const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
  const QString base = xdg.isEmpty() ? withSlash(QDir::homePath()) + QStringLiteral(".config/")
                                     : withSlash(QString::fromLocal8Bit(xdg));
  return base + QLatin1String(kApplicationTitle) + QLatin1Char('/');
}

QString getPreferencesFileName() { return getUserDirectory() + QStringLiteral("wortholm-preferences.ini"); }

bool ensureUserDirectory() {
  const QString dir = getUserDirectory();
  if (QFileInfo(dir).isDir()) return true;
  // One level only: the parent must exist.
  return QDir().mkdir(dir);
}

QString findDataDirectory(const QString& programDirectory) {
  const QString beside = withSlash(programDirectory);
  const QString shared = withSlash(QDir::cleanPath(beside + QLatin1String(kDataFolderFromProgram)));
  // The program folder is tried before the shared one. A candidate qualifies as soon as any one of
  // the three folders exists in it.
  for (const QString& candidate : {beside, shared}) {
    for (const char* folder : {"languages", "characterlists", "rules"})
      if (QFileInfo(candidate + QLatin1String(folder)).isDir()) return candidate;
  }
  return beside;
}

QString getDataDirectory() { return findDataDirectory(getProgramDirectory()); }

QString getProgramSubdirectory(const QString& name) { return getDataDirectory() + name; }

QString getLanguagesDirectory() {
  const QString configured = readPreference(QString::fromLatin1(pref::LanguagesDirectory));
  // A configured folder that does not exist, or is not a folder, is ignored.
  if (!configured.isEmpty() && QFileInfo(configured).isDir()) return configured;
  return getProgramSubdirectory(QStringLiteral("languages"));
}

IniFile openPreferencesFile() {
  // The result is not checked: reading a missing file just gives an empty document, and
  // savePreferencesFile tries again.
  ensureUserDirectory();
  return IniFile(getPreferencesFileName());
}

bool savePreferencesFile(const IniFile& file) {
  if (!ensureUserDirectory()) return false;
  return file.save();
}

QString readPreference(const QString& key) {
  return openPreferencesFile().readString(QString::fromLatin1(pref::kSection), key);
}

void writePreference(const QString& key, const QString& value) {
  IniFile file = openPreferencesFile();
  // On refusal nothing is saved, so the stored value stays as it was.
  if (!file.writeString(QString::fromLatin1(pref::kSection), key, value)) {
    qWarning("Preference %s not stored: a line break cannot be written to the preferences file.", qPrintable(key));
    return;
  }
  savePreferencesFile(file);
}

bool readPreferenceFlag(const QString& key) { return readPreference(key) == QLatin1String("1"); }

void writePreferenceFlag(const QString& key, bool on) {
  writePreference(key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

int getStartingBox() {
  const std::optional<int> box = readInt(QString::fromLatin1(pref::StartingBox));
  // Missing, unreadable or out-of-range values all give box 5.
  return box && *box >= 1 && *box <= 5 ? *box : 5;
}

double getScaleFactor() {
  const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return 1.0;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 1.0;
  // 96 logical dots per inch is scale 1; at 144 the factor is 1.5.
  return screen->logicalDotsPerInch() / 96.0;
}

int getFontSize() {
  const std::optional<int> size = readInt(QString::fromLatin1(pref::FontSize));
  // 0 stands for the default font size; it is used for absent values and for any size outside 10
  // to 16.
  if (!size || *size < 10 || *size > 16) return 0;
  // At scale 1.5, a size of 11 gives 16.5, which rounds to 16.
  return static_cast<int>(std::nearbyint(*size * getScaleFactor()));  // ties to even
}

int getDefaultRowHeight() {
  const int fontSize = getFontSize();
  // The scaled font size is scaled once more here. With integer division, size 12 gives 12 * 20 /
  // 8 = 30 and size 13 gives 260 / 8 = 32. Without a font size the base is 22.
  const int base = fontSize != 0 ? fontSize * 20 / 8 : 22;
  return static_cast<int>(std::nearbyint(getScaleFactor() * base));
}

QString getFontName() {
  const QString name = readPreference(QString::fromLatin1(pref::FontName));
  return name.isEmpty() ? QStringLiteral("default") : name;
}

int getPlayPronunciationOption() {
  const std::optional<int> option = readInt(QString::fromLatin1(pref::PlayPronunciationOption));
  return option && *option >= 1 && *option <= 4 ? *option : 1;
}

WindowGeometry readWindowGeometry(QSize minimumSize) {
  WindowGeometry geometry;
  const std::optional<int> left = readInt(QString::fromLatin1(pref::FormMainLeft));
  const std::optional<int> top = readInt(QString::fromLatin1(pref::FormMainTop));
  // A stored -1 is treated like an absent value.
  if (left && *left != -1) geometry.left = left;
  if (top && *top != -1) geometry.top = top;
  const std::optional<int> width = readInt(QString::fromLatin1(pref::FormMainWidth));
  const std::optional<int> height = readInt(QString::fromLatin1(pref::FormMainHeight));
  // A missing width or height, or one below the minimum, is replaced by the minimum.
  geometry.size = QSize(width && *width >= minimumSize.width() ? *width : minimumSize.width(),
                        height && *height >= minimumSize.height() ? *height : minimumSize.height());
  return geometry;
}

void writeWindowGeometry(const QRect& geometry) {
  IniFile file = openPreferencesFile();
  const QString section = QString::fromLatin1(pref::kSection);
  (void)file.writeString(section, QString::fromLatin1(pref::FormMainLeft), QString::number(geometry.left()));
  (void)file.writeString(section, QString::fromLatin1(pref::FormMainTop), QString::number(geometry.top()));
  (void)file.writeString(section, QString::fromLatin1(pref::FormMainWidth), QString::number(geometry.width()));
  (void)file.writeString(section, QString::fromLatin1(pref::FormMainHeight), QString::number(geometry.height()));
  // The four values are set in memory and the file is saved once. Numbers hold no line break, so
  // the ignored writeString results cannot be refusals.
  savePreferencesFile(file);
}
