// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/TBtnForm.h"

#include <algorithm>
#include <array>

#include <QComboBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/Dialogs.h"

namespace kx {
namespace {

// The picture is laid out for 96 DPI in this area; the window scales it to fit.
constexpr qreal kPictureWidth = 640;
constexpr qreal kPictureHeight = 220;
// Sizes are in picture units: a 36 wide key on a pitch of 40 leaves 4 between neighbours, and the
// extra 6 makes the space between the hands 10.
constexpr qreal kKeySize = 36;
constexpr qreal kPitch = 40;
constexpr qreal kRightHandGap = 6;
// Caption heights at scale 1; paintEvent() multiplies them by the key's current scale.
constexpr int kCharPixels = 26;
constexpr int kFunctionPixels = 16;
constexpr int kSmallFunctionPixels = 14;

// In each row the red keys end where the left hand ends and the fuchsia ones begin the right hand;
// the other character colours occur on both sides.
const QColor kGreen(0, 128, 0);
const QColor kYellow(200, 170, 0);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kFuchsia(255, 0, 255);
const QColor kMaroon(128, 0, 0);

// The name serves as the key's lookup name and as its first caption.
struct CharKey
{
    QString name;
    QColor colour;
};

// `top` and `left` place the row's first key in picture units; the other keys follow from the
// pitch.
struct Row
{
    qreal top;
    qreal left;
    int rightHandFrom; // index of the first key of the right hand
    std::vector<CharKey> keys;
};

std::vector<Row> characterRows()
{
    const QColor g = kGreen, y = kYellow, b = kBlue, r = kRed, f = kFuchsia;
    // Both lists must be equally long, since the colour iterator moves on once per name without a
    // check of its own.
    auto row = [](std::initializer_list<const char16_t *> names,
                  std::initializer_list<QColor> colours) {
        std::vector<CharKey> keys;
        auto colour = colours.begin();
        for (const char16_t *name : names) {
            keys.push_back({QString::fromUtf16(name), *colour++});
        }
        return keys;
    };
    return {
        {12,
         12,
         7,
         row({u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"Ö", u"Ü", u"Ó"},
             {g, g, g, y, b, r, r, f, f, b, y, g, g})},
        {52,
         73,
         5,
         row({u"Q", u"W", u"E", u"R", u"T", u"Z", u"U", u"I", u"O", u"P", u"Ő", u"Ú"},
             {g, y, b, r, r, f, f, b, y, g, g, g})},
        {92,
         85,
         5,
         row({u"A", u"S", u"D", u"F", u"G", u"H", u"J", u"K", u"L", u"É", u"Á", u"Ű"},
             {g, y, b, r, r, f, f, b, y, g, g, g})},
        {132,
         61,
         6,
         row({u"Í", u"Y", u"X", u"C", u"V", u"B", u"N", u"M", u",", u".", u"-"},
             {g, g, y, b, r, r, f, f, b, y, g})},
    };
}

// Name and caption are separate because captions repeat: both Shift keys read "Shift", but lookups
// need "bal Shift" and "jobb Shift".
struct FunctionKey
{
    const char16_t *name; // accessible name
    const char16_t *caption;
    QRectF place;
    int pixels;
    bool maroon;
};

// Places are in picture units and must agree with characterRows(). The right edges all meet at
// 627, for example 538 + 89 and 507 + 120, and Enter's height of 77 spans the two rows that start
// at 52 and 92.
const FunctionKey kFunctionKeys[] = {
    {u"Back Space", u"Back Space", {538, 12, 89, 36}, kFunctionPixels, false},
    {u"Tab", u" Tab", {12, 52, 58, 36}, kFunctionPixels, false},
    {u"Enter", u"Enter", {573, 52, 54, 77}, kFunctionPixels, true},
    {u"Caps Lock", u"Caps Lock", {12, 92, 58, 36}, kSmallFunctionPixels, false},
    {u"bal Shift", u"Shift", {12, 132, 47, 36}, kFunctionPixels, true},
    {u"jobb Shift", u"Shift", {507, 132, 120, 36}, kFunctionPixels, true},
    {u"bal Control", u"Control  ", {12, 172, 58, 36}, kSmallFunctionPixels, false},
    {u"jobb Control", u"Control  ", {569, 172, 58, 36}, kSmallFunctionPixels, false},
    {u"Alt", u"Alt", {116, 172, 52, 36}, kFunctionPixels, false},
    {u"Szóköz", u"K ö z b i l l e n t y ű", {172, 172, 280, 36}, kFunctionPixels, true},
    {u"Alt Gr", u"Alt Gr", {456, 172, 52, 36}, kFunctionPixels, false},
};

// Captions while Shift is held.
const std::pair<const char16_t *, const char16_t *> kShiftedCaptions[] = {
    {u"0", u"§"},
    {u"1", u"´"},
    {u"2", u"\""},
    {u"3", u"+"},
    {u"4", u"!"},
    {u"5", u"%"},
    {u"6", u"/"},
    {u"7", u"="},
    {u"8", u"("},
    {u"9", u")"},
    {u",", u"?"},
    {u".", u":"},
    {u"-", u"_"},
};

// The home row in the order the demonstration lights it, with the pause after each.
const std::pair<const char16_t *, int> kDemonstration[] = {
    {u"A", 100},
    {u"S", 100},
    {u"D", 150},
    {u"F", 150},
    {u"J", 100},
    {u"K", 100},
    {u"L", 150},
    {u"É", 150},
};

// The weak-keys panel beside the keyboard, as a share of the window's width.
constexpr qreal kPanelShare = 0.3;
// A neutral grey outside the green to red scale, so too little data is not read as a good or bad
// rate.
const QColor kFewDuesFace(200, 200, 200);

// The legend's steps: errors per 100 dues.
constexpr double kLegendSteps[] = {0, 2, 5, 10, 15};

// Makes `font` smaller until `text` fits `room`, down to `smallest` pixels: a caption or a
// note wider than its key ("Caps Lock" in some faces, "0,1 · 2100") still shows whole.
void shrinkToFit(QFont &font, const QString &text, qreal room, int smallest)
{
    // Only the width is tested, one pixel size at a time. A font already at `smallest` is left as
    // it is, even if the text is still too wide.
    while (font.pixelSize() > smallest && QFontMetricsF(font).horizontalAdvance(text) > room) {
        font.setPixelSize(font.pixelSize() - 1);
    }
}

} // namespace

// Maps errors per 100 dues to a colour by blending in two halves, clamped so that 15 gives the
// same red as 10. For 2.5, t is 0.25 and the blend factor 0.5, which gives about (185, 210, 105),
// midway between green and yellow.
QColor weakKeyColour(double perHundred)
{
    // Green up to yellow at 5, yellow up to red at 10 and above.
    const double t = std::clamp(perHundred / 10.0, 0.0, 1.0);
    const QColor green(120, 200, 120), yellow(250, 220, 90), red(235, 80, 70);
    const auto mix = [](const QColor &a, const QColor &b, double f) {
        return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * f),
                                static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * f),
                                static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * f));
    };
    // Both halves meet in plain yellow at t = 0.5, so the scale has no jump there.
    return t < 0.5 ? mix(green, yellow, t * 2) : mix(yellow, red, (t - 0.5) * 2);
}

