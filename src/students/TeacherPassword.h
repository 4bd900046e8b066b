// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

// The teacher password: a setting of the installation, kept only as a salted PBKDF2-HMAC-SHA256
// hash in "KXPASSWD.DAT" in the data folder ("pbkdf2-sha256$iterations$salt$hash", base64),
// mode 0600. Without that file teacher mode is closed: nobody can enter it.
namespace kx {

inline constexpr int kPasswordIterations = 200000;
// A stored count outside these bounds marks the file as damaged; the upper bound keeps a
// tampered file from stalling the login.
inline constexpr int kPasswordMinIterations = 200000;
inline constexpr int kPasswordMaxIterations = 5000000;

QString teacherPasswordPath(const QString &dataFolder);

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
// Stores a new password; false with `error` set when the file cannot be written.
bool setTeacherPassword(const QString &dataFolder, const QString &password, QString *error);

// The login dialog's note when teacher mode is closed.
QString teacherModeClosedNote();

// `kopirex --set-teacher-password`: reads the new password twice from `in` (with echo off when
// `inputFd` is a terminal, else one line each, for scripts), stores its hash and returns the
// exit code (0 on success). The password is never written to `out`.
int runSetTeacherPassword(const QString &dataFolder,
                          std::istream &in,
                          std::ostream &out,
                          int inputFd = 0);

} // namespace kx
