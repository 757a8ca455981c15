/*
 * Runs the brush cloud client against an HTTPS server inside the test process, with real sockets,
 * certificates and files. A test sets what the server answers, triggers a submission or a sync,
 * lets the application run through settle(), and then looks at the statuses, counters, preset
 * folder and cache. The server's handlers run on threads of their own and share the replies and
 * packages with the test. The fixture starts the application before the server and quits it before
 * the server stops.
 */
#include "cloud/brush_cloud.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <filesystem>
#include <mutex>
#include <thread>

#include "cloud/cloud_files.h"
#include "platform/core/archive.h"
#include "platform/core/crypto.h"
#include "platform/core/files.h"
#include "platform/core/preferences.h"
#include "platform/runtime.h"
#include "support/app_test.h"
#include "support/certificates.h"

namespace vt {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

/// The brush cloud service, as far as the client knows it: it keeps what is submitted and lists it.
class FakeService {
public:
    explicit FakeService(const TestCertificates& certificates)
        : m_server(certificates.path("server.pem").c_str(), certificates.path("server.key").c_str()) {
        // One request per connection, so no idle connection lingers between two calls.
        m_server.set_keep_alive_max_count(1);
        m_server.Post("/veltrassin-cloud/submit_brush.php", [this](const httplib::Request& request, auto& reply) {
            const std::lock_guard lock(m_mutex);
            if (request.get_header_value("X-API-Key") != "secret-key") {
                reply.status = 403;
                // Leaves before anything is recorded, so a refused submission shows up neither in
                // submittedIds nor in packages.
                return reply.set_content(R"({"ok":false,"error":"bad_key"})", "application/json");
            }
            submittedIds.push_back(request.get_file_value("brush_id").content);
            const auto& package = request.get_file_value("data_package");
            packageFileName = package.filename;
            // Stored under the id that the default submitReply names, whatever id was sent; a
            // second submission replaces the first.
            packages["b-1"] = package.content;
            reply.set_content(submitReply, "application/json");
        });
        m_server.Get("/veltrassin-cloud/list_brushes.php", [this](const auto&, auto& reply) {
            const std::lock_guard lock(m_mutex);
            reply.set_content(listReply, "application/json");
        });
        m_server.Get(R"(/packages/(.+))", [this](const httplib::Request& request, auto& reply) {
            const std::lock_guard lock(m_mutex);
            const std::string name = request.matches[1];
            // Sleeps with the lock held, so a list() call for the next case waits until the stall
            // is over.
            if (name == "stall.zip") std::this_thread::sleep_for(std::chrono::seconds(3));
            if (name == "drop.zip") {
                // Announces 1000 bytes and sends two, so the client can tell that the body is cut
                // short.
                reply.set_content_provider(1000, "application/zip", [](size_t, size_t, httplib::DataSink& sink) {
                    sink.write("PK", 2);
                    return false;  // the connection drops in the middle of the body
                });
                return;
            }
            // The same server and port under another host name: the client has to judge the name,
            // not the machine behind it.
            if (name == "away.zip") return reply.set_redirect("https://127.0.0.1:" + std::to_string(port) + "/x.zip");
            // Cuts off ".zip", so "b-1.zip" finds the package "b-1".
            const auto found = packages.find(name.substr(0, name.size() - 4));
            if (found == packages.end()) {
                reply.status = 404;
                return;
            }
            reply.set_content(found->second, "application/zip");
        });
        // The system picks a free port. It is known before the thread starts, so url() and the
        // redirect can use it at once.
        port = m_server.bind_to_any_port("127.0.0.1");
        // listen_after_bind() returns only when the server stops, hence the thread. The wait below
        // gives up after 5000 pauses of a millisecond.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // A server stopped before it runs never stops: wait until it listens.
        for (int i = 0; i < 5000 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() lets the listening call return, and only then can join() finish. Destroying a thread
    // that was not joined would end the program.
    ~FakeService() {
        m_server.stop();
        m_thread.join();
    }

    std::string url(const std::string& path) const { return "https://localhost:" + std::to_string(port) + path; }
    /// Lists one brush whose package is `packageName`, with the size and digest of `package` unless overridden.
    void list(const std::string& id, const std::string& packageName, const std::string& package, std::string sha = "",
              int64_t size = -1) {
        // The handlers read the package and the listing on other threads, so both change under one
        // lock.
        const std::lock_guard lock(m_mutex);
        packages[packageName] = package;
        // The digest and the size are worked out from the package only when the caller gives none;
        // a given value makes the listing disagree with what is downloaded.
        if (sha.empty()) sha = sha256(asBytes(package));
        if (size < 0) size = int64_t(package.size());
        listReply = fmt::format(
            R"({{"ok":true,"total":1,"brushes":[{{"brush_id":"{}","version":"1.0.0","download_url":"{}",
                "package_size":{},"sha256":"{}"}}]}})",
            id, url("/packages/" + packageName + ".zip"), size, sha);
    }

    // Held by each handler and by list() while they use the fields below.
    std::mutex m_mutex;
    std::vector<std::string> submittedIds;
    std::string packageFileName;
    std::map<std::string, std::string> packages;
    std::string listReply = R"({"ok":true,"brushes":[]})";
    // Names the id under which the submit handler stores the package, so a test can list it again.
    std::string submitReply = R"({"ok":true,"action":"saved","brush":{"brush_id":"b-1","version":"1.0.0"}})";
    int port = 0;

