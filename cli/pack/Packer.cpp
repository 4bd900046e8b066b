// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Packer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QString>

#include "assignments/PackedText.h"
#include "core/Cp1250.h"
#include "core/InternetText.h"
#include "core/LineTable.h"
#include "core/TextLines.h"
#include "exam/InputFile.h"
#include "platform/files/SharedFiles.h"
#include "platform/SafeFile.h"

namespace kx::pack {
namespace fs = std::filesystem;

namespace {

// The lines of an etalon; blank lines at its end are not part of it.
std::vector<std::string> etalonLines(const std::string &text)
{
    std::vector<std::string> lines = splitLines(text);
    // A text of nothing but blank lines ends as an empty vector, and the empty() test keeps back()
    // from being called on it; readEtalon then reports a file without text. Blank lines at the
    // start or in the middle stay, so line numbers in messages still match the file.
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

// Judges by the name alone and ignores case, so "A.TXT" and "a.Rtf" both count. Whether the entry
// is a regular file is tested by packFolder.
bool isEtalonFile(const fs::path &path)
{
    std::string extension = path.extension().string();
    // The parameter is unsigned because std::tolower is undefined for negative values, which a
    // plain char can give for bytes above 127.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
        return static_cast<char>(std::tolower(c));
    });
    return extension == ".txt" || extension == ".rtf";
}

// A regular file of at most `cap` bytes; a FIFO or a device is refused without waiting.
files::Status readBytes(const fs::path &path, std::string &bytes, std::uint64_t cap)
{
    files::ReadResult read = files::readFile(path.string(), cap);
    // The bytes are handed over whatever the status is, so a caller has to look at the status
    // before using them.
    bytes = std::move(read.bytes);
    return read.status;
}

bool writeBytes(const fs::path &path, std::string_view bytes, std::string &error)
{
    QString why;
    // The length is passed along with the pointer, so a zero byte in a packed text does not end
    // the data early.
    if (!writeFileAtomically(QString::fromStdString(path.string()),
                             QByteArray(bytes.data(), qsizetype(bytes.size())),
                             &why)) {
        error = "nem írható: '" + path.string() + "': " + why.toStdString();
        return false;
    }
    return true;
}

// The files a pack consists of: the list and numbered texts ("szoveg01.kzt").
bool isPackFile(const fs::directory_entry &entry)
{
    std::error_code code;
    const std::string name = entry.path().filename().string();
    // is_regular_file follows links, so a link to a regular file would pass without the second
    // test.
    if (!entry.is_regular_file(code) || entry.is_symlink(code)) {
        return false;
    }
    if (name == kListName) {
        return true;
    }
    // Looks for a dot four places from the end with at least two digits right before it. For
    // "szoveg01.kzt" the size is 12 and dot is 8; the loop counts '1' and '0', stops at 'g' and
    // leaves digits at 2. The part before the digits is not compared, so a pack made with another
    // text name is recognised too. Names under four characters get dot 0 and fail the size test at
    // the end.
    const std::size_t dot = name.size() >= 4 ? name.size() - 4 : 0;
    std::size_t digits = 0;
    while (digits < dot && std::isdigit(static_cast<unsigned char>(name[dot - digits - 1]))) {
        ++digits;
    }
    return name.size() >= 4 && name[dot] == '.' && digits >= 2;
}

// A pack being written in a folder beside the published one; publish() switches it in whole,
// so a reader of the published folder sees the old pack or the new one, never a mix. Until
// then, and when anything fails, the published folder stays as it was and the new one goes.
class NewFolder
{
public:
    // Takes ownership of a folder that already exists: from here on it is deleted with the object
    // unless publish() clears `path`.
    NewFolder(fs::path published, fs::path folder)
        : m_published(std::move(published))
        , path(std::move(folder))
    {
    }

    // Two copies would both delete the same folder, so ownership can only be moved.
    NewFolder(const NewFolder &) = delete;
    NewFolder &operator=(const NewFolder &) = delete;

    NewFolder(NewFolder &&other) noexcept
        : m_published(std::move(other.m_published))
        , path(std::move(other.path))
    {
        // A moved-from fs::path need not be empty. If it kept its value, the destructor of the old
        // object would delete the folder that the new owner is still filling.
        other.path.clear();
    }

    NewFolder &operator=(NewFolder &&) = delete;

    ~NewFolder()
    {
        // An empty path means the folder was moved to another owner or renamed into place. The
        // error code overload reports a failed removal without throwing a filesystem error;
        // startPublishing sweeps away what remains on the next run for the same target.
        if (!path.empty()) {
            std::error_code code;
            fs::remove_all(path, code);
        }
    }

