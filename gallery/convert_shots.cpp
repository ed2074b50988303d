// The conversion of an old .vok2 file: codes as read, then after the German rules.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "app/ui/form_main.h"
#include "exchange/ui/form_convert_vok2.h"
#include "gallery.h"
#include "support/scripted_messages.h"

namespace {

// A small file in the old format, written as the old program did: Latin-1,
// a header element first, one element per entry.
QString writeSampleVok2(const QString& folder) {
  // %1 takes the entry lines. The declared encoding is ISO-8859-1, which matches the toLatin1
  // write below, so the umlauts survive as single bytes.
  const QString text = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
      "<vokabeldatei>\n"
      "  <kopf><version>4.3</version><sprache1>Deutsch</sprache1><sprache2>English</sprache2></kopf>\n"
      "%1</vokabeldatei>\n");
  // Twelve rows of lesson, word 1, word 2, synonyms and comment, in the same order as the elements
  // of each entry.
  const char* const rows[][5] = {
      {"Haus und Garten", "das Haus, die Häuser", "house", "das Gebäude", "Plural mit Umlaut###alt"},
      {"Haus und Garten", "der Schlüssel", "key", "", ""},
      {"Haus und Garten", "die Tür", "door", "die Pforte", "\"Tür zu!\" = \"Close the door!\""},
      {"Essen und Trinken", "das Frühstück", "breakfast", "", ""},
      {"Essen und Trinken", "süß", "sweet", "", "Gegenteil: sauer"},
      {"Essen und Trinken", "das Brot", "bread", "", ""},
      {"Essen und Trinken", "der Käse", "cheese", "", "französisch: le fromage"},
      {"Reisen", "die Straße", "street, road", "die Gasse", ""},
      {"Reisen", "der Bahnhof", "station", "", ""},
      {"Reisen", "fahren", "to go, to drive", "", "fuhr, ist gefahren"},
      {"Reisen", "die Fähre", "ferry", "", ""},
      {"Reisen", "übermorgen", "the day after tomorrow", "", ""},
  };
  QString entries;
  for (const auto& row : rows)
    entries += QStringLiteral("  <eintrag><lektion>%1</lektion><wort1>%2</wort1><wort2>%3</wort2>"
                              "<synonyme>%4</synonyme><kommentar>%5</kommentar></eintrag>\n")
                   .arg(QString::fromUtf8(row[0]), QString::fromUtf8(row[1]), QString::fromUtf8(row[2]),
                        QString::fromUtf8(row[3]), QString::fromUtf8(row[4]).toHtmlEscaped());
  const QString path = folder + QStringLiteral("/wortschatz.vok2");
  QFile file(path);
  // A failed open writes nothing and gives no error, yet the path is still returned.
  if (file.open(QIODevice::WriteOnly)) file.write(text.arg(entries).toLatin1());
  return path;
}

// The path is queued in fileAnswers before the click, so the scripted file dialog that the button
// opens answers with the sample file.
TFormConvertVok2* openDialog(gallery::Context& c) {
  auto* dialog = c.mainWindow().findChild<TFormConvertVok2*>();
  dialog->show();
  c.messages().fileAnswers.push_back(writeSampleVok2(c.workDirectory()));
  dialog->findChild<QPushButton*>(QStringLiteral("ButtonOpenVok2File"))->click();
  return dialog;
}

// Shows the codes as read: the grid gets focus and search down is clicked before the shot is
// saved.
const gallery::Registration loaded("convert_vok2_loaded", [](gallery::Context& c) {
  TFormConvertVok2* dialog = openDialog(c);
  auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("StringGridVocabulary"));
  grid->setFocus();
  dialog->findChild<QToolButton*>(QStringLiteral("SpeedButtonSearchDown"))->click();
  c.save(QStringLiteral("convert_vok2_loaded"), dialog);
  dialog->hide();
});

const gallery::Registration converted("convert_vok2_converted", [](gallery::Context& c) {
  TFormConvertVok2* dialog = openDialog(c);
  // Queued before the import button, so that its file dialog picks the German rules; the convert
  // click then applies them.
  c.messages().fileAnswers.push_back(QStringLiteral(WH_SOURCE_DIR "/resources/rules/german.rules"));
  dialog->findChild<QToolButton*>(QStringLiteral("SpeedButtonImportTable"))->click();
  dialog->findChild<QPushButton*>(QStringLiteral("BitBtnConvert"))->click();
  c.save(QStringLiteral("convert_vok2_converted"), dialog);
  // The smallest size the window allows.
  dialog->resize(dialog->minimumSize());
  c.save(QStringLiteral("convert_vok2_minimum"), dialog);
  dialog->hide();
});

}  // namespace