private:
    httplib::SSLServer m_server;
    std::thread m_thread;
};

/// The painting's side of the client, in a data folder of its own.
struct Painting : BrushCloudHost {
    std::string preset;
    std::vector<std::string> statuses;
    int changes = 0;

    std::string currentPresetPath() override { return preset; }
    void showStatus(const std::string& text) override { statuses.push_back(text); }
    // Looks at the first character only: a "[1]" is refused, and any text that opens with a brace
    // passes.
    bool isBrushRecord(std::string_view json) override { return json.starts_with('{'); }
    void cloudPresetsChanged() override { ++changes; }
};

class BrushCloudTest : public AppTest {
protected:
    // One set of certificates serves all tests of the suite; the server and the clients' trust
    // file both come from it.
    static void SetUpTestSuite() { s_certificates = new TestCertificates; }
    static void TearDownTestSuite() { delete std::exchange(s_certificates, nullptr); }

    BrushCloudTest() {
        launchEmpty();
        service.emplace(*s_certificates);
    }
    // The application goes first, so its clients are not left running against a stopped server.
    ~BrushCloudTest() override {
        quit();
        service.reset();
    }

    BrushCloud& client(Painting& painting, const std::string& folder, BrushCloudSettings settings = {}) {
        // Settings without a host are replaced as a whole by those of the fake service. A host of
        // one blank is not empty and goes through unchanged.
        if (settings.host.empty())
            settings = {"localhost:" + std::to_string(service->port), "secret-key", s_certificates->path("ca.pem")};
        files::createFolder(folder);
        // The scene owns the client; the caller gets a reference. Each client has a folder and
        // cache of its own, but the preferences are shared by all clients of a test.
        auto& cloud = scene()
                          .create("cloud " + folder)
                          .add<BrushCloud>(painting, settings, folder, folder + "/cache", preferences());
        // The 1.5 is shorter than the 3 seconds for which the server holds back "stall.zip"; the
        // two other values are longer.
        cloud.m_timeouts = {5, 5, 1.5};
        return cloud;
    }
    // Tests call this between starting a request and checking its outcome, as the client's work
    // goes on while the application runs.
    void settle() { run("settle"); }
    std::vector<std::string> cloudFiles(const std::string& folder) const { return files::list(folder + "/draw", ""); }
    // The cache subfolder that has to be empty again after a sync, whether it succeeded or failed.
    std::vector<std::string> leftovers(const std::string& folder) const {
        return files::list(folder + "/cache/VeltrassinCloud", "");
    }

    static inline TestCertificates* s_certificates = nullptr;
    // Optional, so that the server can start after the application and stop after it has quit,
    // both at a chosen moment.
    std::optional<FakeService> service;
};

// A package as the client expects it: a record and a picture. The picture is not a real PNG, yet
// the package installs, so a test that needs a valid brush can use it as it is.
std::string brushPackage(const std::string& json = R"({"size":33})") {
    const std::vector<ArchiveEntry> entries{{"b.json", Bytes(json.begin(), json.end())}, {"b.png", {'p', 'n', 'g'}}};
    const Bytes zip = writeArchive(entries);
    return std::string(asText(zip));
}

