// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/ClipboardLock.h"

#include <chrono>

#include <QClipboard>
#include <QLockFile>
#include <QMimeData>

#include "students/TextFiles.h"

namespace kx {

QString alreadyRunningMessage()
{
    return QStringLiteral("\r\nA Kopirex 1 példánya már fut");
}

SingleInstanceLock::SingleInstanceLock() = default;

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::tryAcquire(const QString &tempFolder)
{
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
        emptyClipboard();
        emptySelection();
    }
    if (!m_instance.tryAcquire(tempFolder)) {
        return alreadyRunningMessage();
    }
    return std::nullopt;
}

void ClipboardLock::emptyClipboard()
{
    const QMimeData *data = m_clipboard->mimeData(QClipboard::Clipboard);
    if (m_clearing || data == nullptr || data->formats().isEmpty()) {
        return;
    }
    m_clearing = true;
    m_clipboard->clear(QClipboard::Clipboard);
    m_clearing = false;
}

void ClipboardLock::emptySelection()
{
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
