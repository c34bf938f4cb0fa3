// SPDX-License-Identifier: GPL-3.0-or-later
// CSpellEditorDlg: the Spell List Editor's window (template 139) and its actions on
// the spell list: load a spell by its row, change it, remove it, or add a new one.
#include "dialogs/spelleditordlg.h"

#include "core/services.h"
#include "dialogs/dialoglayout.h"
#include "dialogs/spellrowsmodel.h"
#include "dialogs/updown.h"
#include "resources/spelleditorcontrols.h"
#include "spells/spelllist.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// The template is 262 x 156 units; one more line below it holds the note that
// says why a commit was refused, so no control of the template has to move. A
// filter row, where there is one, comes above the list and moves what is below.
constexpr int dialogWidth = 262;
// The refusal note starts at 152 and is 10 high, so it ends at 162 and leaves 3 units of margin.
// With the filter row Build asks for 165 + 16 = 181.
constexpr int dialogHeight = 165;
// Whole eighths of the font's height, so the controls below round as they would unmoved.
constexpr int filterRowHeight = 16;

// RememberSize writes under this key and RestoreSize reads it back; under another key, sizes
// stored so far would no longer be found.
const char* const sizeKey = "SpellListEditor/size";

// The text quotes button captions and the two modes, so a caption changed in Build or a mode
// renamed in ShownMode has to be changed here as well.
const char* const helpText =
    "How to use the Spell List Editor:\n\n"
    "Level Selector:  Choose which level of spells you wish to change/add to.\n\n"
    "Remove Spell: Removes the spell which is currently selected in the box to the right.\n\n"
    "Mode Button: Choose between \"Add\" or \"Change\" spells.\n\n"
    "Commit Changes: Keep your changes that you have made, or add another spell to the list.\n\n"
    "  To edit, select the spell you wish to edit, change the information that you want to change, "
    "then hit the \"Commit Changes\" button.  To add, enter at least the name, source and type of "
    "the spell.  Special character and page number are optional.  Current values for the special "
    "character are '#' (which means that the spell will not be used to determine random spells) "
    "and '!' (which means that the spell will ALWAYS appear on the random spells.)";

// The window of one run. It reports every focus loss of a watched box, and stops
// once closing has begun: Escape and the close box must take nothing from the boxes.
class CEditorWindow : public QDialog {
public:
    CEditorWindow(QWidget* parent, std::function<void(QObject*)> boxLeft) : QDialog(parent), boxLeft(std::move(boxLeft))
    {
    }

    void WatchFocus(QWidget* box) { box->installEventFilter(this); }
    // Escape in this box empties it; only an empty box lets Escape close the window.
    void ClearOnEscape(QLineEdit* box)
    {
        // One box can have this role. A second call would take it from the first box, whose filter
        // stays installed, and that box's focus loss would then be reported to boxLeft like a
        // watched one's.
        escapeBox = box;
        box->installEventFilter(this);
    }

    // accept, reject and the close box all arrive here. The flag has to be set before
    // QDialog::done hides the window, because hiding takes the focus from the current box and
    // would otherwise report it as left. It is never reset, since each run builds a new window.
    void done(int result) override
    {
        closing = true;
        QDialog::done(result);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // With "fire" in the filter box, the first Escape empties it and is swallowed here; the
        // second finds it empty, passes through and lets QDialog close the window.
        if (watched == escapeBox && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && !escapeBox->text().isEmpty()) {
                // Clearing emits textChanged, so OnFilterChanged refills the list without further
                // work here.
                escapeBox->clear();
                return true;
            }
        }
        // A context menu takes the focus for a moment; the box was not left.
        if (watched != escapeBox && event->type() == QEvent::FocusOut && !closing &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            boxLeft(watched);
        // A reported focus loss is not consumed: the box still receives the event and does its own
        // handling of it.
        return QDialog::eventFilter(watched, event);
    }

    // Enter presses the focused button; from a box or the list it commits.
    void keyPressEvent(QKeyEvent* event) override
    {
        // Enter on the number pad carries KeypadModifier, which is masked out so that both Enter
        // keys act alike. Enter with Ctrl, Alt or Shift is left to QDialog.
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (enter && plain) {
            // Without this, QDialog would press the default button, Commit, even while Remove or
            // Help has the focus, because NewButton turns autoDefault off.
            if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled()) {
                button->click();
                return;
            }
        }
        QDialog::keyPressEvent(event);
    }