// `place` stays in picture units for good; TBtnForm::layoutKeys() derives the widget's real
// geometry from it at every resize.
KeyCap::KeyCap(const QString &name, const QRectF &place, QWidget *parent)
    : QWidget(parent)
    , m_caption(name)
    , m_place(place)
{
    setObjectName(QStringLiteral("key_") + name);
    // TBtnForm::key() finds keys by this name, so it must be unique and stay fixed while the
    // caption changes.
    setAccessibleName(name);
    // Keys never take the focus, so key events keep going to the form.
    setFocusPolicy(Qt::NoFocus);
}

void KeyCap::setCaption(const QString &caption)
{
    if (caption != m_caption) {
        m_caption = caption;
        update();
    }
}

// Stores the style without asking for a repaint; buildKeys() calls it while the form is still
// being constructed.
void KeyCap::setCaptionStyle(const QColor &colour, int pixelSize, bool bold)
{
    m_colour = colour;
    m_pixelSize = pixelSize;
    m_bold = bold;
}

void KeyCap::setLit(bool lit)
{
    if (lit != m_lit) {
        m_lit = lit;
        setAccessibleDescription(lit ? QStringLiteral(u"lenyomva") : QString());
        update();
    }
}

// An invalid colour together with an empty note takes the shade off again.
void KeyCap::setShade(const QColor &face, const QString &note)
{
    m_shade = face;
    m_note = note;
    setAccessibleDescription(note);
    update();
}

