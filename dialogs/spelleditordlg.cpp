// CSpellEditorDlg: the Spell List Editor's window (template 139) and its actions on
// the spell list: load a spell by its row, change it, remove it, or add a new one.
#include "dialogs/spelleditordlg.h"

#include "core/services.h"
#include "dialogs/dialogunits.h"
#include "dialogs/updown.h"
#include "spells/spelllist.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The template is 262 x 156 units; one more line below it holds the note that
// says why a commit was refused, so no control of the template has to move.
constexpr int dialogWidth = 262;
constexpr int dialogHeight = 165;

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
    CEditorWindow(QWidget* parent, std::function<void(QObject*)> boxLeft)
        : QDialog(parent), boxLeft(std::move(boxLeft))
    {
    }

    void WatchFocus(QWidget* box) { box->installEventFilter(this); }

    void done(int result) override
    {
        closing = true;
        QDialog::done(result);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && !closing)
            boxLeft(watched);
        return QDialog::eventFilter(watched, event);
    }

private:
    std::function<void(QObject*)> boxLeft;
    bool closing = false;
};

QLineEdit* NewBox(QWidget* window, int id, int x, int y, int w, int h)
{
    auto* box = new QLineEdit(window);
    box->setObjectName(QString::number(id));
    PlaceControl(box, x, y, w, h);
    return box;
}

QPushButton* NewButton(QWidget* window, int id, const char* text, int x, int y, int w, int h)
{
    auto* button = new QPushButton(QString::fromUtf8(text), window);
    button->setObjectName(QString::number(id));
    // Only Commit answers Enter; a focused button must not take it over.
    button->setAutoDefault(false);
    PlaceControl(button, x, y, w, h);
    return button;
}

void NewLabel(QWidget* window, const char* text, Qt::Alignment alignment, int x, int y, int w, int h)
{
    auto* label = new QLabel(QString::fromUtf8(text), window);
    label->setAlignment(alignment | Qt::AlignTop);
    PlaceControl(label, x, y, w, h);
}

}  // namespace

CSpellEditorDlg::CSpellEditorDlg(IServices& services) : services(&services) {}

CSpellEditorDlg::~CSpellEditorDlg()
{
    delete dialogWindow;
}

QDialog* CSpellEditorDlg::Open(QWidget* parent)
{
    Build(parent);
    QObject::connect(dialogWindow, &QDialog::finished, dialogWindow, &QObject::deleteLater);
    dialogWindow->show();
    return dialogWindow;
}

int CSpellEditorDlg::DoModal(QWidget* parent)
{
    Build(parent);
    const int result = dialogWindow->exec();
    delete dialogWindow;
    return result;
}

QDialog* CSpellEditorDlg::window() const
{
    return dialogWindow;
}

