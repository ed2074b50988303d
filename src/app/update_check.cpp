/*
 * Runs the start-up check for a newer build. updateCheckUrl picks the server, fetchText fetches
 * the version file with a blocking GET and a timeout, and updateAnnouncement turns its body into
 * status-bar text. start_checkForUpdates ties these together and reports through the callback it
 * is given.
 */
#include "app/update_check.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

#include "base/helper_functions.h"
#include "base/messages.h"
#include "base/preferences.h"
#include "resources/resource_strings.h"

namespace {
constexpr const char* kUpdateServer = "https://wortholm.org";
}

QUrl updateCheckUrl() {
  const QString configured = qEnvironmentVariable("WORTHOLM_UPDATE_URL");
  QUrl url(configured.isEmpty() ? QString::fromLatin1(kUpdateServer) : configured);
  // Any path in the configured value is replaced; only its scheme, host and port count.
  url.setPath(QStringLiteral("/whver.txt"));
  return url;
}

TFetchResult fetchText(const QUrl& url, int timeoutMs) {
  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  // Redirects are followed, except those from HTTPS to plain HTTP.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  std::unique_ptr<QNetworkReply> reply(manager.get(request));

  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  bool timedOut = false;
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    loop.quit();
  });
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  timer.start(timeoutMs);
  // A reply that has already finished will not emit finished again, so the loop would only end at
  // the timeout.
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);

  TFetchResult result;
  if (timedOut) {
    reply->abort();
    // The seconds are rounded up: 10000 ms gives 10, and 1500 ms gives 2.
    result.error = rs::format(rs::rsmiscupdatechecktimeout(), {QString::number((timeoutMs + 999) / 1000)});
  } else if (reply->error() != QNetworkReply::NoError) {
    result.error = reply->errorString();
  } else {
    result.ok = true;
    result.body = QString::fromUtf8(reply->readAll());
  }
  return result;
}

std::optional<QString> updateAnnouncement(const QString& versionFile) {
  const QStringList lines = trimText(versionFile).split(u'\n');
  // For example, "1.4\n106" gives two lines, and 106 is above 105, so the result is the caption
  // followed by " 1.4". A one-line file gives std::nullopt.
  if (lines.size() != 2) return std::nullopt;
  bool isNumber = false;
  int build = lines.at(1).toInt(&isNumber);
  // A second line that is not a number counts as -1, which is never newer.
  if (!isNumber) build = -1;
  if (build <= kOwnBuildNumber) return std::nullopt;
  return rs::rsmiscupdateavailable() + u' ' + lines.at(0);
}

void start_checkForUpdates(const std::function<void(int panel, const QString& text)>& setStatusText) {
  // Both panels are emptied before the preference is read, so they are cleared even when the check
  // is off.
  setStatusText(0, QString());
  setStatusText(1, QString());
  if (readPreference(QString::fromLatin1(pref::CheckForUpdates)) != QLatin1String("1")) return;
  const TFetchResult fetched = fetchText(updateCheckUrl());
  if (!fetched.ok) {
    showErrorMessage(rs::rsmiscupdatecheckerror() + u'\n' + fetched.error);
    return;
  }
  if (const std::optional<QString> text = updateAnnouncement(fetched.body)) setStatusText(0, *text);
}