    bool publish(std::string &error)
    {
        const fs::path built = path;
        std::error_code code;
        if (!fs::exists(fs::symlink_status(m_published, code))) {
            // First publication: nothing has the name yet, so a plain rename will do. It works
            // only within one file system, which is why the new folder is made beside the target.
            if (::rename(built.c_str(), m_published.c_str()) != 0) {
                error = "nem tehető közzé: '" + m_published.string() + "': " + std::strerror(errno);
                return false;
            }
            // The folder no longer has this name, so the destructor must have nothing left to
            // remove.
            path.clear();
            return true;
        }
        // Swaps the two names in one step, so the published name is never absent. A plain rename
        // cannot replace a folder that still has files in it.
        if (::renameat2(AT_FDCWD, built.c_str(), AT_FDCWD, m_published.c_str(), RENAME_EXCHANGE)
            != 0) {
            error = "az új csomag nem cserélhető be ide: '" + m_published.string()
                + "': " + std::strerror(errno);
            return false;
        }
        // The old pack now has the new one's name and goes with it.
        return true;
    }

private:
    fs::path m_published;

public:
    fs::path path; // where the new pack is written
};

// Makes the folder beside `out` that the new pack is written into, with the mode of the
// published folder; refuses a published folder that holds more than a pack, since it is
// replaced whole.
std::optional<NewFolder> startPublishing(const std::string &out, std::string &error)
{
    std::error_code code;
    fs::path published = fs::absolute(fs::path(out), code).lexically_normal();
    // A target given as "pack/" normalises to a path ending in a slash, whose filename is empty.
    // Without this step parent_path() would be the target itself, and the new folder would be made
    // inside it instead of beside it.
    if (published.has_filename() == false) {
        published = published.parent_path();
    }
    // Asks about the entry itself, not what it points to. Were a link accepted, the exchange in
    // publish() would swap the link and leave the folder behind it as it was.
    const fs::file_status status = fs::symlink_status(published, code);
    mode_t mode = 0;
    if (fs::is_symlink(status)) {
        error = "'" + out + "' hivatkozás; magát a mappát adja meg";
        return std::nullopt;
    }
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) {
            error = "'" + out + "' nem mappa";
            return std::nullopt;
        }
        for (const fs::directory_entry &entry : fs::directory_iterator(published, code)) {
            if (!isPackFile(entry)) {
                error = "'" + out + "' tartalmazza ezt: '" + entry.path().filename().string()
                    + "', amely nem része a csomagnak; a mappa egészében cserélődik, ezért "
                      "üres vagy a kopirex-pack által készített mappát adjon meg";
                return std::nullopt;
            }
        }

        struct stat old
        { };

        if (::stat(published.c_str(), &old) == 0) {
            // Keeps the permission, set-id and sticky bits and drops the file type bits that
            // st_mode also holds.
            mode = old.st_mode & 07777;
        }
    } else {
        // mkdtemp makes only the last folder of its path, so the parents have to be there first.
        fs::create_directories(published.parent_path(), code);
        // The umask can be read only by setting it, so it is set to 0 and put back at once. With a
        // umask of 022 the new folder gets 0755, as an ordinary mkdir would give.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0777 & ~mask;
    }
    // What a run that was stopped left beside the folder goes first.
    const std::string prefix = "." + published.filename().string() + ".new-";
    // Collected first and deleted afterwards, so that the folder is not changed while it is being
    // iterated.
    std::vector<fs::path> leftovers;
    for (const fs::directory_entry &entry : fs::directory_iterator(published.parent_path(), code)) {
        const std::string name = entry.path().filename().string();
        // Six is the number of characters mkdtemp fills in for the X's: for a target "pack" a name
        // such as ".pack.new-a1B2c3" matches. Links and plain files with such a name are left
        // alone.
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix) && !entry.is_symlink(code)
            && entry.is_directory(code)) {
            leftovers.push_back(entry.path());
        }
    }
    for (const fs::path &leftover : leftovers) {
        fs::remove_all(leftover, code);
    }
    std::string pattern = (published.parent_path() / (prefix + "XXXXXX")).string();
    // mkdtemp writes the chosen name back into the string, so `pattern` holds the real path from
    // here on.
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = "nem hozható létre mappa e mellett: '" + out + "': " + std::strerror(errno);
        return std::nullopt;
    }
    // Owned before the chmod, so that the error return below also removes the folder.
    NewFolder folder(published, pattern);
    // mkdtemp creates the folder with mode 0700, which would keep a web server running under
    // another account out of the published pack.
    if (::chmod(pattern.c_str(), mode) != 0) {
        error = "nem állítható be a jogosultsága: '" + pattern + "': " + std::strerror(errno);
        return std::nullopt;
    }
    return folder;
}