private:
    std::function<void(QObject*)> boxLeft;
    // Stays null when the window has no filter row; the comparisons in eventFilter then treat each
    // watched box as one whose focus loss is reported.
    QLineEdit* escapeBox = nullptr;
    bool closing = false;
};

QLineEdit* NewBox(QWidget* window, SpellEditorControl id)
{
    auto* box = new QLineEdit(window);
    box->setObjectName(ControlName(id));
    return box;
}

QPushButton* NewButton(QWidget* window, SpellEditorControl id, const char* text)
{
    auto* button = new QPushButton(QCoreApplication::translate("CSpellEditorDlg", text), window);
    button->setObjectName(ControlName(id));
    // Enter on any other button is that button's press, not Commit's.
    button->setAutoDefault(false);
    return button;
}

// The buddy has to exist before its label, so Build creates the boxes first. A mnemonic works only
// where the text has an ampersand, as in "&Filter".
QLabel* NewLabel(QWidget* window, const char* text, Qt::Alignment alignment, QWidget* buddy)
{
    auto* label = new QLabel(QCoreApplication::translate("CSpellEditorDlg", text), window);
    label->setAlignment(alignment | Qt::AlignTop);
    // A screen reader names the box by its label, and a mnemonic moves there.
    label->setBuddy(buddy);
    return label;
}

// The mode is kept as "Add" or "Change"; the box shows it in the user's language.
QString ShownMode(const QString& mode)
{
    if (mode == QLatin1String("Add"))
        return QCoreApplication::translate("CSpellEditorDlg", "Add");
    if (mode == QLatin1String("Change"))
        return QCoreApplication::translate("CSpellEditorDlg", "Change");
    return mode;
}

// Undoes ShownMode by comparing the shown text with the translation of each mode. The two
// translations must differ: if they were equal, "Add" would be found for both and Change mode
// could not be read back. A text that matches neither is returned unchanged.
QString ModeOfShown(const QString& shown)
{
    for (const QString& mode : {QStringLiteral("Add"), QStringLiteral("Change")}) {
        if (shown == ShownMode(mode))
            return mode;
    }
    return shown;
}

}  // namespace

CSpellEditorDlg::CSpellEditorDlg(IServices& services) : services(&services) { }

CSpellEditorDlg::~CSpellEditorDlg() { delete dialogWindow; }

QDialog* CSpellEditorDlg::Open(CSpellList& list, TextEncoding listEncoding, QWidget* parent)
{
    spellList = &list;
    encoding = listEncoding;
    Build(parent);
    QObject::connect(dialogWindow, &QDialog::finished, dialogWindow, &QObject::deleteLater);
    dialogWindow->show();
    return dialogWindow;
}

int CSpellEditorDlg::DoModal(CSpellList& list, TextEncoding listEncoding, QWidget* parent)
{
    spellList = &list;
    encoding = listEncoding;
    Build(parent);
    const int result = dialogWindow->exec();
    delete dialogWindow;
    return result;
}

QDialog* CSpellEditorDlg::window() const { return dialogWindow; }

