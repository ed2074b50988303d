/*
 * Builds the start page and keeps its favourites table, recent-files list and audio warning in
 * step with preferences and language. The favourites table is rebuilt by start_generateFavTable
 * from start_favouriteRows for the current direction tag. Pressing header section 0 flips that tag
 * and rebuilds the table. Double-clicking a row, or picking a recent file, emits fileChosen.
 * retranslate rewrites every caption, header tooltip and the audio warning, so it can run again
 * after a language change.
 */
#include "app/ui/start_page.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/drawn_icons.h"
#include "base/preferences.h"
#include "base/ui/function_icons.h"
#include "base/ui/grid_tab_keys.h"
#include "base/ui/icon_header_view.h"
#include "base/ui/icon_theme.h"
#include "data/start_lists.h"
#include "resources/resource_strings.h"

namespace {

// Used both as the row height and, plus 2, as the header's minimum height.
constexpr int kRowHeight = 28;
// Floor for every column after resizing to contents.
constexpr int kMinimumColumnWidth = 26;
// Column 0 always gets this width, whatever its contents measured.
constexpr int kNumberColumnWidth = 34;
// Background for queue cells that start_isQueueCellHighlighted marks.
const QColor kQueueWarningColour(232, 79, 79);

QPixmap pixmapOf(const QImage& image) { return QPixmap::fromImage(image); }

}  // namespace

