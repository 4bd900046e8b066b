// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menus and toolbar: built from the action table, then wired to the window.
#include <utility>

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QToolBar>

#include "app/common/ProgramState.h"
#include "app/editor/FontNameBox.h"
#include "app/editor/RichEditor.h"
#include "app/shell/ActionTable.h"
#include "app/shell/TMainForm.h"
#include "app/shell/ToolIcons.h"

namespace kx {
namespace {

// Builds the main window's menus and toolbar once and then keeps the toolbar and the editor in
// step. A choice made on the toolbar goes through formattingBlocked() and on to an editor command.
// In the other direction, updateToolBarFromSelection() copies the format at the caret into the
// buttons and boxes, with updatingToolbar set while it does so. The correction keys have one
// state, m_state.typing.correctionKeys, which a menu item and a button both display.
// buildMenusAndToolBar() has to come first, since it creates the actions and boxes that the other
// methods use.
const QString kCorrectionKeysHintOff =
    QStringLiteral(u"Javítóbillentyűk letiltva| Javítóbillentyűk ki- és bekapcsolása");
const QString kCorrectionKeysHintOn =
    QStringLiteral(u"Javítóbillentyűk aktívak| Javítóbillentyűk ki- és bekapcsolása");

} // namespace

// The actions are created before anything else, because every connection and insertion below looks
// one of them up.
void TMainForm::buildMenusAndToolBar()
{
    BuiltActions built = buildActions(*this);
    m_actions = built.actions;
    m_workMenu = built.workPopup;
    // Kept because rebuildClassmateMenu() empties and refills this menu whenever a teacher picks a
    // student.
    m_classMenu = built.classPopup;

    connect(action(Act::Count), &QAction::triggered, this, &TMainForm::keystrokeCountCommand);
    connect(action(Act::Quit), &QAction::triggered, this, &QWidget::close);
    connect(action(Act::Sounds), &QAction::triggered, this, &TMainForm::soundModeCommand);
    connect(action(Act::SoundTest), &QAction::triggered, this, &TMainForm::soundTestCommand);
    connect(action(Act::Margins), &QAction::triggered, this, &TMainForm::marginsCommand);
    connect(action(Act::About), &QAction::triggered, this, &TMainForm::showAboutBox);
    // Menu item and button share one handler, which sets the check marks of both, so clicking
    // either leaves the two in agreement.
    for (const Act keys : {Act::CorrectionKeys, Act::BtnCorrectionKeys}) {
        connect(action(keys), &QAction::triggered, this, &TMainForm::toggleCorrectionKeys);
    }
    action(Act::ShowAll)->setChecked(m_state.preferences.showAll);
    action(Act::Follows)->setChecked(m_state.preferences.textWindowFollows);

    // The font name and size boxes stand between the correction keys and the bold button.
    QToolBar *bar = built.toolBar;
    m_fontBox = new FontNameBox(m_state.preferences.editorFontName, bar);
    m_fontBox->setObjectName(QStringLiteral("FontName"));
    setWidgetHint(m_fontBox, QStringLiteral(u"Betűtípus| Betűtípus kiválasztása"));
    m_fontBox->setMinimumContentsLength(16);
    m_fontBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // insertWidget() places its widget directly before the bold button, so the order of these
    // calls is the order on the bar: font box, size box, separator, bold.
    bar->insertWidget(action(Act::BtnBold), m_fontBox);
    // textActivated comes only from a choice made by the user, so a name set from code does not
    // return here as a command.
    connect(m_fontBox, &QComboBox::textActivated, this, [this](const QString &family) {
        if (!formattingBlocked()) {
            m_editor->applyFontName(family);
            m_editor->setFocus();
        }
    });
    m_sizeBox = new QSpinBox(bar);
    m_sizeBox->setObjectName(QStringLiteral("FontSize"));
    setWidgetHint(m_sizeBox, QStringLiteral(u"Betűméret| Betűméret beállítása"));
    m_sizeBox->setRange(1, 96);
    // Set before the signal is connected, so the starting value of 12 does not change the editor's
    // text.
    m_sizeBox->setValue(12);
    bar->insertWidget(action(Act::BtnBold), m_sizeBox);
    bar->insertSeparator(action(Act::BtnBold));
    // Unlike the buttons' triggered signal, which setChecked() does not raise, valueChanged also
    // fires when updateToolBarFromSelection() calls setValue().
    connect(m_sizeBox, &QSpinBox::valueChanged, this, [this](int size) {
        if (!formattingBlocked()) {
            m_editor->applyPointSize(size);
        }
    });

    // Each toggle calls its editor command through a plain function: a pointer to a member
    // function held in these closures read outside its frame under the sanitizers.
    using Apply = void (*)(RichEditor &, bool);
    const std::pair<Act, Apply> toggles[] = {
        {Act::BtnBold,
         [](RichEditor &editor, bool on) {
             editor.applyBold(on);
         }},
        {Act::BtnItalic,
         [](RichEditor &editor, bool on) {
             editor.applyItalic(on);
         }},
        {Act::BtnUnderline,
         [](RichEditor &editor, bool on) {
             editor.applyUnderline(on);
         }},
        {Act::BtnBullets,
         [](RichEditor &editor, bool on) {
             editor.applyBullets(on);
         }},
    };
    for (const auto &[act, apply] : toggles) {
        // The function pointer is copied into the closure, because the toggles table is a local
        // that is gone by the time a button is clicked.
        connect(action(act), &QAction::triggered, this, [this, apply = apply](bool on) {
            if (!formattingBlocked()) {
                apply(*m_editor, on);
            }
        });
    }
    // An action group is exclusive by default: checking one alignment unchecks the other two, so
    // updateToolBarFromSelection() only has to check the right one.
    auto *alignment = new QActionGroup(this);
    const std::pair<Act, Qt::Alignment> aligns[] = {
        {Act::BtnAlignLeft, Qt::AlignLeft},
        {Act::BtnAlignCentre, Qt::AlignHCenter},
        {Act::BtnAlignRight, Qt::AlignRight},
    };
    for (const auto &[act, how] : aligns) {
        alignment->addAction(action(act));
        connect(action(act), &QAction::triggered, this, [this, how = how] {
            if (!formattingBlocked()) {
                m_editor->applyAlignment(how);
            }
        });
    }
}

void TMainForm::toggleCorrectionKeys()
{
    // The stored state is flipped first and the icon, hint and both check marks are derived from
    // it. That lets runLogin() call this method directly, with no click behind it.
    m_state.typing.correctionKeys = !m_state.typing.correctionKeys;
    QAction *button = action(Act::BtnCorrectionKeys);
    button->setIcon(toolIcon(m_state.typing.correctionKeys ? ToolIcon::CorrectionKeysOn
                                                           : ToolIcon::CorrectionKeysOff));
    button->setChecked(m_state.typing.correctionKeys);
    setActionHint(button,
                  m_state.typing.correctionKeys ? kCorrectionKeysHintOn : kCorrectionKeysHintOff);
    action(Act::CorrectionKeys)->setChecked(m_state.typing.correctionKeys);
    m_editor->setFocus();
}

void TMainForm::updateToolBarFromSelection()
{
    // Marks the changes below as coming from the program; it has to cover the setValue() call,
    // which raises valueChanged.
    m_state.window.updatingToolbar = true;
    const QTextCharFormat format = m_editor->currentCharFormat();
    // A threshold, not an equality: heavier weights such as Black also press the button, while
    // DemiBold does not.
    action(Act::BtnBold)->setChecked(format.fontWeight() >= QFont::Bold);
    action(Act::BtnItalic)->setChecked(format.fontItalic());
    action(Act::BtnUnderline)->setChecked(format.fontUnderline());
    action(Act::BtnBullets)->setChecked(m_editor->bulletsAt());
    const qreal size = format.fontPointSize();
    // A format without a point size reports 0; the box then keeps its last value. Fractions are
    // cut off, so 10.5 shows as 10, and the box's range turns 120 into 96.
    if (size > 0) {
        m_sizeBox->setValue(static_cast<int>(size));
    }
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty()) {
        m_fontBox->showFamily(families.constFirst());
    }
    const Qt::Alignment align = m_editor->alignment();
    // Whatever is neither centred nor right-aligned, justified text included, shows as left.
    action(align & Qt::AlignHCenter     ? Act::BtnAlignCentre
               : align & Qt::AlignRight ? Act::BtnAlignRight
                                        : Act::BtnAlignLeft)
        ->setChecked(true);
    m_state.window.updatingToolbar = false;
}

} // namespace kx
