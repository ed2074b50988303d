// Interface language catalogues (.po), which a learner may drop into the
// languages folder. libgettextpo reads files only, so the bytes go to one.
#include "base/translation.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString path = fuzz::writeTemporaryFile(QStringLiteral("wortholm5.xx.po"), fuzz::bytes(data, size));
  const std::optional<PoCatalogue> catalogue = PoCatalogue::read(path);
  if (!catalogue) return 0;
  translatorInfoFromHeader(catalogue->header());
  // Looked up the way the translator asks: identifier, window class, none.
  const QString found =
      catalogue->lookup(QStringLiteral("Yes"), {QStringLiteral("rsyes"), QStringLiteral("TFormMain")});
  FUZZ_CHECK(found.isEmpty() || catalogue->size() > 0);
  return 0;
}
