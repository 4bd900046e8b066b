// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/TeacherPassword.h"

#include <array>
#include <cerrno>
#include <istream>
#include <ostream>
#include <vector>

#include <dlfcn.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/opensslv.h>
#include <openssl/rand.h>
#include <string.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include "platform/files/SharedFiles.h"
#include "platform/SafeFile.h"
#include "students/TextFiles.h"

namespace kx {
namespace {

// Keeps the teacher password as one text line of scheme, iteration count, salt and hash, and
// checks typed passwords against it. Setting one normalises the text, hashes it with a fresh salt
// and writes the line atomically; checking reads the line, repeats the derivation with the stored
// salt and count, and compares. The line may lie in the system folder or in the data folder, and
// teacherPasswordPath decides which of the two counts. Further functions examine owners and write
// permissions along a path, and lead the user through a password change on the terminal.
constexpr std::string_view kScheme = "pbkdf2-sha256";
// parseHash accepts only these exact sizes, so changing either constant makes the password files
// already written count as damaged.
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr qint64 kPasswordFileMaxBytes = 1024;
constexpr std::size_t kPasswordLineMaxBytes = 1024;

struct ParsedHash
{
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// Takes a line apart as scheme$count$salt$hash. One part that does not fit makes the whole line
// invalid, and callers never see a half-filled result.
std::optional<ParsedHash> parseHash(std::string_view stored)
{
    // setTeacherPassword ends the line with a line feed. Left in place, it would become part of
    // the last field, and the strict Base64 decoding would refuse it.
    while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r')) {
        stored.remove_suffix(1);
    }
    const QList<QByteArray> parts =
        QByteArray(stored.data(), static_cast<qsizetype>(stored.size())).split('$');
    // The Base64 alphabet has no `$`, so a well-formed line splits into exactly four parts.
    if (parts.size() != 4 || parts[0].toStdString() != kScheme) {
        return std::nullopt;
    }
    ParsedHash parsed;
    bool ok = false;
    parsed.iterations = parts[1].toInt(&ok);
    // The count comes from the file and sets how long a check takes: a huge one would hold up the
    // login, a tiny one would make guessing cheap.
    if (!ok || parsed.iterations < kPasswordMinIterations
        || parsed.iterations > kPasswordMaxIterations) {
        return std::nullopt;
    }
    const auto decode = [](const QByteArray &b64, QByteArray &out, qsizetype size) {
        const auto result =
            QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
        // The exact length matters beyond the format: verifyTeacherPassword compares kHashBytes
        // bytes without looking at the size of the array.
        if (!result || result.decoded.size() != size) {
            return false;
        }
        out = result.decoded;
        return true;
    };
    if (!decode(parts[2], parsed.salt, kSaltBytes) || !decode(parts[3], parsed.hash, kHashBytes)) {
        return std::nullopt;
    }
    return parsed;
}

// libcrypto is mapped at the first use of a password, not at every start of the program: a
// lesson's start needs none of it. Every function is looked up once; when the library or one
// of them is missing, hashing and checking fail (no password is ever accepted then).
struct Crypto
{
    // decltype takes only the types from the OpenSSL headers. The functions themselves are not
    // referenced, so the program does not need libcrypto in order to start.
    decltype(&PKCS5_PBKDF2_HMAC) pbkdf2 = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
    decltype(&RAND_bytes) randomBytes = nullptr;
    decltype(&CRYPTO_memcmp) equalBytes = nullptr;

