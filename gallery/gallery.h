#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class MultiEditorPage;
class QWidget;
class ScriptedMessages;
class TemporaryUserDirectory;
class TFormMain;

// Renders what a user sees to PNG files. Every subsystem registers its own
// shots in a file of its own in this folder:
//
//   static const gallery::Registration shot("dashboard", [](gallery::Context& c) {
//     c.mainWindow().openVocabularyFile(c.demoFile(), 0);
//     c.save("dashboard", &c.mainWindow());
//   });
//
// Shots run one after the other in the order of their names, each in a fresh
// context: its own preferences directory, its own copy of the demo file and
// its own main window, so no shot sees what another one did.
namespace gallery {

class Context final {
public:
  Context(QString outputDirectory, QString demoSource);
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // A copy of the demo vocabulary file that the shot may change.
  QString demoFile();
  // Another copy under the given file name, e.g. for favourites.
  QString copyOfDemo(const QString& fileName);
  QString workDirectory() const { return m_work.path(); }
  // Boxes are recorded, questions take their default, dialogs are cancelled.
  ScriptedMessages& messages() { return *m_messages; }
  // The main window, created on first use, shown at a fixed size and started.
  TFormMain& mainWindow();

  // Saves a widget (shown first if needed) or a picture as <name>.png.
  void save(const QString& name, QWidget* widget);
  void save(const QString& name, const QImage& image);
  const QStringList& saved() const { return m_saved; }

private:
  QString m_outputDirectory;
  QString m_demoSource;
  QString m_demoCopy;
  QTemporaryDir m_work;
  std::unique_ptr<TemporaryUserDirectory> m_userDirectory;
  std::unique_ptr<ScriptedMessages> m_messages;
  std::unique_ptr<TFormMain> m_mainWindow;
  QStringList m_saved;
};

using Shot = std::function<void(Context&)>;

struct Registration {
  Registration(const char* name, Shot shot);
};

struct RegisteredShot {
  QString name;
  Shot shot;
};
std::vector<RegisteredShot>& registeredShots();

// Lets pending layout and paint events run before a grab.
void settle();

// A group "German course" of that many copies of the demo file in the
// preferences, and the multi-file editor with that group loaded.
void writeMultiEditorGroup(Context& c, int files);
MultiEditorPage* openMultiEditorGroup(Context& c);

}  // namespace gallery
