/*
 * Keeps the list of registered shots and runs each shot against a Context built for it. Static
 * Registration objects in the shot files append to a function-local list, which gallery_main sorts
 * and runs. A Context owns a temporary work folder, a user directory, scripted messages and a main
 * window created on first use, all released when the context is destroyed. Shots take writable
 * copies of the demo with demoFile or copyOfDemo, reach the window through mainWindow, and call
 * save, which writes PNGs into the output folder and records each written path.
 */
#include "gallery.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

#include <stdexcept>

#include "app/ui/form_main.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"

namespace gallery {

std::vector<RegisteredShot>& registeredShots() {
  // A function-local static is built on first call. Registrations made during other files' static
  // initialisation can therefore add to it whatever order those files are initialised in.
  static std::vector<RegisteredShot> shots;
  return shots;
}

Registration::Registration(const char* name, Shot shot) {
  registeredShots().push_back({QString::fromLatin1(name), std::move(shot)});
}

void settle() {
  // Five rounds of processEvents are run because one round can post further layout or paint
  // events, which a later round then handles.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

Context::Context(QString outputDirectory, QString demoSource)
    : m_outputDirectory(std::move(outputDirectory)),
      m_demoSource(std::move(demoSource)),
      m_userDirectory(std::make_unique<TemporaryUserDirectory>()),
      m_messages(std::make_unique<ScriptedMessages>()) {}

Context::~Context() {
  // The window is hidden and destroyed in the body. The other members follow afterwards, in
  // reverse order of declaration.
  if (m_mainWindow) {
    m_mainWindow->hide();
    m_mainWindow.reset();
  }
}

QString Context::copyOfDemo(const QString& fileName) {
  const QString target = m_work.filePath(fileName);
  // Any file already at the target is removed first because QFile::copy does not overwrite. A
  // failed copy throws, and the runner counts that as a failed shot. The owner gets write
  // permission, so the shot can change the copy.
  QFile::remove(target);
  if (!QFile::copy(m_demoSource, target)) throw std::runtime_error("cannot copy the demo file");
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  return target;
}

QString Context::demoFile() {
  // The first call creates demo.vok5 in the work folder. Later calls in the same context return
  // that path, so a shot's changes to the file persist across its calls.
  if (m_demoCopy.isEmpty()) m_demoCopy = copyOfDemo(QStringLiteral("demo.vok5"));
  return m_demoCopy;
}

TFormMain& Context::mainWindow() {
  // Created, shown, resized to 1000 by 780 and started only on the first call. Every later call
  // returns the same window.
  if (!m_mainWindow) {
    m_mainWindow = std::make_unique<TFormMain>();
    m_mainWindow->show();
    m_mainWindow->resize(1000, 780);
    m_mainWindow->initAtFirstStart();
    settle();
  }
  return *m_mainWindow;
}

void Context::save(const QString& name, QWidget* widget) {
  // A hidden widget is shown, and events settle before the grab, so the picture matches its
  // current layout.
  if (!widget->isVisible()) widget->show();
  settle();
  save(name, widget->grab().toImage());
}

void Context::save(const QString& name, const QImage& image) {
  QDir().mkpath(m_outputDirectory);
  const QString path = QDir(m_outputDirectory).filePath(name + QStringLiteral(".png"));
  // A null image or a failed write throws with the path. Only written paths are added to saved().
  if (image.isNull() || !image.save(path, "PNG")) throw std::runtime_error("cannot save " + path.toStdString());
  m_saved << path;
}

}  // namespace gallery