    bool loaded() const
    {
        return pbkdf2 != nullptr && sha256 != nullptr && randomBytes != nullptr
            && equalBytes != nullptr;
    }
};

// dlsym gives null for an unknown name; the pointer then stays null and loaded() reports false.
template <typename Function>
void lookUp(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
}

const Crypto &crypto()
{
    // A local static is initialised once, even if several threads arrive together. A failed load
    // is remembered too and is not tried again in this run.
    static const Crypto loaded = [] {
        Crypto c;
        // The major version of the headers picks the library, 3 giving "libcrypto.so.3", so that
        // the functions found match the types declared above.
        const std::string soname = "libcrypto.so." + std::to_string(OPENSSL_VERSION_MAJOR);
        // The handle is not closed, because the pointers kept in the result lead into the mapped
        // library.
        void *library = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library != nullptr) {
            lookUp(library, "PKCS5_PBKDF2_HMAC", c.pbkdf2);
            lookUp(library, "EVP_sha256", c.sha256);
            lookUp(library, "RAND_bytes", c.randomBytes);
            lookUp(library, "CRYPTO_memcmp", c.equalBytes);
        }
        return c;
    }();
    return loaded;
}

// Runs PBKDF2 with HMAC-SHA-256. `out` holds a usable hash only when this returns true.
bool derive(std::string_view password, const QByteArray &salt, int iterations, QByteArray &out)
{
    const Crypto &c = crypto();
    if (!c.loaded()) {
        return false;
    }
    // The library writes kHashBytes bytes through a raw pointer, so the array must have its full
    // size beforehand.
    out.resize(kHashBytes);
    return c.pbkdf2(password.data(),
                    static_cast<int>(password.size()),
                    reinterpret_cast<const unsigned char *>(salt.constData()),
                    static_cast<int>(salt.size()),
                    iterations,
                    c.sha256(),
                    kHashBytes,
                    reinterpret_cast<unsigned char *>(out.data()))
        == 1;
}

// Composed and decomposed accents must give the same password.
std::string passwordBytes(const QString &password)
{
    return password.normalized(QString::NormalizationForm_C).toUtf8().toStdString();
}

// The bytes are overwritten before clear(), which would only set the length to zero.
// explicit_bzero is used because an ordinary memset on memory that is not read again may be
// optimised away.
void wipe(std::string &secret)
{
    if (!secret.empty()) {
        explicit_bzero(secret.data(), secret.size());
    }
    secret.clear();
}

// `present` is false only when the file is missing. For other read failures it is true and the
// text is empty, which does not parse, so teacherPasswordState answers Damaged and not NotSet.
std::string readStoredHash(const QString &dataFolder, bool &present)
{
    const textfile::ReadResult read =
        textfile::readBounded(teacherPasswordPath(dataFolder), kPasswordFileMaxBytes);
    present = read.status != textfile::ReadStatus::Missing;
    return read.status == textfile::ReadStatus::Ok ? read.bytes.toStdString() : std::string();
}

// Turns terminal echo off for its lifetime.
class EchoOff
{
public:
    explicit EchoOff(int fd)
        : m_fd(fd)
    {
        // With a pipe or a file as input there is no echo to turn off; the object then changes
        // nothing and active() stays false.
        if (isatty(fd) != 0 && tcgetattr(fd, &m_saved) == 0) {
            termios quiet = m_saved;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            // TCSAFLUSH also discards input that was typed but not yet read, so keys pressed
            // before the prompt do not end up in the password.
            m_active = tcsetattr(fd, TCSAFLUSH, &quiet) == 0;
        }
    }

    ~EchoOff()
    {
        if (m_active) {
            tcsetattr(m_fd, TCSAFLUSH, &m_saved);
        }
    }

    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;

    bool active() const { return m_active; }

private:
    int m_fd;
    termios m_saved {};
    bool m_active = false;
};

enum class LineRead {
    Ok,
    Ended,
    TooLong
};

// One line of at most kPasswordLineMaxBytes; reading stops there, so endless input (a pipe
// from /dev/zero) cannot take the memory.
LineRead
readSecretLine(std::istream &in, std::ostream &out, int fd, const char *prompt, std::string &s)
{
    out << prompt << std::flush;
    s.clear();
    LineRead result = LineRead::Ended;
    {
        // The inner block ends the lifetime of `echoOff`, so the terminal is restored before the
        // function returns, whichever way the loop was left.
        const EchoOff echoOff(fd);
        for (std::istream::int_type c = in.get(); c != std::istream::traits_type::eof();
             c = in.get()) {
            if (c == '\n') {
                result = LineRead::Ok;
                break;
            }
            // Tested before the byte is stored: 1024 bytes followed by a line feed are accepted,
            // while a 1025th byte gives TooLong. The rest of that line stays unread in the stream.
            if (s.size() == kPasswordLineMaxBytes) {
                result = LineRead::TooLong;
                break;
            }
            s.push_back(static_cast<char>(c));
        }
        // A last line without a line end counts as read.
        if (result == LineRead::Ended && !s.empty()) {
            result = LineRead::Ok;
        }
        // The user's Enter was not echoed either, so the line break is written here; otherwise the
        // next text would continue on the prompt's line.
        if (echoOff.active()) {
            out << '\n';
        }
    }
    // Lines ending in CR LF leave the CR behind, which would otherwise count as part of the
    // password.
    if (!s.empty() && s.back() == '\r') {
        s.pop_back();
    }
    return result;
}

} // namespace