// Paints everything in picture units times one scale, taken from the widget's width. A key 36
// units wide shown 54 pixels wide has scale 1.5, so its 26 pixel caption is drawn at 39.
void KeyCap::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal scale = width() / m_place.width();
    // The inset of one pixel keeps the outline from being cut off at the widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = 4 * scale;
    // A lit key looks pressed: darker face, shadow at the top left.
    painter.setPen(QPen(QColor(90, 90, 90), std::max(1.0, scale)));
    // Lit wins over the weak-key shade, and the shade over the plain face, so a pressed key shows
    // even in weak-keys mode.
    painter.setBrush(m_lit                   ? QColor(150, 200, 255)
                         : m_shade.isValid() ? m_shade
                                             : QColor(236, 236, 236));
    painter.drawRoundedRect(frame, radius, radius);
    const qreal bevel = 3 * scale;
    painter.setPen(QPen(m_lit ? QColor(60, 60, 60) : Qt::white, bevel));
    painter.drawLine(frame.topLeft() + QPointF(radius, bevel),
                     frame.topRight() + QPointF(-radius, bevel));

    QFont font(QStringLiteral("Arial"));
    // setPixelSize() needs a size above zero, which a very small window could otherwise miss.
    font.setPixelSize(std::max(1, static_cast<int>(m_pixelSize * scale)));
    font.setBold(m_bold);
    painter.setFont(font);
    painter.setPen(m_colour);
    // The mark and the note each take a strip off this area and the caption is centred in the
    // rest. On a 36 pixel key at scale 1 it runs from 1 to 35, and from 9 to 25 with both present.
    QRectF textArea = frame;
    if (m_homeMark) {
        // A fingertip above the caption.
        const qreal w = 10 * scale;
        const QRectF tip(frame.center().x() - w / 2, frame.top() + 3 * scale, w, 7 * scale);
        painter.setPen(QPen(QColor(120, 80, 40), std::max(1.0, scale * 0.8)));
        painter.setBrush(QColor(242, 201, 160));
        painter.drawEllipse(tip);
        painter.setPen(m_colour);
        // The caption may overlap the mark by 2 units, which leaves it more height.
        textArea.setTop(tip.bottom() - 2 * scale);
    }
    if (!m_note.isEmpty()) {
        // The rate and the dues in small print along the bottom.
        QFont small(QStringLiteral("Arial"));
        small.setPixelSize(std::max(1, static_cast<int>(9 * scale)));
        const QRectF noteArea(frame.left(), frame.bottom() - 12 * scale, frame.width(), 11 * scale);
        shrinkToFit(small, m_note, noteArea.width() - 2 * scale, 5);
        painter.setFont(small);
        painter.setPen(Qt::black);
        painter.drawText(noteArea, Qt::AlignCenter, m_note);
        // The note's font and pen are put back, so the caption is drawn in its own colour.
        painter.setFont(font);
        painter.setPen(m_colour);
        textArea.setBottom(noteArea.top() + 2 * scale);
    }
    shrinkToFit(font, m_caption, textArea.width() - 4 * scale, 6);
    painter.setFont(font);
    painter.drawText(textArea, Qt::AlignCenter, m_caption);
}

// The window has a title bar but asks for no system menu or buttons, hence the ESC hint in the
// title. The keys and the panel are built before the resize, because layoutKeys() works on both.
TBtnForm::TBtnForm(Dialogs &dialogs, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("TBtnForm"));
    setWindowTitle(
        QStringLiteral(u"Betűvető - Billentyűzet               ( K i l é p é s:  ESC )"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(212, 208, 200));
    setPalette(background);
    buildKeys();
    buildWeakKeysPanel();
    setWindowState(Qt::WindowMaximized);
    // The size for when the window is not maximized: 960 by 330.
    resize(static_cast<int>(kPictureWidth * 1.5), static_cast<int>(kPictureHeight * 1.5));

    // Single shot, and every typed key starts it afresh, so the light lasts kKeyLightMs from the
    // latest press.
    m_release.setSingleShot(true);
    m_release.setInterval(kKeyLightMs);
    connect(&m_release, &QTimer::timeout, this, &TBtnForm::releaseCharacterKey);
    // Also single shot, because demonstrationStep() restarts it with a different pause after each
    // key.
    m_demo.setSingleShot(true);
    connect(&m_demo, &QTimer::timeout, this, &TBtnForm::demonstrationStep);
}

