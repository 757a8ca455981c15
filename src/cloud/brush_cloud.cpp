/*
 * Runs the client's three jobs, submit, list and sync, as coroutines that wait for HTTP requests
 * frame by frame. The public calls check the settings and the busy flags before they start a
 * coroutine. A loaded list leads straight into a sync, which handles its brushes one after another
 * and collects their errors instead of stopping. Results reach the user through the host's status
 * text and other code through the member fields.
 */
#include "cloud/brush_cloud.h"

#include <cstdlib>

#include "cloud/cloud_files.h"
#include "cloud/cloud_package.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/text.h"
#include "platform/core/url.h"

namespace vt {
namespace {

using namespace cloud;

// An unset variable and a blank one both give an empty string, so callers need only one test.
std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(trimmed(value)) : std::string();
}

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

/// A reply that parsed, or none (with a warning) when the text is blank or broken.
template <class Reply>
std::optional<Reply> parseReply(const http::Request& request, const char* warning) {
    const std::string text = request.text();
    // Blank text returns before the try and logs nothing; the warning is for text that is there
    // but does not parse.
    if (trimmed(text).empty()) return std::nullopt;
    try {
        return json::parse<Reply>(text);
    } catch (const std::exception& failure) {
        logWarning("{}{}", warning, failure.what());
        return std::nullopt;
    }
}

/// Whether a submit reply carries the brush record it was sent for: a reply without one stored nothing.
bool namesBrush(const std::string& replyText) {
    try {
        // Looks in the raw JSON because the parsed reply has a brush field to read whether or not
        // the service sent one.
        return json::Document(replyText).root().member("brush").has_value();
    } catch (const std::exception&) {
        return false;
    }
}

/// The reply's own error when it gives one, else the transport's.
template <class Reply>
std::string replyError(const std::optional<Reply>& reply, const http::Request& request) {
    // Can still return blank text, so callers put their own fallback in its place.
    if (reply && !trimmed(reply->error).empty()) return reply->error;
    return request.error();
}

}  // namespace

BrushCloudSettings BrushCloudSettings::fromEnvironment() {
    // The values fill the fields by position, so their order must follow the declaration: host,
    // key, certificate file.
    return {environmentValue("VELTRASSIN_CLOUD_HOST"), environmentValue("VELTRASSIN_CLOUD_KEY"),
            environmentValue("VELTRASSIN_CLOUD_CA")};
}

std::string BrushCloudSettings::domain() const {
    // Parsing a whole URL lets the parser split off the port: "localhost:8443" gives "localhost".
    // A host that does not parse gives an empty domain, which missingSetting reports like a
    // missing host.
    const auto url = Url::parse("https://" + host + "/");
    return url ? url->host : std::string();
}

std::string BrushCloudSettings::BrushCloudSubmitUrl() const { return "https://" + host + SubmitPath; }
std::string BrushCloudSettings::BrushCloudListUrl() const { return "https://" + host + ListPath; }

// The host and the preferences are kept as references, so both must outlive this object.
BrushCloud::BrushCloud(BrushCloudHost& host, BrushCloudSettings settings, std::string persistentFolder,
                       std::string cacheFolder, Preferences& preferences)
    : m_host(host),
      m_settings(std::move(settings)),
      m_persistentFolder(std::move(persistentFolder)),
      m_cacheFolder(std::move(cacheFolder)),
      m_preferences(preferences) {}

// Only submitting needs the key; listing and syncing pass false and work without one.
std::string BrushCloud::missingSetting(bool needsKey) const {
    if (m_settings.host.empty() || m_settings.domain().empty()) return "云服务未设置：请设置 VELTRASSIN_CLOUD_HOST";
    if (needsKey && m_settings.BrushCloudApiKey.empty()) return "云服务未设置：请设置 VELTRASSIN_CLOUD_KEY";
    return "";
}

http::Options BrushCloud::requestOptions(double timeoutSeconds) const {
    http::Options options;
    options.timeoutSeconds = timeoutSeconds;
    options.extraCaFile = m_settings.extraCaFile;
    options.maxBodyBytes = MaxReplyBytes;
    // By default redirects must stay on https and within the service's domain. The submit
    // coroutine replaces this with a narrower rule.
    options.allowRedirect = http::onlyHttpsWithin(m_settings.domain());
    return options;
}

void BrushCloud::SubmitKeyPressed() {
    // These checks are made again in the call below, but they must also come first here, or the
    // "submitting" text would appear for a submit that cannot start.
    if (m_brushCloudSubmitInProgress) return m_host.showStatus("笔刷正在提交，请稍候。");
    if (const std::string missing = missingSetting(true); !missing.empty()) return m_host.showStatus(missing);
    m_host.showStatus("正在提交当前笔刷到云端");
    SubmitCurrentBrushToCloud();
}

