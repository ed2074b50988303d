#pragma once

// Resource strings of the dashboard, pictures and diary: X(identifier, "English text").
#define WH_RS_DASHBOARD(X) \
  X(rsdashboardvocabularycountzero, "vocabulary items") \
  X(rsdashboardvocabularycountone, "vocabulary item") \
  X(rsdashboardvocabularycountseveral, "vocabulary items") \
  X(rsdashboardpopupfilesettings, "File settings") \
  X(rsdashboardpopupimportcsv, "Import from CSV file") \
  X(rsdashboardpopupexportcsv, "Export to CSV file") \
  X(rsdashboardpopupexporthtml, "Export to HTML file") \
  X(rsdashboardpopupprint, "Print") \
  X(rsdashboardpopupdeletestatistics, "Delete statistics")
