// .rules files: read, written and read again; applied to a text.
#include <QBuffer>

#include "exchange/conversion_rules.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QBuffer input;
  input.setData(fuzz::bytes(data, size));
  input.open(QIODevice::ReadOnly);
  const TConversionRuleArray rules = rules_read(input);
  for (const TConversionRule& rule : rules) {
    for (const QString* text : {&rule.Search, &rule.Replacement})
      FUZZ_CHECK(!text->contains(QLatin1Char('\n')) && !text->contains(QLatin1Char('\r')));
  }

  QBuffer output;
  output.open(QIODevice::WriteOnly);
  FUZZ_CHECK(rules_write(output, rules));
  output.close();
  output.open(QIODevice::ReadOnly);
  FUZZ_CHECK(rules_read(output) == rules);

  // The rules on the file's own text, as the conversion applies them to
  // every field; an empty text stays empty.
  const QString text = QString::fromUtf8(input.data());
  const QString applied = rules_apply(text, rules);
  FUZZ_CHECK(!text.isEmpty() || applied.isEmpty());
  return 0;
}