StartPage::StartPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PageStart"));
  // Without auto-fill the white Window colour set below would not be painted behind the page.
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  m_panelTop = new QFrame(this);
  m_panelTop->setObjectName(QStringLiteral("PanelStartTop"));
  // The id selector styles only the frame itself, so the logo and buttons inside keep their own
  // look.
  m_panelTop->setStyleSheet(QStringLiteral(
      "#PanelStartTop { border: 1px solid #b8c4d6; border-radius: 14px; background: #f4f7fb; }"));
  m_logo = new QLabel(m_panelTop);
  m_logo->setObjectName(QStringLiteral("ImageStartLogo"));
  m_logo->setPixmap(pixmapOf(drawProgramLogo(340, 84)));
  m_logo->setAlignment(Qt::AlignCenter);
  // All three buttons share one fixed size, so they line up as a centred column, and use a font
  // 15% larger than the default.
  auto makeButton = [this](const char* objectName, const char* icon) {
    auto* button = new QPushButton(m_panelTop);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setFixedSize(364, 48);
    button->setIcon(themeIcon(icon));
    button->setIconSize(QSize(32, 32));
    QFont font = button->font();
    font.setPointSizeF(font.pointSizeF() * 1.15);
    button->setFont(font);
    return button;
  };
  m_buttonNew = makeButton("BitBtnStartNew", "document-new");
  m_buttonOpen = makeButton("BitBtnStartOpen", "document-open");
  m_buttonMultiEditor = makeButton("BitBtnMultiEditor", "accessories-text-editor");
  auto* topLayout = new QVBoxLayout(m_panelTop);
  topLayout->setContentsMargins(36, 14, 36, 18);
  topLayout->setSpacing(8);
  topLayout->addWidget(m_logo, 0, Qt::AlignHCenter);
  topLayout->addSpacing(4);
  for (QPushButton* button : {m_buttonNew, m_buttonOpen, m_buttonMultiEditor})
    topLayout->addWidget(button, 0, Qt::AlignHCenter);

  m_favourites = new QTableWidget(this);
  m_favourites->setObjectName(QStringLiteral("StringGridFav"));
  // The icon header is what lets updateHeader give sections pictures as well as text.
  m_header = new IconHeaderView(m_favourites);
  m_favourites->setHorizontalHeader(m_header);
  m_favourites->setColumnCount(kFavouriteColumns);
  m_favourites->verticalHeader()->hide();
  m_favourites->verticalHeader()->setDefaultSectionSize(kRowHeight);
  m_favourites->horizontalHeader()->setMinimumHeight(kRowHeight + 2);
  m_favourites->horizontalHeader()->setSectionsClickable(true);
  m_favourites->horizontalHeader()->setHighlightSections(false);
  m_favourites->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_favourites->setSelectionMode(QAbstractItemView::SingleSelection);
  m_favourites->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridTabKeys_install(m_favourites, GridTab::LeavesAtOnce);
  m_favourites->setShowGrid(true);
  m_favourites->setFrameShape(QFrame::NoFrame);
  m_favourites->setAutoFillBackground(false);
  m_favourites->viewport()->setAutoFillBackground(false);
  // Every column gets a header item here, so updateHeader can use horizontalHeaderItem(column)
  // without a null check.
  for (int column = 0; column < kFavouriteColumns; ++column)
    m_favourites->setHorizontalHeaderItem(column, new QTableWidgetItem());
  // The hint sits on the viewport and is sized to its whole rect by eventFilter and
  // start_generateFavTable; it is shown only when there are no rows.
  m_noFavourites = new QLabel(m_favourites->viewport());
  m_noFavourites->setObjectName(QStringLiteral("LabelNoFavourites"));
  m_noFavourites->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  m_noFavourites->setWordWrap(true);
  m_noFavourites->setMargin(24);
  QPalette hintPalette = m_noFavourites->palette();
  hintPalette.setColor(QPalette::WindowText, QColor(90, 90, 90));
  m_noFavourites->setPalette(hintPalette);
  m_noFavourites->hide();
  // Lets eventFilter see the viewport's resizes.
  m_favourites->viewport()->installEventFilter(this);

  m_recent = new QComboBox(this);
  m_recent->setObjectName(QStringLiteral("ComboBoxMRUVocabularyFiles"));
  m_recent->setEditable(false);
  m_recent->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  auto* panelMru = new QWidget(this);
  panelMru->setObjectName(QStringLiteral("PanelStartMRU"));
  auto* mruLayout = new QHBoxLayout(panelMru);
  mruLayout->setContentsMargins(0, 6, 0, 6);
  // The stretches on both sides centre the combo box.
  mruLayout->addStretch();
  mruLayout->addWidget(m_recent);
  mruLayout->addStretch();

  m_panelBass = new QWidget(this);
  m_panelBass->setObjectName(QStringLiteral("PanelBass"));
  auto* shape = new QLabel(m_panelBass);
  shape->setObjectName(QStringLiteral("ShapeBass"));
  QImage dot(12, 12, QImage::Format_ARGB32_Premultiplied);
  dot.fill(Qt::transparent);
  {
    // The painter lives in its own block so it has finished drawing before the image is turned
    // into a pixmap.
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 30, 30));
    painter.drawEllipse(QRectF(1, 1, 10, 10));
  }
  shape->setPixmap(pixmapOf(dot));
  m_bassLabel = new QLabel(m_panelBass);
  m_bassLabel->setObjectName(QStringLiteral("LabelBassStatus"));
  auto* bassLayout = new QHBoxLayout(m_panelBass);
  bassLayout->setContentsMargins(8, 2, 8, 4);
  bassLayout->addStretch();
  bassLayout->addWidget(shape);
  bassLayout->addWidget(m_bassLabel);
  bassLayout->addStretch();
  // Stays hidden until setBassPanelVisible(true).
  m_panelBass->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 18, 24, 6);
  layout->setSpacing(12);
  layout->addWidget(m_panelTop, 0, Qt::AlignHCenter);
  // Stretch 1: the table takes the height the other rows leave over.
  layout->addWidget(m_favourites, 1);
  layout->addWidget(panelMru);
  layout->addWidget(m_panelBass);

  connect(m_buttonNew, &QPushButton::clicked, this, &StartPage::newFileRequested);
  connect(m_buttonOpen, &QPushButton::clicked, this, &StartPage::openFileRequested);
  connect(m_buttonMultiEditor, &QPushButton::clicked, this, &StartPage::multiEditorRequested);
  connect(m_recent, &QComboBox::currentIndexChanged, this, &StartPage::mruChanged);
  connect(m_favourites, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { favouriteDoubleClicked(row); });
  // Only the first section reacts; presses on the others do nothing.
  connect(m_header, &QHeaderView::sectionPressed, this, [this](int section) {
    if (section == 0) flipDirection();
  });

  // Sets every text once all widgets exist.
  retranslate();
}

