// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QDialog>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTimer>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace kx {

class Dialogs;

// How often one key of the picture was due in the works and how often it was missed.
struct KeyDue
{
    QString key; // the key's name on the picture ("A", "Ö", "Szóköz", "jobb Shift", …)
    int due = 0;
    int wrong = 0;
};

// What the weak-keys mode shows for one student or a class.
struct WeakKeysView
{
    QString subject; // whose figures they are
    std::vector<KeyDue> keys;
    QStringList confusions; // "t helyett r: 14-szer", most frequent first
    QStringList words; // the most mistyped words, most frequent first
    QString emptyText; // shown instead when there are no figures
};

// Keys due fewer times than this are shown as such and not coloured by their rate: a key
// seen twice tells nothing next to one seen a thousand times.
inline constexpr int kFewDues = 20;

// The colour of a key missed `perHundred` times in 100 dues: green, yellow, then red from
// 10 on.
QColor weakKeyColour(double perHundred);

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

    // The weak-keys colouring: the face's colour and a small note under the caption
    // (invalid colour: the plain face).
    void setShade(const QColor &face, const QString &note);

    QColor shade() const { return m_shade; }

    QString note() const { return m_note; }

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
    QColor m_shade;
    QString m_note;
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

    // The weak-keys mode: the subjects to choose from (the first is shown first) and their
    // figures. Without them the keyboard has no such mode.
    QStringList weakKeySubjects;
    std::function<WeakKeysView(int subject)> weakKeysOf;

    // Turns the weak-keys mode on (showing the chosen subject's figures) or off.
    void setWeakKeysMode(bool on);

    bool weakKeysMode() const { return m_weakMode; }

    // Colours the keys and fills the lists beside the keyboard.
    void showWeakKeys(const WeakKeysView &view);

    QComboBox *subjectBox() const { return m_subjects; }

    QPushButton *weakKeysButton() const { return m_weakButton; }

    QListWidget *confusionList() const { return m_confusions; }

    QListWidget *wordList() const { return m_words; }

    QLabel *legend() const { return m_legend; }

    // Places the keys for a window of `area`: the picture scaled as large as it fits,
    // centred, so it stays sharp at any screen size. The weak-keys bar takes the top and
    // its panel the right side while they are shown.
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
    void buildWeakKeysPanel();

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
    bool m_weakMode = false;
    QWidget *m_bar = nullptr;
    QPushButton *m_weakButton = nullptr;
    QComboBox *m_subjects = nullptr;
    QWidget *m_panel = nullptr;
    QLabel *m_subjectLabel = nullptr;
    QLabel *m_legend = nullptr;
    QListWidget *m_confusions = nullptr;
    QListWidget *m_words = nullptr;
};

} // namespace kx
