// SPDX-License-Identifier: GPL-3.0-or-later
// CChoiceList: the names and their choices live here; the view shows the names
// that pass the filter and holds their choices as its selection, set and read as
// runs of rows, never row by row (each row's own call would cost the whole
// selection again).
#include "dialogs/choicelist.h"

#include "dialogs/namecollator.h"

#include <QCollator>
#include <QItemSelection>

#include <algorithm>
#include <numeric>

CChoiceList::CChoiceList(QWidget* parent) : QListWidget(parent)
{
    // A click or the space bar toggles an item; arrows only move the caret.
    setSelectionMode(QAbstractItemView::MultiSelection);
    setUniformItemSizes(true);
}

void CChoiceList::SetChoices(std::vector<Choice> choices)
{
    const QCollator collator = NameCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(choices.size());
    for (const Choice& choice : choices)
        keys.push_back(collator.sortKey(choice.name));
    std::vector<int> order(choices.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a].compare(keys[b]) < 0; });
    all.clear();
    all.reserve(choices.size());
    for (int i : order)
        all.push_back(std::move(choices[i]));
    filter.clear();
    ShowMatching();
}

void CChoiceList::TakeSelection(std::vector<Choice>& into) const
{
    for (int index : shown)
        into[index].chosen = false;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            into[shown[row]].chosen = true;
    }
}

std::vector<CChoiceList::Choice> CChoiceList::Choices() const
{
    std::vector<Choice> choices = all;
    TakeSelection(choices);
    return choices;
}

void CChoiceList::SetFilter(const QString& text)
{
    if (text == filter)
        return;
    TakeSelection(all);
    filter = text;
    ShowMatching();
}

void CChoiceList::ChooseShown(bool chosen)
{
    if (chosen)
        selectAll();
    else
        clearSelection();
}

void CChoiceList::ShowMatching()
{
    clear();
    shown.clear();
    QStringList names;
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        if (filter.isEmpty() || all[i].name.contains(filter, Qt::CaseInsensitive)) {
            shown.push_back(i);
            names << all[i].name;
        }
    }
    addItems(names);

    QItemSelection chosen;
    const int rows = static_cast<int>(shown.size());
    for (int row = 0; row < rows;) {
        if (!all[shown[row]].chosen) {
            ++row;
            continue;
        }
        const int first = row;
        while (row < rows && all[shown[row]].chosen)
            ++row;
        chosen.select(model()->index(first, 0), model()->index(row - 1, 0));
    }
    selectionModel()->select(chosen, QItemSelectionModel::Select);
    // The caret on the first item, without touching any selection.
    if (rows > 0) {
        selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
        scrollToItem(item(0));
    }
}