void CSpellEditorDlg::Build(QWidget* parent)
{
    delete dialogWindow;
    auto* window = new CEditorWindow(parent, [this](QObject* box) { OnFieldLeft(box); });
    dialogWindow = window;
    window->setWindowTitle(QStringLiteral("Spell List Editor"));
    SetDialogSize(window, dialogWidth, dialogHeight);
    QObject::connect(window, &QObject::destroyed, [this] {
        levelUpDown = nullptr;
        spellNameList = nullptr;
        levelBox = modeBox = nameBox = typeBox = sourceBox = specialBox = pageBox = nullptr;
        refusalNote = nullptr;
    });

    // Made in template order, which Qt's focus chain follows: that is the tab order.
    levelBox = NewBox(window, 1005, 40, 5, 26, 12);
    levelBox->setReadOnly(true);
    levelUpDown = new CUpDown(window);
    levelUpDown->SetControlId(1004);
    PlaceControl(levelUpDown, 66, 5, 6, 10);
    levelUpDown->SetBuddy(levelBox);
    levelUpDown->AttachToBuddy();
    QPushButton* removeButton = NewButton(window, 1009, "&Remove Spell", 5, 20, 60, 15);
    QPushButton* modeButton = NewButton(window, 1014, "&Mode", 7, 37, 25, 15);
    modeBox = NewBox(window, 1015, 33, 39, 30, 12);
    modeBox->setReadOnly(true);
    modeBox->setAlignment(Qt::AlignCenter);
    modeBox->setFocusPolicy(Qt::ClickFocus);
    QPushButton* clearButton = NewButton(window, 1012, "&Clear Spell Fields", 5, 55, 60, 14);
    spellNameList = new QListWidget(window);
    spellNameList->setObjectName(QStringLiteral("1003"));
    spellNameList->setSelectionMode(QAbstractItemView::SingleSelection);
    spellNameList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    spellNameList->setUniformItemSizes(true);
    PlaceControl(spellNameList, 70, 5, 185, 65);
    nameBox = NewBox(window, 1006, 70, 75, 185, 15);
    typeBox = NewBox(window, 1008, 70, 90, 185, 14);
    sourceBox = NewBox(window, 1007, 70, 104, 185, 14);
    specialBox = NewBox(window, 1010, 70, 118, 35, 15);
    pageBox = NewBox(window, 1013, 130, 118, 35, 15);
    QPushButton* commitButton = NewButton(window, 1011, "Commit C&hanges", 195, 120, 60, 15);
    commitButton->setAutoDefault(true);
    commitButton->setDefault(true);
    QPushButton* helpButton = NewButton(window, 1016, "&Help", 2, 137, 35, 13);
    QPushButton* doneButton = NewButton(window, 1, "&Done Editing Spell List For Now", 40, 137, 220, 13);
    NewLabel(window, "Level", Qt::AlignLeft, 20, 6, 18, 8);
    NewLabel(window, "Spell Name", Qt::AlignRight, 25, 77, 40, 10);
    NewLabel(window, "Spell Source", Qt::AlignRight, 25, 106, 40, 10);
    NewLabel(window, "Spell Type", Qt::AlignRight, 30, 92, 35, 10);
    NewLabel(window, "Special Char", Qt::AlignRight, 25, 120, 40, 10);
    NewLabel(window, "Page", Qt::AlignLeft, 110, 120, 18, 8);
    refusalNote = new QLabel(window);
    refusalNote->setObjectName(QStringLiteral("refusalNote"));
    refusalNote->setTextFormat(Qt::PlainText);
    PlaceControl(refusalNote, 5, 152, 252, 10);

    for (QLineEdit* box : {nameBox, typeBox, sourceBox, specialBox, pageBox})
        window->WatchFocus(box);
    QObject::connect(modeButton, &QPushButton::clicked, window, [this] { OnMode(); });
    QObject::connect(clearButton, &QPushButton::clicked, window, [this] { ClearSpellFields(); });
    QObject::connect(commitButton, &QPushButton::clicked, window, [this] { OnCommit(); });
    QObject::connect(removeButton, &QPushButton::clicked, window, [this] { OnRemoveSpell(); });
    QObject::connect(helpButton, &QPushButton::clicked, window, [this] { OnHelp(); });
    QObject::connect(doneButton, &QPushButton::clicked, window, [this] { OnDone(); });
    QObject::connect(levelUpDown, &CUpDown::deltaPos, window,
                     [this](int position, int delta, bool*) { OnLevelStep(position, delta); });
    // Only the user's choice of a row counts: the list's own edits run under a
    // signal blocker, and a Ctrl-click that leaves no row selected chooses nothing.
    QObject::connect(spellNameList, &QListWidget::itemSelectionChanged, window, [this] {
        if (SelectedRow() >= 0)
            OnRowSelection();
    });

    rowOrder = QCollator();
    rowOrder.setCaseSensitivity(Qt::CaseInsensitive);
    Opening();
}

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

void CSpellEditorDlg::Pull()
{
    levelText = levelBox->text();
    modeText = modeBox->text();
    nameText = nameBox->text();
    pageText = pageBox->text();
    sourceText = sourceBox->text();
    specialText = specialBox->text();
    typeText = typeBox->text();
}

void CSpellEditorDlg::Push()
{
    levelBox->setText(levelText);
    modeBox->setText(modeText);
    nameBox->setText(nameText);
    pageBox->setText(pageText);
    sourceBox->setText(sourceText);
    specialBox->setText(specialText);
    typeBox->setText(typeText);
}

int CSpellEditorDlg::CurrentLevel() const
{
    return levelUpDown->Position();
}

QString CSpellEditorDlg::Text(const CDynString& bytes) const
{
    return ToQString(bytes, encoding);
}

CDynString CSpellEditorDlg::Bytes(const QString& text) const
{
    return CDynString(FromQString(text, encoding).c_str());
}

void CSpellEditorDlg::FillList(int level)
{
    QStringList names;
    const int count = spellList->GetSpellCount(level - 1);
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names.append(Text(spellList->GetName(level - 1, i)));
    // Stable, so rows that compare equal keep the order their spells have.
    std::stable_sort(names.begin(), names.end(),
                     [this](const QString& a, const QString& b) { return rowOrder.compare(a, b) < 0; });
    const QSignalBlocker quiet(spellNameList);
    spellNameList->clear();
    spellNameList->addItems(names);
}

