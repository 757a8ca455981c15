// The file system. Paths are UTF-8 texts with "/"; a failure throws std::runtime_error naming the path and the reason.
#pragma once

#include <memory>
#include <string>

#include "platform/core/bytes.h"

namespace vt::files {

/// Keeps paths with a drive letter ("d:/x") under `folder`, for a simulated platform. Empty switches it off.
void setDriveRoot(std::string folder);
/// The path as the operating system knows it.
std::string nativePath(const std::string& path);

bool exists(const std::string& path);
bool isFolder(const std::string& path);
/// Creates the folder and its missing parents.
void createFolder(const std::string& path);
/// The files directly in `folder` whose names end with `ending`, as full paths sorted by name. None if it is missing.
std::vector<std::string> list(const std::string& folder, std::string_view ending = {});
uint64_t size(const std::string& path);
/// Deletes a file; a missing one is no failure.
void remove(const std::string& path);
/// Moves a file in one step, replacing the target.
void rename(const std::string& from, const std::string& to);

Bytes read(const std::string& path);
/// `count` bytes from `offset` on; throws when the file is shorter.
Bytes readRange(const std::string& path, uint64_t offset, size_t count);
std::string readText(const std::string& path);
/// Replaces the file atomically.
void write(const std::string& path, ByteView bytes);
void writeText(const std::string& path, std::string_view text);

/// Writes beside the target; commit() flushes to disk and renames. Until then the old file stays whole.
class AtomicFile {
public:
    explicit AtomicFile(const std::string& path);
    ~AtomicFile();

    void write(ByteView bytes);
    void commit();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

/// The path with "." and ".." resolved and doubled separators folded, without touching the disk.
std::string normalized(const std::string& path);
/// The path from the root, against the working folder when it is relative.
std::string absolute(const std::string& path);
std::string folderOf(const std::string& path);
/// The file name without folder and extension.
std::string stem(const std::string& path);
/// The path with its extension replaced by `ending`, which brings its own dot.
std::string withEnding(const std::string& path, std::string_view ending);
/// `prefix` + the first index below `limit` + `ending` that names no file; empty when all are taken.
std::string firstFreeName(const std::string& prefix, std::string_view ending, int limit);

/// The folder of the application's own data: shaders/, assets/ and baked/.
const std::string& shareFolder();

}  // namespace vt::files
