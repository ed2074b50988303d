/*
 * Maps each FunctionIcon either to a named icon of the pinned theme or to one drawn by toolIcon
 * through a lazy icon engine, and derives button icon sizes from a display scale. DrawnIconEngine
 * keeps a QIcon that gains one pixmap per size of kDrawnSizes. That pixmap is added the first time
 * a request maps to that size. Every pixmap, paint and size query goes through drawnFor, so
 * nothing is drawn until it is shown.
 */
#include "base/ui/function_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/program_icons.h"
#include "base/ui/icon_theme.h"

namespace {

// Drawn icons are put together from the sizes buttons ask for, so none is
// scaled from another. Each size is drawn when it is first asked for: a page
// shows one or two sizes of an icon, and drawing all of them for every
// button was a large part of the start-up.
constexpr int kDrawnSizes[] = {16, 20, 24, 28, 32, 48};

class DrawnIconEngine final : public QIconEngine {
public:
  explicit DrawnIconEngine(ToolIcon which) : m_which(which) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return drawnFor(size).pixmap(size, 1.0, mode, state);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // The rectangle is in logical pixels, so the drawn size is picked for the physical ones: a
    // 24×24 rectangle on a device with ratio 2 asks for 48. Without a device the ratio is taken as
    // 1.
    const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    drawnFor(rect.size() * scale).paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return drawnFor(size).actualSize(size, mode, state);
  }
  // Lists every size that can be drawn, whether drawn yet or not, so callers choosing a size see
  // the whole set.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int length : kDrawnSizes) sizes << QSize(length, length);
    return sizes;
  }
  // Not null even before any size is drawn, since drawing happens on demand.
  bool isNull() override { return false; }
  QIconEngine* clone() const override { return new DrawnIconEngine(*this); }
  QString key() const override { return QStringLiteral("DrawnIconEngine"); }

private:
  // The icon with the size a pixmap icon of all sizes would pick: the
  // smallest that covers the request, else the largest.
  const QIcon& drawnFor(const QSize& request) {
    const int wanted = std::max(request.width(), request.height());
    // Starts at the largest size, which is kept when no size covers the request. A 64×64 request
    // gets 48, while 22×18 gives wanted 22 and stops at 24.
    int length = kDrawnSizes[std::size(kDrawnSizes) - 1];
    for (const int candidate : kDrawnSizes)
      if (candidate >= wanted) {
        length = candidate;
        break;
      }
    // The inner icon's available sizes are the pixmaps added so far, so each size is drawn at most
    // once per engine.
    if (!m_drawn.availableSizes().contains(QSize(length, length)))
      m_drawn.addPixmap(QPixmap::fromImage(toolIcon(m_which, length)));
    return m_drawn;
  }

  ToolIcon m_which;
  QIcon m_drawn;
};

// QIcon takes ownership of the engine. Each call builds a new engine, so drawn pixmaps are not
// shared between icons.
QIcon drawnIcon(ToolIcon which) { return QIcon(new DrawnIconEngine(which)); }

// Rounds to the nearest pixel: scale 1.25 with 20 gives 25, and scale 1.1 with 24 gives 26.4,
// which becomes 26.
int scaled(double scale, int length) { return static_cast<int>(std::lround(scale * length)); }

}  // namespace

