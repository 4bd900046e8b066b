// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include <QString>
#include <QStringList>

// The teacher password: a setting of the installation, kept only as a salted PBKDF2-HMAC-SHA256
// hash in "KXPASSWD.DAT" ("pbkdf2-sha256$iterations$salt$hash", base64). An installation keeps
// it in the system folder (/etc/kopirex/, where pupils cannot write; set as administrator),
// which then takes precedence; otherwise it is in the data folder, mode 0600. Without the file
// teacher mode is closed: nobody can enter it.
namespace kx {

inline constexpr int kPasswordIterations = 200000;
// A stored count outside these bounds marks the file as damaged; the upper bound keeps a
// tampered file from stalling the login.
inline constexpr int kPasswordMinIterations = 200000;
inline constexpr int kPasswordMaxIterations = 5000000;

enum class PasswordLocation {
    DataFolder,
    System
};

// The installation's own settings folder, which pupils cannot write: KOPIREX_SYSCONF when set,
// else /etc/kopirex/ (ends with a separator).
QString systemConfigFolder();
// The password file in use: the system folder's when there is one, else the data folder's.
QString teacherPasswordPath(const QString &dataFolder);
QString teacherPasswordPath(const QString &dataFolder, PasswordLocation where);

// A new hash line with a fresh 16-byte random salt; empty when the system gave no randomness.
std::string hashTeacherPassword(std::string_view password, int iterations = kPasswordIterations);
// True only when `stored` is a well-formed hash line of `password` (constant-time compare).
bool verifyTeacherPassword(std::string_view stored, std::string_view password);
bool wellFormedPasswordHash(std::string_view stored);

enum class TeacherPasswordState {
    NotSet,
    Set,
    Damaged // present but not a hash line we can use: teacher mode stays closed
};

TeacherPasswordState teacherPasswordState(const QString &dataFolder);
// Whether `typed` is the teacher password; false whenever none is set.
bool checkTeacherPassword(const QString &dataFolder, const QString &typed);
// Stores a new password; false with `error` set when the file cannot be written. The data
// folder's file is kept owner-only (0600); the system folder's is readable by every user of
// the machine (0644, in a folder made 0755), since the program runs as them.
bool setTeacherPassword(const QString &dataFolder,
                        const QString &password,
                        QString *error,
                        PasswordLocation where = PasswordLocation::DataFolder);

// Why others than the administrator (root) and the user running the program could replace the
// password file at `path`, one Hungarian reason each: the file is a link, is not owned by
// them or can be written by its group or by anyone, or a folder on its path is not owned by
// them or can be written by its group or by anyone (without the sticky bit). Empty when none,
// or when there is no such file.
QStringList passwordFileExposure(const QString &path);

// The warning shown to the teacher at login when the password file in use could be replaced
// by others, with how to fix it; nothing when it is safe.
std::optional<QString> teacherPasswordWarning(const QString &dataFolder);

// The login dialog's note when teacher mode is closed: how an administrator sets a password.
QString teacherModeClosedNote();
// The login dialog's note when the first password can be set there.
QString firstPasswordNote();

// Where the program looks for the password file, in order, and where a new one is written.
QStringList teacherPasswordReadPaths(const QString &dataFolder);
QString teacherPasswordWritePath(const QString &dataFolder);

// Whether the folder `folder` and every folder above it can be changed only by the current
// user or the system administrator: none writable by group or others (unless sticky, as
// /tmp, where others cannot move our entries), none owned by someone else. A missing folder
// is not safe.
bool writableOnlyByOwner(const QString &folder);

// The first password may be set from the login only when no password file exists in any of
// `readPaths` and the folder of `writePath` cannot be written by others: otherwise a pupil
// who deleted the file could set a password of their own.
bool firstPasswordFromLogin(const QStringList &readPaths, const QString &writePath);

// Why a new password typed twice cannot be set ("A két jelszó nem egyezik; ..."); nothing
// when it can. The same rules hold at the login and on the command line.
std::optional<QString> newPasswordProblem(const QString &first, const QString &second);

// `kopirex --set-teacher-password`: when a password is set, first reads the present one and
// stops when it is wrong; then reads the new password twice from `in` (with echo off when
// `inputFd` is a terminal, else one line each, for scripts), stores its hash and returns the
// exit code (0 on success). The password is never written to `out`.
int runSetTeacherPassword(const QString &dataFolder,
                          std::istream &in,
                          std::ostream &out,
                          int inputFd = 0,
                          PasswordLocation where = PasswordLocation::DataFolder);

} // namespace kx