void CSpellEditorDlg::Build(QWidget* parent)
{
    delete dialogWindow;
    auto* window = new CEditorWindow(parent, [this](QObject* box) { OnFieldLeft(box); });
    dialogWindow = window;
    window->setWindowTitle(QCoreApplication::translate("CSpellEditorDlg", "Spell List Editor"));
    QObject::connect(window, &QObject::destroyed, [this] {
        levelUpDown = nullptr;
        spellNameList = nullptr;
        rowsModel = nullptr;
        levelBox = modeBox = nameBox = typeBox = sourceBox = specialBox = pageBox = filterBox = nullptr;
        refusalNote = countLabel = nullptr;
        // The texts of a run are not kept for the next: the list may be another by then.
        rows.Forget();
    });

    const bool withFilter = WantsFilter();
    // Everything right of the buttons and below the list makes room for the filter row.
    const int below = withFilter ? filterRowHeight : 0;
    auto* layout = new CDialogLayout(window, dialogWidth, dialogHeight + below, true);
    using F = CDialogLayout::Follow;
    using Edges = CDialogLayout::Edges;
    const Edges movesRight{F::All, F::None, F::All, F::None};
    const Edges growsRight{F::None, F::None, F::All, F::None};
    const Edges movesDown{F::None, F::All, F::None, F::All};
    const Edges movesDownGrowsRight{F::None, F::All, F::All, F::All};
    const Edges movesRightAndDown{F::All, F::All, F::All, F::All};
    const Edges grows{F::None, F::None, F::All, F::All};

    // Made in template order, which Qt's focus chain follows: that is the tab order.
    levelBox = NewBox(window, SpellEditorControl::LevelBox);
    layout->Place(levelBox, 40, 5, 26, 12);
    levelBox->setReadOnly(true);
    levelUpDown = new CUpDown(window);
    levelUpDown->SetControlId(static_cast<int>(SpellEditorControl::LevelUpDown));
    levelUpDown->setAccessibleName(QCoreApplication::translate("CSpellEditorDlg", "Step the level"));
    levelUpDown->SetBuddy(levelBox);
    layout->Place(levelUpDown, 66, 5, 6, 10);
    QPushButton* removeButton =
        NewButton(window, SpellEditorControl::RemoveButton, QT_TRANSLATE_NOOP("CSpellEditorDlg", "&Remove Spell"));
    layout->Place(removeButton, 5, 20, 60, 15);
    QPushButton* modeButton =
        NewButton(window, SpellEditorControl::ModeButton, QT_TRANSLATE_NOOP("CSpellEditorDlg", "&Mode"));
    layout->Place(modeButton, 7, 37, 25, 15);
    modeBox = NewBox(window, SpellEditorControl::ModeBox);
    layout->Place(modeBox, 33, 39, 30, 12);
    modeBox->setReadOnly(true);
    modeBox->setAlignment(Qt::AlignCenter);
    modeBox->setFocusPolicy(Qt::ClickFocus);
    modeBox->setAccessibleName(QCoreApplication::translate("CSpellEditorDlg", "Current mode"));
    QPushButton* clearButton =
        NewButton(window, SpellEditorControl::ClearButton, QT_TRANSLATE_NOOP("CSpellEditorDlg", "&Clear Spell Fields"));
    layout->Place(clearButton, 5, 55, 60, 14);
    if (withFilter) {
        filterBox = new QLineEdit(window);
        filterBox->setObjectName(QStringLiteral("filter"));
        filterBox->setPlaceholderText(QCoreApplication::translate("CSpellEditorDlg", "name, type or source"));
        layout->Place(filterBox, 92, 5, 88, 12, growsRight);
        layout->Place(NewLabel(window, QT_TRANSLATE_NOOP("CSpellEditorDlg", "&Filter"), Qt::AlignLeft, filterBox), 70,
                      7, 20, 8);
        countLabel = new QLabel(window);
        countLabel->setObjectName(QStringLiteral("count"));
        countLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
        layout->Place(countLabel, 183, 7, 72, 8, movesRight);
    }
    spellNameList = new QListView(window);
    rowsModel = new CSpellRowsModel(rows, spellNameList);
    spellNameList->setModel(rowsModel);
    spellNameList->setObjectName(ControlName(SpellEditorControl::SpellRows));
    spellNameList->setAccessibleName(QCoreApplication::translate("CSpellEditorDlg", "Spells"));
    spellNameList->setSelectionMode(QAbstractItemView::SingleSelection);
    spellNameList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    spellNameList->setUniformItemSizes(true);
    layout->Place(spellNameList, 70, 5 + below, 185, 65, grows);
    nameBox = NewBox(window, SpellEditorControl::NameBox);
    layout->Place(nameBox, 70, 75 + below, 185, 15, movesDownGrowsRight);
    typeBox = NewBox(window, SpellEditorControl::TypeBox);
    layout->Place(typeBox, 70, 90 + below, 185, 14, movesDownGrowsRight);
    sourceBox = NewBox(window, SpellEditorControl::SourceBox);
    layout->Place(sourceBox, 70, 104 + below, 185, 14, movesDownGrowsRight);
    specialBox = NewBox(window, SpellEditorControl::SpecialBox);
    layout->Place(specialBox, 70, 118 + below, 35, 15, movesDown);
    pageBox = NewBox(window, SpellEditorControl::PageBox);
    layout->Place(pageBox, 130, 118 + below, 35, 15, movesDown);
    QPushButton* commitButton =
        NewButton(window, SpellEditorControl::CommitButton, QT_TRANSLATE_NOOP("CSpellEditorDlg", "Commit C&hanges"));
    layout->Place(commitButton, 195, 120 + below, 60, 15, movesRightAndDown);
    commitButton->setAutoDefault(true);
    commitButton->setDefault(true);
    QPushButton* helpButton =
        NewButton(window, SpellEditorControl::HelpButton, QT_TRANSLATE_NOOP("CSpellEditorDlg", "&Help"));
    layout->Place(helpButton, 2, 137 + below, 35, 13, movesDown);
    // Alt+H is Commit's too, so Help has the usual help key besides.
    helpButton->setToolTip(QStringLiteral("F1"));
    QPushButton* doneButton = NewButton(window, SpellEditorControl::DoneButton,
                                        QT_TRANSLATE_NOOP("CSpellEditorDlg", "&Done Editing Spell List For Now"));
    layout->Place(doneButton, 40, 137 + below, 220, 13, movesDownGrowsRight);
    // The "Level" label stays beside the level box; the others go down with their boxes.
    layout->Place(NewLabel(window, QT_TRANSLATE_NOOP("CSpellEditorDlg", "Level"), Qt::AlignLeft, levelBox), 20, 6, 18,
                  8);
    layout->Place(NewLabel(window, QT_TRANSLATE_NOOP("CSpellEditorDlg", "Spell Name"), Qt::AlignRight, nameBox), 25,
                  77 + below, 40, 10, movesDown);
    layout->Place(NewLabel(window, QT_TRANSLATE_NOOP("CSpellEditorDlg", "Spell Source"), Qt::AlignRight, sourceBox), 25,
                  106 + below, 40, 10, movesDown);
    layout->Place(NewLabel(window, QT_TRANSLATE_NOOP("CSpellEditorDlg", "Spell Type"), Qt::AlignRight, typeBox), 30,
                  92 + below, 35, 10, movesDown);
    layout->Place(NewLabel(window, QT_TRANSLATE_NOOP("CSpellEditorDlg", "Special Char"), Qt::AlignRight, specialBox),
                  25, 120 + below, 40, 10, movesDown);
    layout->Place(NewLabel(window, QT_TRANSLATE_NOOP("CSpellEditorDlg", "Page"), Qt::AlignLeft, pageBox), 110,
                  120 + below, 18, 8, movesDown);
    refusalNote = new QLabel(window);
    refusalNote->setObjectName(QStringLiteral("refusalNote"));
    refusalNote->setTextFormat(Qt::PlainText);
    layout->Place(refusalNote, 5, 152 + below, 252, 10, movesDownGrowsRight);

    for (QLineEdit* box : {nameBox, typeBox, sourceBox, specialBox, pageBox})
        window->WatchFocus(box);
    QObject::connect(modeButton, &QPushButton::clicked, window, [this] { OnMode(); });
    QObject::connect(clearButton, &QPushButton::clicked, window, [this] { ClearSpellFields(); });
    QObject::connect(commitButton, &QPushButton::clicked, window, [this] { OnCommit(); });
    QObject::connect(removeButton, &QPushButton::clicked, window, [this] { OnRemoveSpell(); });
    QObject::connect(helpButton, &QPushButton::clicked, window, [this] { OnHelp(); });
    QObject::connect(doneButton, &QPushButton::clicked, window, [this] { OnDone(); });
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), window);
    QObject::connect(helpKey, &QShortcut::activated, helpButton, &QPushButton::click);
    QObject::connect(levelUpDown, &CUpDown::deltaPos, window,
                     [this](int position, int delta, bool*) { OnLevelStep(position, delta); });
    // Only the user's choice of a row counts: the list's own edits run under a
    // signal blocker, and a Ctrl-click that leaves no row selected chooses nothing.
    QObject::connect(spellNameList->selectionModel(), &QItemSelectionModel::selectionChanged, window, [this] {
        if (SelectedRow() >= 0)
            OnRowSelection();
    });
    if (filterBox) {
        window->ClearOnEscape(filterBox);
        QObject::connect(filterBox, &QLineEdit::textChanged, window,
                         [this](const QString& text) { OnFilterChanged(text); });
        auto* findKey = new QShortcut(QKeySequence::Find, window);
        QObject::connect(findKey, &QShortcut::activated, filterBox, [this] {
            filterBox->setFocus(Qt::ShortcutFocusReason);
            filterBox->selectAll();
        });
    }
    QObject::connect(window, &QDialog::finished, window, [this] { RememberSize(); });

    RestoreSize(layout->SmallestSize());
    layout->Apply();
    Opening();
}

