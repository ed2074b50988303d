/*
 * Shows the about dialog with program, author, licence and library details, link labels, the
 * preference and data directories, and the command-line arguments. The constructor fills the fixed
 * texts and wires the links, each of which is opened through the m_openUrl callback. showMe calls
 * prepare before the modal exec, and prepare refreshes the texts that depend on the running
 * session. setLibraryTexts and fillParameterGrid run again on a language change, because their
 * headings come from translated resource strings.
 */
#include "dialogs/ui/form_about.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QScreen>

#include <gettext-po.h>

#include "audio/playback.h"
#include "base/command_line.h"
#include "base/drawn_icons.h"
#include "base/formatting.h"
#include "base/messages.h"
#include "base/preferences.h"
#include "base/translation.h"
#include "base/ui/grid_tab_keys.h"
#include "data/database.h"
#include "dialogs/ui/link_label.h"
#include "resources/resource_strings.h"
#include "ui_form_about.h"

namespace {

constexpr const char* kAuthor = "The Wortholm authors";
constexpr const char* kEmail = "wortholm@wortholm.org";
constexpr const char* kHomepage = "https://wortholm.org/";

// The warranty disclaimer of the MIT licence under which Wortholm is published.
constexpr const char* kLicence =
    "The software is provided \"as is\", without warranty of any kind, express or implied, including but not "
    "limited to the warranties of merchantability, fitness for a particular purpose and noninfringement. In no "
    "event shall the authors or copyright holders be liable for any claim, damages or other liability, whether in "
    "an action of contract, tort or otherwise, arising from, out of or in connection with the software or the use "
    "or other dealings in the software.";

QString latin1(const char* text) { return QString::fromLatin1(text); }

// Splits the packed libgettextpo version macro into major, minor and patch parts, so a value of
// 0x001508 gives "0.21.8".
QString gettextVersion() {
  return QStringLiteral("%1.%2.%3")
      .arg(LIBGETTEXTPO_VERSION >> 16)
      .arg((LIBGETTEXTPO_VERSION >> 8) & 0xff)
      .arg(LIBGETTEXTPO_VERSION & 0xff);
}

}  // namespace

TFormAbout::TFormAbout(QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::TFormAbout>()),
      m_openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
  m_ui->setupUi(this);
  gridTabKeys_install(m_ui->StringGridCmdLine, GridTab::LeavesAtOnce);
  setObjectName(QStringLiteral("FormAbout"));
  m_ui->Image1->setPixmap(QPixmap::fromImage(drawProgramLogo(240, 60)));
  m_ui->LabelLicence->setText(latin1(kLicence));
  m_ui->LabelVersionInfos->setText(latin1(kAboutVersion));
  m_ui->LabelAuthorInfos->setText(latin1(kAuthor));
  m_ui->LabelWortholmHomepage->setText(latin1(kHomepage));
  m_ui->LabelWortholmEmail->setText(latin1(kEmail));
  m_ui->LabelBassUrl->setText(QStringLiteral("https://github.com/libsdl-org/SDL_mixer"));
  m_ui->LabelSqliteUrl->setText(QStringLiteral("https://www.sqlite.org/"));
  m_ui->LabelQtUrl->setText(QStringLiteral("https://www.qt.io/"));
  m_ui->LabelGettextUrl->setText(QStringLiteral("https://www.gnu.org/software/gettext/"));
  m_ui->LabelIconsUrl1->setText(QStringLiteral("https://gitlab.gnome.org/GNOME/adwaita-icon-theme"));
  m_ui->LabelIconsUrl2->setText(QStringLiteral("https://www.freedesktop.org/wiki/Software/icon-theme/"));
  m_ui->StringGridCmdLine->setStyleSheet(QStringLiteral("alternate-background-color: #D7E4F2;"));

  for (LinkLabel* link : {m_ui->LabelWortholmHomepage, m_ui->LabelBassUrl, m_ui->LabelSqliteUrl, m_ui->LabelQtUrl,
                          m_ui->LabelGettextUrl, m_ui->LabelIconsUrl1, m_ui->LabelIconsUrl2})
    connect(link, &LinkLabel::clicked, this, [this, link] { m_openUrl(QUrl(link->text())); });
  connect(m_ui->LabelWortholmEmail, &LinkLabel::clicked, this,
          [this] { m_openUrl(QUrl(QStringLiteral("mailto:") + m_ui->LabelWortholmEmail->text())); });
  connect(m_ui->LabelPreferencesDirectory, &LinkLabel::clicked, this, &TFormAbout::LabelPreferencesDirectoryClick);
  connect(m_ui->BitBtnShowCommandLineSyntax, &QPushButton::clicked, this, [] {
    messageInterface().showMessage(MessageInterface::Icon::Information, latin1(kApplicationTitle), helpText());
  });
  // The tooltip is set in code rather than by setupUi, so changeEvent sets it again after
  // retranslateUi.
  m_ui->LabelPreferencesDirectory->setToolTip(tr("Open directory"));
  setLibraryTexts();
}

