// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/ToolIcons.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kx {
namespace {

// Builds the toolbar icons and the window icon. For each picture size, toolIcon first asks
// storedPicture for a name; a named picture is loaded from the resources, and the others are
// painted by draw on a transparent pixmap. The shapes are laid out on a grid of 32 by 32 units,
// and the painter is scaled so that the same coordinates serve both sizes. page and lines hold
// shapes that several pictures share, and both leave their pen set on the painter. programIcon
// stands apart and only gathers stored files.
const QColor kInk(0x33, 0x3d, 0x4a);
const QColor kAccent(0x1e, 0x6f, 0xd9);
const QColor kPaper(0xfa, 0xfb, 0xfc);

// A sheet with its upper right corner folded. The ink pen and the paper brush stay set afterwards,
// so callers choose their own pen before drawing on the sheet.
void page(QPainter &p)
{
    QPainterPath path;
    path.moveTo(6, 3);
    path.lineTo(19, 3);
    path.lineTo(25, 9);
    path.lineTo(25, 29);
    path.lineTo(6, 29);
    path.closeSubpath();
    p.setBrush(kPaper);
    p.setPen(QPen(kInk, 1.6));
    p.drawPath(path);
    p.drawLine(QPointF(19, 3), QPointF(19, 9));
    p.drawLine(QPointF(19, 9), QPointF(25, 9));
}

// Each span gives the left and right end of one row, and rows are 5.5 units apart: four spans from
// top 7 lie at 7, 12.5, 18 and 23.5. The round caps reach 1.1 units beyond the ends.
void lines(QPainter &p, const std::initializer_list<std::pair<qreal, qreal>> &spans, qreal top)
{
    p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
    qreal y = top;
    for (const auto &[from, to] : spans) {
        p.drawLine(QPointF(from, y), QPointF(to, y));
        y += 5.5;
    }
}

// The pictures made of a letter are stored, not drawn: drawing them would load four faces of
// two fonts at every start. They show "B", "I" and "U" of DejaVu Serif at 22 pixels (bold,
// italic, underlined) in the ink colour and a bold DejaVu Sans "Σ" at 20 pixels in the accent
// colour, centred in the upper 30 pixels; "@2x" is the same at twice the size.
const char *storedPicture(ToolIcon kind)
{
    switch (kind) {
    case ToolIcon::Count:
        return "count";
    case ToolIcon::Bold:
        return "bold";
    case ToolIcon::Italic:
        return "italic";
    case ToolIcon::Underline:
        return "underline";
    // Null sends toolIcon on to draw. A name returned here becomes part of a resource path, so it
    // must match the stored file.
    default:
        return nullptr;
    }
}

// Pen and brush carry over from step to step within a case, and later shapes cover earlier ones.
// Nothing carries over between pictures, because toolIcon makes a new painter for each.
void draw(QPainter &p, ToolIcon kind)
{
    switch (kind) {
    case ToolIcon::New:
        page(p);
        p.setPen(QPen(kAccent, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15.5, 14), QPointF(15.5, 24));
        p.drawLine(QPointF(10.5, 19), QPointF(20.5, 19));
        break;
    case ToolIcon::Open: {
        p.setPen(QPen(kInk, 1.6));
        p.setBrush(QColor(0xf4, 0xc4, 0x5a));
        QPainterPath back;
        back.moveTo(3, 8);
        back.lineTo(12, 8);
        back.lineTo(14, 11);
        back.lineTo(27, 11);
        back.lineTo(27, 26);
        back.lineTo(3, 26);
        back.closeSubpath();
        p.drawPath(back);
        p.setBrush(QColor(0xfb, 0xdb, 0x86));
        QPainterPath front;
        front.moveTo(3, 26);
        front.lineTo(7, 15);
        front.lineTo(30, 15);
        front.lineTo(27, 26);
        front.closeSubpath();
        p.drawPath(front);
        break;
    }
    case ToolIcon::Save:
        p.setPen(QPen(kInk, 1.6));
        p.setBrush(kAccent);
        p.drawRoundedRect(QRectF(5, 4, 22, 24), 2.5, 2.5);
        p.setBrush(kPaper);
        p.drawRect(QRectF(9, 4, 14, 8));
        p.drawRect(QRectF(9, 17, 14, 11));
        break;
    case ToolIcon::Print:
        p.setPen(QPen(kInk, 1.6));
        p.setBrush(kPaper);
        p.drawRect(QRectF(9, 3, 14, 9));
        p.setBrush(QColor(0x8a, 0x96, 0xa6));
        p.drawRoundedRect(QRectF(3, 11, 26, 12), 2.5, 2.5);
        // Drawn last, so that the sheet coming out covers the lower edge of the body, which ends
        // at 23.
        p.setBrush(kPaper);
        p.drawRect(QRectF(9, 19, 14, 10));
        break;
    case ToolIcon::Sound: {
        p.setPen(QPen(kInk, 1.6));
        p.setBrush(kInk);
        QPainterPath speaker;
        speaker.moveTo(4, 12);
        speaker.lineTo(10, 12);
        speaker.lineTo(17, 6);
        speaker.lineTo(17, 26);
        speaker.lineTo(10, 20);
        speaker.lineTo(4, 20);
        speaker.closeSubpath();
        p.drawPath(speaker);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kAccent, 2.2, Qt::SolidLine, Qt::RoundCap));
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at -60 and spanning 120 degrees gives an arc open to the left; both arcs are
        // centred on height 16, like the speaker.
        p.drawArc(QRectF(14, 10, 8, 12), -60 * 16, 120 * 16);
        p.drawArc(QRectF(14, 5, 14, 22), -60 * 16, 120 * 16);
        break;
    }
    case ToolIcon::Correct:
        page(p);
        p.setPen(QPen(QColor(0xd2, 0x3b, 0x3b), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(10, 18), QPointF(14.5, 23), QPointF(22, 13)}));
        break;
    case ToolIcon::CorrectionKeysOff:
    case ToolIcon::CorrectionKeysOn: {
        const bool on = kind == ToolIcon::CorrectionKeysOn;
        p.setPen(QPen(kInk, 1.6));
        p.setBrush(kPaper);
        QPainterPath key;
        key.moveTo(3, 16);
        key.lineTo(10, 8);
        key.lineTo(29, 8);
        key.lineTo(29, 24);
        key.lineTo(10, 24);
        key.closeSubpath();
        p.drawPath(key);
        p.setPen(QPen(on ? QColor(0x2e, 0x9d, 0x4f) : QColor(0xd2, 0x3b, 0x3b),
                      2.4,
                      Qt::SolidLine,
                      Qt::RoundCap));
        if (on) {
            p.drawPolyline(QPolygonF({QPointF(13, 16), QPointF(17, 20), QPointF(24, 12)}));
        } else {
            p.drawLine(QPointF(14, 12), QPointF(23, 20));
            p.drawLine(QPointF(23, 12), QPointF(14, 20));
        }
        break;
    }
    // toolIcon does not come here for these four, since storedPicture names them.
    case ToolIcon::Count:
    case ToolIcon::Bold:
    case ToolIcon::Italic:
    case ToolIcon::Underline:
        break; // stored pictures
    case ToolIcon::AlignLeft:
        lines(p, {{5, 27}, {5, 19}, {5, 27}, {5, 17}}, 7);
        break;
    case ToolIcon::AlignCentre:
        lines(p, {{5, 27}, {10, 22}, {5, 27}, {11, 21}}, 7);
        break;
    case ToolIcon::AlignRight:
        lines(p, {{5, 27}, {13, 27}, {5, 27}, {15, 27}}, 7);
        break;
    case ToolIcon::Bullets:
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        // The dots come before the rows because lines sets an ink pen, which would outline them.
        // Dots and rows share the heights 8, 16 and 24; lines is called once per row because its
        // own step is 5.5, not 8.
        for (int i = 0; i < 3; ++i) {
            p.drawEllipse(QPointF(7, 8 + 8 * i), 2.4, 2.4);
        }
        lines(p, {{12, 27}}, 8);
        lines(p, {{12, 27}}, 16);
        lines(p, {{12, 27}}, 24);
        break;
    case ToolIcon::Stopwatch:
    case ToolIcon::StopwatchRunning: {
        // Running: a red face with the elapsed part of the dial filled in.
        const bool running = kind == ToolIcon::StopwatchRunning;
        const QColor hand = running ? QColor(0xd2, 0x3b, 0x3b) : kAccent;
        p.setPen(QPen(kInk, 1.8));
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(16, 18), 10.5, 10.5);
        if (running) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xf6, 0xc9, 0xc9));
            // From twelve o'clock, 150 degrees clockwise (the negative span) to five o'clock. The
            // radius of 9.5 stays inside the face's 10.5, and the hands are drawn later so that
            // they lie on top.
            p.drawPie(QRectF(6.5, 8.5, 19, 19), 90 * 16, -150 * 16);
        }
        p.setPen(QPen(kInk, 1.8));
        p.setBrush(kInk);
        p.drawRect(QRectF(13.5, 3, 5, 3));
        p.setPen(QPen(hand, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 18), QPointF(16, 11));
        p.drawLine(QPointF(16, 18), running ? QPointF(20, 23) : QPointF(21, 20));
        break;
    }
    case ToolIcon::Student:
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawEllipse(QPointF(16, 11), 6, 6);
        // The upper half of an ellipse centred on height 29, closed by a straight line there. The
        // shoulders start at 19, two units below the head.
        p.drawChord(QRectF(5, 19, 22, 20), 0, 180 * 16);
        break;
    }
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 64, 128}) {
        icon.addFile(QStringLiteral(":/icons/kopirex-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

QIcon toolIcon(ToolIcon kind)
{
    // Twice the size only where a screen has more than one device pixel to the pixel: drawing
    // it for nothing costs the start a second set of pictures and fonts.
    const bool fineScreen = QGuiApplication::instance() != nullptr && qApp->devicePixelRatio() > 1;
    QIcon icon;
    for (const int scale : {1, 2}) {
        if (scale > 1 && !fineScreen) {
            break;
        }
        if (const char *name = storedPicture(kind)) {
            // In the format of the drawn ones, so that they are scaled alike.
            const QImage stored(
                QStringLiteral(":/icons/tool-%1%2.png")
                    .arg(QLatin1String(name), scale > 1 ? QStringLiteral("@2x") : QString()));
            QPixmap pixmap =
                QPixmap::fromImage(stored.convertToFormat(QImage::Format_ARGB32_Premultiplied));
            pixmap.setDevicePixelRatio(scale);
            icon.addPixmap(pixmap);
            continue;
        }
        QPixmap pixmap(32 * scale, 32 * scale);
        // A new pixmap holds undefined pixels until it is filled.
        pixmap.fill(Qt::transparent);
        {
            // The block ends the painter before the pixmap is changed and handed to the icon.
            QPainter p(&pixmap);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.scale(scale, scale);
            draw(p, kind);
        }
        // Set only after painting: a painter opened on a pixmap with ratio 2 scales by itself, and
        // together with p.scale the shapes would come out four times as large. With the ratio set,
        // the 64 pixel picture counts as 32 units wide.
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace kx