// Titles are held in code page 1250, while the messages are written in UTF-8.
std::string shown(const std::string &cp1250Text)
{
    return cp1250::toUtf8(cp1250Text);
}

} // namespace

Etalon readEtalon(const std::string &path)
{
    Etalon etalon;
    InputFile input = readInputFile(path, "etalon");
    if (!input.error.empty()) {
        etalon.error = input.error;
        return etalon;
    }
    // The input reader already gave code page 1250: decoding the text once more would turn
    // a character whose code page 1250 bytes form UTF-8 into another one.
    etalon.lines = etalonLines(input.text);
    // The empty case has to come first, because the next test calls front(). The first failing
    // check gives the message.
    if (etalon.lines.empty()) {
        etalon.error = "'" + path + "' nem tartalmaz szöveget";
    } else if (etalon.lines.front().empty()) {
        etalon.error = "'" + path + "' üres sorral kezdődik; az első sora a címe";
    } else if (etalon.lines.size() > static_cast<std::size_t>(kMaxLines)) {
        etalon.error = "'" + path + "' " + std::to_string(etalon.lines.size())
            + " sorból áll; a program legfeljebb " + std::to_string(kMaxLines) + " sort fogad";
    } else {
        for (std::size_t i = 0; i < etalon.lines.size(); ++i) {
            // Code page 1250 uses one byte for each character, so size() is the length in
            // characters. Only the first line that is too long is reported, counted from 1.
            if (etalon.lines[i].size() > static_cast<std::size_t>(kSlotChars)) {
                etalon.error = "'" + path + "' " + std::to_string(i + 1) + ". sora "
                    + std::to_string(etalon.lines[i].size()) + " karakter; a program legfeljebb "
                    + std::to_string(kSlotChars) + " karaktert mutat (tördelje rövidebb sorokra)";
                break;
            }
        }
    }
    // A caller gets either lines or an error, never both.
    if (!etalon.error.empty()) {
        etalon.lines.clear();
    }
    return etalon;
}

