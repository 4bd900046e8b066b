// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/HelpPages.h"

#include <algorithm>
#include <cmath>

#include <QFile>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/Cp1250Codec.h"

// Outside every namespace: the resource's registration function is a global one.
static void registerHelpResources()
{
    // The static's initialiser runs on the first call only, so repeated reads register the
    // resource once.
    static const bool registered = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    (void)registered;
}

namespace {

QByteArray resourceBytes(const QString &path)
{
    // Registration must come before the open, because a ":/" path is found only in registered
    // resources. An open that fails gives an empty array, which callers can't tell from an empty
    // resource.
    registerHelpResources();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

namespace kx {

QByteArray builtInGuide()
{
    return resourceBytes(QStringLiteral(":/help/INF_KX.rtf"));
}

TWebForm::TWebForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_browser(new QTextBrowser)
{
    setObjectName(QStringLiteral("TWebForm"));
    setWindowTitle(QStringLiteral(u"A helyes testtartás"));
    m_browser->setObjectName(QStringLiteral("WebBrowser"));
    m_browser->setAccessibleName(QStringLiteral(u"A helyes testtartás"));
    // A clicked link doesn't navigate, so the view stays on this page.
    m_browser->setOpenLinks(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    // The browser was created without a parent; the layout makes it a child of the dialog, which
    // then deletes it.
    layout->addWidget(m_browser);
    // The page is code page 1250; its pictures are found beside it in the resources.
    const QByteArray page = resourceBytes(QStringLiteral(":/help/testtart.htm"));
    m_browser->document()->setBaseUrl(QUrl(QStringLiteral("qrc:/help/")));
    m_browser->setSearchPaths({QStringLiteral(":/help"), QStringLiteral(":/")});
    m_browser->setHtml(fromCp1250(page));
    resize(600, 560);
}

QSize TWebForm::sizeFor(QSize client, qreal dpi, QSize ownDefault)
{
    // One small side is enough for the default: 1200 × 500 gives ownDefault.
    if (client.width() <= 700 || client.height() <= 500) {
        return ownDefault;
    }
    const qreal scale = dpi / 96.0;
    // At 144 dpi the scale is 1.5, giving 1140 × 1095; a 1920 × 1080 client area cuts that to 1140
    // × 1080.
    return {std::min(client.width(), static_cast<int>(std::lround(760 * scale))),
            std::min(client.height(), static_cast<int>(std::lround(730 * scale)))};
}

} // namespace kx
