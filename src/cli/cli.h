#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>
#include <optional>

// wortholm-cli: the vocabulary file on the command line. Every subcommand
// prints its errors to standard error and returns 0 on success, 1 on failure
// and 2 on wrong usage.

namespace cli {

inline constexpr int kOk = 0;
inline constexpr int kFailure = 1;
inline constexpr int kUsage = 2;

// Arguments of one subcommand: positional values and "--name value" or
// "--name=value" options; flags are options without a value.
class Arguments final {
public:
  // valueOptions take a value, flagOptions none; repeatable options collect
  // every occurrence. An unknown option or a missing value is a usage error.
  static std::optional<Arguments> parse(const QStringList& args, const QStringList& valueOptions,
                                        const QStringList& flagOptions, QString* error);

  const QStringList& positional() const { return m_positional; }
  bool has(const QString& name) const { return m_values.count(name) > 0; }
  QString value(const QString& name) const;
  QStringList values(const QString& name) const;

private:
  QStringList m_positional;
  std::multimap<QString, QString> m_values;
};

struct Command {
  const char* name;
  const char* summary;
  const char* usage;  // the whole help text of the subcommand
  std::function<int(const QStringList& args)> run;
};

const std::vector<Command>& commands();
// Runs the tool on the arguments after the program name.
int run(const QStringList& args);

// Helpers the subcommands share.
void printOut(const QString& line);
void printError(const QString& line);
int usageError(const Command& command, const QString& message);
QString absolutePath(const QString& path);
const Command& commandNamed(const char* name);
// The arguments of a subcommand with exactly `positional` values; on a usage
// error the help is printed, exitCode set and std::nullopt returned.
std::optional<Arguments> parseArguments(const char* name, const QStringList& args, qsizetype positional,
                                        const QStringList& valueOptions, const QStringList& flagOptions, int* exitCode);
// Opens a vocabulary file with the program's checks through the shared
// connection; a refusal's messages go to standard error.
bool openVocabularyFile(const QString& path);
// Refuses, with the reason printed, an output that is one of the inputs or no
// regular file, or that exists while args has no --overwrite.
bool mayReplaceOutput(const Arguments& args, const QString& output, const QStringList& inputs);
// The lessons of the open vocabulary file and which of them the --lesson
// options name (every lesson without one). nullopt, with the file closed and
// the reason printed, when a name is no lesson of the file.
struct ChosenLessons {
  QStringList names;
  std::vector<std::int64_t> ids;
  std::vector<char> checked;
};
std::optional<ChosenLessons> chooseLessons(const Arguments& args, const QString& vocabulary);

// The subcommands, one file each.
int report(const QStringList& args);
int check(const QStringList& args);
int newFile(const QStringList& args);
int lessons(const QStringList& args);
int importCsv(const QStringList& args);
int exportCsv(const QStringList& args);
int merge(const QStringList& args);
int convertVok2(const QStringList& args);
int importKvtml(const QStringList& args);
int exportKvtml(const QStringList& args);
int importApkg(const QStringList& args);

}  // namespace cli
