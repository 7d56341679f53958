// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quorvex::test {

namespace {

// Serves HTTP replies to tests from one background thread, one connection at a time. The
// constructor takes a free loopback port and starts serve(), which accepts each client and leaves
// it to answer(): read the request head, note the target, look up the reply, wait its delay, send.
// m_mutex guards the routes and the noted targets, so a test may add or read them while the server
// runs. sendAll repeats partial sends and gives false once the client is gone, which MSG_NOSIGNAL
// turns into an error instead of a fatal signal.
bool sendAll(int client, const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n
            = ::send(client, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

// If any step fails, m_socket stays -1 and no thread starts, so isListening() gives false.
LocalHttpServer::LocalHttpServer()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname then reads the chosen port back.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(fd, 16) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return;
    }
    m_socket = fd;
    m_port = ntohs(address.sin_port);
    // Started last, because serve() uses m_socket at once.
    m_thread = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // Stop, join, then close: the thread must not poll a descriptor that is already closed.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        ::close(m_socket);
}

void LocalHttpServer::route(const QByteArray& target, const HttpReply& reply)
{
    const std::lock_guard lock(m_mutex);
    m_routes.insert(target, reply);
}

QString LocalHttpServer::url(const QByteArray& target) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port) + QString::fromLatin1(target);
}

QList<QByteArray> LocalHttpServer::requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void LocalHttpServer::serve()
{
    while (!m_stop) {
        pollfd waiting{m_socket, POLLIN, 0};
        // Wakes every 50 ms to look at m_stop.
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = ::accept(m_socket, nullptr, nullptr);
        if (client < 0)
            continue;
        answer(client);
        ::close(client);
    }
}

void LocalHttpServer::answer(int client)
{
    QByteArray request;
    char buffer[4096];
    // Reads up to the blank line that ends the head. A client silent for two seconds is dropped
    // without a reply or an entry in requests().
    while (!request.contains("\r\n\r\n") && request.size() < 65536) {
        pollfd readable{client, POLLIN, 0};
        if (m_stop || ::poll(&readable, 1, 2000) <= 0)
            return;
        const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
        if (n <= 0)
            return;
        request.append(buffer, n);
    }
    // "GET /a?1 HTTP/1.1" gives "/a?1"; a line without spaces gives an empty target.
    const QByteArray target = request.left(request.indexOf("\r\n")).split(' ').value(1);
    HttpReply reply{404, "text/plain", "not found\n", {}, 0};
    {
        const std::lock_guard lock(m_mutex);
        m_requests << target;
        // Copies the reply, so the lock is not held during the delay.
        reply = m_routes.value(target, reply);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
    // Waits in short steps, so that a long delay does not hold up the destructor.
    while (!m_stop && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (m_stop)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status)
        + "\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: "
        + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n";
    if (!reply.location.isEmpty())
        head += "Location: " + reply.location + "\r\n";
    if (sendAll(client, head + "\r\n"))
        sendAll(client, reply.body);
}

} // namespace quorvex::test
