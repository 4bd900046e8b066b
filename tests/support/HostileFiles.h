// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a pupil can leave in a shared folder in place of a file the program reads: a FIFO, a
// link to a file of someone else's, a link to /dev/zero, a file above the cap of its kind,
// or a link in place of a folder on the way. Each plants the hostile thing at `path`, given
// the bytes a sound file there would hold, so that a reader that follows or takes it shows
// something it must not.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::test {

enum class Hostile {
    Fifo,
    LinkToFile, // the sound bytes live in a file outside the shared folder
    LinkToZero, // /dev/zero: endless bytes
    Huge, // the sound bytes, then a hole up to one byte above the cap
    FolderLink, // the file's folder is a link to a folder holding the sound bytes
};

inline const char *hostileName(Hostile hostile)
{
    switch (hostile) {
    case Hostile::Fifo:
        return "FIFO";
    case Hostile::LinkToFile:
        return "link to another's file";
    case Hostile::LinkToZero:
        return "link to /dev/zero";
    case Hostile::Huge:
        return "file above the cap";
    case Hostile::FolderLink:
        return "folder replaced by a link";
    }
    return "";
}

inline constexpr Hostile kEveryHostile[] = {
    Hostile::Fifo, Hostile::LinkToFile, Hostile::LinkToZero, Hostile::Huge, Hostile::FolderLink};

inline void writeBytesTo(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Unblocks a reader stuck opening a FIFO after `seconds` (by opening it for writing and
// closing it again), and remembers that it had to: a reader that never blocks leaves it idle.
class FifoWatchdog
{
public:
    explicit FifoWatchdog(std::string fifo, int seconds = 5)
        : m_fifo(std::move(fifo))
        , m_thread([this, seconds] { watch(seconds); })
    {
    }

    FifoWatchdog(const FifoWatchdog &) = delete;
    FifoWatchdog &operator=(const FifoWatchdog &) = delete;

    ~FifoWatchdog() { stop(); }

    // Stops watching; true when a reader was found blocked on the FIFO.
    bool stop()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopped = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable()) {
            m_thread.join();
        }
        return m_fired.load();
    }

private:
    void watch(int seconds)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_stopped; })) {
            return;
        }
        // Someone has been waiting: let them through, again and again until told to stop.
        while (!m_stopped) {
            const int fd = ::open(m_fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_fired = true;
                ::close(fd);
            }
            m_wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_stopped; });
        }
    }

    std::string m_fifo;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopped = false;
    std::atomic<bool> m_fired {false};
    std::thread m_thread;
};

// Plants `hostile` at `path` (below the shared folder `shared`); `outside` is a folder of
// someone else's, outside the shared one. Returns the watchdog for a FIFO.
inline std::unique_ptr<FifoWatchdog> plantHostile(Hostile hostile,
                                                  const std::string &path,
                                                  const std::string &soundBytes,
                                                  std::uint64_t cap,
                                                  const std::string &outside)
{
    namespace fs = std::filesystem;
    std::error_code code;
    fs::create_directories(fs::path(path).parent_path(), code);
    fs::remove(path, code);
    switch (hostile) {
    case Hostile::Fifo:
        ::mkfifo(path.c_str(), 0600);
        return std::make_unique<FifoWatchdog>(path);
    case Hostile::LinkToFile: {
        fs::create_directories(outside, code);
        const std::string victim = outside + "/" + fs::path(path).filename().string();
        writeBytesTo(victim, soundBytes);
        ::chmod(victim.c_str(), 0600);
        fs::create_symlink(victim, path, code);
        break;
    }
    case Hostile::LinkToZero:
        fs::create_symlink("/dev/zero", path, code);
        break;
    case Hostile::Huge:
        writeBytesTo(path, soundBytes);
        fs::resize_file(path, cap + 1, code);
        break;
    case Hostile::FolderLink: {
        const fs::path folder = fs::path(path).parent_path();
        const std::string elsewhere = outside + "/" + folder.filename().string();
        fs::create_directories(elsewhere, code);
        writeBytesTo(elsewhere + "/" + fs::path(path).filename().string(), soundBytes);
        fs::remove_all(folder, code);
        fs::create_directory_symlink(elsewhere, folder, code);
        break;
    }
    }
    return nullptr;
}

} // namespace kx::test
