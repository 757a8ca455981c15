// The brush cloud client: submits the current brush preset as a package, lists the service's brushes, and downloads,
// verifies and installs the ones that are new or changed as "cloud_<id>" presets.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cloud/cloud_records.h"
#include "platform/core/http.h"
#include "platform/scene/component.h"

namespace vt {

class Preferences;

/// Where the service is, from the environment: VELTRASSIN_CLOUD_HOST (host or host:port), VELTRASSIN_CLOUD_KEY and,
/// optionally, VELTRASSIN_CLOUD_CA (a PEM file of further trusted certificates).
struct BrushCloudSettings {
    std::string host;
    std::string BrushCloudApiKey;
    std::string extraCaFile;

    static BrushCloudSettings fromEnvironment();
    /// The host without its port: downloads must come from it or from under it.
    std::string domain() const;
    std::string BrushCloudSubmitUrl() const;
    std::string BrushCloudListUrl() const;
};

/// What the client needs of the painting it serves.
class BrushCloudHost {
public:
    virtual ~BrushCloudHost() = default;
    /// The current preset: a file path, or "data:" and a built-in name.
    virtual std::string currentPresetPath() = 0;
    virtual void showStatus(const std::string& text) = 0;
    /// Throws with the parser's message when the text does not parse; false when it is no brush record.
    virtual bool isBrushRecord(std::string_view json) = 0;
    /// Cloud presets were installed, so the preset list should show them.
    virtual void cloudPresetsChanged() = 0;
};

class BrushCloud : public Component {
public:
    BrushCloud(BrushCloudHost& host, BrushCloudSettings settings, std::string persistentFolder, std::string cacheFolder,
               Preferences& preferences);

    // The keys F11 and F12, with their status texts.
    void SubmitKeyPressed();
    void SyncKeyPressed();

    void SubmitCurrentBrushToCloud();
    void SubmitCurrentBrushToCloud(std::string brushId, std::string brushName, std::string version);
    void LoadCloudBrushList() { LoadCloudBrushList(""); }
    void LoadCloudBrushList(std::string brushId);
    void SyncLoadedCloudBrushes();

    bool IsCloudBrushListLoading() const { return m_brushCloudListLoading; }
    const std::string& GetCloudBrushListError() const { return m_brushCloudListError; }
    std::vector<BrushCloudInfo> GetCloudBrushList() const { return m_brushCloudList; }
    bool IsCloudBrushSyncing() const { return m_brushCloudSyncing; }
    const std::string& GetCloudBrushSyncError() const { return m_brushCloudSyncError; }
    int GetCloudBrushDownloadedCount() const { return m_brushCloudDownloadedCount; }
    int GetCloudBrushSkippedCount() const { return m_brushCloudSkippedCount; }

    bool isBusy() const override {
        return m_brushCloudSubmitInProgress || m_brushCloudListLoading || m_brushCloudSyncing;
    }

    /// Seconds each kind of request may take.
    struct Timeouts {
        double submit = cloud::SubmitTimeoutSeconds, list = cloud::ListTimeoutSeconds,
               download = cloud::DownloadTimeoutSeconds;
    } m_timeouts;

    bool m_brushCloudSubmitInProgress = false;
    bool m_brushCloudListLoading = false;
    std::string m_brushCloudListError;
    std::vector<BrushCloudInfo> m_brushCloudList;
    bool m_brushCloudSyncing = false;
    std::string m_brushCloudSyncError;
    int m_brushCloudDownloadedCount = 0;
    int m_brushCloudSkippedCount = 0;

private:
    Routine SubmitCurrentBrushToCloudCoroutine(std::string brushId, std::string brushName, std::string version);
    Routine LoadCloudBrushListCoroutine(std::string brushId);
    Routine SyncLoadedCloudBrushesCoroutine();
    Routine DownloadAndInstallCloudBrushCoroutine(BrushCloudInfo brush,
                                                  std::function<void(bool ok, std::string message)> completed);
    void AppendCloudBrushSyncError(const std::string& brushId, const std::string& error);
    /// The status text naming the missing setting, or empty when the service can be reached.
    std::string missingSetting(bool needsKey) const;
    http::Options requestOptions(double timeoutSeconds) const;
    std::string drawFolder() const { return m_persistentFolder + "/draw"; }

    BrushCloudHost& m_host;
    BrushCloudSettings m_settings;
    std::string m_persistentFolder, m_cacheFolder;
    Preferences& m_preferences;
};

}  // namespace vt
