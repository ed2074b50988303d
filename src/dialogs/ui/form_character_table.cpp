/*
 * A non-modal dialog that reads a character list file from a folder, lays its codes out in a
 * read-only grid of square cells, and shows the current cell's character, code text and Unicode
 * name below the grid. A double click inserts that character into the target plain-text field.
 * Every showing runs FormShow, which refills the list names and restores the last list from the
 * preferences. It also resets the column choice and the font size, then lays out, sizes and widens
 * the grid. loadList fills m_codes and calls layOutGrid, which rebuilds the cells. zoom and
 * fitColumns share m_fontSize and the grid font, and the translatable texts live in m_texts
 * lambdas that changeEvent reapplies.
 */
#include "dialogs/ui/form_character_table.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/preferences.h"
#include "base/ui/grid_tab_keys.h"
#include "base/ui/icon_theme.h"
#include "dialogs/character_lists.h"
#include "dialogs/ui/help_image.h"
#include "resources/resource_strings.h"

namespace {

// Preference key: loadList writes the name of each list it loads, and FormShow looks that name up
// again on the next opening.
constexpr auto kLastCharacterList = "LastCharacterList";

// Creates a named label owned by parent; its text comes later from an m_texts lambda.
QLabel* label(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

// A flat tool button with a themed icon; its tooltip is set by a retranslation lambda.
QToolButton* flatButton(QWidget* parent, const char* name, const char* icon) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoRaise(true);
  b->setIcon(themeIcon(icon));
  return b;
}

}  // namespace

TFormCharacterTable::TFormCharacterTable(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormCharacterTable"));
  // Every translatable text is set inside a lambda held by m_texts, so changeEvent can set all of
  // them again when the language changes.
  m_texts.add([this] { setWindowTitle(tr("Character table")); });
  setModal(false);
  setMinimumSize(540, 620);
  resize(540, 620);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 0);
  auto* top = new QGridLayout;
  m_help = makeHelpImage(this, QStringLiteral("ImageHelp"));
  m_lists = new QComboBox(this);
  m_lists->setObjectName(QStringLiteral("ComboBoxLists"));
  m_columns = new QComboBox(this);
  m_columns->setObjectName(QStringLiteral("ComboBoxNumberOfColumns"));
  // characterTable_columnCount turns the chosen text into the column count; FormShow picks index
  // 2, the "15" entry, on every opening.
  m_columns->addItems({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("16"),
                       QStringLiteral("20"), QStringLiteral("25")});
  auto* zoomOut = flatButton(this, "SpeedButtonZoomOut", "zoom-out-symbolic");
  auto* zoomIn = flatButton(this, "SpeedButtonZoomIn", "zoom-in-symbolic");
  QLabel* listsLabel = label(this, "LabelAvailableCharacterLists");
  QLabel* columnsLabel = label(this, "LabelNumberOfColumns");
  m_texts.add([this, zoomOut, zoomIn, listsLabel, columnsLabel] {
    zoomOut->setToolTip(tr("Zoom out"));
    zoomIn->setToolTip(tr("Zoom in"));
    listsLabel->setText(tr("Available character lists:"));
    columnsLabel->setText(tr("Number of columns:"));
  });
  // The help image spans both rows of column 0, and each caption sits on row 0 above its combo
  // box. Only column 1, the list chooser, stretches.
  top->addWidget(m_help, 0, 0, 2, 1, Qt::AlignTop);
  top->addWidget(listsLabel, 0, 1);
  top->addWidget(m_lists, 1, 1);
  top->addWidget(columnsLabel, 0, 2);
  top->addWidget(m_columns, 1, 2);
  top->addWidget(zoomOut, 1, 3);
  top->addWidget(zoomIn, 1, 4);
  top->setColumnStretch(1, 1);
  root->addLayout(top);

  m_grid = new QTableWidget(this);
  m_grid->setObjectName(QStringLiteral("StringGridCharacters"));
  m_grid->horizontalHeader()->hide();
  m_grid->verticalHeader()->hide();
  m_grid->horizontalHeader()->setDefaultSectionSize(40);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridTabKeys_install(m_grid, GridTab::LeavesAtOnce);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  root->addWidget(m_grid, 1);

  auto* bottom = new QHBoxLayout;
  auto* selectedColumn = new QVBoxLayout;
  QLabel* selectedLabel = label(this, "LabelSelectedCharacter");
  m_texts.add([this, selectedLabel] { selectedLabel->setText(tr("Selected character:")); });
  selectedColumn->addWidget(selectedLabel);
  auto* square = new QFrame(this);
  square->setObjectName(QStringLiteral("PanelCharacter"));
  square->setFixedSize(80, 80);
  square->setAutoFillBackground(true);
  // A fixed white background and black text for the preview square, independent of the current
  // palette.
  QPalette white = square->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  square->setPalette(white);
  auto* squareLayout = new QVBoxLayout(square);
  m_character = label(square, "LabelCharacter");
  m_character->setAlignment(Qt::AlignCenter);
  squareLayout->addWidget(m_character);
  selectedColumn->addWidget(square);
  bottom->addLayout(selectedColumn);
  auto* details = new QGridLayout;
  m_unicode = label(this, "LabelUnicode");
  m_unicode->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* copy = flatButton(this, "SpeedButtonCopyToClipboard", "edit-copy-symbolic");
  m_description = label(this, "LabelCharacterDescription");
  m_description->setWordWrap(true);
  QLabel* unicodeLabel = label(this, "LabelUnicodeStatic");
  m_texts.add([this, copy, unicodeLabel] {
    copy->setToolTip(tr("Copy character to clipboard"));
    unicodeLabel->setText(tr("Unicode:"));
  });
  details->addWidget(unicodeLabel, 0, 0);
  details->addWidget(m_unicode, 0, 1);
  details->addWidget(copy, 0, 2);
  details->addWidget(m_description, 1, 0, 1, 3);
  details->setColumnStretch(1, 1);
  bottom->addLayout(details, 1);
  root->addLayout(bottom);

  m_status = new QStatusBar(this);
  m_status->setObjectName(QStringLiteral("StatusBar1"));
  m_status->setSizeGripEnabled(false);
  root->addWidget(m_status);

  // activated fires only on a user's choice, not on setCurrentIndex, so FormShow has to call
  // loadList itself after choosing an entry.
  connect(m_lists, &QComboBox::activated, this, [this] { loadList(m_lists->currentText()); });
  connect(m_columns, &QComboBox::activated, this, &TFormCharacterTable::layOutGrid);
  // Both signals lead to the same slot, which ignores their arguments and reads the grid's current
  // cell. cellClicked also covers a click on the cell that is already current, where
  // currentCellChanged does not fire.
  connect(m_grid, &QTableWidget::currentCellChanged, this, &TFormCharacterTable::showSelectedCharacter);
  connect(m_grid, &QTableWidget::cellClicked, this, &TFormCharacterTable::showSelectedCharacter);
  connect(m_grid, &QTableWidget::cellDoubleClicked, this, &TFormCharacterTable::StringGridCharactersDblClick);
  connect(zoomIn, &QToolButton::clicked, this, [this] { zoom(1); });
  connect(zoomOut, &QToolButton::clicked, this, [this] { zoom(-1); });
  // Copies the text of the preview label, which is empty when no cell with a character is current.
  connect(copy, &QToolButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(m_character->text()); });
  // The help tooltip contains listFolder(); FormShow also sets it again, because setListFolder can
  // change the folder after construction.
  m_texts.add([this] { m_help->setToolTip(helpText()); });
}

