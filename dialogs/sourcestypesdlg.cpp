// SPDX-License-Identifier: GPL-3.0-or-later
// CSourcesTypesDlg: the window built from its template, the sorted lists filled
// from the spell list, the tools that long lists get, and OK writing the
// selections back.
#include "dialogs/sourcestypesdlg.h"

#include "dialogs/choicelist.h"
#include "dialogs/dialoglayout.h"
#include "dialogs/dialogunits.h"
#include "dialogs/groupframe.h"
#include "spells/spelllist.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace {

using Follow = CDialogLayout::Follow;
using Edges = CDialogLayout::Edges;

// How each control follows the room beyond the smallest size: the two lists share
// the width and take all of the height; what is under them moves down.
constexpr Edges moves{Follow::All, Follow::All, Follow::All, Follow::All};
// The edges run left, top, right, bottom. Here the left and top stay put while the right and
// bottom take all the extra room, so the frame grows with the window.
constexpr Edges frames{Follow::None, Follow::None, Follow::All, Follow::All};
constexpr Edges leftColumn{Follow::None, Follow::None, Follow::Half, Follow::None};
constexpr Edges rightColumn{Follow::Half, Follow::None, Follow::All, Follow::None};
// With 100 more in width, this list's right edge moves 50. The right list's left edge moves 50 and
// its right edge 100, so each list gains 50 and the gap between them stays the same.
constexpr Edges leftList{Follow::None, Follow::None, Follow::Half, Follow::All};
constexpr Edges rightList{Follow::Half, Follow::None, Follow::All, Follow::All};
// Top and bottom move by the same amount, so a button under a list goes down without growing
// taller; its width stays fixed as well.
constexpr Edges underLeftList{Follow::None, Follow::All, Follow::None, Follow::All};
constexpr Edges underRightList{Follow::Half, Follow::All, Follow::Half, Follow::All};
// Both side edges move by half, which keeps the label at a fixed distance from the right list's
// moving left edge.
constexpr Edges besideRightList{Follow::Half, Follow::None, Follow::Half, Follow::None};

CChoiceList* MakeList(QDialog* window, int id, const QString& name)
{
    auto* list = new CChoiceList(window);
    list->setObjectName(QString::number(id));
    list->setAccessibleName(name);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

// The two member pointers let one loop read either the types or the sources. Name and flag are
// fetched with the same index, so they stay paired however the list widget orders them later. Any
// nonzero flag counts as chosen, and a count of zero gives an empty vector.
std::vector<CChoiceList::Choice> Choices(int count, CDynString (CSpellList::*name)(int),
                                         int (CSpellList::*selected)(int), CSpellList& list, TextEncoding encoding)
{
    std::vector<CChoiceList::Choice> choices;
    choices.reserve(count);
    for (int i = 0; i < count; ++i)
        choices.push_back({ToQString((list.*name)(i), encoding), (list.*selected)(i) != 0});
    return choices;
}

}  // namespace

CSourcesTypesDlg::CSourcesTypesDlg(IServices&) { }

// The window has to go while the members still exist, because its destroyed handler, set in
// BuildWindow, writes to them.
CSourcesTypesDlg::~CSourcesTypesDlg() { delete dialogWindow; }

