// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/sound/QtSoundBackend.h"

#include <string_view>

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>

#include "platform/files/SharedFiles.h"

// The resources of a static library are linked in only when something refers to them.
static void initSoundResources()
{
    Q_INIT_RESOURCE(sounds);
}

namespace kx {

namespace {

std::optional<WaveImage> readWaveFile(const QString &path)
{
    // The embedded sound lives in the program's resources, not on disk.
    if (path.startsWith(QLatin1Char(':'))) {
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        const QByteArray bytes = resource.read(static_cast<qint64>(MaxWaveFileBytes));
        return readWave(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    // A FIFO or a device named *.wav in the data folder must not hold the sound.
    const files::ReadResult read =
        files::readFile(QFile::encodeName(path).toStdString(), MaxWaveFileBytes);
    if (read.status != files::Status::Ok) {
        return std::nullopt;
    }
    return readWave(read.bytes);
}

QAudioFormat audioFormat(const WaveImage &image)
{
    QAudioFormat format;
    format.setChannelCount(image.channels);
    format.setSampleRate(image.sampleRate);
    switch (image.format) {
    case WaveImage::SampleFormat::UInt8:
        format.setSampleFormat(QAudioFormat::UInt8);
        break;
    case WaveImage::SampleFormat::Int16:
        format.setSampleFormat(QAudioFormat::Int16);
        break;
    case WaveImage::SampleFormat::Int32:
        format.setSampleFormat(QAudioFormat::Int32);
        break;
    case WaveImage::SampleFormat::Float:
        format.setSampleFormat(QAudioFormat::Float);
        break;
    }
    return format;
}

} // namespace

// One sound at a time on the default output; a new sound cuts the previous one off, as a
// key click should.
class QtSoundBackend::Voice
{
public:
    void play(const WaveImage &image)
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            return;
        }
        const QAudioFormat format = audioFormat(image);
        if (!device.isFormatSupported(format)) {
            return;
        }
        if (m_sink) {
            m_sink->stop();
        }
        if (!m_sink || m_device != device || m_sink->format() != format) {
            m_sink = std::make_unique<QAudioSink>(device, format);
            m_device = device;
        }
        m_buffer.close();
        m_buffer.setData(
            QByteArray(image.samples.data(), static_cast<qsizetype>(image.samples.size())));
        m_buffer.open(QIODevice::ReadOnly);
        m_sink->start(&m_buffer);
    }

private:
    QBuffer m_buffer;
    QAudioDevice m_device;
    std::unique_ptr<QAudioSink> m_sink;
};

QtSoundBackend::QtSoundBackend()
    : m_clickVoice(std::make_unique<Voice>())
    , m_fileVoice(std::make_unique<Voice>())
{
}

QtSoundBackend::~QtSoundBackend() = default;

const std::optional<WaveImage> &QtSoundBackend::embeddedClick()
{
    static const std::optional<WaveImage> click = [] {
        initSoundResources();
        return readWaveFile(QStringLiteral(":/sounds/TESTSND.wav"));
    }();
    return click;
}

bool QtSoundBackend::hasOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

void QtSoundBackend::systemBeep()
{
    QApplication::beep();
}

void QtSoundBackend::playEmbedded()
{
    if (const auto &click = embeddedClick()) {
        m_clickVoice->play(*click);
    }
}

void QtSoundBackend::playFile(const QString &path)
{
    // A key click plays the same file again and again; it is read again only when it changed.
    const QFileInfo info(path);
    if (path != m_filePath || info.lastModified() != m_fileModified || info.size() != m_fileSize) {
        m_filePath = path;
        m_fileModified = info.lastModified();
        m_fileSize = info.size();
        m_file = readWaveFile(path);
    }
    if (m_file) {
        m_fileVoice->play(*m_file);
    }
}

} // namespace kx