// One level with more than filterFromSpells spells is enough; a level with exactly that many is
// not. spellList must be set before a window is built.
bool CSpellEditorDlg::WantsFilter() const
{
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        if (spellList->GetSpellCount(level) > filterFromSpells)
            return true;
    }
    return false;
}

// With nothing stored, toSize gives an invalid size of -1 x -1, which expandedTo raises to the
// smallest. The smallest size is applied again after the screen limit so that it wins on a small
// screen. With a smallest of 600 x 400 and a screen of 1920 x 1040, a stored 3000 x 300 becomes
// 3000 x 400 and then 1920 x 400.
void CSpellEditorDlg::RestoreSize(const QSize& smallest)
{
    QSize size = smallest;
    if (settings) {
        size = settings->value(QLatin1String(sizeKey)).toSize().expandedTo(smallest);
        if (const QScreen* screen = dialogWindow->screen())
            size = size.boundedTo(screen->availableGeometry().size()).expandedTo(smallest);
    }
    dialogWindow->resize(size);
}

void CSpellEditorDlg::RememberSize()
{
    if (settings)
        settings->setValue(QLatin1String(sizeKey), dialogWindow->size());
}

// Starts each run at level 1 in Change mode. With selectedIndex at -1, CommitChange refuses until
// a row is chosen. FillList is given its level directly because the up-down gets its position only
// afterwards.
void CSpellEditorDlg::Opening()
{
    Push();
    edited = 0;
    selectedIndex = -1;
    levelUpDown->SetRange(1, 10);
    levelText = QStringLiteral("1");
    modeText = QStringLiteral("Change");
    FillList(1);
    Push();
    levelUpDown->SetPosition(1);
    levelBox->setFocus();
}

