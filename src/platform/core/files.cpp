/*
 * Reads, writes and manages files through std::filesystem and Qt, after mapping paths that begin
 * with a drive letter to a folder of the native system. Reads and changes throw with the path in
 * the message, while questions such as `exists` answer no when the system reports an error. Whole
 * files are written through `AtomicFile`, so that readers find either the old content or the new.
 * The drive root must be set before the first path that needs it.
 */
#include "platform/core/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <filesystem>

namespace vt::files {
namespace {

namespace fs = std::filesystem;

// While this is empty, no path is mapped.
std::string s_driveRoot;

QString qtPath(const std::string& path) { return QFile::decodeName(nativePath(path).c_str()); }

[[noreturn]] void fail(const std::string& path, const std::string& reason) {
    throw std::runtime_error(path + ": " + reason);
}

void check(const std::string& path, std::error_code error) {
    if (error) fail(path, error.message());
}

/// A rename survives a power cut only once its folder is flushed too.
void flushFolderOf(const std::string& path) {
    const int folder = ::open(folderOf(nativePath(path)).c_str(), O_RDONLY | O_DIRECTORY);
    // The rename has already happened by now, so a folder that cannot be opened is no reason to
    // report failure.
    if (folder < 0) return;
    ::fsync(folder);
    ::close(folder);
}

}  // namespace

void setDriveRoot(std::string folder) { s_driveRoot = std::move(folder); }

std::string nativePath(const std::string& path) {
    // A separator must follow the colon, so "C:" and "C:x" pass through unchanged.
    const bool hasDrive = path.size() >= 3 && path[1] == ':' && (path[2] == '/' || path[2] == '\\');
    if (!hasDrive || s_driveRoot.empty()) return path;
    // With the root "/mnt", "C:/a/b.txt" becomes "/mnt/C/a/b.txt". The letter keeps its case, and
    // later backslashes stay as they are.
    return fmt::format("{}/{}/{}", s_driveRoot, path[0], path.substr(3));
}

bool exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(nativePath(path), ignored);
}

bool isFolder(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(nativePath(path), ignored);
}

void createFolder(const std::string& path) {
    std::error_code error;
    // A folder that already exists is no error, and missing parents are created too.
    fs::create_directories(nativePath(path), error);
    check(path, error);
}

std::vector<std::string> list(const std::string& folder, std::string_view ending) {
    std::vector<std::string> paths;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(nativePath(folder), ignored)) {
        const std::string name = entry.path().filename();
        // The paths returned build on `folder` as the caller wrote it, not on its native form, so
        // they can be passed back to the functions here.
        if (entry.is_regular_file(ignored) && name.ends_with(ending)) paths.push_back(fs::path(folder) / name);
    }
    // The system lists entries in no particular order; sorting makes the result repeatable.
    std::ranges::sort(paths);
    return paths;
}

uint64_t size(const std::string& path) {
    std::error_code error;
    const uint64_t bytes = fs::file_size(nativePath(path), error);
    check(path, error);
    return bytes;
}

void remove(const std::string& path) {
    std::error_code error;
    // Removing something that does not exist is no error.
    fs::remove(nativePath(path), error);
    check(path, error);
}

void rename(const std::string& from, const std::string& to) {
    std::error_code error;
    // A file already at `to` is replaced.
    fs::rename(nativePath(from), nativePath(to), error);
    check(to, error);
    flushFolderOf(to);
}

Bytes read(const std::string& path) {
    Bytes bytes(size(path));
    QFile file(qtPath(path));
    // A short read counts as a failure, so the caller gets the size measured above or an
    // exception.
    if (!file.open(QFile::ReadOnly) ||
        file.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes)) != std::ssize(bytes)) {
        fail(path, file.errorString().toStdString());
    }
    return bytes;
}

