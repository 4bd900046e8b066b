// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Packer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringDecoder>

#include "assignments/PackedText.h"
#include "core/Cp1250.h"
#include "core/InternetText.h"
#include "core/LineTable.h"
#include "InputFile.h"
#include "platform/files/SharedFiles.h"
#include "platform/SafeFile.h"

namespace kx::pack {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// UTF-8 text as code page 1250; an error names the first character the code page lacks.
// Nothing when the bytes are not UTF-8 with at least one multi-byte character.
std::optional<std::string> fromUtf8Text(const std::string &bytes, std::string &error)
{
    const bool wide =
        std::any_of(bytes.begin(), bytes.end(), [](char c) { return cp1250::code(c) >= 0x80; });
    if (!wide) {
        return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError()) {
        return std::nullopt;
    }
    for (const uint c : text.toUcs4()) {
        if (!cp1250::representable(static_cast<char32_t>(c))) {
            error = "holds a character code page 1250 lacks: U+"
                + QString::number(c, 16)
                      .toUpper()
                      .rightJustified(4, QLatin1Char('0'))
                      .toStdString();
            return std::string();
        }
    }
    return cp1250::fromUtf8(bytes);
}

std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line.push_back(c);
        }
    }
    lines.push_back(line);
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

bool isEtalonFile(const fs::path &path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
        return static_cast<char>(std::tolower(c));
    });
    return extension == ".txt" || extension == ".rtf";
}

// A regular file of at most `cap` bytes; a FIFO or a device is refused without waiting.
files::Status readBytes(const fs::path &path, std::string &bytes, std::uint64_t cap)
{
    files::ReadResult read = files::readFile(path.string(), cap);
    bytes = std::move(read.bytes);
    return read.status;
}

bool writeBytes(const fs::path &path, std::string_view bytes, std::string &error)
{
    QString why;
    if (!writeFileAtomically(QString::fromStdString(path.string()),
                             QByteArray(bytes.data(), qsizetype(bytes.size())),
                             &why)) {
        error = "cannot write '" + path.string() + "': " + why.toStdString();
        return false;
    }
    return true;
}

std::string shown(const std::string &cp1250Text)
{
    return cp1250::toUtf8(cp1250Text);
}

} // namespace

Etalon readEtalon(const std::string &path)
{
    Etalon etalon;
    cli::InputFile input = cli::readInputFile(path, "etalon");
    if (!input.error.empty()) {
        etalon.error = input.error;
        return etalon;
    }
    std::string text = std::move(input.text);
    if (std::string_view(text).substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        text.erase(0, kUtf8Bom.size());
    }
    std::string error;
    if (std::optional<std::string> converted = fromUtf8Text(text, error)) {
        if (!error.empty()) {
            etalon.error = "'" + path + "' " + error;
            return etalon;
        }
        text = std::move(*converted);
    }
    etalon.lines = splitLines(text);
    if (etalon.lines.empty()) {
        etalon.error = "'" + path + "' holds no text";
    } else if (etalon.lines.front().empty()) {
        etalon.error = "'" + path + "' starts with an empty line; its first line is its title";
    } else if (etalon.lines.size() > static_cast<std::size_t>(kMaxLines)) {
        etalon.error = "'" + path + "' has " + std::to_string(etalon.lines.size())
            + " lines; the program takes at most " + std::to_string(kMaxLines);
    } else {
        for (std::size_t i = 0; i < etalon.lines.size(); ++i) {
            if (etalon.lines[i].size() > static_cast<std::size_t>(kSlotChars)) {
                etalon.error = "'" + path + "' line " + std::to_string(i + 1) + " has "
                    + std::to_string(etalon.lines[i].size())
                    + " characters; the program shows at most " + std::to_string(kSlotChars)
                    + " (break it into shorter lines)";
                break;
            }
        }
    }
    if (!etalon.error.empty()) {
        etalon.lines.clear();
    }
    return etalon;
}

