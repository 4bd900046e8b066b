// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QString>

class QClipboard;
class QLockFile;

namespace kx {

// "\r\nA Kopirex 1 példánya már fut"
QString alreadyRunningMessage();

// A lock file "Kopirex.lock" in the temporary folder, held for the life of this object, so a
// second copy of the program learns that one already runs. A lock left by a crashed copy on
// this machine is taken over.
class SingleInstanceLock
{
public:
    SingleInstanceLock();
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock &) = delete;
    SingleInstanceLock &operator=(const SingleInstanceLock &) = delete;

    bool tryAcquire(const QString &tempFolder);
    bool held() const;

private:
    std::unique_ptr<QLockFile> m_lock;
};

// Student mode keeps the system clipboard (and the X11 selection) empty for the rest of the
// run and refuses paste, so nothing can be copied into the copy from anywhere.
class ClipboardLock : public QObject
{
    Q_OBJECT

public:
    explicit ClipboardLock(QClipboard *clipboard, QObject *parent = nullptr);
    ~ClipboardLock() override;

    // Empties the clipboard now and whenever anything is put on it. Also takes the
    // single-instance lock; returns the "already running" message when another copy holds it
    // (the clipboard lock is taken all the same).
    std::optional<QString> engage(const QString &tempFolder);

    bool engaged() const { return m_engaged; }

    // The editor asks before every paste or drop.
    bool pasteAllowed() const { return !m_engaged; }

    // Watches `widget` (the editor and its viewport): while the lock is engaged the paste
    // keys and drops of text dragged from elsewhere are refused (drops of files only, which
    // open documents, pass), and pasteRefused() is emitted so that the window can beep.
    void guard(QObject *widget);
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void pasteRefused();

private:
    void emptyClipboard();
    void emptySelection();

    QClipboard *m_clipboard;
    bool m_engaged = false;
    bool m_clearing = false;
    SingleInstanceLock m_instance;
};

} // namespace kx
