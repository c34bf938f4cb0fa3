// The editor's rows of one level: one per spell, told apart where names are shared,
// in the order a person reads them, and narrowed by the filter.
#include "dialogs/spellrows.h"

#include "spells/spelllist.h"

#include <algorithm>
#include <iterator>

const QString CSpellRows::nameSeparator = QStringLiteral(" \u2014 ");

CSpellRows::CSpellRows()
{
    order.setCaseSensitivity(Qt::CaseInsensitive);
}

void CSpellRows::Fill(CSpellList& spells, int levelIndex, TextEncoding textEncoding)
{
    list = &spells;
    level = levelIndex;
    encoding = textEncoding;
    // Made afresh, so the rows follow the locale the user has now.
    order = QCollator();
    order.setCaseSensitivity(Qt::CaseInsensitive);

    const int count = list->GetSpellCount(level);
    rows.clear();
    rows.resize(static_cast<size_t>(count));
    nameCounts.clear();
    for (int i = 0; i < count; ++i) {
        Row& row = rows[static_cast<size_t>(i)];
        row.spell = i;
        row.name = ToQString(list->GetName(level, i), encoding);
        ++nameCounts[row.name];
    }
    for (Row& row : rows)
        Describe(row);
    std::sort(rows.begin(), rows.end(), [this](const Row& a, const Row& b) { return Less(a, b); });
    Narrow();
}

void CSpellRows::Load(Row& row) const
{
    row.name = ToQString(list->GetName(level, row.spell), encoding);
    Describe(row);
}

void CSpellRows::Describe(Row& row) const
{
    row.type = ToQString(list->GetType(level, row.spell), encoding);
    row.source = ToQString(list->GetSource(level, row.spell), encoding);
    row.shared = nameCounts.value(row.name) > 1;
    row.nameKey = order.sortKey(row.name);
    row.text = row.shared ? row.name + nameSeparator + row.type + QStringLiteral(", ") + row.source : row.name;
}

bool CSpellRows::Less(const Row& a, const Row& b) const
{
    if (const int byName = a.nameKey->compare(*b.nameKey))
        return byName < 0;
    // Shared names go on by type and then source. A unique name's row leaves them
    // out, so names that differ only in case keep the order of their spells.
    const QString none;
    if (const int byType = order.compare(a.shared ? a.type : none, b.shared ? b.type : none))
        return byType < 0;
    if (const int bySource = order.compare(a.shared ? a.source : none, b.shared ? b.source : none))
        return bySource < 0;
    return a.spell < b.spell;
}

template <class Affected>
void CSpellRows::Reload(Affected affected)
{
    const auto moved = std::stable_partition(rows.begin(), rows.end(), [&](const Row& row) { return !affected(row); });
    for (auto row = moved; row != rows.end(); ++row)
        Load(*row);
    auto less = [this](const Row& a, const Row& b) { return Less(a, b); };
    std::sort(moved, rows.end(), less);
    std::inplace_merge(rows.begin(), moved, rows.end(), less);
    Narrow();
}

void CSpellRows::SpellChanged(int spell, const QString& oldName)
{
    const QString newName = ToQString(list->GetName(level, spell), encoding);
    if (--nameCounts[oldName] == 0)
        nameCounts.remove(oldName);
    ++nameCounts[newName];
    // Spells that share either name may have gained or lost their type and source.
    Reload([&](const Row& row) { return row.spell == spell || row.name == oldName || row.name == newName; });
}

void CSpellRows::SpellRemoved(int spell)
{
    const auto gone = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.spell == spell; });
    if (gone == rows.end())
        return;
    const QString name = gone->name;
    rows.erase(gone);
    if (--nameCounts[name] == 0)
        nameCounts.remove(name);
    for (Row& row : rows) {
        if (row.spell > spell)
            --row.spell;
    }
    Reload([&](const Row& row) { return row.name == name; });
}

void CSpellRows::SpellAdded(int spell)
{
    Row added;
    added.spell = spell;
    added.name = ToQString(list->GetName(level, spell), encoding);
    ++nameCounts[added.name];
    const QString name = added.name;
    rows.push_back(std::move(added));
    Reload([&](const Row& row) { return row.name == name; });
}

void CSpellRows::SetFilter(const QString& text)
{
    filter = text;
    Narrow();
}

bool CSpellRows::Matches(const Row& row) const
{
    return row.name.contains(filter, Qt::CaseInsensitive) || row.type.contains(filter, Qt::CaseInsensitive) ||
           row.source.contains(filter, Qt::CaseInsensitive);
}

void CSpellRows::Narrow()
{
    shown.clear();
    shown.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (filter.isEmpty() || Matches(rows[i]))
            shown.push_back(static_cast<int>(i));
    }
}

QStringList CSpellRows::ShownTexts() const
{
    QStringList texts;
    texts.reserve(ShownCount());
    for (const int position : shown)
        texts.append(rows[static_cast<size_t>(position)].text);
    return texts;
}

int CSpellRows::SpellOfShownRow(int row) const
{
    return rows[static_cast<size_t>(shown[static_cast<size_t>(row)])].spell;
}

int CSpellRows::ShownRowOfSpell(int spell) const
{
    for (size_t row = 0; row < shown.size(); ++row) {
        if (rows[static_cast<size_t>(shown[row])].spell == spell)
            return static_cast<int>(row);
    }
    return -1;
}
