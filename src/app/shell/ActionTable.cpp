// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/ActionTable.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>

namespace kx {
namespace {

// Turns a constant table of menu items and toolbar buttons into the QActions, menus and toolbar of
// a main window. The rows are checked at compile time to stand in the order of Act, so a row and
// its built action are both found by actIndex. buildActions makes the menus first, then walks the
// rows once and appends each action to its place, so the order here is also the order on screen. A
// button with a twin takes its enabled state from a menu item and hands its click to it, so the
// item's row must come first.
constexpr std::array<ActionRow, kActCount> kRows = {{
    {.act = Act::New,
     .objectName = "actNew",
     .text = u"&Új",
     .place = Place::File,
     .shortcut = Qt::CTRL | Qt::Key_N,
     .enabled = true},
    {.act = Act::Open,
     .objectName = "actOpen",
     .text = u"Meg&nyit...",
     .place = Place::File,
     .shortcut = Qt::CTRL | Qt::Key_O,
     .enabled = true},
    {.act = Act::Save,
     .objectName = "actSave",
     .text = u"&Ment",
     .place = Place::File,
     .shortcut = Qt::CTRL | Qt::Key_S,
     .enabled = true},
    {.act = Act::SaveAs,
     .objectName = "actSaveAs",
     .text = u"Ment máskén&t...",
     .place = Place::File,
     .enabled = true},
    {.act = Act::SaveAsText,
     .objectName = "actSaveAsText",
     .text = u"Mentés másként, TXT...",
     .place = Place::File,
     .visible = false,
     .teacherOnly = true},
    {.act = Act::Print,
     .objectName = "actPrint",
     .text = u"&Nyomtatás",
     .place = Place::File,
     .shortcut = Qt::CTRL | Qt::Key_P},
    {.act = Act::Count,
     .objectName = "actCount",
     .text = u"Leütésszám",
     .place = Place::File,
     .shortcut = Qt::CTRL | Qt::Key_L,
     .enabled = true},
    {.act = Act::Quit,
     .objectName = "actQuit",
     .text = u"&Kilépés",
     .place = Place::File,
     .shortcut = Qt::ALT | Qt::Key_F4,
     .secondShortcut = Qt::ALT | Qt::Key_X,
     .enabled = true,
     .separatorBefore = true},
    {.act = Act::Sounds,
     .objectName = "actSounds",
     .text = u"&Hangok",
     .place = Place::Settings,
     .enabled = true},
    {.act = Act::SoundTest,
     .objectName = "actSoundTest",
     .text = u"Hang&teszt",
     .place = Place::Settings,
     .enabled = true},
    {.act = Act::Margins,
     .objectName = "actMargins",
     .text = u"Oldalbeállítások",
     .place = Place::Settings,
     .enabled = true},
    {.act = Act::CorrectionKeys,
     .objectName = "actCorrectionKeys",
     .text = u"&Javítóbillentyűk engedélyezése",
     .place = Place::Settings,
     .enabled = true,
     .separatorBefore = true,
     .checkable = true},
    {.act = Act::ShowEtalon,
     .objectName = "actShowEtalon",
     .text = u"Etalon megjelenítése",
     .place = Place::Settings,
     .enabled = true,
     .checkable = true,
     .checked = true},
    {.act = Act::ShowAll,
     .objectName = "actShowAll",
     .text = u"Mindent mutat",
     .place = Place::Settings,
     .enabled = true,
     .checkable = true},
    {.act = Act::Follows,
     .objectName = "actFollows",
     .text = u"Szövegablak mozog",
     .place = Place::Settings,
     .enabled = true,
     .checkable = true},
    {.act = Act::InternetAddresses,
     .objectName = "actInternetAddresses",
     .text = u"&Internetes szövegek címe...",
     .place = Place::Settings,
     .enabled = true,
     .separatorBefore = true,
     .visible = false,
     .teacherOnly = true},
    {.act = Act::WorkChoose,
     .objectName = "actWorkChoose",
     .text = u"&Kijelöl",
     .place = Place::Work,
     .shortcut = Qt::CTRL | Qt::Key_K},
    {.act = Act::WorkView, .objectName = "actWorkView", .text = u"&Megnéz", .place = Place::Work},
    {.act = Act::Correct,
     .objectName = "actCorrect",
     .text = u"&Javítás",
     .place = Place::Work,
     .shortcut = Qt::CTRL | Qt::Key_J},
    {.act = Act::EtalonChoose,
     .objectName = "actEtalonChoose",
     .text = u"&Kijelöl",
     .place = Place::Etalon,
     .shortcut = Qt::CTRL | Qt::Key_E},
    {.act = Act::EtalonView,
     .objectName = "actEtalonView",
     .text = u"&Megnéz",
     .place = Place::Etalon},
    {.act = Act::BackToSeries,
     .objectName = "actBackToSeries",
     .text = u"Vissza a &feladatsorhoz",
     .place = Place::Etalon},
    {.act = Act::Download,
     .objectName = "actDownload",
     .text = u"&Letöltés az internetről",
     .place = Place::Etalon},
    {.act = Act::PracticeText,
     .objectName = "actPracticeText",
     .text = u"Gyakorló szöveg a hibáimból",
     .place = Place::Etalon,
     .enabled = true,
     .separatorBefore = true},
    {.act = Act::Today,
     .objectName = "actToday",
     .text = u"Mai munka",
     .place = Place::History,
     .shortcut = Qt::CTRL | Qt::Key_M},
    {.act = Act::Earlier,
     .objectName = "actEarlier",
     .text = u"&Korábbi..",
     .place = Place::History,
     .shortcut = Qt::CTRL | Qt::Key_B},
    {.act = Act::Series,
     .objectName = "actSeries",
     .text = u"Feladatsorok..",
     .place = Place::History,
     .shortcut = Qt::CTRL | Qt::Key_F},
    {.act = Act::ClassDay,
     .objectName = "actClassDay",
     .text = u"Osztály napi munkája",
     .place = Place::History,
     .enabled = true,
     .visible = false,
     .teacherOnly = true},
    {.act = Act::Progress,
     .objectName = "actProgress",
     .text = u"Fejlődés...",
     .place = Place::History,
     .enabled = true},
    {.act = Act::SummarySave,
     .objectName = "actSummarySave",
     .text = u"Összesítés mentése táblázatként (XLSX, CSV)...",
     .place = Place::History,
     .enabled = true,
     .separatorBefore = true},
    {.act = Act::SummaryPrint,
     .objectName = "actSummaryPrint",
     .text = u"Összesítés nyomtatása táblázatként...",
     .place = Place::History,
     .enabled = true},
    {.act = Act::SummaryPdf,
     .objectName = "actSummaryPdf",
     .text = u"Összesítés PDF-be táblázatként...",
     .place = Place::History,
     .enabled = true},
    {.act = Act::Stopwatch,
     .objectName = "actStopwatch",
     .text = u"&Stopper",
     .place = Place::Tools},
    {.act = Act::EditInOffice,
     .objectName = "actEditInOffice",
     .text = u"Szerkesztés &LibreOffice Writerben",
     .place = Place::Tools},
    {.act = Act::KeystrokeSupplement,
     .objectName = "actKeystrokeSupplement",
     .text = u"Kiegészítés &leütésszámmal",
     .place = Place::Tools},
    {.act = Act::SyllableSupplement,
     .objectName = "actSyllableSupplement",
     .text = u"Kiegészítés &szótagszámmal",
     .place = Place::Tools},
    {.act = Act::Statistics,
     .objectName = "actStatistics",
     .text = u"Statisztika",
     .place = Place::Tools},
    {.act = Act::ClassExam,
     .objectName = "actClassExam",
     .text = u"Osztály dolgozatainak javítása...",
     .place = Place::Tools,
     .enabled = true,
     .visible = false,
     .teacherOnly = true},
    {.act = Act::Results,
     .objectName = "actResults",
     .text = u"&Eredményjegyzék",
     .place = Place::Tools},
    {.act = Act::Classes,
     .objectName = "actClasses",
     .text = u"&Osztályok, névsorok",
     .place = Place::Tools},
    {.act = Act::ChooseStudent,
     .objectName = "actChooseStudent",
     .text = u"&Tanuló kiválasztása",
     .place = Place::Tools,
     .shortcut = Qt::CTRL | Qt::Key_T},
    {.act = Act::Decode,
     .objectName = "actDecode",
     .text = u"&Dekódolás",
     .place = Place::Tools,
     .shortcut = Qt::CTRL | Qt::Key_D},
    {.act = Act::Spelling,
     .objectName = "actSpelling",
     .text = u"Helyesírás ellenőrzése",
     .place = Place::Tools,
     .shortcut = Qt::CTRL | Qt::Key_H},
    {.act = Act::Keyboard,
     .objectName = "actKeyboard",
     .text = u"&Billentyűzet",
     .place = Place::Help},
    {.act = Act::Posture,
     .objectName = "actPosture",
     .text = u"Helyes testtartás",
     .place = Place::Help},
    {.act = Act::Guide, .objectName = "actGuide", .text = u"&Ismertető", .place = Place::Help},
    {.act = Act::About,
     .objectName = "actAbout",
     .text = u"&Névjegy",
     .place = Place::Help,
     .enabled = true,
     .separatorBefore = true},
    {.act = Act::PopWork, .objectName = "popWork", .text = u"Dolgozat", .place = Place::WorkPopup},
    {.act = Act::PopCorrect,
     .objectName = "popCorrect",
     .text = u"Javítás",
     .place = Place::WorkPopup},
    {.act = Act::PopChangeClass,
     .objectName = "popChangeClass",
     .text = u"&Osztályváltás",
     .place = Place::ClassPopup},
    {.act = Act::BtnNew,
     .objectName = "btnNew",
     .text = u" Új| Új dokumentum",
     .place = Place::ToolBar,
     .icon = ToolIcon::New,
     .twin = Act::New},
    {.act = Act::BtnOpen,
     .objectName = "btnOpen",
     .text = u"Megnyitás| Kopirexben készült dolgozat megnyitása",
     .place = Place::ToolBar,
     .icon = ToolIcon::Open,
     .twin = Act::Open},
    {.act = Act::BtnSave,
     .objectName = "btnSave",
     .text = u"Mentés| A dokumentum mentése",
     .place = Place::ToolBar,
     .icon = ToolIcon::Save,
     .twin = Act::Save},
    {.act = Act::BtnPrint,
     .objectName = "btnPrint",
     .text = u"Nyomtatás| A dokumentum nyomtatása",
     .place = Place::ToolBar,
     .icon = ToolIcon::Print,
     .twin = Act::Print},
    {.act = Act::BtnSound,
     .objectName = "btnSound",
     .text = u"Hang| Billentyűhang be- és kikapcsolása",
     .place = Place::ToolBar,
     .checkable = true,
     .icon = ToolIcon::Sound},
    {.act = Act::BtnCount,
     .objectName = "btnCount",
     .text = u"Leütésszám| A szöveg és a kijelölés leütésszáma",
     .place = Place::ToolBar,
     .icon = ToolIcon::Count,
     .twin = Act::Count},
    {.act = Act::BtnCorrect,
     .objectName = "btnCorrect",
     .text = u"Javítás, értékelés| A dolgozat javítása és értékelése",
     .place = Place::ToolBar,
     .icon = ToolIcon::Correct,
     .twin = Act::Correct},
    {.act = Act::BtnCorrectionKeys,
     .objectName = "btnCorrectionKeys",
     .text = u"Javítóbillentyűk letiltva| Javítóbillentyűk ki- és bekapcsolása",
     .place = Place::ToolBar,
     .enabled = true,
     .checkable = true,
     .icon = ToolIcon::CorrectionKeysOff},
    {.act = Act::BtnBold,
     .objectName = "btnBold",
     .text = u"Félkövér| Félkövér betű",
     .place = Place::ToolBar,
     .enabled = true,
     .separatorBefore = true,
     .checkable = true,
     .icon = ToolIcon::Bold},
    {.act = Act::BtnItalic,
     .objectName = "btnItalic",
     .text = u"Dőlt| Dőlt betű",
     .place = Place::ToolBar,
     .enabled = true,
     .checkable = true,
     .icon = ToolIcon::Italic},
    {.act = Act::BtnUnderline,
     .objectName = "btnUnderline",
     .text = u"Aláhúzott| Aláhúzott betű",
     .place = Place::ToolBar,
     .enabled = true,
     .checkable = true,
     .icon = ToolIcon::Underline},
    {.act = Act::BtnAlignLeft,
     .objectName = "btnAlignLeft",
     .text = u"Balra igazított| Bekezdés balra igazítása",
     .place = Place::ToolBar,
     .enabled = true,
     .separatorBefore = true,
     .checkable = true,
     .checked = true,
     .icon = ToolIcon::AlignLeft},
    {.act = Act::BtnAlignCentre,
     .objectName = "btnAlignCentre",
     .text = u"Középre igazított| Bekezdés középre igazítása",
     .place = Place::ToolBar,
     .enabled = true,
     .checkable = true,
     .icon = ToolIcon::AlignCentre},
    {.act = Act::BtnAlignRight,
     .objectName = "btnAlignRight",
     .text = u"Jobbra igazított| Bekezdés jobbra igazítása",
     .place = Place::ToolBar,
     .enabled = true,
     .checkable = true,
     .icon = ToolIcon::AlignRight},
    {.act = Act::BtnBullets,
     .objectName = "btnBullets",
     .text = u"Felsorolásjelző| Felsorolásjelek be- és kikapcsolása",
     .place = Place::ToolBar,
     .enabled = true,
     .checkable = true,
     .icon = ToolIcon::Bullets},
    {.act = Act::BtnStopwatch,
     .objectName = "btnStopwatch",
     .text = u"Stopper| Időmérés beállítása",
     .place = Place::ToolBar,
     .separatorBefore = true,
     .icon = ToolIcon::Stopwatch},
    {.act = Act::BtnChooseStudent,
     .objectName = "btnChooseStudent",
     .text = u"Tanuló kiválasztása| Másik tanuló kiválasztása",
     .place = Place::ToolBar,
     .visible = false,
     .teacherOnly = true,
     .icon = ToolIcon::Student,
     .twin = Act::ChooseStudent},
}};

// Runs at compile time only, for the static_assert below. A row missing in the middle moves the
// later ones up, so the first of them has an index one above its position and the check fails.
constexpr bool rowsInActOrder()
{
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        // The name is tested too because rows missing at the end of the table raise no error by
        // themselves: std::array fills them with defaults, which leaves objectName null.
        if (actIndex(kRows[i].act) != i || kRows[i].objectName == nullptr) {
            return false;
        }
    }
    return true;
}

// actName and the twin lookup in buildActions index by Act without searching, which is right only
// while this holds. A new Act therefore needs its row at the same position as in the enum.
static_assert(rowsInActOrder(), "one row per Act, in the order of the enum");

// The menu bar's menus, in their order on the bar.
struct MenuTitle
{
    // Also the slot of the menu in the `menus` array of buildActions, so a place may stand in the
    // list below only once.
    Place place;
    // Goes to addMenu untrimmed; the letter after & is the one that opens the menu with Alt.
    const char16_t *title;
};

// The order of these entries alone decides the order on the bar; the value of Place serves just as
// an index. The two pop-ups and the toolbar are absent because buildActions creates them itself. A
// new menu place needs an entry here, or its slot stays null and the first row put there
// dereferences it.
constexpr MenuTitle kMenuTitles[] = {
    {Place::File, u"&Fájl"},
    {Place::Settings, u"&Beállítások"},
    {Place::Work, u"&Dolgozat"},
    {Place::Etalon, u"&Etalon"},
    {Place::History, u"Előzménye&k"},
    {Place::Tools, u"Es&zközök"},
    {Place::Help, u"     &Súgó"},
};

// Copies up to the terminating zero, as no length is given, so the argument must be a
// zero-terminated string and not null. The u"" literals of the tables meet this.
QString text(const char16_t *utf16)
{
    return QString::fromUtf16(utf16);
}

} // namespace

