// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QUrl>

#include "platform/HttpDownloader.h"

class QDialog;
class QPushButton;

namespace kx {

class TESForm;
class TFejlecForm;
class TInternetForm;
class TMainForm;
struct FejlecData;
struct ProgramState;

namespace internet {
class WordTable;
}

// Copying texts from a web server: the header data and options, the list and the choice of a
// text, its download, unpacking and check, taking it over as the etalon and the countdown to
// the timed copy. Also the teacher's setting of the server addresses and the spelling check
// against the text's words.
class InternetCopying : public QObject
{
    Q_OBJECT

public:
    InternetCopying(TMainForm &form, ProgramState &state);
    ~InternetCopying() override;

    // Etalon ▸ "&Letöltés az internetről".
    void LClick();
    // Beállítások ▸ the server addresses (teacher mode).
    void addressesCommand();
    // Eszközök ▸ "Helyesírás ellenőrzése".
    void SpellingCheck();

    // The downloads; made at the first use, so nothing of the network is set up at start.
    HttpDownloader &downloader();

    // Waits of the command (ms); tests make them instant.
    std::function<void(int)> wait;
    // The connection test's own time limit.
    int connectionTestMs = 5000;

    // The words of the text in use, or null.
    std::shared_ptr<const internet::WordTable> wordTable() const { return m_words; }

    // Files of the command, in the temporary folder.
    QString listFile() const;
    QString packedFile() const;
    QString unpackedFile() const;
    QString readableFile() const;

private:
    // The header-data dialog's result, taken over whatever the answer was.
    void takeOverOptions(const FejlecData &data);
    bool connectToServer(const QUrl &address);
    std::optional<QByteArray> download(const QUrl &address, qint64 maxBytes);
    std::optional<std::vector<std::string>> unpackDownloadedText(const QByteArray &packed);
    void takeOverText(const QString &title, const std::vector<std::string> &lines);
    void startCopying();
    // CheckWord: colours the word and sets or clears its marks; true when it is in the list.
    bool CheckWord(const std::string &word, int start, int length, int endLength);
    void status(const QString &text);
    void showProgress(qint64 received, qint64 total);
    void setCancelShown(bool shown);
    int runDialog(QDialog &dialog);

    TMainForm &m_form;
    ProgramState &m_state;
    HttpDownloader *m_downloader = nullptr;
    TFejlecForm *m_fejlecForm = nullptr;
    TESForm *m_taskForm = nullptr;
    TInternetForm *m_addressForm = nullptr;
    QPushButton *m_cancelButton = nullptr;
    std::shared_ptr<const internet::WordTable> m_words;
    bool m_busy = false;
    bool m_showTextWindow = true;
    bool m_correctionKeysAllowed = true;
    QString m_statusBeforeProgress;
};

} // namespace kx
