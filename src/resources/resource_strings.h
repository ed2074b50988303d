#pragma once

#include <QCoreApplication>
#include <QString>

#include <utility>
#include <vector>

// Every text a user sees, named by its identifier with its English text.
// The English text is the message id of the translation catalogues and the
// identifier its context, so one English text may be translated differently
// in two places. Call sites read e.g. rs::rsmessageboxerror().
// Each subsystem keeps its list in strings_<subsystem>.h; together they are
// the one table of resource strings.
#include "resources/strings_app.h"
#include "resources/strings_data.h"
#include "resources/strings_learning.h"
#include "resources/strings_dashboard.h"
#include "resources/strings_editing.h"
#include "resources/strings_exchange.h"
#include "resources/strings_multieditor.h"
#include "resources/strings_dialogs.h"
#include "resources/strings_audio.h"
#include "resources/strings_controls.h"
#include "resources/strings_foreign.h"
#include "resources/strings_kvtml.h"
#include "resources/strings_anki.h"

#define WH_RESOURCE_STRINGS(X) WH_RS_APP(X) WH_RS_DATA(X) WH_RS_LEARNING(X) WH_RS_DASHBOARD(X) WH_RS_EDITING(X) WH_RS_EXCHANGE(X) WH_RS_MULTIEDITOR(X) WH_RS_DIALOGS(X) WH_RS_AUDIO(X) WH_RS_CONTROLS(X) WH_RS_FOREIGN(X) WH_RS_KVTML(X) WH_RS_ANKI(X)

namespace rs {

inline constexpr const char* kContext = "wh_resourcestrings";

#define WH_RS_DECLARE(id, text) \
  inline QString id() { return QCoreApplication::translate(kContext, text, #id); }
WH_RESOURCE_STRINGS(WH_RS_DECLARE)
#undef WH_RS_DECLARE

// The whole table (identifier, English text), for catalogue tools and tests.
inline const std::vector<std::pair<const char*, const char*>>& all() {
  static const std::vector<std::pair<const char*, const char*>> table = {
#define WH_RS_ENTRY(id, text) {#id, text},
      WH_RESOURCE_STRINGS(WH_RS_ENTRY)
#undef WH_RS_ENTRY
  };
  return table;
}

// Fills "%s" placeholders from left to right, as the resource strings use them.
QString format(QString text, std::initializer_list<QString> args);

}  // namespace rs