TEST_F(BrushCloudTest, SubmitsFromOneFolderAndInstallsIntoAnother) {
    Painting author;
    BrushCloud& submitter = client(author, path("author"));
    author.preset = path("author/draw/draw4.json");
    files::createFolder(path("author/draw"));
    files::writeText(author.preset, R"({"size":41})");
    // Without a thumbnail beside the preset, the submission would stop with a message and send
    // nothing.
    files::writeText(path("author/draw/draw4.png"), "thumbnail");

    submitter.SubmitKeyPressed();
    settle();
    submitter.SubmitKeyPressed();
    settle();
    // The second submission carries the id from the first reply, so the client kept it for this
    // preset.
    EXPECT_THAT(service->submittedIds, testing::ElementsAre("", "b-1"));
    EXPECT_EQ(service->packageFileName, "draw4-1.0.0.zip");
    EXPECT_EQ(author.statuses.back(), "笔刷已提交：b-1");

    // The listed package is the one the client itself packed, so the test covers both packing and
    // unpacking.
    const std::string package = service->packages["b-1"];
    service->list("b-1", "b-1", package);
    Painting collector;
    BrushCloud& installer = client(collector, path("collector"));
    installer.SyncKeyPressed();
    settle();
    EXPECT_EQ(installer.GetCloudBrushDownloadedCount(), 1) << installer.GetCloudBrushSyncError();
    // The record arrives unchanged, under a name made from the brush id.
    EXPECT_EQ(files::readText(path("collector/draw/cloud_b-1.json")), R"({"size":41})");
    EXPECT_EQ(files::readText(path("collector/draw/cloud_b-1.png")), "thumbnail");
    // One notice for the brush, not one for each of its two files.
    EXPECT_EQ(collector.changes, 1);
    EXPECT_THAT(leftovers(path("collector")), IsEmpty());

    installer.SyncKeyPressed();
    settle();
    EXPECT_EQ(installer.GetCloudBrushSkippedCount(), 1) << "an installed version is current";
    // The counters belong to the latest sync; the one download of the first is not carried over.
    EXPECT_EQ(installer.GetCloudBrushDownloadedCount(), 0);
    // The key went out with both submissions but must not appear in the log.
    EXPECT_EQ(timesLogged("secret-key"), 0);
}

TEST_F(BrushCloudTest, RefusesBadDownloadsAndStaysUsable) {
    const std::string good = brushPackage();
    // Five MiB of blanks between braces: it would pass as a record by its first character, so only
    // the size of the entry can stop it.
    const std::string bomb = brushPackage("{" + std::string(5 << 20, ' ') + "}");
    // Each case changes one thing about a listing or its download. "wrong size" claims 20 bytes
    // too many and is found out by comparison, while the claim of 200 MiB for a small package is
    // turned down as invalid brush information.
    struct Case {
        const char* name;
        std::function<void()> list;
        // Looked for right after the brush id in the sync error; more text may follow it.
        const char* error;
    } cases[] = {
        {"wrong digest", [&] { service->list("x", "x", good, std::string(64, 'a')); }, "package_sha256_mismatch"},
        {"wrong size", [&] { service->list("x", "x", good, "", int64_t(good.size()) + 20); }, "package_size_mismatch"},
        {"a foreign host",
         [&] {
             service->listReply = R"({"ok":true,"brushes":[{"brush_id":"x","download_url":"https://example.org/x.zip",
                                      "sha256":"aa"}]})";
         },
         "invalid_download_url"},
        {"plain http",
         [&] {
             // Host and port are right and only the scheme differs, so the scheme alone has to be
             // the reason for the refusal.
             service->listReply = fmt::format(
                 R"({{"ok":true,"brushes":[{{"brush_id":"x","download_url":"http://localhost:{}/packages/x.zip",
                     "sha256":"aa"}}]}})",
                 service->port);
         },
         "invalid_download_url"},
        {"a zip bomb", [&] { service->list("x", "x", bomb); }, "zip_entry_too_large"},
        {"not a zip", [&] { service->list("x", "x", "PK but not really"); }, "not a zip archive"},
        {"no brush record", [&] { service->list("x", "x", brushPackage("[1]")); }, "brush_json_invalid"},
        {"a stalled server", [&] { service->list("x", "stall", good); }, ""},
        {"a dropped connection", [&] { service->list("x", "drop", good); }, ""},
        {"a redirect off the host", [&] { service->list("x", "away", good); }, ""},
        {"a size beyond the limit", [&] { service->list("x", "x", good, "", int64_t(200) << 20); },
         "invalid_brush_info"},
    };
    Painting painting;
    // All cases share one client, so a failed sync must not hinder the one after it.
    BrushCloud& cloud = client(painting, path("user"));
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.name);
        bad.list();
        cloud.LoadCloudBrushList();
        settle();
        EXPECT_EQ(cloud.GetCloudBrushDownloadedCount(), 0);
        EXPECT_THAT(cloud.GetCloudBrushSyncError(), HasSubstr(std::string("x: ") + bad.error));
        EXPECT_THAT(cloudFiles(path("user")), IsEmpty());
        EXPECT_THAT(leftovers(path("user")), IsEmpty());
    }
    // Entry names and ids with "../" stay inside the preset folder.
    service->list("../up", "ok", good);
    cloud.LoadCloudBrushList();
    settle();
    EXPECT_EQ(cloud.GetCloudBrushDownloadedCount(), 1) << cloud.GetCloudBrushSyncError();
    // The two dots and the slash each become an underscore, which with the one after "cloud" makes
    // four.
    EXPECT_TRUE(files::exists(path("user/draw/cloud____up.json")));
}

