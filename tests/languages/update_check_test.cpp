// The update check against an HTTP server on 127.0.0.1 run inside the test.
#include <gtest/gtest.h>

#include <map>

#include "app/update_check.h"
#include "base/preferences.h"
#include "resources/resource_strings.h"
#include "support/local_http_server.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"

namespace {

class ScopedUpdateUrl final {
 public:
  // The variable is process-wide, and the destructor unsets it rather than restoring any earlier
  // value.
  explicit ScopedUpdateUrl(const QString& url) { qputenv("WORTHOLM_UPDATE_URL", url.toUtf8()); }
  ~ScopedUpdateUrl() { qunsetenv("WORTHOLM_UPDATE_URL"); }
};

// Runs the whole check and returns the status bar panels it left.
std::map<int, QString> runCheck() {
  // The panels start with non-empty texts so each test can see which ones the check clears or
  // overwrites.
  std::map<int, QString> panels{{0, QStringLiteral("file.vok5")}, {1, QStringLiteral("12 vocabulary items")}};
  // The map is read as soon as the call returns, so the check has finished by then. The callback
  // keeps the last text sent to each panel.
  start_checkForUpdates([&panels](int panel, const QString& text) { panels[panel] = text; });
  return panels;
}

}  // namespace

TEST(UpdateAnnouncementTest, TwoLinesAndABuildAbove105) {
  struct Case {
    const char* file;
    const char* expected;  // nullptr: nothing is announced
  };
  // Blank lines and surrounding whitespace, \r included, are ignored. Exactly two lines must
  // remain, and the second must be a number above 105; a third line, a build that is not a number,
  // a single line or an empty file announce nothing.
  const Case cases[] = {
      {"5.0 beta 1\n106", "An update is available: 5.0 beta 1"},
      {"\r\n  5.0 beta 1\n106\n\n", "An update is available: 5.0 beta 1"},
      {"5.0 alpha 24\n105", nullptr},
      {"5.0 alpha 2\n7", nullptr},
      {"5.0 beta 1\n106\nextra", nullptr},
      {"5.0 beta 1\nsoon", nullptr},
      {"106", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<QString> text = updateAnnouncement(QString::fromUtf8(c.file));
    if (c.expected)
      EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.file;
    else
      EXPECT_EQ(text, std::nullopt) << c.file;
  }
}

TEST(UpdateCheckTest, UrlIsOursUnlessTheEnvironmentPointsElsewhere) {
  // Without the variable the default address is used: https, path /whver.txt.
  EXPECT_EQ(updateCheckUrl().path(), QStringLiteral("/whver.txt"));
  EXPECT_EQ(updateCheckUrl().scheme(), QStringLiteral("https"));
  ScopedUpdateUrl local(QStringLiteral("http://127.0.0.1:8123"));
  // The variable only gives the base; /whver.txt is appended to it.
  EXPECT_EQ(updateCheckUrl(), QUrl(QStringLiteral("http://127.0.0.1:8123/whver.txt")));
}

TEST(UpdateCheckTest, StatusBarShowsANewerBuildOnly) {
  struct Case {
    QByteArray body;
    const char* panel0;
  };
  const Case cases[] = {
      {"5.0 beta 1\n106\n", "An update is available: 5.0 beta 1"},
      {"5.0 alpha 24\n105\n", ""},
      {"5.0 beta 1\n106\n107\n", ""},
      {"5.0 beta 1\nnew\n", ""},
  };
  for (const Case& c : cases) {
    TemporaryUserDirectory user;
    ScriptedMessages messages;
    writePreference(QString::fromLatin1(pref::CheckForUpdates), QStringLiteral("1"));
    LocalHttpServer server(LocalHttpServer::ok(c.body));
    ScopedUpdateUrl url(server.url());
    const std::map<int, QString> panels = runCheck();
    EXPECT_EQ(panels.at(0), QString::fromLatin1(c.panel0)) << c.body.constData();
    // Panel 1 is cleared in every case.
    EXPECT_EQ(panels.at(1), QString());
    EXPECT_TRUE(messages.shown.empty()) << c.body.constData();
    EXPECT_TRUE(server.request().startsWith("GET /whver.txt HTTP/1.1\r\n"));
  }
}

// No CheckForUpdates preference is written, so the check is off.
TEST(UpdateCheckTest, OffByDefaultClearsThePanelsAndAsksNobody) {
  TemporaryUserDirectory user;
  ScriptedMessages messages;
  LocalHttpServer server(LocalHttpServer::ok("5.0 beta 1\n106"));
  ScopedUpdateUrl url(server.url());
  const std::map<int, QString> panels = runCheck();
  EXPECT_EQ(panels.at(0), QString());
  EXPECT_EQ(panels.at(1), QString());
  // Nothing reached the server at all.
  EXPECT_TRUE(server.request().isEmpty());
  EXPECT_TRUE(messages.shown.empty());
}

TEST(UpdateCheckTest, FailuresShowTheErrorBox) {
  TemporaryUserDirectory user;
  writePreference(QString::fromLatin1(pref::CheckForUpdates), QStringLiteral("1"));
  QString closedPort;
  {
    LocalHttpServer gone("");
    closedPort = gone.url();
  }
  LocalHttpServer notFound("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  for (const QString& where : {closedPort, notFound.url()}) {
    ScriptedMessages messages;
    ScopedUpdateUrl url(where);
    const std::map<int, QString> panels = runCheck();
    ASSERT_EQ(messages.shown.size(), 1u) << where.toStdString();
    EXPECT_EQ(messages.shown[0].icon, MessageInterface::Icon::Error);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("An error occurred while checking for updates:\n")));
    // Some detail must follow the fixed prefix.
    EXPECT_GT(messages.shown[0].text.size(), QStringLiteral("An error occurred while checking for updates:\n").size());
    EXPECT_EQ(panels.at(0), QString());
  }
}

TEST(UpdateCheckTest, ASilentServerIsGivenUpOnAtTheLimit) {
  LocalHttpServer silent("");  // accepts the connection, never answers
  // The message reports the limit of 300 as 1 seconds.
  const TFetchResult result = fetchText(QUrl(silent.url() + QStringLiteral("/whver.txt")), 300);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, QStringLiteral("The update server did not answer within 1 seconds."));
  EXPECT_TRUE(silent.request().startsWith("GET /whver.txt"));
}
