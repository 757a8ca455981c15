/*
 * Runs the HTTP client against two local servers, one with TLS and one without, each listening on
 * its own thread. The tests start a request, pump the event loop until it is done, then inspect
 * its status, body and error. They cover certificate checks, form posts, time-outs, size-limited
 * downloads, redirects and bad addresses. Handlers run on server threads while requests complete
 * through the pumped loop, so a test waits for its request before it reads what a handler
 * recorded.
 */
#include "platform/core/http.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/devices/window.h"
#include "support/certificates.h"

namespace vt::http {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

using Certificates = TestCertificates;

// Gives each test fresh servers, ports and log text, while the certificates are made once and
// shared by the whole suite.
class Http : public testing::Test {
protected:
    static void SetUpTestSuite() {
        startWindowSystem(Display::Headless);
        s_certificates = new Certificates;
    }
    // exchange clears the static pointer as it hands over the old value, so no dangling pointer is
    // left for a repeated run of the suite.
    static void TearDownTestSuite() { delete std::exchange(s_certificates, nullptr); }

    // The TLS server reads its certificate and key here, so SetUpTestSuite must have created them.
    // The body calls serve() only once all members exist, as serve() adds to m_threads.
    Http() : m_secure(s_certificates->path("server.pem").c_str(), s_certificates->path("server.key").c_str()) {
        m_securePort = serve(m_secure);
        m_plainPort = serve(m_plain);
        // The sink captures this and appends to m_log, so the destructor has to remove it before
        // the fixture goes away.
        setLogSink([this](LogLevel, std::string_view line) { m_log += std::string(line) + "\n"; });
    }
    ~Http() override {
        // Both servers are stopped before any join, because listen_after_bind() returns only after
        // a stop and joining first would block forever.
        m_secure.stop();
        m_plain.stop();
        for (std::thread& thread : m_threads) thread.join();
        setLogSink({});
    }

    int serve(httplib::Server& server) {
        server.set_keep_alive_max_count(1);  // no connection outlives its test
        server.Get("/hello", [](const auto&, auto& reply) { reply.set_content("hello there", "text/plain"); });
        server.Get("/missing", [](const auto&, auto& reply) {
            reply.status = 404;
            reply.set_content("{\"error\":\"no such brush\"}", "application/json");
        });
        // Binding happens before the thread starts, so the system has already picked a free port
        // and it can be returned to the caller. It also lets tests run side by side without fixed
        // ports.
        const int port = server.bind_to_any_port("127.0.0.1");
        m_threads.emplace_back([&server] { server.listen_after_bind(); });
        // A server stopped before it runs never stops: wait until it listens.
        for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(1ms);
        return port;
    }

    std::string secure(const std::string& path, const std::string& host = "localhost") const {
        return fmt::format("https://{}:{}{}", host, m_securePort, path);
    }
    std::string plain(const std::string& path) const { return fmt::format("http://localhost:{}{}", m_plainPort, path); }

    // Takes the options by value and adds only the test authority, so a test can set its own
    // limits or headers in the same call.
    Options trusting(Options options = {}) const {
        options.extraCaFile = s_certificates->path("ca.pem");
        return options;
    }

    /// Pumps the event loop until the request is done.
    static RequestPtr await(RequestPtr request) {
        // The deadline turns a request that never finishes into a failed expectation instead of a
        // hung test run. The request is returned either way, so later checks still execute.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
            pumpEvents();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(request->isDone());
        return request;
    }