// Pull and Push are the exchange between boxes and members: a handler pulls, works on the members
// and pushes. A member changed without a Push is overwritten by the next Pull. The filter text
// takes no part in this.
void CSpellEditorDlg::Pull()
{
    levelText = levelBox->text();
    modeText = ModeOfShown(modeBox->text());
    nameText = nameBox->text();
    pageText = pageBox->text();
    sourceText = sourceBox->text();
    specialText = specialBox->text();
    typeText = typeBox->text();
}

// Writing a box this way does not count as an edit. OnFieldLeft compares a box with its member,
// and after a Push the two agree.
void CSpellEditorDlg::Push()
{
    levelBox->setText(levelText);
    modeBox->setText(ShownMode(modeText));
    nameBox->setText(nameText);
    pageBox->setText(pageText);
    sourceBox->setText(sourceText);
    specialBox->setText(specialText);
    typeBox->setText(typeText);
}

int CSpellEditorDlg::CurrentLevel() const { return levelUpDown->Position(); }

QString CSpellEditorDlg::Text(const CDynString& bytes) const { return ToQString(bytes, encoding); }

CDynString CSpellEditorDlg::Bytes(const QString& text) const { return CDynString(FromQString(text, encoding).c_str()); }

void CSpellEditorDlg::FillList(int level)
{
    rows.Fill(*spellList, level - 1, encoding);
    ShowRows(-1, false);
}

void CSpellEditorDlg::ShowRows(int selectSpell, bool keepScroll)
{
    const QSignalBlocker quiet(spellNameList->selectionModel());
    rowsModel->RowsChanged();
    const int selected = selectSpell >= 0 ? rows.ShownRowOfSpell(selectSpell) : -1;
    if (selected >= 0)
        spellNameList->selectionModel()->setCurrentIndex(rowsModel->index(selected),
                                                         QItemSelectionModel::ClearAndSelect);
    // The list keeps its scroll position through a reset, as a change wants it;
    // rows of another level or filter start at the top.
    if (!keepScroll)
        spellNameList->scrollToTop();
    if (countLabel) {
        const QLocale locale;
        countLabel->setText(QCoreApplication::translate("CSpellEditorDlg", "%1 of %2")
                                .arg(locale.toString(rows.ShownCount()), locale.toString(rows.TotalCount())));
    }
}

