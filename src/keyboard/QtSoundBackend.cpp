// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/QtSoundBackend.h"

#include <QApplication>
#include <QSoundEffect>
#include <QUrl>

// The resources of a static library are linked in only when something refers to them.
static void initSoundResources()
{
    Q_INIT_RESOURCE(sounds);
}

namespace kx {

QtSoundBackend::QtSoundBackend()
{
    initSoundResources();
}

QtSoundBackend::~QtSoundBackend() = default;

void QtSoundBackend::preload()
{
    if (!m_embedded) {
        m_embedded = std::make_unique<QSoundEffect>();
        m_embedded->setSource(QUrl(QStringLiteral("qrc:/sounds/TESTSND.wav")));
    }
}

void QtSoundBackend::systemBeep()
{
    QApplication::beep();
}

void QtSoundBackend::playEmbedded()
{
    preload();
    // Until the click is loaded play() is remembered and done once it is; on a load error
    // it does nothing.
    m_embedded->play();
}

void QtSoundBackend::playFile(const QString &path)
{
    if (!m_file || path != m_filePath) {
        m_file = std::make_unique<QSoundEffect>();
        m_file->setSource(QUrl::fromLocalFile(path));
        m_filePath = path;
    }
    m_file->play();
}

} // namespace kx