QString systemConfigFolder()
{
    // An unset variable and an empty one both give the default folder.
    const QString folder = qEnvironmentVariable("KOPIREX_SYSCONF");
    return textfile::withSlash(folder.isEmpty() ? QStringLiteral("/etc/kopirex") : folder);
}

QString teacherPasswordPath(const QString &dataFolder, PasswordLocation where)
{
    const QString folder =
        where == PasswordLocation::System ? systemConfigFolder() : textfile::withSlash(dataFolder);
    return folder + QStringLiteral("KXPASSWD.DAT");
}

// Picks the file that counts: the one in the system folder if there is an entry of that name, else
// the one in the data folder. lstat does not follow links, so even a broken link in the system
// folder is chosen.
QString teacherPasswordPath(const QString &dataFolder)
{
    const QString system = teacherPasswordPath(dataFolder, PasswordLocation::System);

    struct stat info
    { };

    // A damaged file there still takes precedence: teacher mode then stays closed.
    return ::lstat(QFile::encodeName(system).constData(), &info) == 0
        ? system
        : teacherPasswordPath(dataFolder, PasswordLocation::DataFolder);
}

// Returns an empty string on failure, which setTeacherPassword tests for. The salt is drawn anew
// at each call, so hashing the same password twice gives two different lines.
std::string hashTeacherPassword(std::string_view password, int iterations)
{
    QByteArray salt(kSaltBytes, '\0');
    const Crypto &c = crypto();
    if (!c.loaded()
        || c.randomBytes(reinterpret_cast<unsigned char *>(salt.data()), kSaltBytes) != 1) {
        return {};
    }
    QByteArray hash;
    if (!derive(password, salt, iterations, hash)) {
        return {};
    }
    // The order must match parseHash. In Base64 the 16 salt bytes take 24 characters and the 32
    // hash bytes take 44.
    return std::string(kScheme) + '$' + std::to_string(iterations) + '$'
        + salt.toBase64().toStdString() + '$' + hash.toBase64().toStdString();
}

bool wellFormedPasswordHash(std::string_view stored)
{
    return parseHash(stored).has_value();
}

// A line that does not parse and a derivation that fails both reject the password.
bool verifyTeacherPassword(std::string_view stored, std::string_view password)
{
    const std::optional<ParsedHash> parsed = parseHash(stored);
    if (!parsed) {
        return false;
    }
    QByteArray hash;
    if (!derive(password, parsed->salt, parsed->iterations, hash)) {
        return false;
    }
    // CRYPTO_memcmp takes the same time wherever the bytes differ, so the duration does not tell
    // how much of the hash matched. The pointer is set here, since derive has succeeded.
    return crypto().equalBytes(hash.constData(), parsed->hash.constData(), kHashBytes) == 0;
}

TeacherPasswordState teacherPasswordState(const QString &dataFolder)
{
    bool present = false;
    const std::string stored = readStoredHash(dataFolder, present);
    if (!present) {
        return TeacherPasswordState::NotSet;
    }
    return wellFormedPasswordHash(stored) ? TeacherPasswordState::Set
                                          : TeacherPasswordState::Damaged;
}

bool checkTeacherPassword(const QString &dataFolder, const QString &typed)
{
    bool present = false;
    const std::string stored = readStoredHash(dataFolder, present);
    std::string bytes = passwordBytes(typed);
    // Without a file every password is refused. The result is stored first so that the typed bytes
    // can be wiped before returning.
    const bool ok = present && verifyTeacherPassword(stored, bytes);
    wipe(bytes);
    return ok;
}