void CSpellEditorDlg::AddRow(const QString& name)
{
    // After the rows that compare equal, as the fill places them.
    int low = 0;
    int high = spellNameList->count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (rowOrder.compare(spellNameList->item(middle)->text(), name) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    const QSignalBlocker quiet(spellNameList);
    spellNameList->insertItem(low, name);
}

void CSpellEditorDlg::DeleteRow(int row)
{
    const QSignalBlocker quiet(spellNameList);
    delete spellNameList->takeItem(row);
    // Qt selects the row that moves into the gap; a list box selects nothing, and
    // a selection left over would make the next Remove take a spell unasked.
    spellNameList->clearSelection();
}

int CSpellEditorDlg::SelectedRow() const
{
    const QList<QListWidgetItem*> selected = spellNameList->selectedItems();
    return selected.isEmpty() ? -1 : spellNameList->row(selected.first());
}

QString CSpellEditorDlg::SelectedRowText() const
{
    const int row = SelectedRow();
    return row < 0 ? QString() : spellNameList->item(row)->text();
}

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

void CSpellEditorDlg::OnRowSelection()
{
    Pull();
    edited = 0;
    SetRefusalNote({});
    const int level = CurrentLevel();
    selectedIndex = spellList->FindSpell(level - 1, Bytes(SelectedRowText()));
    if (selectedIndex == -1)
        return;
    LoadFields(level - 1);
    Push();
}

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
        const bool meaningful = specialText.isEmpty() || specialText == QLatin1String("!") ||
                                specialText == QLatin1String("#");
        if (meaningful && specialText != before)
            edited = 1;
        return;
    }
    QString* bound = box == nameBox     ? &nameText
                     : box == sourceBox ? &sourceText
                     : box == typeBox   ? &typeText
                                        : &pageText;
    const QString before = *bound;
    Pull();
    if (*bound != before)
        edited = 1;
}

void CSpellEditorDlg::OnCommit()
{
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
    const QString rowText = SelectedRowText();
    if (edited == 1 && selectedIndex >= 0) {
        const QString refusal = RefusalReason();
        if (!refusal.isEmpty()) {
            SetRefusalNote(refusal);
            return;
        }
        spellList->ChangeSpell(level - 1, selectedIndex, Bytes(nameText), Bytes(sourceText), Bytes(typeText),
                               Bytes(specialText), Bytes(pageText));
        // The changed spell's own row goes: the selected one when it bears the
        // loaded name, else the first row of exactly that name. A prefix match
        // could hit another spell's row.
        int own = SelectedRow();
        if (own < 0 || spellNameList->item(own)->text() != loadedName) {
            const QList<QListWidgetItem*> same = spellNameList->findItems(loadedName, Qt::MatchExactly | Qt::MatchCaseSensitive);
            own = same.isEmpty() ? -1 : spellNameList->row(same.first());
        }
        if (own >= 0)
            DeleteRow(own);
        AddRow(nameText);
        edited = 0;
    }
    selectedIndex = spellList->FindSpell(level - 1, Bytes(rowText));
    if (selectedIndex == -1)
        return;
    LoadFields(level - 1);
    Push();
}

void CSpellEditorDlg::CommitAdd()
{
    const int level = CurrentLevel();
    if (spellList->FindSpell(level - 1, Bytes(nameText)) >= 0)
        return;
    if (sourceText.isEmpty() || nameText.isEmpty() || typeText.isEmpty())
        return;
    const QString refusal = RefusalReason();
    if (!refusal.isEmpty()) {
        SetRefusalNote(refusal);
        return;
    }
    spellList->AddSpell(level - 1, Bytes(nameText), Bytes(sourceText), Bytes(typeText), Bytes(specialText),
                        Bytes(pageText));
    AddRow(nameText);
    ClearSpellFields();
    Push();
}

QString CSpellEditorDlg::RefusalReason() const
{
    // A saved line splits at "|" and reads its first character as a mark or as the
    // start of a comment; texts that would not come back as typed are not stored.
    const std::pair<const QString*, const char*> fields[] = {
        {&nameText, "Spell Name"}, {&sourceText, "Spell Source"}, {&typeText, "Spell Type"}, {&pageText, "Page"}};
    for (const auto& [text, label] : fields) {
        if (text->contains(QLatin1Char('|')))
            return QStringLiteral("Not stored: a \"|\" in the %1 would split the saved line.").arg(QLatin1String(label));
    }
    const bool marked = specialText.startsWith(QLatin1Char('!')) || specialText.startsWith(QLatin1Char('#'));
    if (marked || sourceText.isEmpty())
        return {};
    const QChar first = sourceText.front();
    if (first == QLatin1Char('*'))
        return QStringLiteral("Not stored: a Spell Source starting with \"*\" would be saved as a comment.");
    if (first == QLatin1Char('!') || first == QLatin1Char('#'))
        return QStringLiteral("Not stored: a Spell Source starting with \"%1\" would be read as a mark.").arg(first);
    return {};
}

void CSpellEditorDlg::SetRefusalNote(const QString& reason)
{
    refusalNote->setText(reason);
    refusalNote->setToolTip(reason);
}

void CSpellEditorDlg::OnRemoveSpell()
{
    Pull();
    const int level = CurrentLevel();
    const int row = SelectedRow();
    const QString rowText = SelectedRowText();
    if (row >= 0)
        DeleteRow(row);
    spellList->RemoveSpell(level - 1, spellList->FindSpell(level - 1, Bytes(rowText)));
    if (modeText == QLatin1String("Change"))
        ClearSpellFields();
    Push();
}

void CSpellEditorDlg::OnHelp()
{
    services->ShowMessage(helpText, "Vellicor Help", MessageButtons::Ok, MessageIcon::None, MessageOwner::ActiveWindow);
}

void CSpellEditorDlg::OnDone()
{
    Pull();
    dialogWindow->accept();
}
