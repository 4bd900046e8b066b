// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/NevsorForm.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "students/ClassList.h"
#include "students/ClassListEditor.h"

namespace kx {

// Shows the class list as plain text and passes its lines to two actions supplied from outside.
// The form itself reads and writes no file: connectClassListEditor() installs the actions that
// save, check and create folders, then loads the text through setLines(). The Apply button doubles
// as a sign of edits, since it is disabled after loading and enabled by a text change. After a
// successful action the focus moves on, from Apply to the folders button and from there to Close.
TNevsorForm::TNevsorForm(Dialogs &dialogs, QWidget *parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
    , m_text(new QPlainTextEdit(this))
    , m_help(new QPushButton(QStringLiteral("&Súgó"), this))
    , m_apply(new QPushButton(QStringLiteral("&Alkalmaz"), this))
    , m_folders(new QPushButton(QStringLiteral("&Mappák létrehozása"), this))
    , m_close(new QPushButton(QStringLiteral("&Bezár"), this))
{
    setObjectName(QStringLiteral("TNevsorForm"));
    setWindowTitle(QStringLiteral("Osztályok, névsorok szerkesztése"));
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(11);
    m_text->setFont(font);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setAccessibleName(QStringLiteral("Osztályok és névsorok"));
    // Tab moves on to the buttons instead of entering a tab character in the list.
    m_text->setTabChangesFocus(true);

    m_apply->setToolTip(QStringLiteral("Lista fájlba mentése"));
    m_apply->setStatusTip(QStringLiteral("Lista fájlba mentése"));
    m_folders->setToolTip(QStringLiteral("Tanulói mappák létrehozása"));
    m_folders->setStatusTip(QStringLiteral("Tanulói mappák létrehozása"));
    for (QPushButton *button : {m_help, m_apply, m_folders, m_close}) {
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
        // one of them.
        button->setAutoDefault(false);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_help);
    buttons->addStretch(1);
    buttons->addWidget(m_apply);
    buttons->addWidget(m_folders);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
    resize(560, 480);

    connect(m_help, &QPushButton::clicked, this, &TNevsorForm::showHelp);
    connect(m_apply, &QPushButton::clicked, this, &TNevsorForm::apply);
    connect(m_folders, &QPushButton::clicked, this, &TNevsorForm::createFolders);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] { m_apply->setEnabled(true); });
    // Comes after the connections and puts the form in its starting state: no text, Apply
    // disabled, focus on Close.
    setLines({});
}

void TNevsorForm::setLines(const QStringList &lines)
{
    m_text->setPlainText(lines.join(QLatin1Char('\n')));
    // Must follow setPlainText(), whose textChanged signal enables the button; in the other order
    // a freshly loaded list would look edited.
    m_apply->setEnabled(false);
    m_close->setFocus();
}

QStringList TNevsorForm::lines() const
{
    const QString text = m_text->toPlainText();
    // Splitting an empty text would give one empty line, so the empty editor is handled apart and
    // returns no lines.
    if (text.isEmpty()) {
        return {};
    }
    return text.split(QLatin1Char('\n'));
}

void TNevsorForm::setActions(Action apply, Action createFolders)
{
    m_applyAction = std::move(apply);
    m_foldersAction = std::move(createFolders);
}

void TNevsorForm::showHelp()
{
    m_dialogs.message(MessageKind::Information, MessageButtons::Ok, classListHelpMessage());
    m_text->setFocus();
}

void TNevsorForm::apply()
{
    // An action that was not set is an empty function, and calling one would throw, hence the test
    // first. When the action returns false the focus is not moved.
    if (m_applyAction && m_applyAction(lines())) {
        m_folders->setFocus();
    }
}

void TNevsorForm::createFolders()
{
    if (m_foldersAction && m_foldersAction(lines())) {
        m_close->setFocus();
    }
}

void connectClassListEditor(TNevsorForm &form,
                            const ClassListEditorContext &context,
                            Dialogs &dialogs)
{
    // The context is copied into both actions, but the dialogs are held by reference and must
    // outlive any use of the form's buttons.
    form.setActions(
        [context, &dialogs](const QStringList &lines) {
            return saveAndCheckClassList(context, lines, dialogs);
        },
        [context, &dialogs](const QStringList &lines) {
            const QString path = classListPath(context.dataFolder);
            // The list is saved before any folder is made, so the folders come from the same lines
            // as the file. If the write fails, no folder is created.
            if (!writeClassList(path, lines)) {
                dialogs.message(
                    MessageKind::Error, MessageButtons::Ok, fileAccessErrorMessage(path));
                return false;
            }
            // From here on the action counts as successful: true tells the form that the list was
            // written.
            checkClassList(lines, dialogs);
            createClassFolders(context, lines, dialogs);
            return true;
        });
    const ClassListFile file = readClassList(classListPath(context.dataFolder));
    form.setLines(file.lines);
}

void runClassListEditor(QWidget *parent, const ClassListEditorContext &context, Dialogs &dialogs)
{
    TNevsorForm form(dialogs, parent);
    connectClassListEditor(form, context, dialogs);
    // exec() blocks until the form closes, so the local form and the referenced dialogs stay valid
    // while its actions can run.
    form.exec();
}

} // namespace kx
