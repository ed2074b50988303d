#include "learning/learning_command.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include "base/messages.h"
#include "base/preferences.h"
#include "resources/resource_strings.h"

QString learning_commandPermissionKey(const QString& fileName, const QString& commandLine) {
  // A hash keeps any path and command (line breaks, "=", brackets) out of the
  // INI key while naming exactly this pair.
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(QFileInfo(fileName).absoluteFilePath().toUtf8());
  hash.addData(QByteArrayView("\0", 1));
  hash.addData(commandLine.toUtf8());
  return QStringLiteral("AllowedCommand_") + QString::fromLatin1(hash.result().toHex());
}

bool learning_isCommandAllowed(const QString& fileName, const QString& commandLine) {
  const QString key = learning_commandPermissionKey(fileName, commandLine);
  if (readPreference(key) == QLatin1String("1")) return true;
  // "No" is the default button: Enter alone never lets a file run a program.
  const int answer = messageInterface().askQuestion(rs::rsmessageboxquestion(),
                                                    rs::format(rs::rslearningcommandallow(), {commandLine}),
                                                    {rs::rsmessageboxyes(), rs::rsmessageboxno()}, 1);
  if (answer != 0) return false;
  writePreference(key, QStringLiteral("1"));
  return true;
}
