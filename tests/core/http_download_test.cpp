// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalHttpServer.h"
#include "core/net/HttpDownload.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <thread>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Downloads from a small HTTP server run by the test itself, so that answers, redirects and delays
// are under its control. Each test registers routes, then fetches them and looks at the outcome:
// the body and status on success, or the error text and the cancelled flag on failure. Elapsed
// time is measured where a download has to end before the server's delayed answer.
class HttpDownloadTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.isListening()); }

    DownloadOutcome fetch(const QByteArray& target, const DownloadLimits& limits = {})
    {
        return httpDownload(QUrl(server.url(target)), limits);
    }

    LocalHttpServer server;
};

} // namespace

TEST_F(HttpDownloadTest, FetchesTheBodyAndFollowsWebRedirects)
{
    server.route("/a?1", {200, "text/xml", "<ISFDB/>"});
    // The target is relative, so it has to be resolved against the server's address, and its query
    // has to survive to match the route.
    server.route("/moved", {302, "text/plain", {}, "/a?1"});
    const DownloadOutcome direct = fetch("/a?1");
    ASSERT_TRUE(direct.ok) << direct.error.toStdString();
    EXPECT_EQ(direct.body, "<ISFDB/>");
    EXPECT_EQ(direct.httpStatus, 200);
    const DownloadOutcome redirected = fetch("/moved");
    ASSERT_TRUE(redirected.ok) << redirected.error.toStdString();
    EXPECT_EQ(redirected.body, "<ISFDB/>");
}

TEST_F(HttpDownloadTest, FailuresGiveNoBodyAndAReason)
{
    server.route("/file", {302, "text/plain", {}, "file:///etc/passwd"});
    server.route("/big", {200, "text/xml", QByteArray(50 * 1024 * 1024, 'x')});
    server.route("/slow", {200, "text/xml", "<late/>", {}, 5000});
    const struct
    {
        const char* target;
        // Just a fragment of the expected error; "imeout" fits both "Timeout" and "timeout".
        const char* reason;
    } cases[] = {
        {"/missing", "HTTP status 404"},
        {"/file", "protocol"},
        {"/big", "larger than"},
        {"/slow", "imeout"},
    };
    DownloadLimits limits;
    // Well below the 5000 ms delay of /slow, so the 3000 ms bound below shows that the limit ended
    // the wait and not the answer. The size limit keeps its default, which the 50 MiB body must
    // exceed.
    limits.totalTimeoutMs = 500;
    for (const auto& c : cases) {
        QElapsedTimer timer;
        timer.start();
        const DownloadOutcome outcome = fetch(c.target, limits);
        EXPECT_FALSE(outcome.ok) << c.target;
        EXPECT_TRUE(outcome.body.isEmpty()) << c.target;
        EXPECT_TRUE(outcome.error.contains(QLatin1String(c.reason))) << outcome.error.toStdString();
        EXPECT_LT(timer.elapsed(), 3000) << c.target;
    }
    // Other protocols are refused when asked for directly too, not just as the target of a
    // redirect.
    EXPECT_FALSE(httpDownload(QUrl("file:///etc/passwd"), limits).ok);
    EXPECT_FALSE(httpDownload(QUrl("ftp://127.0.0.1/x"), limits).ok);
}

TEST_F(HttpDownloadTest, ACancelledDownloadStopsAtOnce)
{
    server.route("/slow", {200, "text/xml", "<late/>", {}, 5000});
    // Written by the other thread while the download reads it, hence atomic; the thread is joined
    // before this goes out of scope.
    std::atomic<bool> cancel{false};
    std::thread canceller([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel = true;
    });
    QElapsedTimer timer;
    timer.start();
    const DownloadOutcome outcome = httpDownload(QUrl(server.url("/slow")), {}, &cancel);
    canceller.join();
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_LT(timer.elapsed(), 3000);
}