// Makes the three tools as children of the current window, so dialogWindow must be set and the
// list must exist before the call. Nothing is positioned here; LayOut later shows or hides the
// tools and places them. The name is a prefix for object names: "type" gives "typeFilter",
// "typeSelectAll" and "typeSelectNone".
CSourcesTypesDlg::ListTools CSourcesTypesDlg::MakeTools(CChoiceList* list, const QString& what, const QString& name)
{
    QDialog* w = dialogWindow;
    ListTools tools;
    tools.filter = new QLineEdit(w);
    tools.filter->setObjectName(name + QStringLiteral("Filter"));
    tools.filter->setPlaceholderText(QCoreApplication::translate("CSourcesTypesDlg", "Filter"));
    tools.filter->setClearButtonEnabled(true);
    tools.filter->setAccessibleName(QCoreApplication::translate("CSourcesTypesDlg", "Filter the %1").arg(what));
    QObject::connect(tools.filter, &QLineEdit::textChanged, list, &CChoiceList::SetFilter);
    // Escape empties a filter that holds text; on an empty one it cancels the dialog.
    auto* clear = new QAction(tools.filter);
    clear->setShortcut(Qt::Key_Escape);
    // Limits the shortcut to the moment this filter has the focus, so Escape pressed in one filter
    // does not empty the other.
    clear->setShortcutContext(Qt::WidgetShortcut);
    // The filter starts empty, so the action starts disabled. A disabled action does not take the
    // key, which leaves Escape to reach the dialog; the textChanged connection below switches the
    // action as text comes and goes.
    clear->setEnabled(false);
    tools.filter->addAction(clear);
    QObject::connect(clear, &QAction::triggered, tools.filter, &QLineEdit::clear);
    QObject::connect(tools.filter, &QLineEdit::textChanged, clear,
                     [clear](const QString& text) { clear->setEnabled(!text.isEmpty()); });

    tools.selectAll = new QPushButton(QCoreApplication::translate("CSourcesTypesDlg", "Select all"), w);
    tools.selectAll->setObjectName(name + QStringLiteral("SelectAll"));
    tools.selectAll->setAccessibleName(
        QCoreApplication::translate("CSourcesTypesDlg", "Select all the %1 shown").arg(what));
    QObject::connect(tools.selectAll, &QPushButton::clicked, list, [list] { list->ChooseShown(true); });
    tools.selectNone = new QPushButton(QCoreApplication::translate("CSourcesTypesDlg", "Select none"), w);
    tools.selectNone->setObjectName(name + QStringLiteral("SelectNone"));
    tools.selectNone->setAccessibleName(
        QCoreApplication::translate("CSourcesTypesDlg", "Select none of the %1 shown").arg(what));
    QObject::connect(tools.selectNone, &QPushButton::clicked, list, [list] { list->ChooseShown(false); });
    return tools;
}

void CSourcesTypesDlg::BuildWindow(QWidget* parent)
{
    // The old window must be deleted before any new control is made: its destroyed handler sets
    // the control pointers to null and would otherwise wipe the new ones.
    delete dialogWindow;
    auto* w = new QDialog(parent);
    dialogWindow = w;
    w->setWindowTitle(QCoreApplication::translate("CSourcesTypesDlg", "Spell Types and Sources"));
    // CustomizeWindowHint turns off the default title bar hints, so only those named here apply: a
    // title, a system menu and a close button.
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint);
    layout = new CDialogLayout(w, 337, 86, true);

    okButton = new QPushButton(QCoreApplication::translate("CSourcesTypesDlg", "OK"), w);
    okButton->setObjectName(QStringLiteral("1"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QCoreApplication::translate("CSourcesTypesDlg", "Cancel"), w);
    cancelButton->setObjectName(QStringLiteral("2"));
    typeListBox = MakeList(w, 1050, QCoreApplication::translate("CSourcesTypesDlg", "Spell Types"));
    sourceListBox = MakeList(w, 1052, QCoreApplication::translate("CSourcesTypesDlg", "Sources"));

    group = new CGroupFrame(
        QCoreApplication::translate("CSourcesTypesDlg", "Select the Type of Spells and Sources to Generate"), w);
    group->setAlignment(Qt::AlignHCenter);
    typesLabel = new QLabel(QCoreApplication::translate("CSourcesTypesDlg", "Spell Types"), w);
    sourcesLabel = new QLabel(QCoreApplication::translate("CSourcesTypesDlg", "Sources"), w);
    for (QLabel* label : {typesLabel, sourcesLabel})
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    typesLabel->setBuddy(typeListBox);
    sourcesLabel->setBuddy(sourceListBox);
    typeTools =
        MakeTools(typeListBox, QCoreApplication::translate("CSourcesTypesDlg", "spell types"), QStringLiteral("type"));
    sourceTools =
        MakeTools(sourceListBox, QCoreApplication::translate("CSourcesTypesDlg", "sources"), QStringLiteral("source"));
    // The template's order; each list's tools around it. Hidden tools take no turn.
    QWidget* const order[] = {okButton,
                              cancelButton,
                              typeTools.filter,
                              typeListBox,
                              typeTools.selectAll,
                              typeTools.selectNone,
                              sourceTools.filter,
                              sourceListBox,
                              sourceTools.selectAll,
                              sourceTools.selectNone};
    // Each call puts one control right after the one before it, so the pairs must be linked from
    // front to back to form a single chain.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // A screen reader walks the children in stacking order: make it the tab order.
    for (QWidget* control : order)
        control->raise();
    // The frame goes beneath everything it frames.
    group->lower();

    QObject::connect(okButton, &QPushButton::clicked, w, [this] { OnOK(); });
    QObject::connect(cancelButton, &QPushButton::clicked, w, &QDialog::reject);
    // Runs however the window ends: by DoModal, by a rebuild, by this object's destructor or by
    // the deletion of a parent. It keeps the public list pointers null whenever there is no
    // window.
    QObject::connect(w, &QObject::destroyed, [this] {
        typeListBox = nullptr;
        sourceListBox = nullptr;
        layout = nullptr;
        typeTools = sourceTools = ListTools();
        okButton = cancelButton = nullptr;
        group = nullptr;
        typesLabel = sourcesLabel = nullptr;
    });
}