// m_keys and m_normalCaptions grow together, and the same index must mean the same key in both.
// The form owns the KeyCap as its Qt parent.
KeyCap *TBtnForm::addKey(const QString &name, const QRectF &place)
{
    auto *keyCap = new KeyCap(name, place, this);
    m_keys.push_back(keyCap);
    m_normalCaptions.push_back(name);
    return keyCap;
}

void TBtnForm::buildKeys()
{
    for (const Row &row : characterRows()) {
        for (std::size_t i = 0; i < row.keys.size(); ++i) {
            // Keys from rightHandFrom on move right by the gap. In the row starting at 85, G
            // (index 4) ends at 281 and H (index 5) starts at 85 + 200 + 6 = 291.
            const qreal gap = static_cast<int>(i) >= row.rightHandFrom ? kRightHandGap : 0;
            const QRectF place(
                row.left + kPitch * static_cast<qreal>(i) + gap, row.top, kKeySize, kKeySize);
            KeyCap *keyCap = addKey(row.keys[i].name, place);
            keyCap->setCaptionStyle(row.keys[i].colour, kCharPixels, true);
        }
    }
    // These names must exist in characterRows(), since the result of key() is used unchecked.
    for (const char16_t *home : {u"A", u"S", u"D", u"F", u"J", u"K", u"L", u"É"}) {
        key(QString::fromUtf16(home))->setHomeMark(true);
    }
    // The É key shows only its mark.
    KeyCap *e = key(QStringLiteral(u"É"));
    // Only the caption is emptied; the accessible name stays "É", so lookups and the demonstration
    // still find the key.
    e->setCaption(QString());
    m_normalCaptions[static_cast<std::size_t>(std::find(m_keys.begin(), m_keys.end(), e)
                                              - m_keys.begin())] = QString();

    for (const FunctionKey &function : kFunctionKeys) {
        KeyCap *keyCap = addKey(QString::fromUtf16(function.name), function.place);
        keyCap->setCaption(QString::fromUtf16(function.caption));
        // back() is the entry addKey() has just added with the name; here the caption replaces it.
        m_normalCaptions.back() = keyCap->caption();
        keyCap->setCaptionStyle(function.maroon ? kMaroon : Qt::black, function.pixels, false);
    }
}

// Searches by accessible name and returns nullptr when there is no such key. Many callers pass
// fixed names and use the result directly, so renaming a key means changing those callers too.
KeyCap *TBtnForm::key(const QString &name) const
{
    for (KeyCap *keyCap : m_keys) {
        if (keyCap->accessibleName() == name) {
            return keyCap;
        }
    }
    return nullptr;
}

// Finds the key to light for a typed character. Lower-case letters and digits go by their own
// name, so "é" gives the É key; then come the signs, and whatever is left ends at the 0 key, so
// the result is never null.
KeyCap *TBtnForm::keyForCharacter(QChar c) const
{
    if (c == QLatin1Char(' ')) {
        return key(QStringLiteral(u"Szóköz"));
    }
    const QString upper = c.toUpper();
    const bool small = c.isLower() || c.isDigit();
    if (small) {
        if (KeyCap *own = key(upper)) {
            return own;
        }
    }
    // A shifted sign leads to the key that carries it: "?" lights the comma key, in line with
    // kShiftedCaptions.
    static const std::pair<QChar, const char16_t *> signs[] = {
        {QLatin1Char(','), u","},
        {QLatin1Char('.'), u"."},
        {QLatin1Char('-'), u"-"},
        {QLatin1Char('?'), u","},
        {QLatin1Char(':'), u"."},
        {QLatin1Char('_'), u"-"},
    };
    for (const auto &[sign, name] : signs) {
        if (c == sign) {
            return key(QString::fromUtf16(name));
        }
    }
    return key(QStringLiteral("0"));
}

