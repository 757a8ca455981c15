// The small file operations of the brush cloud client: names, hashes, local install state.
#pragma once

#include <optional>
#include <string>

#include "cloud/cloud_records.h"
#include "platform/core/bytes.h"

namespace vt::cloud {

/// "Veltrassin.CloudId." and 24 upper-case hex digits of the preset path's digest, case and slashes folded.
std::string GetBrushCloudIdPreferenceKey(const std::string& brushPath);
/// Letters, digits, "_" and "-" stay; everything else becomes "_"; a blank value is "unknown".
std::string SanitizeCloudBrushFileName(const std::string& value);
/// Replaces the file in one rename: a reader sees the old bytes or the new ones, never a mixture.
void WriteFileAtomically(const std::string& path, ByteView bytes);
/// Deletes a file if there is one; a failure is logged, not passed on.
void DeleteFileQuietly(const std::string& path);
std::string ComputeFileSha256(const std::string& path);

std::string GetCloudBrushLocalStatePath(const std::string& persistentFolder, const std::string& brushId);
void SaveCloudBrushLocalState(const std::string& persistentFolder, const BrushCloudInfo& brush,
                              const std::string& localJsonPath);
std::optional<BrushCloudLocalState> LoadCloudBrushLocalState(const std::string& persistentFolder,
                                                             const std::string& brushId);

bool IsValidCloudBrushInfo(const BrushCloudInfo& brush);
bool IsCloudBrushCurrent(const BrushCloudInfo& brush, const std::optional<BrushCloudLocalState>& state);

}  // namespace vt::cloud