// Chooses between two complete layouts. Each branch restarts the layout at its own smallest size,
// places the controls it shows, and leaves the final Apply to put them in position. A control
// added to the dialog needs a place in both branches, unless it is one of the tools.
void CSourcesTypesDlg::LayOut(bool withTools)
{
    for (const ListTools& tools : {typeTools, sourceTools}) {
        tools.filter->setVisible(withTools);
        tools.selectAll->setVisible(withTools);
        tools.selectNone->setVisible(withTools);
    }
    if (!withTools) {
        // The template.
        layout->Restart(337, 86);
        layout->Place(okButton, 226, 65, 50, 14, moves);
        layout->Place(cancelButton, 280, 65, 50, 14, moves);
        layout->Place(typeListBox, 55, 10, 115, 45, leftList);
        layout->Place(sourceListBox, 210, 10, 115, 45, rightList);
        layout->Place(group, 5, 0, 325, 60, frames);
        layout->Place(typesLabel, 15, 15, 40, 8);
        layout->Place(sourcesLabel, 180, 15, 30, 8, besideRightList);
    } else {
        // The template with a filter row above the lists and a button row below.
        layout->Restart(337, 116);
        layout->Place(okButton, 226, 95, 50, 14, moves);
        layout->Place(cancelButton, 280, 95, 50, 14, moves);
        layout->Place(typeTools.filter, 55, 10, 115, 12, leftColumn);
        layout->Place(sourceTools.filter, 210, 10, 115, 12, rightColumn);
        layout->Place(typeListBox, 55, 25, 115, 45, leftList);
        layout->Place(sourceListBox, 210, 25, 115, 45, rightList);
        // The two buttons span the list above them exactly: 55 + 56 = 111, a gap of 3, then 114 +
        // 56 = 170, which is also the list's right edge at 55 + 115.
        layout->Place(typeTools.selectAll, 55, 73, 56, 14, underLeftList);
        layout->Place(typeTools.selectNone, 114, 73, 56, 14, underLeftList);
        layout->Place(sourceTools.selectAll, 210, 73, 56, 14, underRightList);
        layout->Place(sourceTools.selectNone, 269, 73, 56, 14, underRightList);
        layout->Place(group, 5, 0, 325, 90, frames);
        layout->Place(typesLabel, 15, 30, 40, 8);
        layout->Place(sourcesLabel, 180, 30, 30, 8, besideRightList);
    }
    layout->Apply();
}

