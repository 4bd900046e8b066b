// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/ClassListEditor.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Dialogs.h"
#include "students/ClassList.h"
#include "students/FolderNames.h"
#include "students/TextFiles.h"

namespace kx {
namespace {

// Carries out the class list editor's actions, talking to the user through the Dialogs object it
// is given. Saving writes the lines first and checks them afterwards, so a bad line brings a
// warning but does not stop the save. Folder creation goes over the same lines twice, first for
// classes and then for students, and sends each missing folder through offerFolder, which asks
// before creating it. Both actions rely on checkClassListLine to tell what a line is, and they
// keep no state between calls.
QString noRightMessage(const QString &folder)
{
    return QStringLiteral("Nincs jogosultásága az alábbi mappa létesítéséhez\r\n      ") + folder
        + QStringLiteral("\r\n");
}

// Asks for and creates one folder; true when it was created.
bool offerFolder(const QString &question, const QString &folder, Dialogs &dialogs)
{
    // False covers three outcomes: the folder was already there, the user declined, or creation
    // failed. Only the last of these shows a warning.
    if (QFileInfo::exists(folder)) {
        return false;
    }
    if (dialogs.message(MessageKind::Confirmation, MessageButtons::YesNo, question)
        != Answer::Yes) {
        return false;
    }
    // mkpath also creates missing parents, so accepting a student folder creates its class folder
    // even if that one was declined.
    if (!QDir().mkpath(folder)) {
        dialogs.message(MessageKind::Warning, MessageButtons::Ok, noRightMessage(folder));
        return false;
    }
    return true;
}

} // namespace

void checkClassList(const QStringList &lines, Dialogs &dialogs)
{
    for (const QString &line : lines) {
        const QString warning = lineWarning(checkClassListLine(line));
        if (!warning.isEmpty()) {
            dialogs.message(MessageKind::Warning, MessageButtons::Ok, warning);
        }
    }
}

bool saveAndCheckClassList(const ClassListEditorContext &context,
                           const QStringList &lines,
                           Dialogs &dialogs)
{
    const QString path = classListPath(context.dataFolder);
    // The lines are stored as given. The trailing space that checkClassListLine removes is taken
    // off its own copy only.
    if (!writeClassList(path, lines)) {
        dialogs.message(MessageKind::Error, MessageButtons::Ok, fileAccessErrorMessage(path));
        return false;
    }
    checkClassList(lines, dialogs);
    return true;
}

int createClassFolders(const ClassListEditorContext &context,
                       const QStringList &lines,
                       Dialogs &dialogs)
{
    const QString works = textfile::withSlash(context.dataFolder) + QStringLiteral("DOLGOZAT/");
    QString currentClass;
    for (const QString &line : lines) {
        const LineCheck check = checkClassListLine(line);
        if (check.kind != LineKind::Class) {
            continue;
        }
        currentClass = check.className;
        const QString folder = works + ClassFolderName(check.className);
        // The result is ignored because only student folders are counted, and a declined class
        // folder does not exclude its students from the second pass.
        offerFolder(QStringLiteral("Osztálymappa létesítése (") + check.className
                        + QStringLiteral("):\r\n\r\n      ") + folder + QStringLiteral("\r\n"),
                    folder,
                    dialogs);
    }
    // Students above the first class line go with the class pass 1 saw last.
    int created = 0;
    // currentClass is deliberately not reset here. With the lines "Anna, KA", "-9. a-", "-9. b-",
    // the first pass ends on "9. b", so Anna's folder is offered under that class; each later
    // class line then switches currentClass for the students below it.
    for (const QString &line : lines) {
        const LineCheck check = checkClassListLine(line);
        const QString warning = lineWarning(check);
        if (!warning.isEmpty()) {
            // Bad lines are reported here as well, so one already warned about after saving is
            // shown again, and it gets no folder.
            dialogs.message(MessageKind::Warning, MessageButtons::Ok, warning);
            continue;
        }
        if (check.kind == LineKind::Class) {
            currentClass = check.className;
            continue;
        }
        if (check.kind != LineKind::Student) {
            continue;
        }
        const QString folder = works + ClassFolderName(currentClass) + QLatin1Char('/')
            + StudentFolderName(check.studentName, context.longFileNames);
        if (offerFolder(QStringLiteral("Tanulói mappa létesítése (") + check.studentName
                            + QStringLiteral("):\r\n\r\n      ") + folder + QStringLiteral("\r\n"),
                        folder,
                        dialogs)) {
            ++created;
        }
    }
    // The reminder about access rights appears once, after all the questions, and only if this run
    // created a student folder.
    if (created > 0) {
        dialogs.message(MessageKind::Information,
                        MessageButtons::Ok,
                        QStringLiteral("A létesített tanulói mappákhoz a rendszergazdának teljes "
                                       "jogú\r\nhozzáférést (írás-olvasás) kell a  biztosítania!"));
    }
    return created;
}

QString classListHelpMessage()
{
    return QStringLiteral("Az osztálynevet \"-\" (kötőjelek) közé kell tenni!\r\n\r\nA tanuló "
                          "nevét vessző + szóköz + 2-3 betűs monogram kövesse.");
}

} // namespace kx
