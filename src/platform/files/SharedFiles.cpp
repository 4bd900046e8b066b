// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/SharedFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kx::files {
namespace {

// Reads and writes files in a folder others can write to, working on open descriptors so that a
// path swapped midway changes nothing already checked. Each operation that takes a path first
// resolves the target's folder to a descriptor and a plain name through openParent, then uses the
// *at calls on that pair. Reads go on through openForReading and readUpTo; whole-file writes go
// through a temporary file, a sync and a rename, while appendLine extends the file in place. The
// shared folder's path is process-wide state under a mutex, so it has to be set before the calls
// that rely on it.
constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kMiB = 1024 * kKiB;
constexpr std::string_view kTemporaryMark = ".kxtmp-";
// temporaryName and isTemporaryFileOf both build on this length and the mark above, so a change
// here also decides which leftover files are recognised.
constexpr std::size_t kTemporarySuffixLength = 6;

// Guards sharedFolderPath; openParent copies the path under the lock, and no file is opened while
// it is held.
std::mutex sharedFolderMutex;
std::string sharedFolderPath; // absolute, without a trailing "/"
std::atomic<bool> openat2Wanted {true};

// Closes the descriptor it holds when it goes.
class Fd
{
public:
    explicit Fd(int fd = -1)
        : m_fd(fd)
    {
    }

    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;

    // The source is left at -1, so its destructor closes nothing and the descriptor has one owner.
    Fd(Fd &&other) noexcept
        : m_fd(other.release())
    {
    }

    Fd &operator=(Fd &&other) noexcept
    {
        if (this != &other) {
            // The old descriptor is closed here, after the new one has been taken from the other
            // object; the walk in openBeneath relies on it to drop each folder as it steps down.
            reset(other.release());
        }
        return *this;
    }

    ~Fd() { reset(); }

    int get() const { return m_fd; }

    bool valid() const { return m_fd >= 0; }

    // Gives up ownership without closing: the caller must close the number returned, which is -1
    // when nothing was held.
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

    // Closes the held descriptor before taking the new one, so it must not be given the number it
    // already holds.
    void reset(int fd = -1)
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = fd;
    }

private:
    int m_fd;
};

// "a//b/./c/" becomes "a/b/c"; a relative path is taken from the working folder.
std::string absoluteClean(const std::string &path)
{
    // A ".." part is kept as it stands, since folding it by text alone could name another folder
    // when the part before it is a link. openParent refuses it as the last part.
    std::string full = path;
    if (full.empty() || full.front() != '/') {
        std::vector<char> cwd(4096);
        if (::getcwd(cwd.data(), cwd.size()) != nullptr) {
            full = std::string(cwd.data()) + "/" + full;
        }
    }
    std::string out;
    std::size_t start = 0;
    // The bound is inclusive so that an empty piece after a last "/" still ends the loop: for
    // "/a/" the pieces are "", "a" and "", and only "a" is kept.
    while (start <= full.size()) {
        std::size_t end = full.find('/', start);
        if (end == std::string::npos) {
            end = full.size();
        }
        const std::string_view part(full.data() + start, end - start);
        if (!part.empty() && part != ".") {
            out += '/';
            out += part;
        }
        start = end + 1;
    }
    return out.empty() ? std::string("/") : out;
}

// A resolved target, or the reason there is none: the folder may be used only when the status is
// Ok. Callers must keep the object alive while they use the descriptor, which closes with it.
struct Parent
{
    Fd folder; // the target's folder
    std::string name; // the target's name in it
    bool below = false; // below the shared folder: no link is followed
    Status status = Status::Ok;
    int error = 0;
};

// The folder stays at -1 and the name empty, so a failure carries no descriptor to close.
Parent failed(Status status, int error)
{
    Parent parent;
    parent.status = status;
    parent.error = error;
    return parent;
}

Status statusOfErrno(int error)
{
    switch (error) {
    case ENOENT:
    // A path that goes through a plain file, such as "a.txt/b", names nothing that exists, so it
    // counts as missing just like ENOENT.
    case ENOTDIR:
        return Status::Missing;
    case ELOOP:
        return Status::Link;
    default:
        return Status::Failed;
    }
}

