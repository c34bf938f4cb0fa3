// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's rows of one level: one per spell, told apart where names are shared,
// in the order a person reads them, and narrowed by the filter. The collator sees
// each distinct text once in a run; rows then sort and filter by small numbers,
// and an edit moves only the rows it touches, which keeps a level of a hundred
// thousand spells quick to show after every change.
#include "dialogs/spellrows.h"

#include "dialogs/namecollator.h"
#include "spells/spelllist.h"

#include <algorithm>
#include <numeric>

const QString CSpellRows::nameSeparator = QStringLiteral(" \u2014 ");

void CSpellRows::Column::Clear()
{
    index.Clear();
    bytes.clear();
    texts.clear();
    keys.clear();
    sorted.clear();
    place.clear();
    matches.clear();
}

int CSpellRows::Column::Add(std::string_view text, TextEncoding encoding)
{
    if (const int found = index.Find(text); found >= 0)
        return found;
    bytes.emplace_back(text);
    texts.push_back(ToQString(bytes.back(), encoding));
    matches.push_back(0);
    return index.Add(bytes.back());
}

void CSpellRows::Column::Order(const QCollator& order)
{
    const size_t known = keys.size();
    if (known == texts.size())
        return;
    const auto less = [&](int a, int b) {
        return keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]) < 0;
    };
    // A fill brings many keys at once; an edit brings one, and an exact reserve
    // would then move every key each time.
    if (texts.size() - known > 1)
        keys.reserve(texts.size());
    for (size_t i = known; i < texts.size(); ++i)
        keys.push_back(order.sortKey(texts[i]));
    std::vector<int> added(texts.size() - known);
    std::iota(added.begin(), added.end(), static_cast<int>(known));
    std::sort(added.begin(), added.end(), less);
    if (added.size() * 32 < sorted.size()) {
        // An edit brings a text or two: each goes in where it belongs.
        for (const int text : added)
            sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), text, less), text);
    } else {
        std::vector<int> merged;
        merged.reserve(texts.size());
        std::merge(sorted.begin(), sorted.end(), added.begin(), added.end(), std::back_inserter(merged), less);
        sorted = std::move(merged);
    }
    // Texts ordered before keep whether they equal their neighbours; only a new
    // text's neighbours are compared by key.
    const std::vector<int> before = std::move(place);
    place.assign(texts.size(), 0);
    int current = 0;
    for (size_t i = 1; i < sorted.size(); ++i) {
        const size_t a = static_cast<size_t>(sorted[i - 1]);
        const size_t b = static_cast<size_t>(sorted[i]);
        const bool equal = a < known && b < known ? before[a] == before[b] : keys[a].compare(keys[b]) == 0;
        if (!equal)
            ++current;
        place[b] = current;
    }
}

bool CSpellRows::Column::Matches(int text, const QString& filter)
{
    char& match = matches[static_cast<size_t>(text)];
    if (match == 0)
        match = texts[static_cast<size_t>(text)].contains(filter, Qt::CaseInsensitive) ? 2 : 1;
    return match == 2;
}

void CSpellRows::Forget()
{
    for (Column* column : {&names, &types, &sources})
        column->Clear();
    filledList = nullptr;
    filledLevel = -1;
    rows.clear();
    shown.clear();
    nameUses.clear();
}

void CSpellRows::Fill(CSpellList& list, int level, TextEncoding encoding)
{
    // Texts of levels shown before stay for the way back, as long as they are not
    // many more than one long level brings.
    if (level != filledLevel && names.texts.size() > keptNames)
        Forget();
    // Made afresh, so the rows follow the locale the user has now.
    QCollator order = NameCollator();
    if (&list != filledList || encoding != filledEncoding || order.locale() != filledLocale) {
        Forget();
        filledList = &list;
        filledEncoding = encoding;
        filledLocale = order.locale();
        collator = std::move(order);
    }
    filledLevel = level;
    const int count = list.GetSpellCount(level);
    const std::span<const SpellKey> keys = list.GetKeys(level);
    // A listed source or type is the same text for every spell that names it, so
    // it is looked up once per fill.
    std::vector<int> typeOf(static_cast<size_t>(list.GetTypeCount()), -1);
    std::vector<int> sourceOf(static_cast<size_t>(list.GetSourceCount()), -1);
    const auto columnText = [&](Column& column, std::vector<int>& ofListed, int listed, std::string_view text) {
        if (listed < 0)
            return column.Add(text, encoding);
        int& known = ofListed[static_cast<size_t>(listed)];
        if (known < 0)
            known = column.Add(text, encoding);
        return known;
    };
    rows.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const SpellKey& key = keys[static_cast<size_t>(i)];
        rows[static_cast<size_t>(i)] = {i, names.Add(list.NameBytes(level, i), encoding),
                                        columnText(types, typeOf, key.type, list.TypeBytes(level, i)),
                                        columnText(sources, sourceOf, key.source, list.SourceBytes(level, i))};
    }
    nameUses.assign(names.texts.size(), 0);
    for (const Row& row : rows)
        ++nameUses[static_cast<size_t>(row.name)];
    for (Column* column : {&names, &types, &sources})
        column->Order(collator);

    // Rows go to their name's place, in spell order there (a counting sort); only
    // places of more than one row then sort by type, source and spell.
    std::vector<int> start(names.texts.size() + 1, 0);
    for (const Row& row : rows)
        ++start[static_cast<size_t>(names.place[static_cast<size_t>(row.name)]) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<Row> placed(rows.size());
    for (const Row& row : rows)
        placed[static_cast<size_t>(start[static_cast<size_t>(names.place[static_cast<size_t>(row.name)])]++)] = row;
    rows = std::move(placed);
    for (size_t first = 0; first < rows.size();) {
        const int place = names.place[static_cast<size_t>(rows[first].name)];
        size_t end = first + 1;
        while (end < rows.size() && names.place[static_cast<size_t>(rows[end].name)] == place)
            ++end;
        if (end - first > 1)
            std::sort(rows.begin() + static_cast<long>(first), rows.begin() + static_cast<long>(end),
                      [this](const Row& a, const Row& b) { return Less(a, b); });
        first = end;
    }
    Narrow();
}