bool isTextName(const std::string &name)
{
    return name.size() > 4 && name[name.size() - 4] == '.'
        && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

Outcome packFolder(const std::string &source, const std::string &out, const std::string &textName)
{
    Outcome outcome;
    auto refuse = [&outcome](const std::string &message) {
        outcome.errors.push_back(message);
        outcome.exitCode = 2;
        return outcome;
    };
    if (!isTextName(textName)) {
        return refuse("the text name '" + textName
                      + "' must be a file name with a three-letter extension, like szoveg.kzt");
    }
    std::error_code code;
    if (!fs::is_directory(source, code)) {
        return refuse("'" + source + "' is not a folder");
    }
    std::vector<fs::path> files;
    for (const fs::directory_entry &entry : fs::directory_iterator(source, code)) {
        if (entry.is_regular_file(code) && isEtalonFile(entry.path())) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end(), [](const fs::path &a, const fs::path &b) {
        return a.filename().string() < b.filename().string();
    });
    if (files.empty()) {
        return refuse("'" + source + "' holds no .txt or .rtf etalon");
    }
    if (files.size() > static_cast<std::size_t>(internet::kMaxTasks)) {
        return refuse("'" + source + "' holds " + std::to_string(files.size())
                      + " etalons; the program offers at most "
                      + std::to_string(internet::kMaxTasks));
    }

    std::vector<Etalon> etalons;
    for (const fs::path &file : files) {
        etalons.push_back(readEtalon(file.string()));
        if (!etalons.back().error.empty()) {
            outcome.errors.push_back(etalons.back().error);
        }
    }
    if (!outcome.errors.empty()) {
        outcome.exitCode = 2;
        outcome.errors.push_back("nothing was written");
        return outcome;
    }

    fs::create_directories(out, code);
    if (!fs::is_directory(out, code)) {
        return refuse("cannot make the folder '" + out + "'");
    }
    std::string list;
    std::string error;
    for (std::size_t i = 0; i < etalons.size(); ++i) {
        const int task = static_cast<int>(i) + 1;
        const std::string name = internet::taskAddress(textName, task);
        const std::string title = etalons[i].lines.front().substr(0, internet::kTitleChars);
        list += title + "\r\n";
        if (!writeBytes(fs::path(out) / name, internet::packText(etalons[i].lines), error)) {
            return refuse(error);
        }
        outcome.messages.push_back(name + "  " + files[i].filename().string() + "  "
                                   + shown(title));
    }
    if (!writeBytes(fs::path(out) / kListName, list, error)) {
        return refuse(error);
    }
    outcome.messages.push_back(std::to_string(etalons.size()) + " texts packed into '" + out
                               + "'.");
    outcome.messages.push_back("With this folder served at http://HOST/PATH/ set in the program:");
    outcome.messages.push_back(std::string("  list address: http://HOST/PATH/") + kListName);
    outcome.messages.push_back("  text address: http://HOST/PATH/" + textName);
    return outcome;
}

Outcome verifyFolder(const std::string &out, const std::string &textName)
{
    Outcome outcome;
    if (!isTextName(textName)) {
        outcome.exitCode = 2;
        outcome.errors.push_back("the text name '" + textName
                                 + "' is not a file name with a "
                                   "three-letter extension");
        return outcome;
    }
    std::string list;
    if (readBytes(fs::path(out) / kListName, list, files::sizeCap(files::Kind::PackList))
        != files::Status::Ok) {
        outcome.exitCode = 2;
        outcome.errors.push_back("cannot read '" + (fs::path(out) / kListName).string() + "'");
        return outcome;
    }
    const std::vector<std::string> titles = internet::listTitles(list);
    if (titles.empty()) {
        outcome.exitCode = 1;
        outcome.errors.push_back("the list holds no title");
        return outcome;
    }
    int failed = 0;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string name = internet::taskAddress(textName, static_cast<int>(i) + 1);
        std::string packed;
        std::string why;
        const files::Status read =
            readBytes(fs::path(out) / name, packed, internet::kMaxPackedBytes);
        if (read == files::Status::TooLarge) {
            why = "larger than the program downloads";
        } else if (read != files::Status::Ok) {
            why = "missing or unreadable";
        } else if (!internet::unpackText(packed)) {
            why = "damaged: it does not unpack or fails its check";
        }
        if (why.empty()) {
            outcome.messages.push_back(name + "  OK  " + shown(titles[i]));
        } else {
            ++failed;
            outcome.errors.push_back(name + "  " + why + "  (" + shown(titles[i]) + ")");
        }
    }
    outcome.messages.push_back(std::to_string(titles.size() - std::size_t(failed)) + " of "
                               + std::to_string(titles.size()) + " texts are sound.");
    outcome.exitCode = failed > 0 ? 1 : 0;
    return outcome;
}

} // namespace kx::pack
