#include "cli/cli.h"

namespace cli {

const std::vector<Command>& commands() {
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
  };
  return list;
}

}  // namespace cli
