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
            error = "az 1250-es kódlapon nem létező karaktert tartalmaz: U+"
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

bool readBytes(const fs::path &path, std::string &bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    return !in.bad();
}

bool writeBytes(const fs::path &path, std::string_view bytes, std::string &error)
{
    QString why;
    if (!writeFileAtomically(QString::fromStdString(path.string()),
                             QByteArray(bytes.data(), qsizetype(bytes.size())),
                             &why)) {
        error = "nem írható: '" + path.string() + "': " + why.toStdString();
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
        etalon.error = "'" + path + "' nem tartalmaz szöveget";
    } else if (etalon.lines.front().empty()) {
        etalon.error = "'" + path + "' üres sorral kezdődik; az első sora a címe";
    } else if (etalon.lines.size() > static_cast<std::size_t>(kMaxLines)) {
        etalon.error = "'" + path + "' " + std::to_string(etalon.lines.size())
            + " sorból áll; a program legfeljebb " + std::to_string(kMaxLines) + " sort fogad";
    } else {
        for (std::size_t i = 0; i < etalon.lines.size(); ++i) {
            if (etalon.lines[i].size() > static_cast<std::size_t>(kSlotChars)) {
                etalon.error = "'" + path + "' " + std::to_string(i + 1) + ". sora "
                    + std::to_string(etalon.lines[i].size()) + " karakter; a program legfeljebb "
                    + std::to_string(kSlotChars) + " karaktert mutat (tördelje rövidebb sorokra)";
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

    fs::create_directories(out, code);
    if (!fs::is_directory(out, code)) {
        return refuse("a mappa nem hozható létre: '" + out + "'");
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
    outcome.messages.push_back(std::to_string(etalons.size()) + " szöveg becsomagolva ide: '" + out
                               + "'.");
    outcome.messages.push_back(
        "Ha a mappa a http://GÉP/ÚTVONAL/ címen érhető el, a programban ezt állítsa be:");
    outcome.messages.push_back(std::string("  lista címe: http://GÉP/ÚTVONAL/") + kListName);
    outcome.messages.push_back("  szöveg címe: http://GÉP/ÚTVONAL/" + textName);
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
    if (!readBytes(fs::path(out) / kListName, list)) {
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
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string name = internet::taskAddress(textName, static_cast<int>(i) + 1);
        std::string packed;
        std::string why;
        if (!readBytes(fs::path(out) / name, packed)) {
            why = "hiányzik vagy nem olvasható";
        } else if (packed.size() > internet::kMaxPackedBytes) {
            why = "nagyobb, mint amennyit a program letölt";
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
    outcome.messages.push_back(std::to_string(titles.size()) + " szövegből "
                               + std::to_string(titles.size() - std::size_t(failed)) + " ép.");
    outcome.exitCode = failed > 0 ? 1 : 0;
    return outcome;
}

} // namespace kx::pack
