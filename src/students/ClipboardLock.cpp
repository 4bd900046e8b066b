// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/ClipboardLock.h"

#include <algorithm>
#include <chrono>

#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLockFile>
#include <QMimeData>
#include <QUrl>

#include "students/TextFiles.h"

namespace kx {

// Keeps the clipboard empty and refuses paste once engaged, and holds a lock file that reveals a
// second running copy. engage() starts both: it connects the clipboard signals to the emptying
// slots and then tries the instance lock. guard() installs the object as an event filter, which
// lets everything through until engage() has set m_engaged. Nothing here clears that flag again,
// so the lock lasts as long as the object.
QString alreadyRunningMessage()
{
    return QStringLiteral("\r\nA Kopirex 1 példánya már fut");
}

SingleInstanceLock::SingleInstanceLock() = default;

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::tryAcquire(const QString &tempFolder)
{
    // Asking again while holding the lock succeeds at once; a fresh QLockFile on the same path
    // would find it taken by this very object.
    if (held()) {
        return true;
    }
    auto lock = std::make_unique<QLockFile>(textfile::withSlash(tempFolder)
                                            + QStringLiteral("Kopirex.lock"));
    // A lock of a copy that no longer runs on this machine is stale at once; the age rule
    // (which QLockFile needs switched on for any stale check) is only a last resort.
    lock->setStaleLockTime(std::chrono::hours(24 * 7));
    if (!lock->tryLock(0)) {
        return false;
    }
    // The lock is stored only after it was obtained, and it is the member's lifetime that keeps it
    // held.
    m_lock = std::move(lock);
    return true;
}

bool SingleInstanceLock::held() const
{
    return m_lock && m_lock->isLocked();
}

ClipboardLock::ClipboardLock(QClipboard *clipboard, QObject *parent)
    : QObject(parent)
    , m_clipboard(clipboard)
{
}

ClipboardLock::~ClipboardLock() = default;

std::optional<QString> ClipboardLock::engage(const QString &tempFolder)
{
    // The connections are made once. A later call skips to the instance lock and can obtain it if
    // the other copy has ended.
    if (!m_engaged) {
        m_engaged = true;
        // Queued: whoever set the data may still be using it when the signal comes.
        connect(m_clipboard,
                &QClipboard::dataChanged,
                this,
                &ClipboardLock::emptyClipboard,
                Qt::QueuedConnection);
        connect(m_clipboard,
                &QClipboard::selectionChanged,
                this,
                &ClipboardLock::emptySelection,
                Qt::QueuedConnection);
        // Content put there before the connections were made sends no signal, so it is emptied
        // directly.
        emptyClipboard();
        emptySelection();
    }
    if (!m_instance.tryAcquire(tempFolder)) {
        return alreadyRunningMessage();
    }
    return std::nullopt;
}

void ClipboardLock::guard(QObject *widget)
{
    widget->installEventFilter(this);
}

bool ClipboardLock::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_engaged) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
            // An accepted ShortcutOverride makes Qt deliver the same key as a KeyPress, so
            // signalling on both would report one paste twice.
            if (event->type() == QEvent::KeyPress) {
                Q_EMIT pasteRefused();
            }
            event->accept();
            return true;
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        const QMimeData *data = static_cast<QDropEvent *>(event)->mimeData();
        // hasText() is also true for URLs; plain text proper is "text/plain".
        bool filesOnly = data != nullptr && data->hasUrls()
            && !data->hasFormat(QStringLiteral("text/plain")) && !data->hasHtml();
        if (filesOnly) {
            const QList<QUrl> urls = data->urls();
            filesOnly = std::all_of(
                urls.cbegin(), urls.cend(), [](const QUrl &url) { return url.isLocalFile(); });
        }
        // Ignoring the enter and move events already shows the drag source a refusal; the signal
        // waits for an actual drop.
        if (!filesOnly) {
            if (event->type() == QEvent::Drop) {
                Q_EMIT pasteRefused();
            }
            event->ignore();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ClipboardLock::emptyClipboard()
{
    const QMimeData *data = m_clipboard->mimeData(QClipboard::Clipboard);
    // Clearing raises dataChanged again, and the queued call arrives after m_clearing is back to
    // false. The check for empty formats is what ends the cycle.
    if (m_clearing || data == nullptr || data->formats().isEmpty()) {
        return;
    }
    m_clearing = true;
    m_clipboard->clear(QClipboard::Clipboard);
    m_clearing = false;
}

void ClipboardLock::emptySelection()
{
    // Platforms without a separate mouse selection, unlike X11, stop here.
    if (m_clearing || !m_clipboard->supportsSelection()) {
        return;
    }
    const QMimeData *data = m_clipboard->mimeData(QClipboard::Selection);
    if (data == nullptr || data->formats().isEmpty()) {
        return;
    }
    m_clearing = true;
    m_clipboard->clear(QClipboard::Selection);
    m_clearing = false;
}

} // namespace kx
