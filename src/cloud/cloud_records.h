// What the brush cloud service sends and the client keeps. Keys are the field names, in this order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/json.h"

namespace vt {

/// One brush as the service describes it.
struct BrushCloudInfo {
    std::string brush_id;
    std::string brush_name;
    /// Compared exactly.
    std::string version;
    std::string preview_url;
    std::string download_url;
    /// Bytes; below 1 means not given.
    int64_t package_size = 0;
    /// Hexadecimal, compared ignoring case.
    std::string sha256;
    std::string updated_at;

    VT_FIELDS(brush_id, brush_name, version, preview_url, download_url, package_size, sha256, updated_at)
};

/// The reply to a submission.
struct BrushCloudResponse {
    bool ok = false;
    std::string action;
    BrushCloudInfo brush;
    std::string error;

    VT_FIELDS(ok, action, brush, error)
};

/// The reply to a listing.
struct BrushCloudListResponse {
    bool ok = false;
    int total = 0;
    std::vector<BrushCloudInfo> brushes;
    std::string error;

    VT_FIELDS(ok, total, brushes, error)
};

/// What was installed for one cloud brush, kept in "draw/.cloud/<id>.json".
struct BrushCloudLocalState {
    std::string brush_id;
    std::string version;
    std::string sha256;
    std::string local_json_path;

    VT_FIELDS(brush_id, version, sha256, local_json_path)
};

namespace cloud {

inline constexpr int64_t MaxThumbnailBytes = 8'388'608;
inline constexpr int64_t MaxPackageBytes = 104'857'600;
inline constexpr size_t MaxJsonEntryBytes = 4'194'304;
inline constexpr size_t MaxOtherEntryBytes = 8'388'608;
/// Replies to a listing or a submission are JSON texts of a few kilobytes; anything near this is no reply of ours.
inline constexpr int64_t MaxReplyBytes = 16'777'216;

inline constexpr char SubmitPath[] = "/veltrassin-cloud/submit_brush.php";
inline constexpr char ListPath[] = "/veltrassin-cloud/list_brushes.php";
inline constexpr double SubmitTimeoutSeconds = 120, ListTimeoutSeconds = 30, DownloadTimeoutSeconds = 120;

// Error identifiers: kept in fields, logged and shown after a prefix; never translated.
inline constexpr char PreviewImageEmpty[] = "preview_image_empty";
inline constexpr char PreviewImageTooLarge[] = "preview_image_too_large";
inline constexpr char DataPackageTooLarge[] = "data_package_too_large";
inline constexpr char InvalidResponse[] = "invalid_response";
inline constexpr char InvalidBrushInfo[] = "invalid_brush_info";
inline constexpr char InvalidDownloadUrl[] = "invalid_download_url";
inline constexpr char InvalidPackageSize[] = "invalid_package_size";
inline constexpr char PackageSizeMismatch[] = "package_size_mismatch";
inline constexpr char PackageSha256Mismatch[] = "package_sha256_mismatch";
inline constexpr char ZipEntryTooLarge[] = "zip_entry_too_large";
inline constexpr char BrushJsonMissing[] = "brush_json_missing";
inline constexpr char BrushPreviewMissing[] = "brush_preview_missing";
inline constexpr char BrushJsonInvalid[] = "brush_json_invalid";
inline constexpr char UnknownId[] = "unknown";
inline constexpr char UnknownError[] = "unknown_error";

/// A failure that carries one of the identifiers above.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cloud
}  // namespace vt