void BrushCloud::SyncKeyPressed() {
    // Also refuses during a sync, which LoadCloudBrushList does not check by itself.
    if (m_brushCloudListLoading || m_brushCloudSyncing) return m_host.showStatus("云笔刷正在同步，请稍候。");
    if (const std::string missing = missingSetting(false); !missing.empty()) return m_host.showStatus(missing);
    m_host.showStatus("正在同步云笔刷");
    LoadCloudBrushList();
}

void BrushCloud::SubmitCurrentBrushToCloud() {
    // The id stored by an earlier submit of the same preset path goes along with this one. The
    // blank name is later replaced by the file's stem.
    const std::string key = GetBrushCloudIdPreferenceKey(m_host.currentPresetPath());
    SubmitCurrentBrushToCloud(m_preferences.getString(key), "", "1.0.0");
}

void BrushCloud::SubmitCurrentBrushToCloud(std::string brushId, std::string brushName, std::string version) {
    if (m_brushCloudSubmitInProgress) return m_host.showStatus("笔刷正在提交，请稍候。");
    if (const std::string missing = missingSetting(true); !missing.empty()) return m_host.showStatus(missing);
    start(SubmitCurrentBrushToCloudCoroutine(std::move(brushId), std::move(brushName), std::move(version)));
}

Routine BrushCloud::SubmitCurrentBrushToCloudCoroutine(std::string brushId, std::string brushName,
                                                       std::string version) {
    // The path is read once and kept, since the user may choose another preset while the upload
    // runs; the id and state saved at the end must belong to the preset that was sent.
    const std::string presetPath = m_host.currentPresetPath();
    // A blank path, a built-in "data:" preset or a deleted file leaves nothing on disk to pack.
    if (trimmed(presetPath).empty() || lowerCase(presetPath).starts_with("data:") || !files::exists(presetPath)) {
        m_host.showStatus("请先把当前笔刷保存到本地。");
        co_return;
    }
    const std::string thumbnailPath = files::withEnding(presetPath, ".png");
    if (!files::exists(thumbnailPath)) {
        m_host.showStatus("笔刷缩略图尚未生成，请保存笔刷并等待缩略图完成。");
        co_return;
    }

    Bytes thumbnail, package;
    try {
        // This copy of the thumbnail becomes the form's own preview part; the package reads the
        // file again for itself. Both size limits are checked before anything is sent.
        thumbnail = files::read(thumbnailPath);
        if (thumbnail.empty()) throw Error(PreviewImageEmpty);
        if (int64_t(thumbnail.size()) > MaxThumbnailBytes) throw Error(PreviewImageTooLarge);
        package = BuildBrushCloudPackage(presetPath, thumbnailPath);
        if (int64_t(package.size()) > MaxPackageBytes) throw Error(DataPackageTooLarge);
    } catch (const std::exception& failure) {
        logWarning("Build brush cloud package failed: {}", failure.what());
        m_host.showStatus(std::string("笔刷云数据包生成失败：") + failure.what());
        co_return;
    }

    const std::string base = files::stem(presetPath);
    if (trimmed(brushName).empty()) brushName = base;
    if (trimmed(version).empty()) version = "1.0.0";
    // For a preset "Ink.json" with version "1.0.0" the package is named "Ink-1.0.0.zip". Both byte
    // buffers are moved into the form and must not be used after it.
    std::vector<http::FormPart> form{
        {"brush_id", bytesOf(trimmed(brushId))},
        {"brush_name", bytesOf(trimmed(brushName))},
        {"version", bytesOf(trimmed(version))},
        {"data_package", std::move(package), base + "-" + std::string(trimmed(version)) + ".zip", "application/zip"},
        {"preview_image", std::move(thumbnail), files::stem(thumbnailPath) + ".png", "image/png"},
    };
    http::Options options = requestOptions(m_timeouts.submit);
    options.headers.emplace_back("X-API-Key", m_settings.BrushCloudApiKey);
    // The key goes to the service's own host and nowhere else, not even to another host of its domain.
    const std::string submitUrl = m_settings.BrushCloudSubmitUrl();
    const auto service = Url::parse(submitUrl);
    // Port and host must both match the submit URL, and if that URL did not parse, every redirect
    // is refused. The lambda holds its own copy of the service because the options are moved into
    // the request.
    options.allowRedirect = [service](const Url&, const Url& to) {
        return to.scheme == "https" && service && to.host == service->host && to.port == service->port;
    };

    // Set only after the early exits above, so none of them has to clear it.
    m_brushCloudSubmitInProgress = true;
    m_host.showStatus("正在提交笔刷到云端...");
    const http::RequestPtr request = http::Request::post(submitUrl, std::move(form), std::move(options));
    while (!request->isDone()) co_await nextFrame();

    // Cleared before the reply is judged, so success and failure both leave the client ready for
    // another submit.
    m_brushCloudSubmitInProgress = false;
    const auto reply = parseReply<BrushCloudResponse>(*request, "Parse brush cloud response failed: ");
    // Success needs all four: a reply that parsed, a request that succeeded, the reply's own ok,
    // and a brush record in it.
    if (reply && request->succeeded() && reply->ok && namesBrush(request->text())) {
        const BrushCloudInfo& brush = reply->brush;
        if (!trimmed(brush.brush_id).empty()) {
            // Uses the same key that SubmitCurrentBrushToCloud looks up, which is how the next
            // submit finds this id.
            m_preferences.setString(GetBrushCloudIdPreferenceKey(presetPath), brush.brush_id);
            try {
                m_preferences.save();
            } catch (const std::exception& failure) {
                // Only logged, because the upload itself has already succeeded.
                logWarning("Save brush cloud id failed: {}", failure.what());
            }
            // Records the user's own file as the local copy, so a later sync that lists the same
            // version and hash skips this brush instead of downloading it.
            SaveCloudBrushLocalState(m_persistentFolder, brush, presetPath);
        }
        logInfo("Brush cloud submit succeeded: {} {}", brush.brush_id, reply->action);
        m_host.showStatus("笔刷已提交：" + brush.brush_id);
        co_return;
    }
    const std::string error = replyError(reply, *request);
    logWarning("Submit brush to cloud failed (HTTP {}): {} {}", request->responseCode(), error, request->text());
    m_host.showStatus("笔刷提交失败：" + (trimmed(error).empty() ? std::string(UnknownError) : error));
}

