// Web requests. They run on the main thread's event loop, which the frame loop pumps; a routine waits for one by
// checking isDone() once a frame. Nothing here logs, so header values (keys, tokens) never reach the log.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/bytes.h"
#include "platform/core/url.h"

class QNetworkReply;
class QNetworkRequest;

namespace vt::http {

/// One part of a multipart form: a plain field, or a file when it has a file name.
struct FormPart {
    std::string name;
    Bytes content;
    std::string fileName, contentType;
};

struct Options {
    /// From sending to the last byte of the reply.
    double timeoutSeconds = 30;
    /// Extra request headers. Their values are secrets as far as this module knows.
    std::vector<std::pair<std::string, std::string>> headers;
    /// When set, the body goes into this file as it arrives instead of memory. A failed transfer removes it.
    std::string downloadPath;
    /// The reply body may not grow beyond this; the transfer is abandoned the moment it does.
    int64_t maxBodyBytes = 256 << 20;
    /// PEM certificates trusted besides the system's, for HTTPS.
    std::string extraCaFile;
    /// Says whether a redirect may be followed. Without one, any redirect is followed but one from HTTPS to HTTP.
    std::function<bool(const Url& from, const Url& to)> allowRedirect;
    int maxRedirects = 5;
};

/// Redirects only to HTTPS addresses on `domain` or under it.
std::function<bool(const Url&, const Url&)> onlyHttpsWithin(std::string domain);

class Request {
public:
    static std::shared_ptr<Request> get(const std::string& url, Options options = {});
    static std::shared_ptr<Request> post(const std::string& url, std::vector<FormPart> form, Options options = {});
    /// Abandons a transfer that is still under way.
    ~Request();

    bool isDone() const { return m_done; }
    /// Done, without a transport failure, with a status from 200 to 299.
    bool succeeded() const { return m_done && m_error.empty(); }
    /// The HTTP status, or 0 when none arrived.
    int responseCode() const { return m_code; }
    /// Empty on success; else what went wrong, with the status and reason for an HTTP failure.
    const std::string& error() const { return m_error; }
    /// The reply body (empty when it went to a file).
    const Bytes& body() const { return m_body; }
    std::string text() const { return std::string(asText(m_body)); }
    int64_t bodyBytes() const { return m_received; }

    void abort();

    struct Transfer;

private:
    friend struct Transfer;
    Request() = default;
    static std::shared_ptr<Request> begin(const std::string& url, Options options,
                                          const std::function<QNetworkReply*(QNetworkRequest&)>& send);
    void finish(int code, std::string error);

    std::unique_ptr<Transfer> m_transfer;
    bool m_done = false;
    int m_code = 0;
    std::string m_error;
    Bytes m_body;
    int64_t m_received = 0;
};

using RequestPtr = std::shared_ptr<Request>;

}  // namespace vt::http