std::vector<KeyCap *> TBtnForm::litKeys() const
{
    std::vector<KeyCap *> lit;
    for (KeyCap *keyCap : m_keys) {
        if (keyCap->isLit()) {
            lit.push_back(keyCap);
        }
    }
    return lit;
}

// Swaps the captions of the digits and of three sign keys; letters look the same in both states.
// Repeated calls while Shift is held cost no repaint, because setCaption() ignores an unchanged
// text.
void TBtnForm::setShifted(bool shifted)
{
    m_shifted = shifted;
    for (const auto &[normal, shiftedCaption] : kShiftedCaptions) {
        KeyCap *keyCap = key(QString::fromUtf16(normal));
        keyCap->setCaption(QString::fromUtf16(shifted ? shiftedCaption : normal));
    }
}

// Keeps one character key lit at a time by putting out the previous one first. nullptr just clears
// the light, which is how the demonstration ends.
void TBtnForm::showKey(KeyCap *keyCap)
{
    if (m_charKey != nullptr && m_charKey != keyCap) {
        m_charKey->setLit(false);
    }
    m_charKey = keyCap;
    if (keyCap != nullptr) {
        keyCap->setLit(true);
    }
}

// A key that is also held as a modifier stays lit until its own release. m_charKey is cleared in
// either case.
void TBtnForm::releaseCharacterKey()
{
    if (m_charKey != nullptr
        && std::find(m_heldModifiers.begin(), m_heldModifiers.end(), m_charKey)
            == m_heldModifiers.end()) {
        m_charKey->setLit(false);
    }
    m_charKey = nullptr;
}

// Works in a fixed order: Escape closes, modifiers light their own keys, and only then is one
// character key chosen, lit and sounded. A press that is just a modifier ends before the last
// part.
void TBtnForm::keyPressEvent(QKeyEvent *event)
{
    const int code = event->key();
    if (code == Qt::Key_Escape) {
        // Stops the demonstration, so no further step is timed after the window closes.
        m_demo.stop();
        reject();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // The modifiers light their own keys while they are held.
    auto hold = [this](const QString &name) {
        KeyCap *keyCap = key(name);
        keyCap->setLit(true);
        // Auto-repeat and later key presses come here again while the modifier is down, so a name
        // already in the list is not added twice.
        if (std::find(m_heldModifiers.begin(), m_heldModifiers.end(), keyCap)
            == m_heldModifiers.end()) {
            m_heldModifiers.push_back(keyCap);
        }
    };
    // The key code catches the press of Shift itself, the flag a Shift already down when another
    // key arrives. Qt reports both Shift keys as Key_Shift, so the right one is lit for either.
    if (code == Qt::Key_Shift || modifiers.testFlag(Qt::ShiftModifier)) {
        setShifted(true);
        hold(QStringLiteral("jobb Shift"));
    }
    const bool control = code == Qt::Key_Control || modifiers.testFlag(Qt::ControlModifier);
    const bool alt = code == Qt::Key_Alt || modifiers.testFlag(Qt::AltModifier);
    // Ctrl and Alt together count as AltGr. For Ctrl then Alt, the first press lit "bal Control";
    // the second puts it out and lights only "Alt Gr".
    if (code == Qt::Key_AltGr || (control && alt)) {
        // The Ctrl or Alt that came first was the start of AltGr.
        for (const QString &part : {QStringLiteral("bal Control"), QStringLiteral("Alt")}) {
            KeyCap *keyCap = key(part);
            keyCap->setLit(false);
            m_heldModifiers.erase(
                std::remove(m_heldModifiers.begin(), m_heldModifiers.end(), keyCap),
                m_heldModifiers.end());
        }
        hold(QStringLiteral("Alt Gr"));
    } else if (alt) {
        hold(QStringLiteral("Alt"));
    } else if (control) {
        hold(QStringLiteral("bal Control"));
    }
    // A modifier alone neither clicks nor replaces the lit character key.
    if (code == Qt::Key_Shift || code == Qt::Key_Control || code == Qt::Key_Alt
        || code == Qt::Key_AltGr || code == Qt::Key_Meta) {
        return;
    }

    const QString text = event->text();
    // Keys that produce no text, such as the arrows, give a null character here and light nothing
    // further on.
    const QChar c = text.isEmpty() ? QChar() : text.front();
    KeyCap *shown = nullptr;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
        m_dialogs.message(MessageKind::Warning,
                          MessageButtons::Ok,
                          QStringLiteral(u"A nagybetűk nem gyakorolhatók"));
        // Puts the plain captions back at once instead of waiting for Shift to be released.
        setShifted(false);
    }
    // These keys go by code, because their text is a control character below 32 that the last
    // branch rejects.
    if (code == Qt::Key_Tab || code == Qt::Key_Backtab) {
        shown = key(QStringLiteral("Tab"));
    } else if (code == Qt::Key_Return || code == Qt::Key_Enter) {
        shown = key(QStringLiteral("Enter"));
    } else if (code == Qt::Key_Backspace) {
        shown = key(QStringLiteral("Back Space"));
    } else if (!c.isNull() && c.unicode() >= 32) {
        shown = keyForCharacter(c);
    }
    if (shown == nullptr) {
        return;
    }
    showKey(shown);
    // The callback is optional; without one the key lights silently.
    if (beep) {
        beep();
    }
    m_release.start();
}