void CSpellRows::Refill(CSpellList& list)
{
    // Rows that were never filled have nothing to follow.
    if (filledLevel >= 0)
        Fill(list, filledLevel, filledEncoding);
}

bool CSpellRows::Current(CSpellList& list, int expectedCount)
{
    return &list == filledList && filledLevel >= 0 && list.GetSpellCount(filledLevel) == expectedCount &&
        NameCollator().locale() == filledLocale;
}

CSpellRows::Row CSpellRows::RowOf(CSpellList& list, int spell, TextEncoding encoding)
{
    const Row row{spell, names.Add(list.NameBytes(filledLevel, spell), encoding),
                  types.Add(list.TypeBytes(filledLevel, spell), encoding),
                  sources.Add(list.SourceBytes(filledLevel, spell), encoding)};
    for (Column* column : {&names, &types, &sources})
        column->Order(collator);
    nameUses.resize(names.texts.size(), 0);
    return row;
}

void CSpellRows::SpellAdded(CSpellList& list)
{
    if (!Current(list, TotalCount() + 1)) {
        Refill(list);
        return;
    }
    const Row row = RowOf(list, TotalCount(), filledEncoding);
    ++nameUses[static_cast<size_t>(row.name)];
    Insert(row);
    SortPlaceOf(row.name);
    Narrow();
}

void CSpellRows::SpellRemoved(CSpellList& list, int spell)
{
    if (!Current(list, TotalCount() - 1) || spell < 0 || spell >= TotalCount()) {
        Refill(list);
        return;
    }
    EraseRowOf(spell);
    // The spells after it moved up by one in the level.
    for (Row& row : rows) {
        if (row.spell > spell)
            --row.spell;
    }
    Narrow();
}

void CSpellRows::SpellChanged(CSpellList& list, int spell)
{
    if (!Current(list, TotalCount()) || spell < 0 || spell >= TotalCount()) {
        Refill(list);
        return;
    }
    EraseRowOf(spell);
    const Row row = RowOf(list, spell, filledEncoding);
    ++nameUses[static_cast<size_t>(row.name)];
    Insert(row);
    SortPlaceOf(row.name);
    Narrow();
}

void CSpellRows::EraseRowOf(int spell)
{
    const auto found = std::find_if(rows.begin(), rows.end(), [spell](const Row& row) { return row.spell == spell; });
    const int name = found->name;
    rows.erase(found);
    --nameUses[static_cast<size_t>(name)];
    SortPlaceOf(name);
}

void CSpellRows::Insert(const Row& row)
{
    // Rows are in name-place order; where among its place it goes, SortPlaceOf decides.
    const int place = names.place[static_cast<size_t>(row.name)];
    const auto at = std::upper_bound(rows.begin(), rows.end(), place, [this](int p, const Row& other) {
        return p < names.place[static_cast<size_t>(other.name)];
    });
    rows.insert(at, row);
}

void CSpellRows::SortPlaceOf(int name)
{
    const int place = names.place[static_cast<size_t>(name)];
    const auto placeOf = [this](const Row& row) { return names.place[static_cast<size_t>(row.name)]; };
    const auto first =
        std::lower_bound(rows.begin(), rows.end(), place, [&](const Row& row, int p) { return placeOf(row) < p; });
    const auto end =
        std::upper_bound(first, rows.end(), place, [&](int p, const Row& row) { return p < placeOf(row); });
    std::sort(first, end, [this](const Row& a, const Row& b) { return Less(a, b); });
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
        std::fill(column->matches.begin(), column->matches.end(), 0);
    Narrow();
}

void CSpellRows::Narrow()
{
    shown.resize(rows.size());
    if (filter.isEmpty()) {
        std::iota(shown.begin(), shown.end(), 0);
        return;
    }
    shown.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (names.Matches(row.name, filter) || types.Matches(row.type, filter) || sources.Matches(row.source, filter))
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
