// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

namespace quorvex::test {

// What the server answers for one request target.
struct HttpReply
{
    HttpReply() = default;
    HttpReply(int status, QByteArray contentType, QByteArray body, QByteArray location = {},
        int delayMs = 0)
        : status(status)
        , contentType(std::move(contentType))
        , body(std::move(body))
        , location(std::move(location))
        , delayMs(delayMs)
    { }

    int status = 200;
    QByteArray contentType = "text/xml";
    QByteArray body;
    QByteArray location; // a Location header (for redirects) when set
    int delayMs = 0; // waited before anything is sent
};

// A real HTTP/1.1 server on 127.0.0.1 and a free port, answering on its own thread: each
// request target ("/cgi-bin/x?1") gets the reply routed to it, anything else a 404.
class LocalHttpServer final
{
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool isListening() const { return m_socket >= 0; }
    void route(const QByteArray& target, const HttpReply& reply);
    // "http://127.0.0.1:<port>" followed by the target.
    QString url(const QByteArray& target = {}) const;
    // The request targets received so far, in order.
    QList<QByteArray> requests() const;

private:
    void serve();
    void answer(int client);

    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QMap<QByteArray, HttpReply> m_routes;
    QList<QByteArray> m_requests;
    std::thread m_thread;
};

} // namespace quorvex::test
