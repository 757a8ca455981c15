// A folder on a disk that fills up: a small file system of its own where the machine lets the test mount one, else
// a limit on the size of every file the process writes, which makes writes fail in the same places.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vt {

class FullDisk {
public:
    /// Mounts a file system of `bytes` on `folder`, which must exist and be empty, when the test may.
    FullDisk(std::string folder, size_t bytes) : m_folder(std::move(folder)) {
        const std::string options = "size=" + std::to_string(bytes);
        m_mounted = geteuid() == 0 && mount("tmpfs", m_folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~FullDisk() {
        if (m_limited) {
            setrlimit(RLIMIT_FSIZE, &m_limit);
            signal(SIGXFSZ, m_signal);
        }
        if (m_mounted) umount2(m_folder.c_str(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    /// From now on no write finds more than `room` bytes.
    void fill(size_t room = 0) {
        if (m_mounted) {
            // Large pieces first, then small ones, until not one more byte fits.
            const int filler = open((m_folder + "/" + FillerName).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const std::vector<char> zeros(1 << 20);
            for (size_t piece = zeros.size(); filler >= 0 && piece > 0; piece /= 2) {
                while (write(filler, zeros.data(), piece) == ssize_t(piece)) {
                }
            }
            if (filler >= 0) {
                if (room > 0) ftruncate(filler, std::max<off_t>(0, lseek(filler, 0, SEEK_CUR) - off_t(room)));
                close(filler);
            }
            return;
        }
        getrlimit(RLIMIT_FSIZE, &m_limit);
        m_signal = signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(room), m_limit.rlim_max};
        m_limited = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    /// What a write that does not fit fails with.
    const char* reason() const { return m_mounted ? "No space left on device" : "File too large"; }
    /// The file that fills a mounted disk, which is no leftover of the application.
    static constexpr const char* FillerName = "filler";

private:
    std::string m_folder;
    bool m_mounted = false, m_limited = false;
    rlimit m_limit{};
    sighandler_t m_signal = SIG_DFL;
};

}  // namespace vt
