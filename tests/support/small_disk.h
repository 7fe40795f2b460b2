#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace nalvo::test {

/// A small file system of its own (tmpfs) mounted on a fresh folder, for tests of full and
/// read-only disks. Mounting needs the right to mount; mounted() says whether it worked and
/// why() why not, so that a test can skip where it cannot run.
class SmallDisk {
  public:
    explicit SmallDisk(std::size_t bytes) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
            m_mounted = true;
        else
            m_why = std::strerror(errno);
    }
    ~SmallDisk() {
        if (m_mounted) ::umount2(path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    const std::string& why() const { return m_why; }
    const std::filesystem::path& path() const { return m_folder.path(); }

    /// Takes every free byte with a filler file, so the next write that needs room fails.
    void fill() {
        const int fd = ::open((path() / ".filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0) return;
        const std::string block(64 * 1024, 'f');
        for (std::size_t size = block.size(); size > 0; size /= 2)
            while (::write(fd, block.data(), size) > 0) {
            }
        ::close(fd);
    }
    /// Gives room back by removing the filler.
    void clear() { std::filesystem::remove(path() / ".filler"); }
    /// From now on nothing on the disk can be changed.
    bool makeReadOnly() {
        return ::mount(nullptr, path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

  private:
    TempFolder m_folder;
    bool m_mounted = false;
    std::string m_why;
};

}  // namespace nalvo::test