void TBtnForm::keyReleaseEvent(QKeyEvent *event)
{
    auto release = [this](const QString &name) {
        KeyCap *keyCap = key(name);
        m_heldModifiers.erase(std::remove(m_heldModifiers.begin(), m_heldModifiers.end(), keyCap),
                              m_heldModifiers.end());
        // The current character key is left to m_release, so it keeps its full light time.
        if (keyCap != m_charKey) {
            keyCap->setLit(false);
        }
    };
    switch (event->key()) {
    case Qt::Key_Shift:
        setShifted(false);
        release(QStringLiteral("jobb Shift"));
        break;
    case Qt::Key_Control:
        // Either half of Ctrl+Alt may have stood for AltGr, so letting go of one also puts out
        // "Alt Gr". Releasing a key that is not held does no harm.
        release(QStringLiteral("bal Control"));
        release(QStringLiteral("Alt Gr"));
        break;
    case Qt::Key_Alt:
        release(QStringLiteral("Alt"));
        release(QStringLiteral("Alt Gr"));
        break;
    case Qt::Key_AltGr:
        release(QStringLiteral("Alt Gr"));
        break;
    default:
        // Shift let go while another key was down.
        if (m_shifted && !event->modifiers().testFlag(Qt::ShiftModifier)) {
            setShifted(false);
            release(QStringLiteral("jobb Shift"));
        }
        break;
    }
}

void TBtnForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // weakKeysOf and weakKeySubjects must be set before the window is shown. The bar is hidden
    // only until this block has run, so the subject list is filled once.
    if (weakKeysOf && m_bar->isHidden()) {
        m_subjects->clear();
        m_subjects->addItems(weakKeySubjects);
        // With a single subject there is nothing to choose, so the list is hidden.
        m_subjects->setVisible(weakKeySubjects.size() > 1);
        m_bar->show();
        layoutKeys(size());
    }
    // m_demoDone limits the demonstration to the first showing of this form.
    if (!m_demoDone && m_demoStep < 0) {
        m_demoDone = true;
        m_demoStep = 0;
        m_demo.start(kDemonstrationDelayMs);
    }
}

// Each timer tick lights the next home key and arms the timer with that key's pause. Eight ticks
// light A to É over 1000 ms in all, and the ninth clears the light and sets the step to -1.
void TBtnForm::demonstrationStep()
{
    constexpr int steps = static_cast<int>(std::size(kDemonstration));
    if (m_demoStep >= steps) {
        showKey(nullptr);
        m_demoStep = -1;
        return;
    }
    const auto &[name, pause] = kDemonstration[m_demoStep];
    showKey(key(QString::fromUtf16(name)));
    ++m_demoStep;
    m_demo.start(pause);
}

void TBtnForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutKeys(size());
}

