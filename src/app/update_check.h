#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

inline constexpr int kOwnBuildNumber = 105;
// A server that never answers must not hold the program at every start.
inline constexpr int kUpdateCheckTimeoutMs = 10'000;

// The version file on our update server; the environment variable
// WORTHOLM_UPDATE_URL (scheme, host and port) points the check elsewhere.
QUrl updateCheckUrl();

struct TFetchResult {
  bool ok = false;
  QString body;   // when ok
  QString error;  // the client's message otherwise
};
// One synchronous GET; waits at most timeoutMs. User input is held back
// while it waits, so nothing else runs in the meantime.
TFetchResult fetchText(const QUrl& url, int timeoutMs = kUpdateCheckTimeoutMs);

// The status bar text for a version file: exactly two lines after trimming,
// the second a build number above ours. std::nullopt otherwise.
std::optional<QString> updateAnnouncement(const QString& versionFile);

// The whole check: clears both status bar panels, returns unless the
// preference "CheckForUpdates" is on, fetches the version file, shows the
// error box on failure, else announces a newer build in panel 0.
void start_checkForUpdates(const std::function<void(int panel, const QString& text)>& setStatusText);
