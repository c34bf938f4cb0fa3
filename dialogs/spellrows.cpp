// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's rows of one level: one per spell, told apart where names are shared,
// in the order a person reads them, and narrowed by the filter. The collator sees
// each distinct text once; rows then sort and filter by small numbers, which keeps
// a level of a hundred thousand spells quick to show after every change.
#include "dialogs/spellrows.h"

#include "dialogs/namecollator.h"
#include "spells/spelllist.h"

#include <QCollatorSortKey>

#include <algorithm>
#include <numeric>

const QString CSpellRows::nameSeparator = QStringLiteral(" \u2014 ");

void CSpellRows::Column::Clear()
{
    texts.clear();
    keys.clear();
    sorted.clear();
    place.clear();
    matches.clear();
    index.clear();
}

int CSpellRows::Column::Add(std::string_view bytes, TextEncoding encoding)
{
    if (const auto found = index.find(bytes); found != index.end())
        return found->second;
    const int added = static_cast<int>(texts.size());
    const auto stored = index.emplace(std::string(bytes), added).first;
    texts.push_back(ToQString(stored->first, encoding));
    return added;
}

void CSpellRows::Column::Order(const QCollator& order)
{
    const auto less = [&](int a, int b) {
        return keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]) < 0;
    };
    const size_t known = keys.size();
    keys.reserve(texts.size());
    for (size_t i = known; i < texts.size(); ++i)
        keys.push_back(order.sortKey(texts[i]));
    if (known == 0) {
        sorted.resize(texts.size());
        std::iota(sorted.begin(), sorted.end(), 0);
        std::sort(sorted.begin(), sorted.end(), less);
    } else {
        // An edit brings a text or two: each goes in where it belongs.
        for (size_t i = known; i < texts.size(); ++i) {
            const int text = static_cast<int>(i);
            sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), text, less), text);
        }
    }
    place.assign(texts.size(), 0);
    int current = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0 && keys[static_cast<size_t>(sorted[i - 1])].compare(keys[static_cast<size_t>(sorted[i])]) != 0)
            ++current;
        place[static_cast<size_t>(sorted[i])] = current;
    }
}

void CSpellRows::Column::Match(const QString& filter)
{
    matches.resize(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        matches[i] = filter.isEmpty() || texts[i].contains(filter, Qt::CaseInsensitive);
}

void CSpellRows::Fill(CSpellList& list, int level, TextEncoding encoding)
{
    // Made afresh, so the rows follow the locale the user has now.
    const QCollator order = NameCollator();
    if (&list != filledList || level != filledLevel || encoding != filledEncoding || order.locale() != filledLocale) {
        for (Column* column : {&names, &types, &sources})
            column->Clear();
        filledList = &list;
        filledLevel = level;
        filledEncoding = encoding;
        filledLocale = order.locale();
    }
    const int count = list.GetSpellCount(level);
    rows.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        rows[static_cast<size_t>(i)] = {i, names.Add(list.NameBytes(level, i), encoding),
                                        types.Add(list.TypeBytes(level, i), encoding),
                                        sources.Add(list.SourceBytes(level, i), encoding)};
    }
    nameUses.assign(names.texts.size(), 0);
    for (const Row& row : rows)
        ++nameUses[static_cast<size_t>(row.name)];

    for (Column* column : {&names, &types, &sources})
        column->Order(order);
    std::sort(rows.begin(), rows.end(), [this](const Row& a, const Row& b) { return Less(a, b); });
    for (Column* column : {&names, &types, &sources})
        column->Match(filter);
    Narrow();
}

bool CSpellRows::Less(const Row& a, const Row& b) const
{
    const int nameA = names.place[static_cast<size_t>(a.name)];
    const int nameB = names.place[static_cast<size_t>(b.name)];
    if (nameA != nameB)
        return nameA < nameB;
    // Shared names go on by type and then source. A unique name's row leaves them
    // out, so names that differ only in case keep the order of their spells.
    const bool sharedA = Shared(a);
    const bool sharedB = Shared(b);
    const int typeA = sharedA ? types.place[static_cast<size_t>(a.type)] : -1;
    const int typeB = sharedB ? types.place[static_cast<size_t>(b.type)] : -1;
    if (typeA != typeB)
        return typeA < typeB;
    const int sourceA = sharedA ? sources.place[static_cast<size_t>(a.source)] : -1;
    const int sourceB = sharedB ? sources.place[static_cast<size_t>(b.source)] : -1;
    if (sourceA != sourceB)
        return sourceA < sourceB;
    return a.spell < b.spell;
}

void CSpellRows::SetFilter(const QString& text)
{
    filter = text;
    for (Column* column : {&names, &types, &sources})
        column->Match(filter);
    Narrow();
}

void CSpellRows::Narrow()
{
    shown.clear();
    shown.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (names.matches[static_cast<size_t>(row.name)] || types.matches[static_cast<size_t>(row.type)] ||
            sources.matches[static_cast<size_t>(row.source)])
            shown.push_back(static_cast<int>(i));
    }
}

QString CSpellRows::Text(const Row& row) const
{
    const QString& name = names.texts[static_cast<size_t>(row.name)];
    if (!Shared(row))
        return name;
    return name + nameSeparator + types.texts[static_cast<size_t>(row.type)] + QStringLiteral(", ") +
        sources.texts[static_cast<size_t>(row.source)];
}

QStringList CSpellRows::ShownTexts() const
{
    QStringList texts;
    texts.reserve(ShownCount());
    for (const int position : shown)
        texts.append(Text(rows[static_cast<size_t>(position)]));
    return texts;
}

QString CSpellRows::ShownText(int row) const
{
    return Text(rows[static_cast<size_t>(shown[static_cast<size_t>(row)])]);
}

QString CSpellRows::TextOfSpell(int spell) const
{
    for (const Row& row : rows) {
        if (row.spell == spell)
            return Text(row);
    }
    return {};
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