// The constexpr table above is visible in this source only and exists so that the static_assert
// can read it. This copy is the one the header declares extern, which also gives the const object
// external linkage.
const std::array<ActionRow, kActCount> kActionTable = kRows;

// A direct lookup by position, relying on the checked row order. The result points to a string
// literal: it stays valid for the whole run and must not be freed.
const char *actName(Act act)
{
    return kActionTable[actIndex(act)].objectName;
}

// Splits at the first bar and trims both halves, so "Mentés| A dokumentum mentése" gives the
// tooltip "Mentés" and the status text "A dokumentum mentése" without its leading space. A later
// bar would stay in the long part.
void setActionHint(QAction *action, const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // indexOf gives -1 when there is no bar; the whole hint then becomes the tooltip, untrimmed,
    // and the status tip is cleared so that no text of an earlier hint remains.
    action->setToolTip(bar < 0 ? hint : hint.left(bar).trimmed());
    action->setStatusTip(bar < 0 ? QString() : hint.mid(bar + 1).trimmed());
}

void setWidgetHint(QWidget *widget, const QString &hint)
{
    // A throwaway action that is never shown: it lets setActionHint do the splitting, so actions
    // and widgets follow one rule. It has no parent and goes away at the end of the function.
    QAction split;
    setActionHint(&split, hint);
    widget->setToolTip(split.toolTip());
    widget->setStatusTip(split.statusTip());
    // Read back from the widget, so it must come after setToolTip; before it, the name would be
    // that of the previous hint.
    widget->setAccessibleName(widget->toolTip());
}