void BrushCloud::LoadCloudBrushList(std::string brushId) {
    if (m_brushCloudListLoading) {
        logInfo("Cloud brush list request is already running.");
        return;
    }
    if (const std::string missing = missingSetting(false); !missing.empty()) {
        // Kept as the list error as well as shown, so code that polls GetCloudBrushListError sees
        // it too.
        m_brushCloudListError = missing;
        return m_host.showStatus(missing);
    }
    // Set before the coroutine starts, so a second call is turned away from here on.
    m_brushCloudListLoading = true;
    m_brushCloudListError.clear();
    start(LoadCloudBrushListCoroutine(std::move(brushId)));
}

Routine BrushCloud::LoadCloudBrushListCoroutine(std::string brushId) {
    const std::string id(trimmed(brushId));
    std::string url = m_settings.BrushCloudListUrl();
    // The id is escaped so that characters such as '&' cannot change the query. A blank id sends
    // the plain list URL.
    if (!id.empty()) url += "?brush_id=" + escapeUrlPart(id);
    const http::RequestPtr request = http::Request::get(url, requestOptions(m_timeouts.list));
    while (!request->isDone()) co_await nextFrame();

    m_brushCloudListLoading = false;
    const auto reply = parseReply<BrushCloudListResponse>(*request, "Parse cloud brush list failed: ");
    if (reply && request->succeeded() && reply->ok) {
        // The list is replaced only on success; after a failure the earlier list stays and
        // m_brushCloudListError says why.
        m_brushCloudList = reply->brushes;
        m_brushCloudListError.clear();
        logInfo("Cloud brush list loaded: {}", m_brushCloudList.size());
        // Awaited rather than started, so the sync runs as the last part of this coroutine.
        co_await SyncLoadedCloudBrushesCoroutine();
        co_return;
    }
    const std::string error = replyError(reply, *request);
    m_brushCloudListError = trimmed(error).empty() ? std::string(InvalidResponse) : error;
    logWarning("Load cloud brush list failed (HTTP {}): {} {}", request->responseCode(), m_brushCloudListError,
               request->text());
}

void BrushCloud::SyncLoadedCloudBrushes() {
    if (m_brushCloudListLoading || m_brushCloudSyncing) return;
    start(SyncLoadedCloudBrushesCoroutine());
}

