// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The one reader and the one writer of files in the data folder. Pupils can write that
// folder, so any name in it may be a link, a FIFO, a device or a huge file: below a shared
// folder no link is followed in any part of a path, a read never blocks, takes only a regular
// file and stops at a cap fitting the file's kind, and a write goes to a new file created in
// the target's folder that is synced and renamed over the target. Plain C++ and POSIX, so the
// command-line tools use it without Qt.
namespace kx::files {

// What a file is; each kind has its size cap (sizeCap).
enum class Kind {
    ClassList, // Nevsor.txt
    StudentState, // TANULO.DAT
    DailyWork, // a student's day of works, RTF
    SeriesResults, // an exercise series' results, .FSR
    ResultsList, // the results list of an exam and its backups
    Settings, // KXSETUP.DAT, Kopirex.ini
    Password, // the teacher password file
    Document, // an etalon, a work or another text loaded for the editor
    PackList, // lista.txt of the internet texts
    Progress, // FEJLODES.DAT, a student's progress record
};

std::uint64_t sizeCap(Kind kind);

enum class Status {
    Ok,
    Missing, // no such file (or a folder on the way is missing)
    NotRegular, // a folder, FIFO, socket or device
    Link, // a symbolic link where none is followed
    TooLarge, // above the cap of the file's kind
    Failed, // any other error; `error` holds errno
};

// What a system error number means, for the user: Hungarian for the errors a file operation
// meets in a school (missing, no right, disk full, read-only, …), the system's text for the
// rest. UTF-8.
std::string errorText(int error);

struct ReadResult
{
    Status status = Status::Failed;
    std::string bytes;
    int error = 0;
};

// Reads the whole of `path`, at most `cap` bytes. Below a shared folder (setSharedFolder) no
// part of the path may be a link; elsewhere links are followed, but the file must still be a
// regular one. Never blocks on a FIFO or a device.
ReadResult readFile(const std::string &path, std::uint64_t cap);
ReadResult readFile(const std::string &path, Kind kind);
// The first `count` bytes (fewer when the file is shorter) of a file the reader accepts,
// whatever its size: for a look at a file's head.
ReadResult readStart(const std::string &path, std::size_t count);

struct WriteOptions
{
    bool ownerOnly = false; // mode 0600; otherwise a new file gets 0666 less the umask and an
                            // old regular file keeps its mode
    bool keepTime = false; // the written file gets `modified` as its modification time
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
};

struct WriteResult
{
    Status status = Status::Failed; // Ok, or why the target cannot be written
    int error = 0;

    bool ok() const { return status == Status::Ok; }
};

// Writes `bytes` to a new file in the folder of `path` (created there without following a
// link), syncs it, renames it over `path` and syncs the folder: a kill or a full disk leaves
// the old file or the new one. A link, FIFO or device at `path` is replaced, never written
// through or read; below a shared folder no folder on the way may be a link.
WriteResult writeFile(const std::string &path, std::string_view bytes, WriteOptions options = {});

// Adds `bytes` to the end of `path` the same way: the old content is read by the reader (only
// a regular file, at most the cap of `kind` with the addition), then the whole is written.
WriteResult appendFile(const std::string &path, std::string_view bytes, Kind kind);

// Adds the line `line` (without its line end) to the end of the regular file `path` in place,
// with one write on a descriptor opened the reader's way, then syncs the file: for line files
// whose reader skips a damaged line, where rewriting the whole file for each line would cost
// too much. A kill can cut the new line short but never touches the lines before it; a file
// not ending in a line end gets one first, so a cut line stays a line of its own. TooLarge,
// and nothing written, when the file would grow beyond `limit` (at most the cap of `kind`);
// Missing when there is no file (writeFile makes the first).
WriteResult
appendLine(const std::string &path, std::string_view line, Kind kind, std::uint64_t limit);

// Copies `from` (read as `kind`) over `to` through the writer; with `keepTime` the copy gets
// the modification time of `from`.
WriteResult copyFile(const std::string &from, const std::string &to, Kind kind, bool keepTime);

// Files below `folder` are opened without following any link from there on. The folder
// itself may be reached through links (an administrator's choice). One shared folder per
// process; an empty string clears it.
void setSharedFolder(const std::string &folder);
std::string sharedFolder();

// The temporary file the writer makes for `targetName` is ".<targetName>.kxtmp-XXXXXX": a
// hidden name that no mask of a reader (such as "*.RTF" or "lista.txt") matches.
bool isTemporaryFileOf(std::string_view targetName, std::string_view name);

// Resolution below a shared folder uses openat2 where the kernel has it; tests switch it off
// to run the walk that older kernels get.
void setUseOpenat2(bool use);

} // namespace kx::files
