// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LocaleText.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace kx {
namespace {

// Qt 6 asks for the kinds of files ("Folder", "%1 File", "Drive") under
// QAbstractFileIconProvider, while its Hungarian catalogue still holds them under QFileDialog:
// without this the file dialogs would call every folder "Folder".
class FileKindTranslator : public QTranslator
{
public:
    explicit FileKindTranslator(const QTranslator &qt)
        : m_qt(qt)
    {
    }

    QString translate(const char *context,
                      const char *sourceText,
                      const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) {
            return {};
        }
        return m_qt.translate("QFileDialog", sourceText, nullptr, n);
    }

    bool isEmpty() const override { return false; }

private:
    const QTranslator &m_qt;
};

} // namespace

QLocale programLocale()
{
    return QLocale(QLocale::Hungarian, QLocale::Hungary);
}

bool installHungarianLanguage()
{
    QLocale::setDefault(programLocale());
    // Lives as long as the application; loaded once, when the program starts.
    static QTranslator qtTranslations;
    if (!qtTranslations.isEmpty()) {
        return true;
    }
    if (!qtTranslations.load(programLocale(),
                             QStringLiteral("qtbase"),
                             QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    static FileKindTranslator fileKinds(qtTranslations);
    QCoreApplication::installTranslator(&fileKinds);
    return QCoreApplication::installTranslator(&qtTranslations);
}

std::string dateTimeText(const QDateTime &when)
{
    // Spelt out rather than taken from the locale data, which differs between Qt versions
    // and would add the time zone's name to a long time.
    return when.toString(QStringLiteral("yyyy. MM. dd. HH:mm:ss")).toStdString();
}

} // namespace kx