// After ENOTDIR or ELOOP on `name`, whether it was a link that stopped the walk.
Status statusAt(int folder, const std::string &name, int error)
{
    // An open with O_DIRECTORY and O_NOFOLLOW can give ENOTDIR for a link as well as for a plain
    // file, so the error alone cannot tell them apart. This second look only picks the status
    // reported; the open has already failed.
    struct stat info = {};
    if ((error == ENOTDIR || error == ELOOP)
        && ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISLNK(info.st_mode)) {
        return Status::Link;
    }
    return statusOfErrno(error);
}

// Opens the folder `relative` below `root` without following any link: openat2 where the
// kernel has it, else one step at a time with O_NOFOLLOW.
Parent openBeneath(int root, const std::string &relative)
{
    Parent parent;
    // The target lies directly in the shared folder. A fresh descriptor is opened because the
    // caller's root closes separately from the one returned.
    if (relative.empty()) {
        parent.folder = Fd(::openat(root, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!parent.folder.valid()) {
            return failed(Status::Failed, errno);
        }
        return parent;
    }
    if (openat2Wanted.load()) {
        // Zeroed as a whole because the kernel rejects unknown flags or a mode that does not
        // belong to the call.
        open_how how = {};
        how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
        // RESOLVE_NO_SYMLINKS covers each part of the path, where O_NOFOLLOW would cover only the
        // last; RESOLVE_BENEATH makes a ".." that climbs out of the root fail with EXDEV.
        how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
        const long fd = ::syscall(SYS_openat2, root, relative.c_str(), &how, sizeof how);
        if (fd >= 0) {
            parent.folder = Fd(static_cast<int>(fd));
            return parent;
        }
        const int error = errno;
        // ENOSYS means that the kernel lacks the call, and a sandbox's system call filter may
        // answer EPERM; both fall through to the walk, which needs nothing but openat.
        if (error != ENOSYS && error != EPERM) {
            // Which part was the link is found by the walk below; any other error stands.
            if (error != ELOOP && error != ENOTDIR) {
                return failed(error == EXDEV ? Status::Failed : statusOfErrno(error), error);
            }
        }
    }
    // The walk starts on its own descriptor for the root, so that moving down can close each
    // folder passed without touching the caller's.
    Fd current(::openat(root, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!current.valid()) {
        return failed(Status::Failed, errno);
    }
    std::size_t start = 0;
    while (start < relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string::npos) {
            end = relative.size();
        }
        const std::string part = relative.substr(start, end - start);
        start = end + 1;
        // Empty parts and "." do not move the walk, so they are skipped without an open.
        if (part.empty() || part == ".") {
            continue;
        }
        // Any ".." ends the walk, even one that would stay inside the root, with the EXDEV that
        // openat2 gives for leaving it.
        if (part == "..") {
            return failed(Status::Failed, EXDEV);
        }
        Fd next(
            ::openat(current.get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) {
            const int error = errno;
            return failed(statusAt(current.get(), part, error), error);
        }
        // O_PATH together with O_NOFOLLOW can yield a descriptor for a link itself, so the type is
        // checked on the opened object before the walk enters it.
        struct stat info = {};
        if (::fstat(next.get(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            return failed(Status::Link, ELOOP);
        }
        current = std::move(next);
    }
    parent.folder = std::move(current);
    return parent;
}

// The folder holding `path`, opened so that nothing below the shared folder is a link.
Parent openParent(const std::string &path)
{
    const std::string full = absoluteClean(path);
    // A "/" is always found because absoluteClean returns a path that starts with one. For "/x" it
    // is at 0, giving the folder "/" and the name "x"; for "/" the name is empty and the call is
    // refused.
    const std::size_t slash = full.rfind('/');
    const std::string folder = slash == 0 ? std::string("/") : full.substr(0, slash);
    const std::string name = full.substr(slash + 1);
    if (name.empty() || name == "..") {
        return failed(Status::NotRegular, EISDIR);
    }
    // Taken as a copy, so a setSharedFolder on another thread affects the next call and not the
    // rest of this one.
    std::string root;
    {
        const std::lock_guard<std::mutex> lock(sharedFolderMutex);
        root = sharedFolderPath;
    }
    // The match must end at a part boundary: with the root "/srv/data", the folder "/srv/data/a"
    // is below it, but "/srv/database" is not. The comparison is on text, before any link is
    // resolved.
    const bool below = !root.empty()
        && (folder == root
            || (folder.size() > root.size() && folder.compare(0, root.size(), root) == 0
                && (root == "/" || folder[root.size()] == '/')));
    Parent parent;
    if (below) {
        const Fd rootFd(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!rootFd.valid()) {
            const int error = errno;
            return failed(statusOfErrno(error), error);
        }
        // Skips the root and the "/" after it: "/srv/data" has 9 characters, so "/srv/data/a/b" is
        // cut at 10 and leaves "a/b". The root "/" is itself the separator, hence 1.
        const std::size_t skip = root == "/" ? 1 : root.size() + 1;
        parent = openBeneath(rootFd.get(), folder.size() > root.size() ? folder.substr(skip) : "");
        if (parent.status != Status::Ok) {
            return parent;
        }
    } else {
        parent.folder = Fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!parent.folder.valid()) {
            const int error = errno;
            return failed(statusOfErrno(error), error);
        }
    }
    parent.name = name;
    parent.below = below;
    return parent;
}

// Gives the mode for a new file: a umask of 0022 yields 0644 and 0077 yields 0600. Without /proc
// or its Umask line, 0644 is used. writeFile needs the number itself because fchmod does not apply
// the umask.
std::uint32_t createMode()
{
    // The umask as the kernel reports it, without changing it for other threads.
    if (std::FILE *status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (std::fgets(line, sizeof line, status) != nullptr) {
            if (std::sscanf(line, "Umask: %o", &mask) == 1) {
                found = true;
                break;
            }
        }
        std::fclose(status);
        if (found) {
            return 0666u & ~mask;
        }
    }
    return 0644u;
}

// A write may take fewer bytes than asked, so the rest is sent again: if 4 of 10 are taken, the
// next call starts at the fifth with 6 left. On false, errno still holds the cause, and part of
// the bytes may be in the file.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

std::string temporaryName(const std::string &target)
{
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[kTemporarySuffixLength] = {};
    // If the kernel gives too few bytes, std::rand fills all of them. The name need not be unique
    // by itself: O_EXCL in writeFile rejects a used one and a further attempt follows.
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        for (unsigned char &byte : random) {
            byte = static_cast<unsigned char>(std::rand());
        }
    }
    std::string name = "." + target + std::string(kTemporaryMark);
    for (const unsigned char byte : random) {
        // The size less the closing zero byte is 62, so each index falls on a letter or a digit:
        // byte 200 gives 14, the letter "O".
        name += kLetters[byte % (sizeof kLetters - 1)];
    }
    return name;
}

// Packs any outcome, success too: the writers end with Status::Ok and error 0 through it.
WriteResult writeFailed(Status status, int error)
{
    WriteResult result;
    result.status = status;
    result.error = error;
    return result;
}

} // namespace

// Looks at the number alone, so callers must save errno before another call can change it.
std::string errorText(int error)
{
    switch (error) {
    case ENOENT:
        return "nincs ilyen fájl vagy mappa";
    case EACCES:
    case EPERM:
        return "nincs hozzá jogosultság";
    case ENOSPC:
        return "betelt a lemez";
    case EDQUOT:
        return "elfogyott a tárhelykeret";
    case EROFS:
        return "csak olvasható a lemez";
    case EISDIR:
        return "mappa, nem fájl";
    case ENOTDIR:
        return "az útvonal egy része nem mappa";
    case EEXIST:
        return "már létezik";
    case ENAMETOOLONG:
        return "túl hosszú név";
    case ELOOP:
        return "körbe mutató hivatkozás";
    case EIO:
        return "írási vagy olvasási hiba a lemezen";
    case EBUSY:
    case ETXTBSY:
        return "használatban van";
    default:
        break;
    }
    return std::strerror(error);
}

// The switch has no default, so a compiler that checks enum switches can point out a new Kind
// without a case. The return after it covers values outside the enum.
std::uint64_t sizeCap(Kind kind)
{
    switch (kind) {
    case Kind::ClassList:
        return 4 * kMiB;
    case Kind::StudentState:
        return 64 * kKiB;
    case Kind::DailyWork:
        return 32 * kMiB;
    case Kind::SeriesResults:
        return 1 * kMiB;
    case Kind::ResultsList:
        return 16 * kMiB;
    case Kind::Settings:
        return 256 * kKiB;
    case Kind::Password:
        return 1 * kKiB;
    case Kind::Document:
        return 32 * kMiB;
    case Kind::PackList:
        return 1 * kMiB;
    case Kind::Progress:
        return 4 * kMiB;
    }
    return 1 * kMiB;
}

ReadResult readFile(const std::string &path, Kind kind)
{
    return readFile(path, sizeCap(kind));
}

namespace {

// Opens `path` for reading the one safe way: non-blocking, so that a FIFO or a device cannot
// hold the open, and checked on the descriptor, not the name, so nothing can be swapped in
// between. Ok leaves `fd` open on a regular file and `info` filled.
ReadResult openForReading(const std::string &path, Fd &fd, struct stat &info)
{
    ReadResult result;
    const Parent parent = openParent(path);
    if (parent.status != Status::Ok) {
        result.status = parent.status;
        result.error = parent.error;
        return result;
    }
    const int flags =
        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (parent.below ? O_NOFOLLOW : 0);
    fd = Fd(::openat(parent.folder.get(), parent.name.c_str(), flags));
    if (!fd.valid()) {
        result.error = errno;
        result.status = parent.below ? statusAt(parent.folder.get(), parent.name, result.error)
                                     : statusOfErrno(result.error);
        return result;
    }
    if (::fstat(fd.get(), &info) != 0) {
        result.error = errno;
        // The status is still Failed here, the value a new ReadResult starts with.
        return result;
    }
    // NotRegular leaves the error at 0, since no system call failed; the descriptor stays open in
    // the caller's Fd until that goes.
    result.status = S_ISREG(info.st_mode) ? Status::Ok : Status::NotRegular;
    return result;
}

// Reads up to `limit` bytes; `more` tells whether the file held anything beyond them.
bool readUpTo(int fd, std::size_t limit, std::string &bytes, bool &more, int &error)
{
    char buffer[65536];
    more = false;
    for (;;) {
        // The bytes already held must not exceed the limit, or this unsigned subtraction would
        // wrap; both callers start with an empty string.
        const std::size_t room = limit - bytes.size();
        // One byte more than fits is asked for, to learn whether the file goes on: with a limit of
        // 10, a read of up to 11 bytes that returns 11 keeps 10 and sets `more`. A file of exactly
        // 10 bytes ends with a read of 0 and leaves it false.
        const std::size_t want = room < sizeof buffer ? room + 1 : sizeof buffer;
        const ssize_t got = ::read(fd, buffer, want);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            error = errno;
            return false;
        }
        if (got == 0) {
            return true;
        }
        const auto count = static_cast<std::size_t>(got);
        if (count > room) {
            bytes.append(buffer, room);
            more = true;
            return true;
        }
        bytes.append(buffer, count);
    }
}

// The whole of the regular file `fd` opened as `result` says, held to `cap` even when it grows
// while it is read.
void readWhole(int fd, const struct stat &info, std::uint64_t cap, ReadResult &result)
{
    // The callers pass the result on unchecked, so a failed open arrives with an fd of -1 and must
    // stop here.
    if (result.status != Status::Ok) {
        return;
    }
    // Turns an oversized file away before any memory is reserved for it; the cap given to readUpTo
    // then holds for the bytes actually read.
    if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > cap) {
        result.status = Status::TooLarge;
        return;
    }
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    bool more = false;
    if (!readUpTo(fd, static_cast<std::size_t>(cap), result.bytes, more, result.error)) {
        result.status = Status::Failed;
        // Partial content is dropped, so bytes that come with a status other than Ok are never
        // mistaken for a whole file.
        result.bytes.clear();
    } else if (more) {
        result.status = Status::TooLarge;
        result.bytes.clear();
    }
}

} // namespace