QIcon functionIcon(FunctionIcon which) {
  switch (which) {
    case FunctionIcon::CloseFile: return drawnIcon(ToolIcon::CloseFile);
    case FunctionIcon::EditVocabulary: return drawnIcon(ToolIcon::Editor);
    case FunctionIcon::Toolbox: return drawnIcon(ToolIcon::Toolbox);
    case FunctionIcon::Diary: return drawnIcon(ToolIcon::Diary);
    case FunctionIcon::Search: return drawnIcon(ToolIcon::Search);
    case FunctionIcon::LessonOverview: return drawnIcon(ToolIcon::LessonOverview);
    case FunctionIcon::FileSettings: return drawnIcon(ToolIcon::FileSettings);
    case FunctionIcon::ImportCsv: return drawnIcon(ToolIcon::ImportCsv);
    case FunctionIcon::ExportCsv: return themeIcon("document-save");
    case FunctionIcon::ExportHtml: return themeIcon("text-html");
    case FunctionIcon::Print: return themeIcon("document-print");
    case FunctionIcon::DeleteStatistics: return themeIcon("edit-clear-all");
    case FunctionIcon::CharacterTable: return drawnIcon(ToolIcon::CharacterTable);
    case FunctionIcon::BackToDashboard: return drawnIcon(ToolIcon::BackToDashboard);
    case FunctionIcon::Cancel: return themeIcon("process-stop");
    case FunctionIcon::AddLesson: return themeIcon("folder-new");
    case FunctionIcon::DeleteLessons: return themeIcon("edit-delete");
    case FunctionIcon::RenameLesson: return themeIcon("insert-text");
    case FunctionIcon::SplitLesson: return themeIcon("edit-cut");
    case FunctionIcon::MergeLessons: return drawnIcon(ToolIcon::MergeLessons);
    case FunctionIcon::FirstItem: return drawnIcon(ToolIcon::FirstItem);
    case FunctionIcon::PreviousItem: return drawnIcon(ToolIcon::PreviousItem);
    case FunctionIcon::NextItem: return drawnIcon(ToolIcon::NextItem);
    case FunctionIcon::LastItem: return drawnIcon(ToolIcon::LastItem);
    case FunctionIcon::AddItem: return themeIcon("list-add");
    case FunctionIcon::DeleteItem: return themeIcon("list-remove");
    case FunctionIcon::Play: return drawnIcon(ToolIcon::Play);
    case FunctionIcon::Stop: return drawnIcon(ToolIcon::Stop);
    case FunctionIcon::PasteImage: return themeIcon("edit-paste");
    case FunctionIcon::CopyToClipboard: return drawnIcon(ToolIcon::CopyToClipboard);
    case FunctionIcon::RunCommand: return themeIcon("system-run");
    case FunctionIcon::CheckAnswer: return themeIcon("emblem-default");
    case FunctionIcon::LearningTime24Hours: return drawnIcon(ToolIcon::Last24Hours);
    case FunctionIcon::LearningTime72Hours: return drawnIcon(ToolIcon::Last72Hours);
    case FunctionIcon::InQueue: return drawnIcon(ToolIcon::Queue);
    case FunctionIcon::Unlearned: return drawnIcon(ToolIcon::Unlearned);
    case FunctionIcon::MoveUp: return drawnIcon(ToolIcon::MoveUp);
    case FunctionIcon::MoveDown: return drawnIcon(ToolIcon::MoveDown);
    case FunctionIcon::SearchUpwards: return drawnIcon(ToolIcon::SearchUpwards);
    case FunctionIcon::SearchDownwards: return drawnIcon(ToolIcon::SearchDownwards);
    case FunctionIcon::ChooseFile: return drawnIcon(ToolIcon::ChooseFile);
    case FunctionIcon::UseCurrentFile: return drawnIcon(ToolIcon::UseCurrentFile);
    case FunctionIcon::InsertRow: return themeIcon("list-add");
    case FunctionIcon::ClearLine: return drawnIcon(ToolIcon::ClearLine);
  }
  // Reached only for a value outside the enumerators, and gives a null icon.
  return {};
}

// For a drawn icon this draws the matching kDrawnSizes entry if it is not drawn yet.
QPixmap functionPixmap(FunctionIcon which, int size) { return functionIcon(which).pixmap(size, size); }

// 24 pixels at scale 1; scale 1.5 gives 36.
int toolBarIconSize(double scale) { return scaled(scale, 24); }

// Scale 0.75 gives 15, which is raised to 16.
int smallButtonIconSize(double scale) { return std::max(16, scaled(scale, 20)); }