void StartPage::retranslate() {
  m_buttonNew->setText(tr("Create new vocabulary file"));
  m_buttonOpen->setText(tr("Open existing vocabulary file"));
  m_buttonMultiEditor->setText(tr("Edit multiple files"));
  // The combo box is empty until start_fillMRUComboBox has run, and item 0 is its caption.
  if (m_recent->count() > 0) {
    const QSignalBlocker blocker(m_recent);
    m_recent->setItemText(0, rs::rsmrulastvocfiles());
  }
  // Formats with the stored m_bassError, so a language change keeps the library name in the
  // message.
  m_bassLabel->setText(rs::format(rs::rsmiscbasserror(), {m_bassError}));
  m_noFavourites->setText(rs::rsstartnofavourites());
  updateHeader();
}

bool StartPage::eventFilter(QObject* watched, QEvent* event) {
  // Keeps the hint covering the whole viewport as the table is resized.
  if (watched == m_favourites->viewport() && event->type() == QEvent::Resize)
    m_noFavourites->setGeometry(m_favourites->viewport()->rect());
  return QWidget::eventFilter(watched, event);
}

void StartPage::setBassPanelVisible(bool visible) { m_panelBass->setVisible(visible); }

void StartPage::setBassError(const QString& error) {
  m_bassError = error;
  m_bassLabel->setText(rs::format(rs::rsmiscbasserror(), {m_bassError}));
}

void StartPage::start_fillMRUComboBox() {
  // The blocker keeps clear, addItem and setCurrentIndex from reaching mruChanged.
  const QSignalBlocker blocker(m_recent);
  m_recent->clear();
  m_recent->addItem(rs::rsmrulastvocfiles());
  m_recent->addItems(getMRUVocabularyFiles());
  m_recent->setCurrentIndex(0);
  const QFontMetrics metrics(m_recent->font());
  // The width is at least 200 px, otherwise the widest item plus 30 px; for example, a widest text
  // of 250 px gives 280 px.
  int width = 200;
  for (int i = 0; i < m_recent->count(); ++i)
    width = qMax(width, metrics.horizontalAdvance(m_recent->itemText(i)) + 30);
  m_recent->setFixedWidth(width);
}

void StartPage::mruChanged(int index) {
  // Index 0 is the caption and -1 means empty; neither opens anything.
  if (index <= 0) return;
  const QString file = m_recent->itemText(index);
  // Going back to the caption lets the same file be picked again. This re-enters mruChanged with
  // index 0, which returns at once.
  m_recent->setCurrentIndex(0);
  // Direction 0 for files picked from the recent list.
  Q_EMIT fileChosen(file, 0);
}

void StartPage::updateHeader() {
  // One tooltip per column, in column order; column 1, the file name, has no tooltip but is the
  // only column with caption text.
  const QStringList hints = {rs::rsmiscclicktochangedirection(), QString(),
                             rs::rsmisclanguage1(), rs::rsmisclanguage2(),
                             rs::rsmisctotalnumber(), rs::rsmisctotalx(),
                             rs::rsmisclearningtime24hours(), rs::rsmisclearningtime72hours(),
                             rs::rsmischowmanyunlearned(), rs::rsmischowmanyinqueue()};
  for (int column = 0; column < kFavouriteColumns; ++column) {
    QTableWidgetItem* item = m_favourites->horizontalHeaderItem(column);
    item->setText(column == 1 ? rs::rsmiscfilename() : QString());
    item->setToolTip(hints.at(column));
  }
  // The pictures never change but for the direction, so they are drawn once.
  if (m_headerIcons.empty())
    m_headerIcons = {
        pixmapOf(drawDirectionIcon(1, 16)),
        pixmapOf(drawDirectionIcon(2, 16)),
        pixmapOf(drawLanguageIcon(1, 24)),
        pixmapOf(drawLanguageIcon(2, 24)),
        themePixmap("accessories-dictionary", 24),
        pixmapOf(drawMarkingIcon(24)),
        // The same figures as the dashboard's "Recently" box, with its icons.
        functionPixmap(FunctionIcon::LearningTime24Hours, 24),
        functionPixmap(FunctionIcon::LearningTime72Hours, 24),
        functionPixmap(FunctionIcon::Unlearned, 24),
        functionPixmap(FunctionIcon::InQueue, 24),
    };
  // The second picture is the other direction's; the file name has none.
  std::vector<QPixmap> icons = m_headerIcons;
  // Direction tag 0 shows the first direction picture, any other tag the second, so the picture in
  // column 0 follows each flip.
  icons[0] = m_headerIcons[m_directionTag == 0 ? 0 : 1];
  icons[1] = QPixmap();
  m_header->setSectionIcons(std::move(icons));
}