    static inline Certificates* s_certificates = nullptr;
    httplib::SSLServer m_secure;
    httplib::Server m_plain;
    int m_securePort = 0, m_plainPort = 0;
    std::vector<std::thread> m_threads;
    std::string m_log;
};

TEST_F(Http, GetsOverVerifiedTlsAndReportsHttpFailuresWithTheirBody) {
    const RequestPtr hello = await(Request::get(secure("/hello"), trusting()));
    EXPECT_TRUE(hello->succeeded()) << hello->error();
    EXPECT_EQ(hello->responseCode(), 200);
    EXPECT_EQ(hello->text(), "hello there");

    // A reply with an error status counts as a failure but keeps its code and body, so callers can
    // show the server's explanation.
    const RequestPtr missing = await(Request::get(secure("/missing"), trusting()));
    EXPECT_FALSE(missing->succeeded());
    EXPECT_EQ(missing->responseCode(), 404);
    EXPECT_THAT(missing->error(), HasSubstr("HTTP 404"));
    EXPECT_EQ(missing->text(), "{\"error\":\"no such brush\"}");
}

TEST_F(Http, RefusesAnUntrustedCertificateAndAWrongHostName) {
    // Without the extra authority the handshake fails before any HTTP exchange, hence a response
    // code of 0 and an empty body.
    const RequestPtr untrusted = await(Request::get(secure("/hello")));
    EXPECT_FALSE(untrusted->succeeded());
    EXPECT_EQ(untrusted->responseCode(), 0);
    EXPECT_TRUE(untrusted->body().empty());

    // The certificate names "localhost", not the address.
    const RequestPtr wrongName = await(Request::get(secure("/hello", "127.0.0.1"), trusting()));
    EXPECT_FALSE(wrongName->succeeded());
    EXPECT_EQ(wrongName->responseCode(), 0);

    // The named file does not exist. The request must report that instead of quietly falling back
    // to the default authorities.
    const RequestPtr badCa = await(Request::get(secure("/hello"), {.extraCaFile = s_certificates->path("none.pem")}));
    EXPECT_THAT(badCa->error(), HasSubstr("holds no certificate"));
}

TEST_F(Http, PostsAMultipartFormWithAHeaderThatNeverReachesTheLog) {
    std::string seen;
    // Joins every received part into one string, so a single comparison checks the header, the
    // plain field, the file name, its type and its bytes.
    m_secure.Post("/submit", [&](const httplib::Request& request, httplib::Response& reply) {
        const auto& file = request.get_file_value("data_package");
        seen = fmt::format("{}|{}|{}|{}|{}", request.get_header_value("X-API-Key"),
                           request.get_file_value("brush_id").content, file.filename, file.content_type, file.content);
        reply.status = 403;
        reply.set_content("denied", "text/plain");
    });
    const std::string secret = "key-7f3a9c";
    // The same value travels in the query string and in a header, and the 403 reply forces an
    // error message. Neither the error text nor the log may repeat it.
    const RequestPtr request = Request::post(secure("/submit?token=" + secret),
                                             {{.name = "brush_id", .content = {'4', '2'}},
                                              {.name = "data_package",
                                               .content = {1, 2, 0, 3},
                                               .fileName = "draw3-1.0.zip",
                                               .contentType = "application/zip"}},
                                             trusting({.headers = {{"X-API-Key", secret}}}));
    await(request);
    // The explicit length of 4 keeps the bytes after the embedded zero, where a plain C string
    // would end at two.
    EXPECT_EQ(seen, std::string("key-7f3a9c|42|draw3-1.0.zip|application/zip|") + std::string("\1\2\0\3", 4));
    EXPECT_EQ(request->responseCode(), 403);
    EXPECT_EQ(request->text(), "denied");
    EXPECT_THAT(request->error(), testing::Not(HasSubstr(secret)));
    EXPECT_THAT(m_log, testing::Not(HasSubstr(secret)));
}

TEST_F(Http, GivesUpAtItsTimeOut) {
    m_secure.Get("/slow", [](const auto&, auto& reply) {
        std::this_thread::sleep_for(1500ms);
        reply.set_content("late", "text/plain");
    });
    const auto start = std::chrono::steady_clock::now();
    const RequestPtr slow = await(Request::get(secure("/slow"), trusting({.timeoutSeconds = 0.3})));
    // The bound lies between the 0.3 second limit and the 1.5 second handler, so it proves the
    // request gave up instead of waiting for the reply.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1200ms);
    EXPECT_THAT(slow->error(), HasSubstr("timed out"));
}

TEST_F(Http, DownloadsToAFileAndStopsAtTheSizeLimitWhileTheBodyArrives) {
    const std::string folder = s_certificates->folder;
    // Atomic because the server thread counts while the test thread reads.
    std::atomic<int> chunksSent = 0;
    m_secure.Get("/package",
                 [](const auto&, auto& reply) { reply.set_content(std::string(5000, 'p'), "application/zip"); });
    // No declared length: only counting what arrives can stop it.
    m_secure.Get("/endless", [&](const auto&, httplib::Response& reply) {
        reply.set_chunked_content_provider("application/zip", [&](size_t, httplib::DataSink& sink) {
            if (++chunksSent > 100000) return false;  // 100 MB: far beyond what socket buffers hold
            const std::string chunk(1024, 'x');
            return sink.write(chunk.data(), chunk.size());
        });
    });

    const std::string path = folder + "/package.zip";
    // The limit is inclusive: a body of exactly 5000 bytes passes. It goes to the file alone, so
    // body() stays empty.
    RequestPtr whole = await(Request::get(secure("/package"), trusting({.downloadPath = path, .maxBodyBytes = 5000})));
    EXPECT_TRUE(whole->succeeded()) << whole->error();
    EXPECT_TRUE(whole->body().empty());
    whole.reset();  // a finished download is the caller's, and stays
    EXPECT_EQ(files::readText(path), std::string(5000, 'p'));

    const RequestPtr declared =
        await(Request::get(secure("/package"), trusting({.downloadPath = path, .maxBodyBytes = 4999})));
    EXPECT_THAT(declared->error(), HasSubstr("larger than 4999 bytes"));
    // The file from the successful download above had the same path, so a failed download leaves
    // neither partial data nor the earlier file there.
    EXPECT_FALSE(files::exists(path));

    const RequestPtr endless =
        await(Request::get(secure("/endless"), trusting({.downloadPath = path, .maxBodyBytes = 20000})));
    EXPECT_THAT(endless->error(), HasSubstr("larger than 20000 bytes"));
    EXPECT_FALSE(files::exists(path));
    // The provider gives up by itself past 100000 chunks; staying below that shows the client
    // ended the transfer, with a limit of about 20 chunks.
    EXPECT_LT(chunksSent, 100000);
}

TEST_F(Http, RedirectsPassTheCallersRule) {
    m_secure.Get("/to-plain", [&](const auto&, auto& reply) { reply.set_redirect(plain("/hello")); });
    m_secure.Get("/to-secure", [&](const auto&, auto& reply) { reply.set_redirect(secure("/hello")); });

    // No rule is passed here, so this checks the default: a redirect from https to http is
    // refused, while one from https to https is followed.
    const RequestPtr downgraded = await(Request::get(secure("/to-plain"), trusting()));
    EXPECT_THAT(downgraded->error(), HasSubstr("redirect"));
    EXPECT_THAT(downgraded->error(), HasSubstr("was refused"));

    const RequestPtr followed = await(Request::get(secure("/to-secure"), trusting()));
    EXPECT_EQ(followed->text(), "hello there");

    // The target is https but on localhost, outside the permitted domain, so the encrypted scheme
    // alone is not enough.
    const RequestPtr offDomain =
        await(Request::get(secure("/to-secure"), trusting({.allowRedirect = onlyHttpsWithin("example.org")})));
    EXPECT_THAT(offDomain->error(), HasSubstr("was refused"));
    EXPECT_TRUE(offDomain->body().empty());
}

TEST_F(Http, ABadAddressFailsAtOnce) {
    for (const char* address : {"", "no scheme here", "/relative/path"}) {
        // Checked without await(): the request must already be done when get() returns, with no
        // event loop pumped.
        const RequestPtr request = Request::get(address);
        EXPECT_TRUE(request->isDone()) << address;
        EXPECT_THAT(request->error(), HasSubstr("not an absolute URL"));
    }
    // Plain http is accepted when the caller asks for it directly; only the downgrade by redirect
    // is refused.
    const RequestPtr plainGet = await(Request::get(plain("/hello")));
    EXPECT_EQ(plainGet->text(), "hello there");

    // A local file, as pictures of the gallery are read.
    files::writeText(s_certificates->path("local.txt"), "on disk");
    const RequestPtr local = await(Request::get("file://" + s_certificates->path("local.txt")));
    EXPECT_TRUE(local->succeeded()) << local->error();
    EXPECT_EQ(local->text(), "on disk");
}

}  // namespace
}  // namespace vt::http