TFormCharacterTable::~TFormCharacterTable() = default;

void TFormCharacterTable::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) m_texts.retranslate();
  QDialog::changeEvent(event);
}

// Three lines: the stored-lists note, the folder the lists are read from, and the double-click
// hint.
QString TFormCharacterTable::helpText() const {
  return rs::rscharactertablelistsstored() + QLatin1Char('\n') + listFolder() + QLatin1Char('\n') +
         rs::rscharactertabledoubleclick();
}

// An empty m_folder means the program's "characterlists" subdirectory.
QString TFormCharacterTable::listFolder() const {
  return m_folder.isEmpty() ? getProgramSubdirectory(QStringLiteral("characterlists")) : m_folder;
}

// With nullptr the previous target stays, and double clicks still go into it; only the status text
// is cleared. Otherwise the status bar shows the target's object name.
void TFormCharacterTable::SetTargetMemo(QPlainTextEdit* memo) {
  if (!memo) {
    m_status->clearMessage();
    return;
  }
  m_target = memo;
  m_status->showMessage(memo->objectName());
}

// The base handler runs first; every showing then reloads lists, fonts and layout through
// FormShow.
void TFormCharacterTable::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFormCharacterTable::FormShow() {
  const QString folder = listFolder();
  m_lists->clear();
  m_lists->addItems(characterTable_listNames(folder));
  // findText gives -1 when nothing is stored or the stored list is gone, and then the first list
  // is used. With no lists at all nothing is loaded, and m_codes keeps whatever it held before.
  const int last = m_lists->findText(readPreference(QString::fromLatin1(kLastCharacterList)));
  if (last >= 0) {
    m_lists->setCurrentIndex(last);
    loadList(m_lists->currentText());
  } else if (m_lists->count() > 0) {
    m_lists->setCurrentIndex(0);
    loadList(m_lists->currentText());
  }
  // Column and font choices reset on every opening, whatever the user chose last time.
  m_columns->setCurrentIndex(2);
  m_character->clear();
  m_unicode->clear();
  QFont font = m_grid->font();
  // The font name "default" keeps the grid's own family; any other name replaces it.
  if (const QString name = getFontName(); name != QLatin1String("default")) font.setFamily(name);
  m_fontSize = 16;
  font.setPointSize(m_fontSize);
  m_grid->setFont(font);
  QFont big = font;
  // A 40-pixel preview font, so the character fills much of the 80×80 square.
  big.setPixelSize(40);
  m_character->setFont(big);
  // This relayout is needed because loadList above ran with the column choice that was current
  // before the reset.
  layOutGrid();
  fitColumns();
  // Runs after fitColumns, so the header length already reflects the final cell width.
  widenToShowEveryColumn();
  showSelectedCharacter();
  m_help->setToolTip(helpText());
}

