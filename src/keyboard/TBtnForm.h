// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QDialog>
#include <QRectF>
#include <QString>
#include <QTimer>

namespace kx {

class Dialogs;

// One key of the on-screen keyboard: drawn by itself at its place scaled to the window.
class KeyCap : public QWidget
{
    Q_OBJECT

public:
    KeyCap(const QString &name, const QRectF &place, QWidget *parent);

    QString caption() const { return m_caption; }

    void setCaption(const QString &caption);
    void setCaptionStyle(const QColor &colour, int pixelSize, bool bold);

    // A small finger mark above the caption (the home-row keys).
    void setHomeMark(bool on) { m_homeMark = on; }

    bool isLit() const { return m_lit; }

    void setLit(bool lit);

    // Its place on the 96-DPI keyboard picture.
    QRectF place() const { return m_place; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QRectF m_place;
    QColor m_colour = Qt::black;
    int m_pixelSize = 16;
    bool m_bold = false;
    bool m_homeMark = false;
    bool m_lit = false;
};

// The on-screen keyboard: the Hungarian keyboard with finger colours, each key lighting up
// as the real key is pressed. Esc closes it.
class TBtnForm : public QDialog
{
    Q_OBJECT

public:
    explicit TBtnForm(Dialogs &dialogs, QWidget *parent = nullptr);

    // The signal sound of the program (silent in sound mode 0).
    std::function<void()> beep;

    // The key a character lights: its own key for small letters, digits and the keys'
    // signs, the shifted sign's key for "?", ":" and "_", the space bar for a space, and the
    // "0" key for anything else (capitals and other signs).
    KeyCap *keyForCharacter(QChar c) const;
    KeyCap *key(const QString &name) const;

    const std::vector<KeyCap *> &keys() const { return m_keys; }

    // Keys lit now (a character key and held modifiers).
    std::vector<KeyCap *> litKeys() const;

    bool demonstrationRunning() const { return m_demoStep >= 0; }

    // Places the keys for a window of `area`: the picture scaled as large as it fits,
    // centred, so it stays sharp at any screen size.
    void layoutKeys(QSize area);

    // The demonstration starts this long after the window is shown.
    static constexpr int kDemonstrationDelayMs = 1200;
    // A lit character key goes out after this long.
    static constexpr int kKeyLightMs = 100;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    KeyCap *addKey(const QString &name, const QRectF &place);
    void buildKeys();
    void setShifted(bool shifted);
    void showKey(KeyCap *key);
    void releaseCharacterKey();
    void demonstrationStep();

    Dialogs &m_dialogs;
    std::vector<KeyCap *> m_keys;
    std::vector<QString> m_normalCaptions;
    KeyCap *m_charKey = nullptr;
    std::vector<KeyCap *> m_heldModifiers;
    QTimer m_release;
    QTimer m_demo;
    int m_demoStep = -1;
    bool m_demoDone = false;
    bool m_shifted = false;
};

} // namespace kx
