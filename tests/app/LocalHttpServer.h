// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace kx::test {

// A small HTTP/1.1 server on 127.0.0.1 for the download tests. Each path answers in one of a
// few ways; everything else is 404. It runs in the test's thread, served while the program
// under test waits in its own event loop.
class LocalHttpServer : public QObject
{
public:
    enum class Answer {
        Body, // 200 with the body
        Stall, // reads the request and never answers
        Huge, // announces 2 MB and sends it
        Endless, // no length, sends bytes until the client goes away
        Redirect, // 302 to `body` as the location
    };

    struct Route
    {
        Answer answer = Answer::Body;
        QByteArray body;
    };

    // Port 0 lets the system pick a free port, so test programs running side by side do not
    // collide. A failed listen is not reported here; listening() tells.
    LocalHttpServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    bool listening() const { return m_server.isListening(); }

    QString url(const QString &path) const
    {
        // The port is known only once the server listens, so addresses are built on demand. The
        // path must bring its own leading slash.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

    void route(const QString &path, Answer answer, const QByteArray &body = {})
    {
        // A second route for the same path replaces the first, so a test can change an answer
        // between two downloads.
        m_routes.insert(path, Route {answer, body});
    }

    void route(const QString &path, const QByteArray &body) { route(path, Answer::Body, body); }

    // The paths of the GET requests, in order.
    QStringList requested;

private:
    void serve(QTcpSocket *socket)
    {
        // A request may arrive in several pieces. They are collected per socket until the blank
        // line that ends the headers is there; until then nothing is answered.
        QByteArray &pending = m_pending[socket];
        pending += socket->readAll();
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end < 0) {
            return;
        }
        // The request line has to be split off before the next statement removes the whole header
        // block from the buffer.
        const QList<QByteArray> requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
        pending.remove(0, end + 4);
        if (requestLine.size() < 2) {
            socket->disconnectFromHost();
            return;
        }
        const bool head = requestLine[0] == "HEAD";
        const QString path = QString::fromLatin1(requestLine[1]);
        // HEAD requests get the same headers but no body, and they are left out of the list.
        if (!head) {
            requested << path;
        }
        const auto found = m_routes.constFind(path);
        if (found == m_routes.constEnd()) {
            reply(socket, "404 Not Found", "nincs", head);
            return;
        }
        switch (found->answer) {
        case Answer::Body:
            reply(socket, "200 OK", found->body, head);
            return;
        case Answer::Redirect:
            socket->write("HTTP/1.1 302 Found\r\nLocation: " + found->body
                          + "\r\nContent-Length: 0\r\n\r\n");
            return;
        case Answer::Stall:
            return;
        case Answer::Huge:
        case Answer::Endless: {
            // Huge and Endless share the sending loop. With no length given, the client can take
            // only the closing of the connection as the end of an Endless body.
            const bool huge = found->answer == Answer::Huge;
            socket->write(huge ? "HTTP/1.1 200 OK\r\nContent-Length: 2097152\r\n\r\n"
                               : "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            if (head) {
                return;
            }
            // As a child of the socket the timer is deleted with it. Sending piece by piece from
            // the event loop, not in one long loop, lets the client in the same thread read in
            // between.
            auto *timer = new QTimer(socket);
            QPointer<QTcpSocket> guard(socket);
            int sent = 0;
            // The counter is the lambda's own copy and keeps its value between ticks, hence
            // mutable. For Huge, 32 pieces of 65536 bytes make exactly 2097152, and the 33rd tick
            // closes the connection.
            connect(timer, &QTimer::timeout, socket, [guard, huge, sent]() mutable {
                if (!guard || guard->state() != QAbstractSocket::ConnectedState) {
                    return;
                }
                if (huge && sent >= 2097152) {
                    guard->disconnectFromHost();
                    return;
                }
                guard->write(QByteArray(65536, 'x'));
                sent += 65536;
            });
            timer->start(1);
            return;
        }
        }
    }

    // The length is that of the full body even for HEAD, where the body itself is not sent.
    static void reply(QTcpSocket *socket, const char *status, const QByteArray &body, bool head)
    {
        socket->write(QByteArray("HTTP/1.1 ") + status
                      + "\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\n\r\n");
        if (!head) {
            socket->write(body);
        }
    }

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

} // namespace kx::test
