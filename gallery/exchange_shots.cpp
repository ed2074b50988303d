// CSV import with a file of the demo words read and its columns chosen, and
// the export dialog on its CSV and print tabs.
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QTextDocument>

#include "app/ui/form_main.h"
#include "data/database.h"
#include "data/lessons.h"
#include "exchange/csv_table_model.h"
#include "exchange/export_csv.h"
#include "exchange/export_html.h"
#include "exchange/export_selection.h"
#include "exchange/ui/form_csv_import.h"
#include "exchange/ui/form_output.h"
#include "gallery.h"

namespace {

const gallery::Registration csvImport("csv_import", [](gallery::Context& c) {
  TFormMain& window = c.mainWindow();
  window.openVocabularyFile(c.demoFile(), 0);
  // A CSV file of the demo words, as the export writes it.
  TFormOutput output(&window);
  // A TFormOutput on the stack, prepared with 1, supplies the vocabulary rows and their checks.
  // export_selectedValues keeps columns 0, 1, 2 and 7, and export_writeCsv writes them with ';' as
  // the separator.
  output.prepare(1);
  const QString path = c.workDirectory() + QStringLiteral("/demo.csv");
  QSaveFile file(path);
  file.open(QIODevice::WriteOnly);
  export_writeCsv(
      file, export_selectedValues(output.vocabularyModel()->rows(), output.vocabularyModel()->checks(), {0, 1, 2, 7}),
      QLatin1Char(';'));
  // QSaveFile writes to a temporary file and replaces the target only on commit. Because of that,
  // the path is handed to the import only after this line.
  file.commit();

  auto* dialog = window.findChild<TFormCSVImport*>();
  dialog->show();
  dialog->findChild<QLineEdit*>(QStringLiteral("EditFilename"))->setText(path);
  // The file is read first, so the combo boxes have entries to choose from.
  dialog->BitBtnReadCSVClick();
  const char* lists[] = {"ComboBoxLesson", "ComboBoxLanguage1", "ComboBoxLanguage2", "ComboBoxComment"};
  // Each combo box gets the index of its place in the list, for example ComboBoxLanguage2 gets
  // index 2. The grid model's entry 1 is then unchecked, so the picture shows one row left out.
  for (int i = 0; i < 4; ++i) dialog->findChild<QComboBox*>(QString::fromLatin1(lists[i]))->setCurrentIndex(i);
  dialog->gridModel()->setChecked(1, false);
  c.save(QStringLiteral("csv_import"), dialog);
  dialog->hide();
});

const gallery::Registration exportCsv("export_csv", [](gallery::Context& c) {
  TFormMain& window = c.mainWindow();
  window.openVocabularyFile(c.demoFile(), 0);
  auto* dialog = window.findChild<TFormOutput*>();
  // prepare(1) opens the CSV tab. Unchecking lesson entry 0 and vocabulary entry 1 shows both
  // lists with something left out.
  dialog->prepare(1);
  dialog->lessonModel()->setChecked(0, false);
  dialog->vocabularyModel()->setChecked(1, false);
  c.save(QStringLiteral("export_csv"), dialog);
});

const gallery::Registration exportPrint("export_print", [](gallery::Context& c) {
  TFormMain& window = c.mainWindow();
  window.openVocabularyFile(c.demoFile(), 0);
  auto* dialog = window.findChild<TFormOutput*>();
  // prepare(3) opens the print tab, and the test-sheet combo is switched to index 1.
  dialog->prepare(3);
  dialog->findChild<QComboBox*>(QStringLiteral("ComboBoxPrintTestSheet"))->setCurrentIndex(1);
  c.save(QStringLiteral("export_print"), dialog);
});

}  // namespace

namespace {

// The first page of a printed test sheet (language 2 left empty), drawn as the
// printer gets it.
const gallery::Registration exportTestSheet("export_test_sheet_page", [](gallery::Context& c) {
  TFormMain& window = c.mainWindow();
  window.openVocabularyFile(c.demoFile(), 0);
  auto* dialog = window.findChild<TFormOutput*>();
  dialog->prepare(3);
  dialog->findChild<QComboBox*>(QStringLiteral("ComboBoxPrintTestSheet"))->setCurrentIndex(1);
  // The setup matches export_print, but the sheet is drawn instead of the dialog. sheetFor(3)
  // gives the sheet, export_html turns it into HTML, and a QTextDocument lays it out at A4 size.
  const std::optional<ExportSheet> sheet = dialog->sheetFor(3);
  QTextDocument document;
  document.setHtml(export_html(*sheet));
  const QSizeF page(595, 842);  // A4 in points
  document.setPageSize(page);
  // The image has the page's size in points, 595 by 842 pixels. It is filled white first because
  // the document paints only its text and lines.
  QImage image(page.toSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  document.drawContents(&painter, QRectF(QPointF(0, 0), page));
  // The painter is ended before the image is saved, so all drawing is finished in it.
  painter.end();
  c.save(QStringLiteral("export_test_sheet_page"), image);
});

}  // namespace
