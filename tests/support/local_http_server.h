#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpServer>

// An HTTP server on 127.0.0.1 inside the test: answers every request with
// one fixed response, or never answers when the response is empty.
class LocalHttpServer final {
 public:
  explicit LocalHttpServer(QByteArray response);
  // A complete "200 OK" response carrying the body.
  static QByteArray ok(const QByteArray& body);
  // "http://127.0.0.1:<port>"
  QString url() const;
  // Everything the clients sent so far.
  const QByteArray& request() const { return m_request; }

 private:
  QTcpServer m_server;
  QByteArray m_response;
  QByteArray m_request;
};
