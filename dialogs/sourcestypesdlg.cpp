// CSourcesTypesDlg: the window built from its template, the sorted lists filled
// from the spell list, and OK writing the selections back.
#include "dialogs/sourcestypesdlg.h"

#include "dialogs/dialogunits.h"
#include "spells/spelllist.h"

#include <QCollator>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

struct Entry {
    QString name;
    bool selected;
};

// Sorted as a reader expects: by the user's locale, ignoring case. Names that
// compare equal keep the spell list's order, as each new item goes after its equals.
void Fill(QListWidget* list, std::vector<Entry> entries)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Entry& a, const Entry& b) { return collator.compare(a.name, b.name) < 0; });
    for (const Entry& entry : entries) {
        auto* item = new QListWidgetItem(entry.name, list);
        item->setSelected(entry.selected);
    }
    // The caret on the first item, without touching any selection.
    if (list->count() > 0) {
        list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
        list->scrollToItem(list->item(0));
    }
}

QListWidget* MakeList(QDialog* window, int id, int x)
{
    auto* list = new QListWidget(window);
    list->setObjectName(QString::number(id));
    // A click or the space bar toggles an item; arrows only move the caret.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    PlaceControl(list, x, 10, 115, 45);
    return list;
}

}  // namespace

CSourcesTypesDlg::CSourcesTypesDlg(IServices&) {}

CSourcesTypesDlg::~CSourcesTypesDlg()
{
    delete dialogWindow;
}

void CSourcesTypesDlg::BuildWindow(QWidget* parent)
{
    delete dialogWindow;
    auto* w = new QDialog(parent);
    dialogWindow = w;
    w->setWindowTitle(QStringLiteral("Spell Types and Sources"));
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint);
    SetDialogSize(w, 337, 86);

    auto* okButton = new QPushButton(QStringLiteral("OK"), w);
    okButton->setObjectName(QStringLiteral("1"));
    okButton->setDefault(true);
    PlaceControl(okButton, 226, 65, 50, 14);
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), w);
    cancelButton->setObjectName(QStringLiteral("2"));
    PlaceControl(cancelButton, 280, 65, 50, 14);
    typeListBox = MakeList(w, 1050, 55);
    sourceListBox = MakeList(w, 1052, 210);

    auto* group = new QGroupBox(QStringLiteral("Select the Type of Spells and Sources to Generate"), w);
    group->setAlignment(Qt::AlignHCenter);
    PlaceControl(group, 5, 0, 325, 60);
    auto* typesLabel = new QLabel(QStringLiteral("Spell Types"), w);
    PlaceControl(typesLabel, 15, 15, 40, 8);
    auto* sourcesLabel = new QLabel(QStringLiteral("Sources"), w);
    PlaceControl(sourcesLabel, 180, 15, 30, 8);
    for (QLabel* label : {typesLabel, sourcesLabel})
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    typesLabel->setBuddy(typeListBox);
    sourcesLabel->setBuddy(sourceListBox);
    typeListBox->setAccessibleName(typesLabel->text());
    sourceListBox->setAccessibleName(sourcesLabel->text());
    // The frame goes beneath everything it frames.
    group->lower();

    QWidget::setTabOrder(okButton, cancelButton);
    QWidget::setTabOrder(cancelButton, typeListBox);
    QWidget::setTabOrder(typeListBox, sourceListBox);

    QObject::connect(okButton, &QPushButton::clicked, w, [this] { OnOK(); });
    QObject::connect(cancelButton, &QPushButton::clicked, w, &QDialog::reject);
    QObject::connect(w, &QObject::destroyed, [this] {
        typeListBox = nullptr;
        sourceListBox = nullptr;
    });
    CentreOnScreen(w);
    okButton->setFocus(Qt::OtherFocusReason);
}

void CSourcesTypesDlg::Opening()
{
    std::vector<Entry> types;
    for (int i = 0; i < spellList->GetTypeCount(); ++i)
        types.push_back({ToQString(spellList->GetTypeName(i), encoding), spellList->GetTypeSelected(i) != 0});
    Fill(typeListBox, std::move(types));
    std::vector<Entry> sources;
    for (int i = 0; i < spellList->GetSourceCount(); ++i)
        sources.push_back({ToQString(spellList->GetSourceName(i), encoding), spellList->GetSourceSelected(i) != 0});
    Fill(sourceListBox, std::move(sources));
}

QDialog* CSourcesTypesDlg::Open(QWidget* parent)
{
    BuildWindow(parent);
    Opening();
    dialogWindow->show();
    return dialogWindow;
}

int CSourcesTypesDlg::DoModal(QWidget* parent)
{
    BuildWindow(parent);
    Opening();
    const int result = dialogWindow->exec();
    delete dialogWindow;
    return result;
}

void CSourcesTypesDlg::OnOK()
{
    auto writeBack = [this](QListWidget* list, void (CSpellList::*set)(CDynString, int)) {
        for (int p = 0; p < list->count(); ++p) {
            const QListWidgetItem* item = list->item(p);
            const std::string name = FromQString(item->text(), encoding);
            (spellList->*set)(CDynString(name.c_str()), item->isSelected() ? 1 : 0);
        }
    };
    writeBack(typeListBox, &CSpellList::SetTypeSelected);
    writeBack(sourceListBox, &CSpellList::SetSourceSelected);
    dialogWindow->accept();
}
