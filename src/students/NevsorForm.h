// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

namespace kx {

class Dialogs;
struct ClassListEditorContext;

// The class list editor "Osztályok, névsorok szerkesztése". It holds the text; what the
// buttons do (save, check, create folders) is given by the caller through setActions.
class TNevsorForm : public QDialog
{
    Q_OBJECT

public:
    // Each action gets the text's lines and returns whether it succeeded.
    using Action = std::function<bool(const QStringList &lines)>;

    TNevsorForm(Dialogs &dialogs, QWidget *parent = nullptr);

    void setLines(const QStringList &lines);
    QStringList lines() const;
    void setActions(Action apply, Action createFolders);

    QPlainTextEdit *textArea() const { return m_text; }

    QPushButton *helpButton() const { return m_help; }

    QPushButton *applyButton() const { return m_apply; }

    QPushButton *foldersButton() const { return m_folders; }

    QPushButton *closeButton() const { return m_close; }

private:
    void showHelp();
    void apply();
    void createFolders();

    Dialogs &m_dialogs;
    Action m_applyAction;
    Action m_foldersAction;
    QPlainTextEdit *m_text;
    QPushButton *m_help;
    QPushButton *m_apply;
    QPushButton *m_folders;
    QPushButton *m_close;
};

// Wires the editor to the class list in `context.dataFolder` and fills it from the file.
void connectClassListEditor(TNevsorForm &form,
                            const ClassListEditorContext &context,
                            Dialogs &dialogs);

// Eszközök ▸ "&Osztályok, névsorok" (teacher mode): the editor, modal.
void runClassListEditor(QWidget *parent, const ClassListEditorContext &context, Dialogs &dialogs);

} // namespace kx