bool setTeacherPassword(const QString &dataFolder,
                        const QString &password,
                        QString *error,
                        PasswordLocation where)
{
    // Hashing comes before anything on the disk is touched, so if it fails the password in use
    // stays as it was.
    std::string bytes = passwordBytes(password);
    const std::string line = hashTeacherPassword(bytes);
    wipe(bytes);
    if (line.empty()) {
        if (error != nullptr) {
            *error = QStringLiteral("RAND_bytes/PBKDF2");
        }
        return false;
    }
    const QString path = teacherPasswordPath(dataFolder, where);
    const bool system = where == PasswordLocation::System;
    if (system) {
        const QByteArray folder = QFile::encodeName(systemConfigFolder());
        // An existing folder is no error. mkdir creates the last level only, so the parent folder
        // must be there already.
        if (::mkdir(folder.constData(), 0755) != 0 && errno != EEXIST) {
            if (error != nullptr) {
                *error = QString::fromStdString(files::errorText(errno));
            }
            return false;
        }
    }
    if (!writeFileAtomically(path, QByteArray::fromStdString(line + '\n'), error, !system)) {
        return false;
    }
    // Sets the mode whatever the umask was: the administrator writes this file, but the program
    // must be able to read it when other users run it.
    if (system && ::chmod(QFile::encodeName(path).constData(), 0644) != 0) {
        if (error != nullptr) {
            *error = QString::fromStdString(files::errorText(errno));
        }
        return false;
    }
    return true;
}

// Lists why someone other than root or the current user could replace the file. It gathers all the
// reasons it finds for the warning text, and a path that does not exist gives an empty list.
QStringList passwordFileExposure(const QString &path)
{
    QStringList reasons;
    const QByteArray file = QFile::encodeName(path);

    struct stat info
    { };

    if (::lstat(file.constData(), &info) != 0) {
        return reasons;
    }
    const uid_t user = ::geteuid();
    const auto trusted = [user](uid_t owner) {
        return owner == 0 || owner == user;
    };
    // A link's own permission bits say nothing on Linux, where they read as 0777, so for a link
    // only the fact that it is one is reported.
    if (S_ISLNK(info.st_mode)) {
        reasons << QStringLiteral("a fájl szimbolikus link, amely máshová mutat");
    } else {
        if (!trusted(info.st_uid)) {
            reasons << QStringLiteral("a fájl tulajdonosa nem a rendszergazda (root) és nem Ön");
        }
        if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
            reasons << QStringLiteral("a fájlt a csoportja vagy bárki írhatja");
        }
    }
    // Whoever may rename or delete in a folder on the way can put another file in its place.
    QString folder = QFileInfo(path).absolutePath();
    // Climbs from the file's folder to the root: for /etc/kopirex/KXPASSWD.DAT it looks at
    // /etc/kopirex, /etc and /.
    for (;;) {
        struct stat dir
        { };

        if (::stat(QFile::encodeName(folder).constData(), &dir) == 0) {
            const QString shown = textfile::withSlash(folder);
            if (!trusted(dir.st_uid)) {
                reasons << QStringLiteral("a(z) %1 mappa tulajdonosa nem a rendszergazda (root) "
                                          "és nem Ön")
                               .arg(shown);
            }
            // With the sticky bit, as on /tmp, only the owner of an entry, the owner of the folder
            // or root may rename or delete it, so a shared folder of that kind is not reported.
            if ((dir.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (dir.st_mode & S_ISVTX) == 0) {
                reasons
                    << QStringLiteral("a(z) %1 mappába a csoportja vagy bárki írhat").arg(shown);
            }
        }
        const QString parent = QFileInfo(folder).path();
        // The parent of "/" is "/" again; without this test the loop would not end.
        if (parent == folder || folder == QStringLiteral("/")) {
            break;
        }
        folder = parent;
    }
    return reasons;
}