// Builds the top bar and the side panel, both hidden: showEvent() reveals the bar and
// setWeakKeysMode() the panel. Their widgets avoid keeping the focus, so typing still reaches the
// form.
void TBtnForm::buildWeakKeysPanel()
{
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("WeakKeysBar"));
    auto *barLayout = new QHBoxLayout(m_bar);
    barLayout->setContentsMargins(8, 4, 8, 4);
    m_weakButton = new QPushButton(QStringLiteral(u"Gyenge billentyűk"), m_bar);
    m_weakButton->setObjectName(QStringLiteral("WeakKeys"));
    m_weakButton->setCheckable(true);
    m_weakButton->setFocusPolicy(Qt::NoFocus);
    // Enter lights the Enter key; it never presses this button.
    m_weakButton->setAutoDefault(false);
    m_subjects = new QComboBox(m_bar);
    m_subjects->setObjectName(QStringLiteral("WeakKeysSubject"));
    m_subjects->setFocusPolicy(Qt::ClickFocus);
    m_subjects->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    barLayout->addWidget(m_weakButton);
    barLayout->addWidget(m_subjects);
    barLayout->addStretch(1);
    m_bar->hide();
    connect(m_weakButton, &QPushButton::toggled, this, &TBtnForm::setWeakKeysMode);
    // `activated` comes only from the user, so filling the list in showEvent() does not trigger
    // it. Afterwards the focus returns to the form, as a clicked combo box would otherwise take
    // the next keys.
    connect(m_subjects, &QComboBox::activated, this, [this] {
        if (m_weakMode && weakKeysOf) {
            showWeakKeys(weakKeysOf(m_subjects->currentIndex()));
        }
        setFocus();
    });

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("WeakKeysPanel"));
    auto *panel = new QVBoxLayout(m_panel);
    m_subjectLabel = new QLabel(m_panel);
    m_subjectLabel->setWordWrap(true);
    QFont bold = m_subjectLabel->font();
    bold.setBold(true);
    m_subjectLabel->setFont(bold);
    m_legend = new QLabel(m_panel);
    m_legend->setObjectName(QStringLiteral("WeakKeysLegend"));
    m_legend->setWordWrap(true);
    QString legend = QStringLiteral(u"<b>Hiba 100 leütésre</b><table cellspacing=2><tr>");
    // The swatches use weakKeyColour() like the keys, so legend and keyboard cannot drift apart.
    // Only the last step, 15, gets the "≥" sign.
    for (const double step : kLegendSteps) {
        legend += QStringLiteral("<td bgcolor='%1' width=28 align=center>%2%3</td>")
                      .arg(weakKeyColour(step).name())
                      .arg(step >= 15 ? QStringLiteral(u"≥") : QString())
                      .arg(step);
    }
    legend += QStringLiteral(u"<td bgcolor='%1' align=center>&nbsp;kevés adat (%2 alatt)&nbsp;</td>"
                             u"</tr></table>"
                             u"A billentyűn: hiba / 100 és hányszor kellett leütni.")
                  .arg(kFewDuesFace.name())
                  .arg(kFewDues);
    m_legend->setText(legend);
    auto *confusionTitle =
        new QLabel(QStringLiteral(u"<b>A leggyakoribb tévesztések</b>"), m_panel);
    m_confusions = new QListWidget(m_panel);
    m_confusions->setObjectName(QStringLiteral("Confusions"));
    m_confusions->setFocusPolicy(Qt::NoFocus);
    auto *wordTitle = new QLabel(QStringLiteral(u"<b>A legtöbbször elrontott szavak</b>"), m_panel);
    m_words = new QListWidget(m_panel);
    m_words->setObjectName(QStringLiteral("MistypedWords"));
    m_words->setFocusPolicy(Qt::NoFocus);
    panel->addWidget(m_subjectLabel);
    panel->addWidget(m_legend);
    panel->addWidget(confusionTitle);
    panel->addWidget(m_confusions, 1);
    panel->addWidget(wordTitle);
    panel->addWidget(m_words, 1);
    m_panel->hide();
}