ReadResult readFile(const std::string &path, std::uint64_t cap)
{
    Fd fd;
    struct stat info = {};
    ReadResult result = openForReading(path, fd, info);
    readWhole(fd.get(), info, cap, result);
    return result;
}

// Stops at `count` without looking at the file's size and ignores `more`, so a longer file still
// gives Ok.
ReadResult readStart(const std::string &path, std::size_t count)
{
    Fd fd;
    struct stat info = {};
    ReadResult result = openForReading(path, fd, info);
    if (result.status != Status::Ok) {
        return result;
    }
    bool more = false;
    if (!readUpTo(fd.get(), count, result.bytes, more, result.error)) {
        result.status = Status::Failed;
        result.bytes.clear();
    }
    return result;
}

// The order is what protects the old file: contents, mode and time are set on the temporary file,
// that file is synced and closed, and only then does the rename put it in place. Each failure
// before that removes the temporary file and leaves the target as it was.
WriteResult writeFile(const std::string &path, std::string_view bytes, WriteOptions options)
{
    const Parent parent = openParent(path);
    if (parent.status != Status::Ok) {
        return writeFailed(parent.status, parent.error);
    }
    const int folder = parent.folder.get();
    std::uint32_t mode = options.ownerOnly ? 0600u : createMode();
    struct stat old = {};
    // Looks at the name itself, not through a link. A failure here is not reported: the target is
    // usually just absent, and the later steps report a real problem with the folder.
    if (::fstatat(folder, parent.name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(old.st_mode)) {
            return writeFailed(Status::NotRegular, EISDIR);
        }
        if (S_ISREG(old.st_mode) && !options.ownerOnly) {
            // Only the permission bits are carried over, so 0660 stays 0660 while set-id and
            // sticky bits are dropped. For a link or a FIFO the mode of a new file is kept.
            mode = old.st_mode & 0777u;
        }
    }
    std::string temporary;
    Fd file;
    // Only a name already in use leads to another try; any other error, such as a full disk, ends
    // the call at once.
    for (int attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
        temporary = temporaryName(parent.name);
        // Created here and now: a name planted in advance (a link, a FIFO) makes it fail.
        file = Fd(::openat(
            folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file.valid() && errno != EEXIST) {
            return writeFailed(Status::Failed, errno);
        }
    }
    if (!file.valid()) {
        return writeFailed(Status::Failed, EEXIST);
    }
    const auto removeTemporary = [&] {
        ::unlinkat(folder, temporary.c_str(), 0);
    };
    // UTIME_OMIT leaves a time as it is, so the access time is not set even with keepTime, which
    // replaces only the second entry.
    timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
    if (options.keepTime) {
        times[1].tv_sec = static_cast<time_t>(options.modifiedSeconds);
        times[1].tv_nsec = static_cast<long>(options.modifiedNanoseconds);
    }
    // The time is set after the last write, which would change it again, and the sync comes last
    // to cover everything before it. The chain stops at the first failure, whose errno is saved
    // before the unlink can overwrite it.
    if (!writeAll(file.get(), bytes) || ::fchmod(file.get(), mode) != 0
        || (options.keepTime && ::futimens(file.get(), times) != 0) || ::fsync(file.get()) != 0) {
        const int error = errno;
        removeTemporary();
        return writeFailed(Status::Failed, error);
    }
    // Some file systems report a write error only at close, so it is checked before the rename.
    // release() keeps the destructor from closing the same number twice.
    if (::close(file.release()) != 0) {
        const int error = errno;
        removeTemporary();
        return writeFailed(Status::Failed, error);
    }
    if (::renameat(folder, temporary.c_str(), folder, parent.name.c_str()) != 0) {
        const int error = errno;
        removeTemporary();
        // A folder may have appeared under the target's name since the check above, so it gets the
        // same status here.
        return writeFailed(error == EISDIR ? Status::NotRegular : Status::Failed, error);
    }
    // The rename itself lasts only once the folder is on disk; a folder that cannot be
    // opened for that (no read right) or synced (some file systems) still holds the file.
    const Fd sync(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // `folder` was opened with O_PATH and cannot be synced, hence the second descriptor. Its
    // result is not looked at, because the rename has already happened.
    if (sync.valid()) {
        ::fsync(sync.get());
    }
    return writeFailed(Status::Ok, 0);
}

WriteResult appendFile(const std::string &path, std::string_view bytes, Kind kind)
{
    const std::uint64_t cap = sizeCap(kind);
    ReadResult old = readFile(path, cap);
    // A missing file counts as empty, so the first append creates it. Any other failure ends the
    // call before anything is written.
    if (old.status == Status::Missing) {
        old.bytes.clear();
    } else if (old.status != Status::Ok) {
        return writeFailed(old.status, old.error);
    }
    // Reaching the cap exactly is allowed: for a cap of 1024, 1000 old bytes take 24 more but not
    // 25.
    if (old.bytes.size() + bytes.size() > cap) {
        return writeFailed(Status::TooLarge, EFBIG);
    }
    old.bytes.append(bytes);
    return writeFile(path, old.bytes);
}

WriteResult
appendLine(const std::string &path, std::string_view line, Kind kind, std::uint64_t limit)
{
    const Parent parent = openParent(path);
    if (parent.status != Status::Ok) {
        return writeFailed(parent.status, parent.error);
    }
    // Read and write: the last byte tells whether a line end is missing.
    const int flags =
        O_RDWR | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (parent.below ? O_NOFOLLOW : 0);
    const Fd fd(::openat(parent.folder.get(), parent.name.c_str(), flags));
    if (!fd.valid()) {
        const int error = errno;
        return writeFailed(parent.below ? statusAt(parent.folder.get(), parent.name, error)
                                        : statusOfErrno(error),
                           error);
    }
    struct stat info = {};
    if (::fstat(fd.get(), &info) != 0) {
        return writeFailed(Status::Failed, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return writeFailed(Status::NotRegular, EINVAL);
    }
    std::string bytes;
    if (info.st_size > 0) {
        char last = '\n';
        // pread takes its own offset and leaves the descriptor's position alone; O_APPEND puts the
        // later write at the end in any case.
        if (::pread(fd.get(), &last, 1, info.st_size - 1) != 1) {
            return writeFailed(Status::Failed, errno);
        }
        if (last != '\n') {
            bytes += '\n';
        }
    }
    bytes.append(line);
    bytes += '\n';
    // The smaller bound wins, so `limit` can tighten the cap of the kind but not raise it. An
    // added line end counts too: "a\nb" with the line "c" grows from 3 bytes to 6.
    const std::uint64_t cap = std::min(limit, sizeCap(kind));
    if (static_cast<std::uint64_t>(info.st_size) + bytes.size() > cap) {
        return writeFailed(Status::TooLarge, EFBIG);
    }
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) {
        return writeFailed(Status::Failed, errno);
    }
    return writeFailed(Status::Ok, 0);
}

WriteResult copyFile(const std::string &from, const std::string &to, Kind kind, bool keepTime)
{
    Fd fd;
    struct stat info = {};
    ReadResult source = openForReading(from, fd, info);
    // Content and time come from the same open descriptor, so both belong to one file even if the
    // name `from` is given to another meanwhile.
    readWhole(fd.get(), info, sizeCap(kind), source);
    if (source.status != Status::Ok) {
        return writeFailed(source.status, source.error);
    }
    WriteOptions options;
    options.keepTime = keepTime;
    options.modifiedSeconds = info.st_mtim.tv_sec;
    options.modifiedNanoseconds = info.st_mtim.tv_nsec;
    return writeFile(to, source.bytes, options);
}

void setSharedFolder(const std::string &folder)
{
    const std::lock_guard<std::mutex> lock(sharedFolderMutex);
    // The empty string is kept apart because absoluteClean would turn it into the working folder
    // instead of clearing the setting. Cleaning gives the form that openParent compares with:
    // "/srv/data/" is stored as "/srv/data".
    sharedFolderPath = folder.empty() ? std::string() : absoluteClean(folder);
}

std::string sharedFolder()
{
    const std::lock_guard<std::mutex> lock(sharedFolderMutex);
    return sharedFolderPath;
}

bool isTemporaryFileOf(std::string_view targetName, std::string_view name)
{
    // For "lista.txt" this is 1 + 9 + 7 = 17, so only names of 23 characters can match. The size
    // test comes first and makes front() and the substr calls valid; the last six characters may
    // be anything.
    const std::size_t head = 1 + targetName.size() + kTemporaryMark.size();
    return name.size() == head + kTemporarySuffixLength && name.front() == '.'
        && name.substr(1, targetName.size()) == targetName
        && name.substr(1 + targetName.size(), kTemporaryMark.size()) == kTemporaryMark;
}

// Holds for the whole process and is read at each resolution, so it takes effect from the next
// openBeneath call.
void setUseOpenat2(bool use)
{
    openat2Wanted.store(use);
}

} // namespace kx::files