std::optional<QString> teacherPasswordWarning(const QString &dataFolder)
{
    const QString path = teacherPasswordPath(dataFolder);
    const QStringList reasons = passwordFileExposure(path);
    if (reasons.isEmpty()) {
        return std::nullopt;
    }
    // The three texts go in with a single arg() call, so a "%2" that happens to stand in a path is
    // not taken for a placeholder.
    return QStringLiteral("Figyelem! A tanári jelszó fájlját (%1) mások is lecserélhetik, és "
                          "a saját jelszavukkal léphetnek be tanári módba:\r\n\r\n- %2\r\n\r\n"
                          "Javítás: a rendszergazda (root) állítsa be a jelszót a tanulók által "
                          "nem írható rendszermappában:\r\n\r\n"
                          "    sudo kopirex --set-teacher-password --system\r\n\r\n"
                          "(a jelszó a %3 mappába kerül, és az az érvényes), vagy vonja meg "
                          "mások írási jogát a fájlon és a mappáin (chmod go-w), a linket "
                          "pedig törölje, és állítsa be újra a jelszót.")
        .arg(path, reasons.join(QStringLiteral(";\r\n- ")), systemConfigFolder());
}

QString teacherModeClosedNote()
{
    return QStringLiteral("Tanári jelszó nincs beállítva, csak tanulóként lehet belépni. "
                          "A rendszergazda a „kopirex --set-teacher-password” paranccsal "
                          "állíthatja be.");
}

QString firstPasswordNote()
{
    return QStringLiteral("Tanári jelszó még nincs beállítva: a „Tanári jelszó..” gombbal most "
                          "beállítható.");
}

// Gives both places whether or not a file exists there, while teacherPasswordPath settles on one
// of them.
QStringList teacherPasswordReadPaths(const QString &dataFolder)
{
    return {teacherPasswordPath(dataFolder, PasswordLocation::System),
            teacherPasswordPath(dataFolder, PasswordLocation::DataFolder)};
}

// Stays with the data folder even when a file in the system folder is the one that counts.
QString teacherPasswordWritePath(const QString &dataFolder)
{
    return teacherPasswordPath(dataFolder, PasswordLocation::DataFolder);
}

// True only if each folder from this one up to the root belongs to the current user or root and
// others cannot put entries of their own in the way. A folder that cannot be examined gives false.
bool writableOnlyByOwner(const QString &folder)
{
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    if (absolute.isEmpty()) {
        return false;
    }
    const uid_t me = geteuid();
    QDir dir(absolute);
    // `itself` holds in the first round only. For /tmp/kx, a root-owned /tmp with mode 1777 passes
    // in the second round thanks to its sticky bit; asked about /tmp itself, the first round
    // refuses it.
    for (bool itself = true;; itself = false) {
        struct stat info
        { };

        if (stat(QFile::encodeName(dir.absolutePath()).constData(), &info) != 0
            || !S_ISDIR(info.st_mode) || (info.st_uid != me && info.st_uid != 0)) {
            return false;
        }
        // In the folder itself others could put the file first even when it is sticky.
        const bool othersWrite = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
        if (othersWrite && (itself || (info.st_mode & S_ISVTX) == 0)) {
            return false;
        }
        if (dir.isRoot()) {
            return true;
        }
        if (!dir.cdUp()) {
            return false;
        }
    }
}

// The login may set a first password only while none of the read paths holds an entry and the
// target folder passes writableOnlyByOwner.
bool firstPasswordFromLogin(const QStringList &readPaths, const QString &writePath)
{
    for (const QString &path : readPaths) {
        // A link, even a broken one, counts as a file: someone put it there.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
            return false;
        }
    }
    return writableOnlyByOwner(QFileInfo(writePath).absolutePath());
}

std::optional<QString> newPasswordProblem(const QString &first, const QString &second)
{
    if (first.isEmpty()) {
        return QStringLiteral("Üres jelszó nem állítható be; a jelszó nem változott.");
    }
    // The limit counts UTF-8 bytes, not letters: "á" takes two, so 512 of them fit and 513 make
    // 1026 bytes and are refused.
    if (first.toUtf8().size() > static_cast<qsizetype>(kPasswordLineMaxBytes)) {
        return QStringLiteral("A jelszó túl hosszú (legfeljebb %1 bájt); a jelszó nem változott.")
            .arg(kPasswordLineMaxBytes);
    }
    if (first != second) {
        return QStringLiteral("A két jelszó nem egyezik; a jelszó nem változott.");
    }
    return std::nullopt;
}