void TFormCharacterTable::widenToShowEveryColumn() {
  // Room for the columns, the frame and a vertical scroll bar, which long
  // lists need.
  const int grid = m_grid->horizontalHeader()->length() + 2 * m_grid->frameWidth() +
                   m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid);
  // Example: 15 columns of 40 px give a header of 600. A 1 px frame on each side adds 2, and the
  // scroll bar extent is added on top, along with the 6 + 6 layout margins. The dialog only ever
  // grows here and is never shrunk.
  const QMargins margins = layout()->contentsMargins();
  const int needed = grid + margins.left() + margins.right();
  if (width() < needed) resize(needed, height());
}

// An empty name or a missing file returns early: the grid, m_codes and the stored preference all
// stay as they were.
void TFormCharacterTable::loadList(const QString& name) {
  const QString path = listFolder() + QLatin1Char('/') + name;
  if (name.isEmpty() || !QFile::exists(path)) return;
  writePreference(QString::fromLatin1(kLastCharacterList), name);
  m_codes = characterTable_loadCodes(path);
  layOutGrid();
}

void TFormCharacterTable::layOutGrid() {
  // With no codes, the old cells stay untouched and the column change is ignored.
  const int columns = characterTable_columnCount(m_columns->currentText());
  if (m_codes.isEmpty()) return;
  m_grid->clear();
  m_grid->setColumnCount(columns);
  m_grid->setRowCount(characterTable_rowCount(static_cast<int>(m_codes.size()), columns));
  // Fills row by row: code k goes to row k / columns, column k % columns. With 23 codes in 10
  // columns, code 22 lands at row 2, column 2. Any later cells in that row get no item.
  for (int k = 0; k < m_codes.size(); ++k) {
    auto* cell = new QTableWidgetItem(characterTable_character(m_codes[k]));
    cell->setTextAlignment(Qt::AlignCenter);
    m_grid->setItem(k / columns, k % columns, cell);
  }
  fitColumns();
  // Selecting the first cell makes the preview show the first character, and the focus lets arrow
  // keys move through the grid at once.
  m_grid->setCurrentCell(0, 0);
  m_grid->setFocus();
  showSelectedCharacter();
}

void TFormCharacterTable::fitColumns() {
  // Square cells: side = max(40, font height + 12). A height of 22 gives 40, and a height of 34
  // gives 46.
  const int side = std::max(40, QFontMetrics(m_grid->font()).height() + 12);
  m_grid->horizontalHeader()->setDefaultSectionSize(side);
  m_grid->verticalHeader()->setDefaultSectionSize(side);
  for (int c = 0; c < m_grid->columnCount(); ++c) m_grid->setColumnWidth(c, side);
  for (int r = 0; r < m_grid->rowCount(); ++r) m_grid->setRowHeight(r, side);
}

void TFormCharacterTable::showSelectedCharacter() {
  const int row = m_grid->currentRow();
  const int column = m_grid->currentColumn();
  const QTableWidgetItem* cell = row >= 0 && column >= 0 ? m_grid->item(row, column) : nullptr;
  const QString text = cell ? cell->text() : QString();
  m_character->setText(text);
  // Reverses the layout mapping back to an m_codes index. Cells without an item give empty text,
  // and these, together with a position past the end, clear the code and the name.
  const int position = row * m_grid->columnCount() + column;
  const bool known = !text.isEmpty() && row >= 0 && column >= 0 && position < m_codes.size();
  m_unicode->setText(known ? characterTable_codeText(m_codes[position]) : QString());
  m_description->setText(known ? characterTable_unicodeName(m_codes[position]) : QString());
}

void TFormCharacterTable::StringGridCharactersDblClick() {
  // m_target is a QPointer, so a deleted field reads as null. A disabled or hidden field is
  // skipped as well.
  if (!m_target || !m_target->isEnabled() || !m_target->isVisible()) return;
  const QTableWidgetItem* cell = m_grid->currentItem();
  if (!cell) return;
  m_target->textCursor().insertText(cell->text());  // replaces a selection
  Q_EMIT characterInserted();
}

void TFormCharacterTable::zoom(int step) {
  // Example: at 8 a step of -1 is allowed and gives 7; at 7 it is refused. Growing has no limit
  // here, and zooming never widens the dialog.
  if (step < 0 && m_fontSize < 8) return;  // never below 7
  m_fontSize += step;
  QFont font = m_grid->font();
  font.setPointSize(m_fontSize);
  m_grid->setFont(font);
  fitColumns();
}