Routine BrushCloud::SyncLoadedCloudBrushesCoroutine() {
    // Tested here too, because a finished list load comes straight to this coroutine without
    // passing SyncLoadedCloudBrushes.
    if (m_brushCloudSyncing) co_return;
    m_brushCloudSyncing = true;
    m_brushCloudSyncError.clear();
    m_brushCloudDownloadedCount = m_brushCloudSkippedCount = 0;

    // Works on a copy: a new list may load while a download is awaited and replace
    // m_brushCloudList under the loop.
    const std::vector<BrushCloudInfo> brushes = m_brushCloudList;
    for (const BrushCloudInfo& brush : brushes) {
        if (!IsValidCloudBrushInfo(brush)) {
            AppendCloudBrushSyncError(brush.brush_id, InvalidBrushInfo);
        } else if (IsCloudBrushCurrent(brush, LoadCloudBrushLocalState(m_persistentFolder, brush.brush_id))) {
            ++m_brushCloudSkippedCount;
        } else {
            // The callback writes into this frame, which stays alive while the download is
            // awaited. If it is never called, the brush counts as failed with UnknownError.
            std::optional<std::pair<bool, std::string>> outcome;
            co_await DownloadAndInstallCloudBrushCoroutine(
                brush, [&outcome](bool ok, std::string message) { outcome.emplace(ok, std::move(message)); });
            if (outcome && outcome->first) {
                ++m_brushCloudDownloadedCount;
            } else {
                AppendCloudBrushSyncError(brush.brush_id, outcome ? outcome->second : UnknownError);
            }
        }
    }
    m_brushCloudSyncing = false;
    // The host is told once, after the last brush, and only if something was installed.
    if (m_brushCloudDownloadedCount > 0) m_host.cloudPresetsChanged();
    logInfo("Cloud brush sync finished. downloaded={}, skipped={}", m_brushCloudDownloadedCount,
            m_brushCloudSkippedCount);
}

// Takes the brush by value so that its data lasts across the waits. The early exits report a
// failure through `completed`; the last call reports the result of the install.
Routine BrushCloud::DownloadAndInstallCloudBrushCoroutine(BrushCloudInfo brush,
                                                          std::function<void(bool, std::string)> completed) {
    const auto url = Url::parse(brush.download_url);
    // The download address comes from the service's reply, so its scheme and domain are checked
    // before any request is made.
    if (!url || url->scheme != "https" || !url->isOnDomain(m_settings.domain())) {
        completed(false, InvalidDownloadUrl);
        co_return;
    }
    const std::string folder = m_cacheFolder + "/VeltrassinCloud";
    // The id is sanitized so that it cannot add folders to the path, and the new GUID keeps two
    // downloads of one brush apart: "a/b" becomes "a_b-<guid>.zip".
    const std::string temporary = folder + "/" + SanitizeCloudBrushFileName(brush.brush_id) + "-" + newGuid() + ".zip";
    std::string failure;
    try {
        files::createFolder(folder);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        completed(false, failure);
        co_return;
    }

    http::Options options = requestOptions(m_timeouts.download);
    options.downloadPath = temporary;
    options.maxBodyBytes = MaxPackageBytes;
    http::RequestPtr request = http::Request::get(brush.download_url, std::move(options));
    while (!request->isDone()) co_await nextFrame();
    if (!request->succeeded()) {
        const std::string error = request->error();
        // Lets go of the request before the partly written file is deleted.
        request.reset();
        DeleteFileQuietly(temporary);
        completed(false, error);
        co_return;
    }
    request.reset();

    try {
        // A missing file counts as length 0 and so fails the size check below.
        const int64_t length = files::exists(temporary) ? int64_t(files::size(temporary)) : 0;
        if (length < 1 || length > MaxPackageBytes) throw Error(InvalidPackageSize);
        // A listed size of 0 means none was given and skips this test. With 4096 listed, a file of
        // 5000 bytes is refused.
        if (brush.package_size >= 1 && length != brush.package_size) throw Error(PackageSizeMismatch);
        // Both digests are lower-cased, since the service may write its hex digits in either case.
        if (lowerCase(ComputeFileSha256(temporary)) != lowerCase(std::string(trimmed(brush.sha256))))
            throw Error(PackageSha256Mismatch);
        const std::string installed =
            InstallCloudBrushPackage(temporary, brush.brush_id, drawFolder(),
                                     [this](std::string_view json) { return m_host.isBrushRecord(json); });
        // Written only after the install succeeded, so a failed one leaves the earlier record
        // unchanged.
        SaveCloudBrushLocalState(m_persistentFolder, brush, installed);
    } catch (const std::exception& error) {
        failure = error.what();
        logWarning("Install cloud brush failed: {} {}", brush.brush_id, failure);
    }
    // Reached after success and failure alike, so the temporary package does not stay in the cache
    // folder.
    DeleteFileQuietly(temporary);
    completed(failure.empty(), failure);
}

void BrushCloud::AppendCloudBrushSyncError(const std::string& brushId, const std::string& error) {
    // Adds one "id: error" line per brush, with fallback texts so that neither half is blank.
    const std::string line = (trimmed(brushId).empty() ? std::string(UnknownId) : brushId) + ": " +
                             (trimmed(error).empty() ? std::string(UnknownError) : error);
    if (!m_brushCloudSyncError.empty()) m_brushCloudSyncError += "\n";
    m_brushCloudSyncError += line;
    logWarning("Cloud brush sync failed: {}", line);
}

}  // namespace vt