// Adds to whatever the window already has, so a second call for the same window would give it a
// second set of menus and buttons. The pointers returned are not owned by the caller: the objects
// belong to the window or its children and are deleted with them.
BuiltActions buildActions(QMainWindow &window)
{
    BuiltActions built;
    // Has a slot for each place before ToolBar, which works only while ToolBar is the last value
    // of Place. A toolbar row would index one past the end, so the loop below must branch off
    // before using this array.
    QMenu *menus[static_cast<int>(Place::ToolBar)] = {};
    for (const MenuTitle &menu : kMenuTitles) {
        menus[static_cast<int>(menu.place)] = window.menuBar()->addMenu(text(menu.title));
    }
    // The window is the parent for lifetime only; neither pop-up is put on the menu bar. They
    // share the `menus` array, so their rows are filled in like those of any other menu.
    built.workPopup = new QMenu(&window);
    built.classPopup = new QMenu(&window);
    menus[static_cast<int>(Place::WorkPopup)] = built.workPopup;
    menus[static_cast<int>(Place::ClassPopup)] = built.classPopup;

    built.toolBar = window.addToolBar(QStringLiteral(u"Eszköztár"));
    // Qt's saveState and restoreState recognise a toolbar by its object name.
    built.toolBar->setObjectName(QStringLiteral("ToolBar"));
    built.toolBar->setMovable(false);
    built.toolBar->setIconSize(QSize(22, 22));
    built.toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    for (const ActionRow &row : kActionTable) {
        // The window owns the action; a menu or toolbar it is added to only refers to it.
        auto *action = new QAction(&window);
        action->setObjectName(QLatin1String(row.objectName));
        const QString caption = text(row.text);
        if (row.place == Place::ToolBar) {
            // Only the short part becomes the caption: " Új| Új dokumentum" gives "Új". Without a
            // bar, left(-1) returns the whole string, so such a row would still get a caption.
            action->setText(caption.left(caption.indexOf(QLatin1Char('|'))).trimmed());
            setActionHint(action, caption);
        } else {
            action->setText(caption);
        }
        if (row.icon) {
            action->setIcon(toolIcon(*row.icon));
        }
        QList<QKeySequence> shortcuts;
        // An unset shortcut equals a default QKeyCombination and is skipped, so a row without keys
        // ends with an empty list. The order matters, because Qt treats the first entry as the
        // primary shortcut: Quit gets Alt+F4 first and Alt+X second.
        for (const QKeyCombination key : {row.shortcut, row.secondShortcut}) {
            if (key != QKeyCombination()) {
                shortcuts.append(QKeySequence(key));
            }
        }
        action->setShortcuts(shortcuts);
        action->setCheckable(row.checkable);
        // The action is new and nothing is connected to it yet, so setting the initial check mark
        // sets off no handler.
        action->setChecked(row.checked);
        action->setVisible(row.visible);
        action->setEnabled(row.enabled);
        if (row.twin) {
            // Filled only if the twin's row was handled in an earlier pass. The static_assert does
            // not test this: a twin placed behind its button would still be null here and be
            // dereferenced two lines below.
            QAction *twin = built.actions[actIndex(*row.twin)];
            // A click on the button runs the handlers of the menu item, so work connected to the
            // item must not be connected to the button as well, or it would be done twice.
            QObject::connect(action, &QAction::triggered, twin, &QAction::trigger);
            // Overrides the row's own `enabled`, which is why the rows with a twin leave it out.
            // enabledChanged reports later changes only, so the present state has to be copied
            // first: btnNew starts enabled like actNew, btnPrint disabled like actPrint.
            action->setEnabled(twin->isEnabled());
            QObject::connect(twin, &QAction::enabledChanged, action, &QAction::setEnabled);
        }
        if (row.place == Place::ToolBar) {
            if (row.separatorBefore) {
                built.toolBar->addSeparator();
            }
            built.toolBar->addAction(action);
        } else {
            // The place is below ToolBar here, so the index is in range, and the slot was filled
            // before the loop.
            QMenu *menu = menus[static_cast<int>(row.place)];
            if (row.separatorBefore) {
                menu->addSeparator();
            }
            menu->addAction(action);
        }
        // From here on, later rows can name this action as their twin.
        built.actions[actIndex(row.act)] = action;
    }
    return built;
}

} // namespace kx