// Asks for the old password where needed, then for the new one twice, and stores it. Returns 0
// only when the password was written, otherwise 1.
int runSetTeacherPassword(
    const QString &dataFolder, std::istream &in, std::ostream &out, int fd, PasswordLocation where)
{
    std::string present;
    std::string first;
    std::string second;
    LineRead read = LineRead::Ok;
    bool oldRight = true;
    // Changing the password in use asks for it first; a file in another place opens nothing
    // while this one counts, so writing there needs no old password.
    const bool replacesTheOneInUse =
        teacherPasswordPath(dataFolder) == teacherPasswordPath(dataFolder, where);
    // Only a well-formed file can be matched by a typed password, so for a missing or damaged one
    // the question is left out.
    if (replacesTheOneInUse && teacherPasswordState(dataFolder) == TeacherPasswordState::Set) {
        read = readSecretLine(in, out, fd, "Jelenlegi tanári jelszó: ", present);
        // Terminal input comes in the encoding of the locale; going through QString lets it be
        // normalised in the same way as a password typed in a window.
        oldRight = read == LineRead::Ok
            && checkTeacherPassword(dataFolder, QString::fromLocal8Bit(present));
    }
    // Once a step has failed, the remaining prompts are skipped and `read` keeps the outcome of
    // the last one shown.
    if (read == LineRead::Ok && oldRight) {
        read = readSecretLine(in, out, fd, "Új tanári jelszó: ", first);
    }
    if (read == LineRead::Ok && oldRight) {
        read = readSecretLine(in, out, fd, "Új tanári jelszó még egyszer: ", second);
    }
    int code = 1;
    QString password = QString::fromLocal8Bit(first);
    QString again = QString::fromLocal8Bit(second);
    // The outcome of reading is judged before `oldRight`, which is also false when the old
    // password could not be read; such a case is not reported as a wrong password.
    if (read == LineRead::TooLong) {
        out << "A jelszó túl hosszú (legfeljebb " << kPasswordLineMaxBytes
            << " bájt); a jelszó nem változott.\n";
    } else if (read != LineRead::Ok) {
        out << "A jelszó nem változott.\n";
    } else if (!oldRight) {
        out << "A jelenlegi jelszó hibás; a jelszó nem változott.\n";
    } else if (const std::optional<QString> problem = newPasswordProblem(password, again)) {
        out << problem->toLocal8Bit().toStdString() << '\n';
    } else {
        QString error;
        const std::string path = teacherPasswordPath(dataFolder, where).toLocal8Bit().toStdString();
        if (setTeacherPassword(dataFolder, password, &error, where)) {
            out << "A tanári jelszó beállítva: " << path << '\n';
            // The password just written to the data folder has no effect while the system folder
            // holds one. Comparing the path in use with the path written reveals this.
            if (where == PasswordLocation::DataFolder
                && teacherPasswordPath(dataFolder) != teacherPasswordPath(dataFolder, where)) {
                out << "Figyelem: a rendszermappa jelszava ("
                    << teacherPasswordPath(dataFolder).toLocal8Bit().toStdString()
                    << ") érvényes, nem ez.\n";
            }
            code = 0;
        } else {
            out << "Fájl hozzáférési hiba:\n" << path << '\n';
            if (where == PasswordLocation::System) {
                out << "A rendszermappába a rendszergazda (root) írhat: sudo kopirex "
                       "--set-teacher-password --system\n";
            }
        }
    }
    // The branches above all lead here instead of returning, so these buffers are overwritten
    // after a failure as well as after success.
    password.fill(QLatin1Char(' '));
    again.fill(QLatin1Char(' '));
    wipe(present);
    wipe(first);
    wipe(second);
    return code;
}

} // namespace kx
