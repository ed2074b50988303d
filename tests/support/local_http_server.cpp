#include "support/local_http_server.h"

#include <QTcpSocket>

LocalHttpServer::LocalHttpServer(QByteArray response) : m_response(std::move(response)) {
  m_server.listen(QHostAddress::LocalHost);
  QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        m_request += socket->readAll();
        // Only the end of the headers is awaited, not a body. With an empty response the socket is
        // left open, so the client waits until its own timeout.
        if (!m_request.contains("\r\n\r\n") || m_response.isEmpty()) return;
        socket->write(m_response);
        socket->disconnectFromHost();
      });
    }
  });
}

QByteArray LocalHttpServer::ok(const QByteArray& body) {
  return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// The port is the one chosen by listen().
QString LocalHttpServer::url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