int CSpellEditorDlg::SelectedRow() const
{
    const QModelIndexList selected = spellNameList->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// Holds only while the widget shows what rows contains. So ShowRows follows each Fill or
// SetFilter, and code that needs the old selection reads it before them.
int CSpellEditorDlg::SelectedSpell() const
{
    const int row = SelectedRow();
    return row < 0 ? -1 : rows.SpellOfShownRow(row);
}

void CSpellEditorDlg::OnFilterChanged(const QString& text)
{
    const int spell = SelectedSpell();
    rows.SetFilter(text);
    ShowRows(spell, false);
    if (spell >= 0)
        spellNameList->scrollTo(spellNameList->currentIndex());
}

// Forgets the loaded spell along with its texts: with selectedIndex at -1, CommitChange refuses to
// store anything. The spell list and modeText are untouched, and OnMode depends on the latter,
// since it sets the mode before calling this.
void CSpellEditorDlg::ClearSpellFields()
{
    edited = 0;
    nameText.clear();
    typeText.clear();
    sourceText.clear();
    pageText.clear();
    specialText.clear();
    loadedName.clear();
    selectedIndex = -1;
    // The texts the note spoke of are gone.
    SetRefusalNote({});
    Push();
}

// Going to Add keeps the texts, so a loaded spell can serve as the start of a new one. Going back
// to Change clears them, because they may no longer belong to a stored spell.
void CSpellEditorDlg::OnMode()
{
    Pull();
    if (modeText == QLatin1String("Change")) {
        modeText = QStringLiteral("Add");
    } else {
        modeText = QStringLiteral("Change");
        ClearSpellFields();
    }
    Push();
}

// position is the level before the step, and only the sign of delta counts: up from 10 gives 1,
// down from 1 gives 10. Change mode drops the loaded spell, whose index means nothing on another
// level; Add mode keeps the texts, so one spell can be entered on several levels.
void CSpellEditorDlg::OnLevelStep(int position, int delta)
{
    Pull();
    const int previous = position;
    if (modeText == QLatin1String("Change"))
        ClearSpellFields();
    int next;
    if (delta > 0)
        next = previous >= 10 ? 1 : previous + 1;
    else
        next = previous <= 1 ? 10 : previous - 1;
    FillList(next);
    Push();
    // The up-down then moves itself, wrapping the same way, and shows the new level.
}

// Works in both modes and replaces whatever was typed. Clicking a row from a changed box first
// reports that box as left, which sets edited; the reset here comes after it, so the newly loaded
// spell starts unedited.
void CSpellEditorDlg::OnRowSelection()
{
    Pull();
    edited = 0;
    SetRefusalNote({});
    // The row stands for its own spell, whatever other spells share its name.
    selectedIndex = SelectedSpell();
    LoadFields(CurrentLevel() - 1);
    Push();
}

// level counts from 0 and selectedIndex must be a spell of that level. Just the members are
// filled; the caller pushes them to the boxes.
void CSpellEditorDlg::LoadFields(int level)
{
    nameText = Text(spellList->GetName(level, selectedIndex));
    loadedName = nameText;
    typeText = Text(spellList->GetType(level, selectedIndex));
    sourceText = Text(spellList->GetSource(level, selectedIndex));
    pageText = Text(spellList->GetPage(level, selectedIndex));
    specialText = Text(spellList->GetSpecial(level, selectedIndex));
}

void CSpellEditorDlg::OnFieldLeft(QObject* box)
{
    if (box == specialBox) {
        const QString before = specialText;
        Pull();
        // Only a text that means something to the list counts as an edit.
        const bool meaningful =
            specialText.isEmpty() || specialText == QLatin1String("!") || specialText == QLatin1String("#");
        if (meaningful && specialText != before)
            edited = 1;
        return;
    }
    QString* bound = box == nameBox ? &nameText
        : box == sourceBox          ? &sourceText
        : box == typeBox            ? &typeText
                                    : &pageText;
    const QString before = *bound;
    Pull();
    if (*bound != before)
        edited = 1;
}

void CSpellEditorDlg::OnCommit()
{
    // Enter commits from the box the user is typing in: that box counts as left
    // first, so what was typed is what gets stored.
    QWidget* focused = dialogWindow->focusWidget();
    for (QLineEdit* box : {nameBox, typeBox, sourceBox, specialBox, pageBox}) {
        if (focused == box)
            OnFieldLeft(box);
    }
    Pull();
    // The note tells about the latest commit only.
    SetRefusalNote({});
    if (modeText == QLatin1String("Change"))
        CommitChange();
    else
        CommitAdd();
}

void CSpellEditorDlg::CommitChange()
{
    const int level = CurrentLevel();
    const int rowSpell = SelectedSpell();
    const QString rowName = rowSpell >= 0 ? Text(spellList->GetName(level - 1, rowSpell)) : QString();
    if (edited == 1 && selectedIndex >= 0) {
        const QString refusal = RefusalReason();
        if (!refusal.isEmpty()) {
            SetRefusalNote(refusal);
            return;
        }
        spellList->ChangeSpell(level - 1, selectedIndex, Bytes(nameText), Bytes(sourceText), Bytes(typeText),
                               Bytes(StoredSpecial()), Bytes(pageText));
        rows.SpellChanged(*spellList, selectedIndex);
        ShowRows(-1, true);
        edited = 0;
    } else if (selectedIndex < 0) {
        SetRefusalNote(
            QCoreApplication::translate("CSpellEditorDlg", "Not changed: no spell is loaded; select its row first."));
    } else {
        SetRefusalNote(UnchangedReason(level - 1));
    }
    // The selected row's spell comes back into the boxes while it still bears the
    // name its row showed; a renamed spell leaves the typed texts where they are.
    const bool reload = rowSpell >= 0 && Text(spellList->GetName(level - 1, rowSpell)) == rowName;
    selectedIndex = reload ? rowSpell : -1;
    if (selectedIndex == -1)
        return;
    LoadFields(level - 1);
    Push();
}

void CSpellEditorDlg::CommitAdd()
{
    const int level = CurrentLevel();
    const std::pair<const QString*, const char*> needed[] = {
        {&nameText, QT_TRANSLATE_NOOP("CSpellEditorDlg", "Spell Name")},
        {&typeText, QT_TRANSLATE_NOOP("CSpellEditorDlg", "Spell Type")},
        {&sourceText, QT_TRANSLATE_NOOP("CSpellEditorDlg", "Spell Source")}};
    for (const auto& [text, label] : needed) {
        if (text->isEmpty()) {
            SetRefusalNote(QCoreApplication::translate("CSpellEditorDlg", "Not added: the %1 box is empty.")
                               .arg(QCoreApplication::translate("CSpellEditorDlg", label)));
            return;
        }
    }
    // Spells may share a name (one line per class); only the very same spell is refused.
    if (const int same = spellList->FindSameSpell(level - 1, Bytes(nameText), Bytes(sourceText), Bytes(typeText));
        same >= 0) {
        SetRefusalNote(QCoreApplication::translate("CSpellEditorDlg", "Not added: level %1 already has this spell: %2")
                           .arg(level)
                           .arg(rows.TextOfSpell(same)));
        return;
    }
    const QString refusal = RefusalReason();
    if (!refusal.isEmpty()) {
        SetRefusalNote(refusal);
        return;
    }
    const int before = spellList->GetSpellCount(level - 1);
    spellList->AddSpell(level - 1, Bytes(nameText), Bytes(sourceText), Bytes(typeText), Bytes(specialText),
                        Bytes(pageText));
    if (spellList->GetSpellCount(level - 1) > before) {
        const int selected = SelectedSpell();
        rows.SpellAdded(*spellList);
        ShowRows(selected, true);
    }
    ClearSpellFields();
    Push();
}

QString CSpellEditorDlg::RefusalReason() const
{
    // A saved line splits at "|" and reads its first character as a mark or as the
    // start of a comment; texts that would not come back as typed are not stored.
    const std::pair<const QString*, const char*> fields[] = {
        {&nameText, QT_TRANSLATE_NOOP("CSpellEditorDlg", "Spell Name")},
        {&sourceText, QT_TRANSLATE_NOOP("CSpellEditorDlg", "Spell Source")},
        {&typeText, QT_TRANSLATE_NOOP("CSpellEditorDlg", "Spell Type")},
        {&pageText, QT_TRANSLATE_NOOP("CSpellEditorDlg", "Page")}};
    for (const auto& [text, label] : fields) {
        if (text->contains(QLatin1Char('|')))
            return QCoreApplication::translate("CSpellEditorDlg",
                                               "Not stored: a \"|\" in the %1 would split the saved line.")
                .arg(QCoreApplication::translate("CSpellEditorDlg", label));
    }
    for (const QString* text : {&nameText, &sourceText, &typeText, &pageText}) {
        if (const std::optional<char32_t> lost = FirstUnencodable(*text, encoding)) {
            // It would be saved as "?"; naming it tells the user which one to replace.
            const QString code =
                QString::number(static_cast<uint>(*lost), 16).toUpper().rightJustified(4, QLatin1Char('0'));
            return QCoreApplication::translate("CSpellEditorDlg",
                                               "Not stored: this Windows-1252 list cannot hold \"%1\" (U+%2).")
                .arg(QString::fromUcs4(&*lost, 1), code);
        }
    }
    const bool marked = specialText.startsWith(QLatin1Char('!')) || specialText.startsWith(QLatin1Char('#'));
    if (marked || sourceText.isEmpty())
        return {};
    const QChar first = sourceText.front();
    if (first == QLatin1Char('*'))
        return QCoreApplication::translate(
            "CSpellEditorDlg", "Not stored: a Spell Source starting with \"*\" would be saved as a comment.");
    if (first == QLatin1Char('!') || first == QLatin1Char('#'))
        return QCoreApplication::translate("CSpellEditorDlg",
                                           "Not stored: a Spell Source starting with \"%1\" would be read as a mark.")
            .arg(first);
    return {};
}

QString CSpellEditorDlg::UnchangedReason(int level) const
{
    // Every box was left before the commit, so only a special text that marks
    // nothing can differ from the stored spell here.
    if (specialText != Text(spellList->GetSpecial(level, selectedIndex)))
        return QCoreApplication::translate("CSpellEditorDlg",
                                           "Not changed: only \"!\" or \"#\" in the Special Char marks a spell.");
    return QCoreApplication::translate("CSpellEditorDlg",
                                       "Nothing to change: the boxes show the spell as it is stored.");
}

// Keeps the mark alone: "!!" is stored as "!", "#x" as "#", and "x" as nothing.
QString CSpellEditorDlg::StoredSpecial() const
{
    const bool marked = specialText.startsWith(QLatin1Char('!')) || specialText.startsWith(QLatin1Char('#'));
    return marked ? specialText.left(1) : QString();
}

// An empty reason clears the note. The tooltip repeats the text because a long reason may not fit
// the note's single line.
void CSpellEditorDlg::SetRefusalNote(const QString& reason)
{
    refusalNote->setText(reason);
    refusalNote->setToolTip(reason);
}

void CSpellEditorDlg::OnRemoveSpell()
{
    Pull();
    const int level = CurrentLevel();
    // With no row selected this looks up the empty name, as a list box would.
    const int rowSpell = SelectedSpell();
    const int spell = rowSpell >= 0 ? rowSpell : spellList->FindSpell(level - 1, CDynString());
    if (spell >= 0) {
        spellList->RemoveSpell(level - 1, spell);
        rows.SpellRemoved(*spellList, spell);
        ShowRows(-1, true);
        if (selectedIndex == spell)
            selectedIndex = -1;
        else if (selectedIndex > spell)
            --selectedIndex;
    }
    if (modeText == QLatin1String("Change"))
        ClearSpellFields();
    Push();
}

void CSpellEditorDlg::OnHelp()
{
    services->ShowMessage(helpText, "Vellicor Help", MessageButtons::Ok, MessageIcon::None, MessageOwner::ActiveWindow);
}

// Texts that were typed but not committed do not reach the spell list; Pull copies them to the
// members and no more.
void CSpellEditorDlg::OnDone()
{
    Pull();
    dialogWindow->accept();
}
