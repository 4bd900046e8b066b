// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assignments/TFejlecForm.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/DialogButtons.h"

namespace kx {
namespace {

// Asks for the personal details that go into a work's header, together with the settings of the
// copying, in one dialog. Two small helpers build the fields and check boxes in the constructor's
// initializer list, so they all exist before the layout is put together. A caller fills the name
// and class with prepare, shows the dialog and reads everything at once with data.
QLineEdit *field(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // The limit also cuts text set by the program: a longer name given to prepare comes back from
    // data with 80 characters.
    edit->setMaxLength(80);
    return edit;
}

// Makes an option box in its starting state `on`. The name is read as Latin-1, so it should stay
// plain ASCII; accented text belongs in the caption.
QCheckBox *box(QWidget *parent, const char *name, const QString &caption, bool on)
{
    auto *check = new QCheckBox(caption, parent);
    check->setObjectName(QLatin1String(name));
    check->setChecked(on);
    return check;
}

} // namespace

// The helpers take `this` as the parent widget, which works because the QDialog base is built
// before the members. All boxes start ticked except CheckBoxEnter.
TFejlecForm::TFejlecForm(QWidget *parent)
    : QDialog(parent)
    , Edit1(field(this, "Edit1"))
    , Edit2(field(this, "Edit2"))
    , Edit5(field(this, "Edit5"))
    , Edit6(field(this, "Edit6"))
    , Edit7(field(this, "Edit7"))
    , CheckBoxEnter(box(this, "CheckBoxEnter", QStringLiteral(u"Másolás enterhasználattal"), false))
    , CheckBoxSorvezeto(box(
          this, "CheckBoxSorvezeto", QStringLiteral(u"Másolás a képernyőről (szövegablak)"), true))
    , CheckBoxMutat(box(this,
                        "CheckBoxMutat",
                        QStringLiteral(u"A szövegablak mutassa a szóközöket, entereket"),
                        true))
    , CheckBoxJavBil(
          box(this, "CheckBoxJavBil", QStringLiteral(u"Javítóbillentyűk engedélyezve"), true))
    , CheckBoxMozgat(box(this, "CheckBoxMozgat", QStringLiteral(u"Szövegablak mozog"), true))
    , HelyesirasItem(box(this, "HelyesirasItem", QStringLiteral(u"Helyesírás ellenőrzés"), true))
{
    setObjectName(QStringLiteral("TFejlecForm"));
    setWindowTitle(
        QStringLiteral(u"Internetes másolószöveg letöltése - Felhasználói adatok megadása"));
    // Internet texts are copied in free flow.
    CheckBoxEnter->setEnabled(false);
    Edit2->setToolTip(QStringLiteral(u"Verseny során javítsuk szükség szerint"));

    auto *form = new QFormLayout;
    auto add = [&](const QString &label, QLineEdit *edit) {
        auto *text = new QLabel(label, this);
        // addRow sets a buddy only for labels it makes from a string. For a ready label it must be
        // set here, or the "&" shortcut would not lead to the field.
        text->setBuddy(edit);
        form->addRow(text, edit);
    };
    add(QStringLiteral(u"Felhasználó &neve"), Edit1);
    add(QStringLiteral(u"&Osztály\n(versenykategória)"), Edit2);
    add(QStringLiteral(u"&Iskola, munkahely"), Edit5);
    add(QStringLiteral(u"&címe"), Edit6);
    add(QStringLiteral(u"Felkészítő &tanár"), Edit7);

    auto *notes =
        new QLabel(QStringLiteral(u"- A fenti adatok a dolgozat fejlécébe kerülnek. \n"
                                  u"- A stopperen beállított idő  fog a rendelkezésedre állni.\n"
                                  u" - Ellenőrizd, hogy a lenti beállítások megfelelőek-e!"),
                   this);

    auto *options = new QGroupBox(QStringLiteral(u"Beállítások"), this);
    auto *optionLayout = new QVBoxLayout(options);
    // The order of this list is the order on the screen. The boxes were created as children of the
    // dialog; adding them to this layout moves them into the group.
    for (QCheckBox *check : {CheckBoxEnter,
                             CheckBoxSorvezeto,
                             CheckBoxMutat,
                             CheckBoxJavBil,
                             CheckBoxMozgat,
                             HelyesirasItem}) {
        optionLayout->addWidget(check);
    }

    QDialogButtonBox *buttons = okCancelButtons(*this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(notes);
    layout->addWidget(options);
    layout->addWidget(buttons);
}

// Sets only the name and class. When the same form is shown again, the school, address, teacher
// and ticks keep what they held.
void TFejlecForm::prepare(const QString &studentName, const QString &className)
{
    Edit1->setText(studentName);
    Edit2->setText(className);
    Edit1->setFocus();
}

FejlecData TFejlecForm::data() const
{
    // Reads the widgets whether or not the dialog was accepted, so the caller has to look at its
    // result first. The texts are trimmed but may be empty, as no field is required here.
    FejlecData d;
    d.name = Edit1->text().trimmed();
    d.className = Edit2->text().trimmed();
    d.school = Edit5->text().trimmed();
    d.address = Edit6->text().trimmed();
    d.teacher = Edit7->text().trimmed();
    // The box is unticked and disabled in the constructor, so the user cannot turn this on.
    d.copyWithEnters = CheckBoxEnter->isChecked();
    d.showTextWindow = CheckBoxSorvezeto->isChecked();
    d.showAll = CheckBoxMutat->isChecked();
    d.correctionKeys = CheckBoxJavBil->isChecked();
    d.textWindowFollows = CheckBoxMozgat->isChecked();
    d.spellingCheck = HelyesirasItem->isChecked();
    return d;
}

} // namespace kx