// Switches the shading and the side panel together, whether started by the button or by a call.
// Without a data source the mode stays off and the button springs back.
void TBtnForm::setWeakKeysMode(bool on)
{
    if (on && !weakKeysOf) {
        on = false;
    }
    m_weakMode = on;
    // setChecked() would emit toggled and call this method again.
    const QSignalBlocker quiet(m_weakButton);
    m_weakButton->setChecked(on);
    if (on) {
        m_panel->show();
        // An empty combo box has the index -1, which is passed on as 0.
        showWeakKeys(weakKeysOf(std::max(0, m_subjects->currentIndex())));
    } else {
        m_panel->hide();
        for (KeyCap *keyCap : m_keys) {
            keyCap->setShade(QColor(), QString());
        }
    }
    // The panel takes width from the keyboard or gives it back, so the keys are placed anew.
    layoutKeys(size());
    setFocus();
}

// Replaces all that was shown for the previous subject. The shades are cleared first, because
// `view` may leave out keys that were shaded before.
void TBtnForm::showWeakKeys(const WeakKeysView &view)
{
    for (KeyCap *keyCap : m_keys) {
        keyCap->setShade(QColor(), QString());
    }
    for (const KeyDue &figures : view.keys) {
        KeyCap *keyCap = key(figures.key);
        // Figures for a name without a key are skipped, and so is a due count of zero, which could
        // not be divided by.
        if (keyCap == nullptr || figures.due <= 0) {
            continue;
        }
        // Below kFewDues a single slip would swing the rate, so only the count is shown.
        if (figures.due < kFewDues) {
            keyCap->setShade(kFewDuesFace, QStringLiteral(u"kevés: %1").arg(figures.due));
            continue;
        }
        // The factor 100.0 keeps the division out of integers. 3 wrong of 40 gives 7.5: the note
        // reads "7,5 · 40" and the colour lies midway between yellow and red, provided 40 is not
        // below kFewDues.
        const double rate = 100.0 * figures.wrong / figures.due;
        keyCap->setShade(weakKeyColour(rate),
                         QStringLiteral(u"%1 · %2")
                             .arg(QLocale(QLocale::Hungarian).toString(rate, 'f', 1))
                             .arg(figures.due));
    }
    // The explanatory text appears only when keys, confusions and words are all missing.
    const bool empty = view.keys.empty() && view.confusions.isEmpty() && view.words.isEmpty();
    m_subjectLabel->setText(empty && !view.emptyText.isEmpty()
                                ? view.subject + QStringLiteral("\n") + view.emptyText
                                : view.subject);
    m_confusions->clear();
    m_confusions->addItems(view.confusions);
    m_words->clear();
    m_words->addItems(view.words);
}

// Fits the whole picture into what the bar and the panel leave, at one scale for both directions,
// and centres it.
void TBtnForm::layoutKeys(QSize size)
{
    if (m_bar != nullptr) {
        m_bar->setGeometry(0, 0, size.width(), m_bar->sizeHint().height());
    }
    QRect area(QPoint(), size);
    // isVisibleTo() tells whether the bar would show with the form, so it also holds before the
    // form is on screen.
    if (m_bar != nullptr && m_bar->isVisibleTo(this)) {
        area.setTop(m_bar->sizeHint().height());
    }
    if (m_weakMode) {
        const int panelWidth = static_cast<int>(size.width() * kPanelShare);
        // QRect's right edge is inclusive, hence the -1: at width 1000 the panel takes 300 and the
        // keys get columns 0 to 699.
        area.setRight(size.width() - panelWidth - 1);
        m_panel->setGeometry(size.width() - panelWidth, area.top(), panelWidth, area.height());
    }
    // The smaller ratio wins, so nothing is cut off. An area of 1280 by 660 gives 2 and 3, so the
    // scale is 2 and 110 pixels stay free above and below.
    const qreal scale = std::min(area.width() / kPictureWidth, area.height() / kPictureHeight);
    const qreal left = area.left() + (area.width() - kPictureWidth * scale) / 2;
    const qreal top = area.top() + (area.height() - kPictureHeight * scale) / 2;
    for (KeyCap *keyCap : m_keys) {
        const QRectF place = keyCap->place();
        // The edges are rounded, not the widths, so rounding errors do not add up along a row. The
        // -1 again allows for QRect's inclusive corner.
        const QRect geometry(
            QPoint(qRound(left + place.left() * scale), qRound(top + place.top() * scale)),
            QPoint(qRound(left + place.right() * scale) - 1,
                   qRound(top + place.bottom() * scale) - 1));
        keyCap->setGeometry(geometry);
    }
}

} // namespace kx