bool isTextName(const std::string &name)
{
    // More than four characters are needed, so ".kzt" is refused and "a.kzt" accepted. Refusing
    // slashes keeps the packed files inside the pack folder.
    return name.size() > 4 && name[name.size() - 4] == '.'
        && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

// Nothing is written until the name, the source folder and every etalon have passed their checks.
// After that the files go into a NewFolder, so each later error return leaves the published pack
// untouched.
Outcome packFolder(const std::string &source, const std::string &out, const std::string &textName)
{
    Outcome outcome;
    auto refuse = [&outcome](const std::string &message) {
        outcome.errors.push_back(message);
        outcome.exitCode = 2;
        return outcome;
    };
    if (!isTextName(textName)) {
        return refuse("a szövegnév ('" + textName
                      + "') háromjegyű kiterjesztésű fájlnév legyen, például szoveg.kzt");
    }
    std::error_code code;
    if (!fs::is_directory(source, code)) {
        return refuse("'" + source + "' nem mappa");
    }
    std::vector<fs::path> files;
    for (const fs::directory_entry &entry : fs::directory_iterator(source, code)) {
        if (entry.is_regular_file(code) && isEtalonFile(entry.path())) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order, and the position here becomes the number of the
    // text. The comparison goes byte by byte, so "10.txt" comes before "2.txt".
    std::sort(files.begin(), files.end(), [](const fs::path &a, const fs::path &b) {
        return a.filename().string() < b.filename().string();
    });
    if (files.empty()) {
        return refuse("'" + source + "' nem tartalmaz .txt vagy .rtf etalont");
    }
    if (files.size() > static_cast<std::size_t>(internet::kMaxTasks)) {
        return refuse("'" + source + "' " + std::to_string(files.size())
                      + " etalont tartalmaz; a program legfeljebb "
                      + std::to_string(internet::kMaxTasks) + " szöveget kínál");
    }

    // etalons[i] belongs to files[i]. A bad etalon does not end the loop, so one run names all the
    // bad files.
    std::vector<Etalon> etalons;
    for (const fs::path &file : files) {
        etalons.push_back(readEtalon(file.string()));
        if (!etalons.back().error.empty()) {
            outcome.errors.push_back(etalons.back().error);
        }
    }
    if (!outcome.errors.empty()) {
        outcome.exitCode = 2;
        outcome.errors.push_back("semmi sem íródott ki");
        return outcome;
    }

    std::string error;
    std::optional<NewFolder> next = startPublishing(out, error);
    if (!next) {
        return refuse(error);
    }
    std::string list;
    for (std::size_t i = 0; i < etalons.size(); ++i) {
        // The tasks count from 1, and line i of the list belongs to task i + 1. verifyFolder
        // builds the file names by the same rule, so the two must change together.
        const int task = static_cast<int>(i) + 1;
        const std::string name = internet::taskAddress(textName, task);
        // The first line exists and is not empty, since readEtalon refuses other files. Cutting by
        // bytes cannot split a character in code page 1250.
        const std::string title = etalons[i].lines.front().substr(0, internet::kTitleChars);
        list += title + "\r\n";
        if (!writeBytes(next->path / name, internet::packText(etalons[i].lines), error)) {
            return refuse(error + "; '" + out + "' változatlan maradt");
        }
        outcome.messages.push_back(name + "  " + files[i].filename().string() + "  "
                                   + shown(title));
    }
    // The pack is switched in only if the list was written: the || skips publish() after a failed
    // write.
    if (!writeBytes(next->path / kListName, list, error) || !next->publish(error)) {
        return refuse(error + "; '" + out + "' változatlan maradt");
    }
    outcome.messages.push_back(std::to_string(etalons.size()) + " szöveg becsomagolva ide: '" + out
                               + "'.");
    outcome.messages.push_back(
        "Ha a mappa a http://GÉP/ÚTVONAL/ címen érhető el, a programban ezt állítsa be:");
    outcome.messages.push_back(std::string("  lista címe: http://GÉP/ÚTVONAL/") + kListName);
    outcome.messages.push_back("  szöveg címe: http://GÉP/ÚTVONAL/" + textName);
    // Leaving the function destroys `next`, and with it the previous pack if one was exchanged.
    return outcome;
}

Outcome verifyFolder(const std::string &out, const std::string &textName)
{
    Outcome outcome;
    if (!isTextName(textName)) {
        outcome.exitCode = 2;
        outcome.errors.push_back("a szövegnév ('" + textName
                                 + "') nem háromjegyű kiterjesztésű fájlnév");
        return outcome;
    }
    std::string list;
    // An unreadable list gives exit code 2, while a list that is read but has no titles gives 1.
    if (readBytes(fs::path(out) / kListName, list, files::sizeCap(files::Kind::PackList))
        != files::Status::Ok) {
        outcome.exitCode = 2;
        outcome.errors.push_back("nem olvasható: '" + (fs::path(out) / kListName).string() + "'");
        return outcome;
    }
    const std::vector<std::string> titles = internet::listTitles(list);
    if (titles.empty()) {
        outcome.exitCode = 1;
        outcome.errors.push_back("a lista nem tartalmaz címet");
        return outcome;
    }
    int failed = 0;
    // The list decides what is checked: with three titles, tasks 1 to 3 are looked for, and
    // further files in the folder are not opened. A bad text is noted and the loop goes on.
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string name = internet::taskAddress(textName, static_cast<int>(i) + 1);
        std::string packed;
        std::string why;
        const files::Status read =
            readBytes(fs::path(out) / name, packed, internet::kMaxPackedBytes);
        if (read == files::Status::TooLarge) {
            why = "nagyobb, mint amennyit a program letölt";
        } else if (read != files::Status::Ok) {
            why = "hiányzik vagy nem olvasható";
        } else if (!internet::unpackText(packed)) {
            why = "sérült: nem bontható ki, vagy az ellenőrzése hibás";
        }
        if (why.empty()) {
            outcome.messages.push_back(name + "  OK  " + shown(titles[i]));
        } else {
            ++failed;
            outcome.errors.push_back(name + "  " + why + "  (" + shown(titles[i]) + ")");
        }
    }
    // Twelve titles with one failure are reported as 11 good out of 12. The cast matches the
    // unsigned type of size().
    outcome.messages.push_back(std::to_string(titles.size()) + " szövegből "
                               + std::to_string(titles.size() - std::size_t(failed)) + " ép.");
    outcome.exitCode = failed > 0 ? 1 : 0;
    return outcome;
}

} // namespace kx::pack
