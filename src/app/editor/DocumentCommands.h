// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace kx {

class TMainForm;
struct ProgramState;

// The document commands of the File menu and the toolbar: new, open, save, save as, and files
// dropped on the window. Each returns false when it was cancelled or failed.
class DocumentCommands : public QObject
{
    Q_OBJECT

public:
    DocumentCommands(TMainForm &form, ProgramState &state);

    // The question before the editor's text is replaced; false when the command must stop.
    bool askToSaveChanges();
    void newDocument();
    void openDocument();
    bool save();
    bool saveAs(const QString &proposed = QString());
    void openDroppedFiles(const QStringList &paths);

    // The name the last correction report is saved under.
    void setCorrectionSaveName(const QString &name) { m_correctionSaveName = name; }

private:
    bool writeTo(const QString &path);
    // Loads a file into the editor and names the window after it (a damaged document stays
    // unnamed); tells the user what reading it noticed. False when it could not be read.
    bool loadNamed(const QString &path);

    TMainForm &m_form;
    ProgramState &m_state;
    QString m_correctionSaveName;
    QString m_loadedWorkPath;
};

} // namespace kx