TEST_F(BrushCloudTest, BrokenRepliesAndUntrustedServersAreErrors) {
    Painting painting;
    BrushCloud& cloud = client(painting, path("user"));
    // Not JSON at all, so the whole listing fails; this is reported as a list error, not as the
    // error of one brush.
    service->listReply = "{not json";
    cloud.LoadCloudBrushList();
    settle();
    EXPECT_EQ(cloud.GetCloudBrushListError(), "invalid_response");
    EXPECT_GE(timesLogged("Parse cloud brush list failed: "), 1);

    // A submit the service calls good but that names no brush stored nothing: the preset keeps no cloud id.
    painting.preset = path("user/draw/draw2.json");
    files::createFolder(path("user/draw"));
    files::writeText(painting.preset, R"({"size":12})");
    files::writeText(path("user/draw/draw2.png"), "thumbnail");
    service->submitReply = R"({"ok":true,"action":"saved"})";
    cloud.SubmitCurrentBrushToCloud();
    settle();
    EXPECT_EQ(painting.statuses.back(), "笔刷提交失败：unknown_error");
    // Had an id been stored, the next submission would send one that the service never gave.
    EXPECT_EQ(preferences().getString(cloud::GetBrushCloudIdPreferenceKey(painting.preset)), "");

    // A server of its own, so that no connection opened under the other client's trust can be reused.
    FakeService unknown(*s_certificates);
    BrushCloud& untrusting = client(painting, path("other"), {"localhost:" + std::to_string(unknown.port), "k", ""});
    untrusting.LoadCloudBrushList();
    settle();
    EXPECT_THAT(untrusting.GetCloudBrushListError(), testing::Not(IsEmpty()));
    // The server's default listing is valid and its list handler does not check the key, so
    // neither can be the cause: the error has to come from the connection.
    EXPECT_NE(untrusting.GetCloudBrushListError(), "invalid_response");
}

TEST_F(BrushCloudTest, SaysWhatIsMissingAndSendsNothing) {
    Painting painting;
    BrushCloud& unset = client(painting, path("user"), {" ", "", ""});
    unset.SubmitKeyPressed();
    unset.SyncKeyPressed();
    EXPECT_THAT(painting.statuses, testing::Each(HasSubstr("VELTRASSIN_CLOUD_HOST")));

    BrushCloud& cloud = client(painting, path("user2"));
    // Both clients report to the same painting; clearing leaves only the second one's messages for
    // the exact comparison below.
    painting.statuses.clear();
    painting.preset = "data:draw0";
    cloud.SubmitCurrentBrushToCloud();
    // A path in the preset folder with no file behind it yet, which counts as not saved, like the
    // "data:" preset before it.
    painting.preset = path("user2/draw/unsaved.json");
    cloud.SubmitCurrentBrushToCloud();
    files::createFolder(path("user2/draw"));
    // Now the record exists but its thumbnail does not, which leads to the third message instead
    // of the second.
    files::writeText(painting.preset, "{}");
    cloud.SubmitCurrentBrushToCloud();
    // Gives a request that was started by mistake the time to reach the server, so that the check
    // for no submissions means something.
    settle();
    EXPECT_THAT(painting.statuses, testing::ElementsAre("请先把当前笔刷保存到本地。", "请先把当前笔刷保存到本地。",
                                                        "笔刷缩略图尚未生成，请保存笔刷并等待缩略图完成。"));
    EXPECT_THAT(service->submittedIds, IsEmpty());
}

}  // namespace
}  // namespace vt
