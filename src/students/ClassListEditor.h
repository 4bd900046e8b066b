// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What the class list editor's buttons do; the dialog itself only collects the text.
namespace kx {

class Dialogs;

struct ClassListEditorContext
{
    QString dataFolder;
    bool longFileNames = false;
};

// "&Alkalmaz": writes the lines to Nevsor.txt and warns about every bad line. Returns false
// (after "Fájl hozzáférési hiba:...") when the file could not be written.
bool saveAndCheckClassList(const ClassListEditorContext &context,
                           const QStringList &lines,
                           Dialogs &dialogs);

// The warnings of the line checks, one message per bad line, in file order.
void checkClassList(const QStringList &lines, Dialogs &dialogs);

// "&Mappák létrehozása" after a successful save: asks for and creates every missing class
// folder, then every missing student folder. Returns the number of student folders created.
int createClassFolders(const ClassListEditorContext &context,
                       const QStringList &lines,
                       Dialogs &dialogs);

// The help message of the editor.
QString classListHelpMessage();

} // namespace kx
