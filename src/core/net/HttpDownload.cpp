// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/net/HttpDownload.h"

#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Downloads one address into memory with libcurl, under a size cap and an optional cancel flag.
// httpDownload keeps a Transfer on its stack and hands it to both callbacks: receive collects the
// body and notes an overrun, progress watches the flag. When the blocking call returns, the curl
// result, the overrun note and the HTTP status are turned into one outcome, and the body is handed
// over only on success.
struct Transfer
{
    QByteArray body;
    qint64 maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

size_t receive(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Checked before appending, so the body never grows past the cap; a body of exactly maxBytes
    // still fits.
    if (transfer->body.size() + qint64(bytes) > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0; // aborts the transfer
    }
    transfer->body.append(data, qsizetype(bytes));
    return bytes;
}

// A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK. Without a cancel flag the
// transfer runs on to its end or its timeout.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* transfer = static_cast<const Transfer*>(user);
    return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

// Global setup has to be complete before a handle is made; call_once makes other threads wait
// while the first one does it.
void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

DownloadOutcome httpDownload(
    const QUrl& url, const DownloadLimits& limits, const std::atomic<bool>* cancel)
{
    DownloadOutcome outcome;
    if (!url.isValid() || (url.scheme() != "http"_L1 && url.scheme() != "https"_L1)) {
        outcome.error
            = u"only http and https addresses are downloaded, not "_s + url.toDisplayString();
        return outcome;
    }
    initialiseOnce();
    // The deleter frees the handle on every return path below.
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(
        curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        outcome.error = u"the download could not be prepared"_s;
        return outcome;
    }
    // The handle stores only a pointer to this, so it must live until curl_easy_perform has
    // returned.
    Transfer transfer{{}, limits.maxBytes, false, cancel};
    const QByteArray address = url.toEncoded();
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, long(limits.totalTimeoutMs));
    // Stops early when the server announces too large a size; receive enforces the cap when no
    // size is announced.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
    // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Quorvex/" QUORVEX_VERSION);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    // The progress callback, and with it cancelling, works only when this option is off.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);

    const CURLcode result = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &outcome.httpStatus);
    if (result == CURLE_ABORTED_BY_CALLBACK) {
        outcome.cancelled = true;
        outcome.error = u"the download was cancelled"_s;
    } else if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        outcome.error = u"the answer is larger than %1 bytes"_s.arg(limits.maxBytes);
    } else if (result != CURLE_OK) {
        outcome.error = QString::fromUtf8(curl_easy_strerror(result));
    } else if (outcome.httpStatus >= 400) {
        outcome.error = u"the server answered with HTTP status %1"_s.arg(outcome.httpStatus);
    } else {
        outcome.ok = true;
        outcome.body = std::move(transfer.body);
    }
    return outcome;
}

} // namespace quorvex
