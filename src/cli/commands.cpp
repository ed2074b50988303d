/*
 * Holds the table of subcommands that run() searches by name and printToolHelp lists, in the order
 * of the tool help. Each entry gives the name typed on the command line, the one-line summary for
 * the tool help, the full usage text printed for --help and after a usage error, and the function
 * that runs the subcommand. commandNamed aborts for a name not in this table, so the name string a
 * subcommand passes to parseArguments or commandNamed must match its entry here exactly.
 */
#include "cli/cli.h"

namespace cli {

// Built once on the first call as a function-local static, so the table is ready whenever run() or
// a subcommand first asks for it, whatever the order in which static objects of other files are
// initialised. The returned reference stays valid for the whole run, and find() and commandNamed
// hand out pointers and references into it.
const std::vector<Command>& commands() {
  // The usage texts are written out with fputs, which adds no newline, so each must end in "\n".
  // The positional arguments each usage names must match the count its subcommand passes to
  // parseArguments: two for import-csv (FILE CSV) and one for report, check, new and lessons. Only
  // merge takes a variable number of positional arguments, and it checks for at least three
  // itself. Options may be given as "--name value" or "--name=value", as Arguments::parse accepts
  // both forms.
  static const std::vector<Command> list = {
      {"report", "print the report on a file (as wortholm5 FILE -c), or one JSON object",
       "Usage: wortholm-cli report FILE [--json]\n"
       "Prints the report on FILE exactly as \"wortholm5 FILE -c\" prints it.\n"
       "  --json   one JSON object instead: file, size, title, language1, language2, lessons,\n"
       "           items, marked and directions (\"1->2\", \"2->1\": boxes, due, unlearned and\n"
       "           forecast, the items joining the queue on each of the next 30 days)\n",
       report},
      {"check", "check a file: validation, SQLite integrity, items and statistics without lesson",
       "Usage: wortholm-cli check FILE\n"
       "Prints each problem of FILE on its own line and exits 1, or prints \"OK\".\n",
       check},
      {"new", "create an empty vocabulary file",
       "Usage: wortholm-cli new FILE --title T --language1 A --language2 B [--overwrite]\n"
       "Creates FILE (\".vok5\" is added or replaces another extension) and prints its path.\n"
       "An existing file is refused unless --overwrite is given.\n",
       newFile},
      {"lessons", "list the lessons with their item counts",
       "Usage: wortholm-cli lessons FILE\n"
       "Prints each lesson name and its number of items, tab-separated, in name order.\n",
       lessons},
      {"import-csv", "import the rows of a CSV file as new items, with the import's rules",
       "Usage: wortholm-cli import-csv FILE CSV --language1-column N --language2-column M\n"
       "         [--lesson-column K | --lesson NAME] [--synonyms1-column N] [--synonyms2-column N]\n"
       "         [--pronunciation1-column N] [--pronunciation2-column N] [--comment-column N]\n"
       "         [--separator semicolon|comma|tab] [--skip-existing]\n"
       "Reads CSV as the import dialog does and adds its rows to FILE in the starting box.\n"
       "Column numbers start at 1. --lesson puts every row into one lesson (created when missing);\n"
       "--skip-existing leaves out rows whose two language texts are already an item of FILE.\n"
       "Leading rows whose first field starts with \"Title:\" or \"Author:\" (written by other\n"
       "vocabulary trainers) are left out.\n",
       importCsv},
      {"export-csv", "write chosen lessons and columns of a file as CSV",
       "Usage: wortholm-cli export-csv FILE OUT [--columns LIST] [--separator semicolon|comma|tab]\n"
       "         [--lesson NAME ...] [--overwrite]\n"
       "LIST is a comma-separated choice of lesson, language1, language2, synonyms1, synonyms2,\n"
       "pronunciation1, pronunciation2, comment (default: language1,language2). Without --lesson\n"
       "every lesson is written. An existing OUT is refused unless --overwrite is given.\n",
       exportCsv},
      {"merge", "merge vocabulary files into a new one, with their statistics",
       "Usage: wortholm-cli merge OUT IN1 IN2 [IN...] [--join-lessons] [--overwrite]\n"
       "Writes the log of the merge dialog to standard output; on failure \"Stopped: \" and why.\n"
       "Lessons of the same trimmed name stop the merge; --join-lessons makes them one lesson.\n",
       merge},
      {"convert-vok2", "convert a version 4.3 file (.vok2) into CSV for the import",
       "Usage: wortholm-cli convert-vok2 IN OUT [--rules FILE] [--overwrite]\n"
       "Reads IN, applies the conversion rules (the default table, or those of FILE) and writes\n"
       "the CSV the import reads (semicolons, every field quoted).\n",
       convertVok2},
      {"import-kvtml", "import the lessons and items of a KVTML file, with their learning progress",
       "Usage: wortholm-cli import-kvtml FILE IN [--start-fresh]\n"
       "Reads IN (KVTML 2, or the older KVTML 1, of the KDE vocabulary trainers) and adds its items\n"
       "to FILE in one transaction: nested lessons as \"Parent / Child\", items in no lesson into\n"
       "\"Imported\", pictures and sounds inside IN's folder copied into FILE's folders. Grades become\n"
       "boxes, dates and counters; --start-fresh puts every item into the starting box instead.\n",
       importKvtml},
      {"export-kvtml", "write chosen lessons of a file as KVTML 2 for the KDE vocabulary trainers",
       "Usage: wortholm-cli export-kvtml FILE OUT [--lesson NAME ...] [--overwrite]\n"
       "Writes the lessons as containers with texts, comments, pronunciations, synonyms and the\n"
       "learning progress as grades. Without --lesson every lesson is written. An existing OUT is\n"
       "refused unless --overwrite is given; OUT may never be FILE.\n",
       exportKvtml},
      {"import-apkg", "import the notes of an Anki package (.apkg) as new items",
       "Usage: wortholm-cli import-apkg FILE IN [--start-fresh]\n"
       "Reads the Anki package IN and adds its notes to FILE in one transaction: the first two\n"
       "fields of notes of standard note types as language 1 and 2, further fields as the comment,\n"
       "decks as lessons (\"A::B\" as \"A / B\"), sounds and images copied into FILE's folders.\n"
       "Cloze, image occlusion and other notes are counted and listed as skipped. Learned cards\n"
       "keep their progress as boxes and dates; --start-fresh puts every item into the starting\n"
       "box, never learned.\n",
       importApkg},
  };
  // The same object on every call; adding entries means editing the initialiser above, since
  // nothing appends to it at run time.
  return list;
}

}  // namespace cli