// Fills the lists first, since their row counts decide the layout, then lays out, sizes and
// centres the window. It needs spellList, encoding and a freshly built window.
void CSourcesTypesDlg::Opening()
{
    typeListBox->SetChoices(Choices(spellList->GetTypeCount(), &CSpellList::GetTypeName, &CSpellList::GetTypeSelected,
                                    *spellList, encoding));
    sourceListBox->SetChoices(Choices(spellList->GetSourceCount(), &CSpellList::GetSourceName,
                                      &CSpellList::GetSourceSelected, *spellList, encoding));
    // The longer list decides for both: with 3 types and 12 sources, the types get tools as well.
    const int longest = std::max(typeListBox->count(), sourceListBox->count());
    const bool withTools = longest >= longListRows;
    QDialog* w = dialogWindow;
    w->resize(layout->SmallestSize());
    LayOut(withTools);
    if (withTools) {
        // Tall enough for a dozen rows, as far as the screen allows.
        CChoiceList* sample = typeListBox->count() > 0 ? typeListBox : sourceListBox;
        // The row height is read from row 0, so the sample must have rows; longest is at least 12
        // here, so one of the lists does. Rows of 18 with a frame of 1 give 12 * 18 + 2 = 218.
        const int wanted = longListRows * sample->sizeHintForRow(0) + 2 * sample->frameWidth();
        QSize size = layout->SmallestSize();
        // The lists take all the extra height, so the window grows by just what the list lacks:
        // wanting 218 with 90 present adds 128. A list already tall enough adds nothing.
        size.rheight() += std::max(0, wanted - sample->height());
        if (QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen())
            size.setHeight(std::max(layout->SmallestSize().height(),
                                    std::min(size.height(), screen->availableGeometry().height() * 9 / 10)));
        w->resize(size);
        layout->Apply();
    }
    // Centring comes after the last resize, as it depends on the final size.
    CentreOnScreen(w);
    okButton->setFocus(Qt::OtherFocusReason);
}

// The list is kept by pointer and OnOK writes to it, so it must outlive the use of this window.
// The window stays owned by this object or its parent; the caller must not expect it to vanish on
// OK, which only hides it.
QDialog* CSourcesTypesDlg::Open(CSpellList& list, TextEncoding listEncoding, QWidget* parent)
{
    spellList = &list;
    encoding = listEncoding;
    BuildWindow(parent);
    Opening();
    dialogWindow->show();
    return dialogWindow;
}

int CSourcesTypesDlg::DoModal(CSpellList& list, TextEncoding listEncoding, QWidget* parent)
{
    spellList = &list;
    encoding = listEncoding;
    BuildWindow(parent);
    Opening();
    // OnOK has already written the selections by the time exec returns Accepted, so the window can
    // be deleted at once.
    const int result = dialogWindow->exec();
    delete dialogWindow;
    return result;
}

// The only place that changes the spell list; Cancel goes straight to reject and leaves it as it
// was. Every choice is written, chosen or not, so that a cleared item is switched off too.
void CSourcesTypesDlg::OnOK()
{
    auto writeBack = [this](const CChoiceList* list, void (CSpellList::*set)(CDynString, int)) {
        for (const CChoiceList::Choice& choice : list->Choices()) {
            // Converted with the same encoding that Opening used to read the name, because the
            // spell list is addressed by name here and not by index. The local string keeps the
            // bytes behind c_str() alive for the call.
            const std::string name = FromQString(choice.name, encoding);
            (spellList->*set)(CDynString(name.c_str()), choice.chosen ? 1 : 0);
        }
    };
    writeBack(typeListBox, &CSpellList::SetTypeSelected);
    writeBack(sourceListBox, &CSpellList::SetSourceSelected);
    dialogWindow->accept();
}