void StartPage::start_generateFavTable() {
  // Details are shown unless the NoFavDetails flag is set.
  const bool details = !readPreferenceFlag(QString::fromLatin1(pref::NoFavDetails));
  // Refreshes the header so its direction picture matches m_directionTag before the rows are
  // built.
  updateHeader();
  const std::vector<FavouriteRow> rows = start_favouriteRows(details, m_directionTag);
  m_favourites->clearContents();
  // Spans left from an earlier missing row would otherwise still cover cells of a row that now has
  // data.
  m_favourites->clearSpans();
  m_favourites->setRowCount(static_cast<int>(rows.size()));
  m_noFavourites->setVisible(rows.empty());
  // Set here as well, because the hint's visibility can change without a resize.
  m_noFavourites->setGeometry(m_favourites->viewport()->rect());
  QFont missingFont = m_favourites->font();
  missingFont.setItalic(true);
  const QColor fixedColour = palette().color(QPalette::Button);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const FavouriteRow& row = rows[static_cast<size_t>(r)];
    for (int column = 0; column < kFavouriteColumns; ++column) {
      auto* item = new QTableWidgetItem(row.cells[static_cast<size_t>(column)]);
      item->setToolTip(row.path);
      // Column 0 is centred on the button colour, columns 4 and up are right-aligned numbers, and
      // columns 1 to 3 keep the default.
      if (column == 0) {
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(fixedColour);
      } else if (column >= 4) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      if (column == kFavouriteQueueColumn && start_isQueueCellHighlighted(item->text()))
        item->setBackground(kQueueWarningColour);
      m_favourites->setItem(r, column, item);
    }
    if (row.missing) {
      // The row stays, so its number keeps matching the entry; it says why it is empty.
      m_favourites->item(r, 0)->setText(QString::number(r + 1));
      QTableWidgetItem* name = m_favourites->item(r, 1);
      name->setText(rs::format(rs::rsstartfavouritemissing(), {QFileInfo(row.path).fileName()}));
      name->setFont(missingFont);
      name->setForeground(QColor(150, 40, 40));
      // Spans from column 1 to the last column, so the message covers the row's empty detail
      // cells.
      m_favourites->setSpan(r, 1, 1, kFavouriteColumns - 1);
    }
  }
  m_favourites->resizeColumnsToContents();
  for (int column = 0; column < kFavouriteColumns; ++column)
    if (m_favourites->columnWidth(column) < kMinimumColumnWidth)
      m_favourites->setColumnWidth(column, kMinimumColumnWidth);
  // Runs after the minimum-width pass, so column 0 ends at 34 px even when its contents are wider.
  m_favourites->setColumnWidth(0, kNumberColumnWidth);
}

void StartPage::flipDirection() {
  // Toggles between 0 and 1 and rebuilds the table, including the header picture.
  m_directionTag = m_directionTag == 0 ? 1 : 0;
  start_generateFavTable();
}

void StartPage::favouriteDoubleClicked(int row) {
  // Row r reads preference FavFile followed by r + 1; row 0 reads FavFile1.
  const int favourite = row + 1;
  if (favourite <= 0) return;
  const QString file = readPreference(QString::fromLatin1(pref::FavFile) + QString::number(favourite));
  const QFileInfo info(file);
  // An empty entry, a file that is gone or a directory does nothing, so double-clicking a missing
  // row has no effect.
  if (file.isEmpty() || !info.exists() || info.isDir()) return;
  // Tag 0 opens with direction 1, any other tag with direction 2.
  Q_EMIT fileChosen(file, m_directionTag == 0 ? 1 : 2);
}