Bytes readRange(const std::string& path, uint64_t offset, size_t count) {
    QFile file(qtPath(path));
    if (!file.open(QFile::ReadOnly)) fail(path, file.errorString().toStdString());
    // Comparing with what is left avoids `offset + count`, which could wrap around. In a file of
    // 100 bytes, offset 90 leaves 10, so a count of 20 fails, and it does so before any memory is
    // allocated.
    if (offset > uint64_t(file.size()) || count > uint64_t(file.size()) - offset) fail(path, "the file ends early");
    Bytes bytes(count);
    if (!file.seek(qint64(offset)) ||
        file.read(reinterpret_cast<char*>(bytes.data()), qint64(count)) != qint64(count)) {
        fail(path, file.errorString().toStdString());
    }
    return bytes;
}

std::string readText(const std::string& path) { return std::string(asText(read(path))); }

void write(const std::string& path, ByteView bytes) {
    AtomicFile file(path);
    file.write(bytes);
    file.commit();
}

void writeText(const std::string& path, std::string_view text) { write(path, asBytes(text)); }

struct AtomicFile::State {
    std::string path;
    // Built from `path`, which must therefore stay declared first. QSaveFile writes to a temporary
    // file and replaces the target only on commit; destroyed before that, it drops the temporary
    // file and the old content stays.
    QSaveFile file{qtPath(path)};

    void require(bool done) const {
        if (!done) fail(path, file.errorString().toStdString());
    }
};

AtomicFile::AtomicFile(const std::string& path) : m_state(new State{path}) {
    m_state->require(m_state->file.open(QFile::WriteOnly));
}

AtomicFile::~AtomicFile() = default;

void AtomicFile::write(ByteView bytes) {
    // A disk that fills up takes part of a write without a reason; the reason ("No space left on device") comes
    // with the next attempt, so the rest is written until it is all out or one attempt fails.
    for (std::string_view rest = asText(bytes); !rest.empty();) {
        // If 6 of 10 bytes are taken, the next round offers the remaining 4. Taking none counts as
        // failure too, or the loop would never end.
        const qint64 written = m_state->file.write(rest.data(), std::ssize(rest));
        m_state->require(written > 0);
        rest.remove_prefix(size_t(written));
    }
}

void AtomicFile::commit() {
    // Qt 6.4's commit() overlooks a failure of its own last flush, so a full disk must be caught first.
    m_state->require(m_state->file.flush() && m_state->file.commit());
    // Comes after the commit, because it is the commit's rename that has to reach the disk.
    flushFolderOf(m_state->path);
}

std::string normalized(const std::string& path) { return fs::path(path).lexically_normal(); }
std::string absolute(const std::string& path) {
    std::error_code ignored;
    return fs::absolute(path, ignored);
}
std::string folderOf(const std::string& path) { return fs::path(path).parent_path(); }
std::string stem(const std::string& path) { return fs::path(path).stem(); }

// Only the last ending is replaced, and `ending` brings its own dot: "a/b.tar.gz" with ".png"
// gives "a/b.tar.png".
std::string withEnding(const std::string& path, std::string_view ending) {
    return fs::path(path).replace_extension().concat(ending);
}

// Counts up from 0 and returns empty text when all `limit` names are taken. The name is not
// reserved: until the file is created, another call returns the same one.
std::string firstFreeName(const std::string& prefix, std::string_view ending, int limit) {
    for (int index = 0; index < limit; ++index) {
        std::string path = fmt::format("{}{}{}", prefix, index, ending);
        if (!exists(path)) return path;
    }
    return {};
}

const std::string& shareFolder() {
    // Worked out once, on the first call. A share folder beside the program wins; otherwise the
    // one next to the program's folder is used, so a program in /usr/bin looks below /usr/share.
    static const std::string folder = [] {
        const fs::path programs = fs::read_symlink("/proc/self/exe").parent_path();
        const fs::path inBuildTree = programs / "share/veltrassin";
        return isFolder(inBuildTree) ? inBuildTree : programs.parent_path() / "share/veltrassin";
    }();
    return folder;
}

}  // namespace vt::files
