// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>

#include <QKeyCombination>

#include "app/common/Act.h"
#include "app/shell/ToolIcons.h"

class QAction;
class QMainWindow;
class QMenu;
class QString;
class QToolBar;
class QWidget;

namespace kx {

// Where an action is shown: a menu of the menu bar, one of the editor's pop-up menus, or the
// toolbar.
enum class Place {
    File,
    Settings,
    Work,
    Etalon,
    History,
    Tools,
    Help,
    WorkPopup,
    ClassPopup,
    ToolBar
};

// One row of the action table.
struct ActionRow
{
    Act act;
    const char *objectName;
    // Menu items: the caption. Toolbar buttons: "short|long", the tooltip and the status hint
    // (their caption is the short part).
    const char16_t *text;
    Place place;
    QKeyCombination shortcut = {};
    QKeyCombination secondShortcut = {};
    bool enabled = false;
    bool separatorBefore = false;
    bool checkable = false;
    bool checked = false;
    bool visible = true;
    // Shown in teacher mode only; the mode decides it at each login.
    bool teacherOnly = false;
    std::optional<ToolIcon> icon = {};
    // A toolbar button that stands for a menu item: it triggers the item and follows its
    // enabled state.
    std::optional<Act> twin = {};
};

// Every action of the main window in the order they are shown, one row per Act.
extern const std::array<ActionRow, kActCount> kActionTable;

// What the table built: the actions by Act, the two pop-up menus and the toolbar.
struct BuiltActions
{
    std::array<QAction *, kActCount> actions = {};
    QMenu *workPopup = nullptr;
    QMenu *classPopup = nullptr;
    QToolBar *toolBar = nullptr;
};

// The object name of an action ("actNew", "btnSave", …).
const char *actName(Act act);

// Builds the menu bar, the pop-up menus and the toolbar of `window` from the table.
BuiltActions buildActions(QMainWindow &window);

// A hint "short|long": the short part is the tooltip, the long part goes to the status bar.
void setActionHint(QAction *action, const QString &hint);
// The same for a widget of the toolbar, whose accessible name is the short part.
void setWidgetHint(QWidget *widget, const QString &hint);

} // namespace kx
