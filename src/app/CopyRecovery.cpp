// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CopyRecovery.h"

#include <QTextDocument>

#include "app/ProgramState.h"
#include "app/RichEditor.h"
#include "app/TMainForm.h"
#include "app/TVidd.h"
#include "app/WorkDocument.h"

namespace kx {

CopyRecovery::CopyRecovery(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
{
    connect(form.editor().document(), &QTextDocument::contentsChanged, this, [this] {
        m_changed = true;
    });
    connect(&form.clockWindow(), &TVidd::ticked, this, [this] { saveIfChanged(); });
}

QString CopyRecovery::path() const
{
    const QString &folder =
        m_state.privateWorkFolder.isEmpty() ? m_state.tempFolder : m_state.privateWorkFolder;
    return folder + m_state.monogram + QStringLiteral("_masolas.rtf");
}

bool CopyRecovery::saveIfChanged()
{
    const RichEditor &editor = m_form.editor();
    // Only what is being typed: a report, an etalon or a viewed work is on disk already.
    if (!m_changed || m_state.viewing || editor.isReadOnly() || !editor.isModified()
        || editor.document()->isEmpty()) {
        return true;
    }
    if (!saveWorkFile(editor, path())) {
        return false; // tried again at the next tick
    }
    m_changed = false;
    return true;
}

} // namespace kx