TFormAbout::~TFormAbout() = default;

void TFormAbout::setLibraryTexts() {
  // The translated version word is read on every call, so each library line follows the current
  // language.
  const QString version = rs::rsmiscversion() + QStringLiteral(": ");
  m_ui->LabelBass->setText(QStringLiteral("SDL2_mixer (") + version + bass_version() + u')');
  m_ui->LabelSqlite->setText(QStringLiteral("SQLite (") + version + db_getSQLiteVersion() + u')');
  m_ui->LabelQt->setText(QStringLiteral("Qt (") + version + QString::fromLatin1(qVersion()) + u')');
  m_ui->LabelGettext->setText(QStringLiteral("libgettextpo (") + version + gettextVersion() + u')');
  m_ui->LabelDateInfos->setText(formatDate(kAboutBuildYear, kAboutBuildMonth, kAboutBuildDay));
}

void TFormAbout::prepare() {
  m_ui->PageControl->setCurrentIndex(0);
  setLibraryTexts();
  // Falls back to the primary screen while the dialog has none. With no screen at all, the DPI
  // label is left empty.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  m_ui->LabelResolutionDPI->setText(screen ? QString::number(qRound(screen->logicalDotsPerInch())) : QString());
  m_ui->LabelPreferencesFilenameInfos->setText(getPreferencesFileName());
  m_ui->LabelPreferencesDirectory->setText(getUserDirectory());
  // Where catalogues, character lists and conversion rules are read from.
  m_ui->LabelDataDirectory->setText(getDataDirectory());
  fillParameterGrid();

  // When there is no translator information, both translator labels are hidden.
  const std::optional<QString> translator = readTranslatorInfo();
  m_ui->LabelTranslator->setVisible(translator.has_value());
  m_ui->LabelTranslationInfos->setVisible(translator.has_value());
  m_ui->LabelTranslationInfos->setText(translator.value_or(QString()));
}

void TFormAbout::showMe() {
  prepare();
  exec();
}

void TFormAbout::fillParameterGrid() {
  QTableWidget* grid = m_ui->StringGridCmdLine;
  const QStringList parameters = QStringList{QCoreApplication::applicationFilePath()} + programArguments();
  // There is one header row plus one row per entry, so the executable path and two arguments give
  // four rows, numbered 0 to 2 under the header.
  grid->setRowCount(static_cast<int>(parameters.size()) + 1);
  auto cell = [grid](int row, int column, const QString& text) {
    // The table takes ownership of each new item and deletes any item it replaces, so refilling
    // the grid does not pile up items.
    grid->setItem(row, column, new QTableWidgetItem(text));
  };
  cell(0, 0, rs::rsmiscabbreviationnumber());
  cell(0, 1, rs::rsaboutcmdlineparameter());
  for (int i = 0; i < parameters.size(); ++i) {
    cell(i + 1, 0, QString::number(i));
    cell(i + 1, 1, parameters.at(i));
  }
  grid->resizeColumnsToContents();
}

void TFormAbout::LabelPreferencesDirectoryClick() {
  const QString directory = m_ui->LabelPreferencesDirectory->text();
  // A missing directory is reported before any attempt to open it, and a failed open gets its own
  // message.
  if (!QDir(directory).exists()) {
    showErrorMessage(rs::rsmessageboxdirectorydoesnotexist());
    return;
  }
  if (!m_openUrl(QUrl::fromLocalFile(directory))) showErrorMessage(rs::rsmiscerroropeningpreferencesdirectory());
}

void TFormAbout::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    m_ui->retranslateUi(this);
    m_ui->LabelPreferencesDirectory->setToolTip(tr("Open directory"));
    setLibraryTexts();
    // Refills the grid only when it already has rows, so its translated header row follows the new
    // language.
    if (m_ui->StringGridCmdLine->rowCount() > 0) fillParameterGrid();
  }
  // Every event type, including language changes, is still passed on to the base class.
  QDialog::changeEvent(event);
}
