// SPDX-License-Identifier: GPL-3.0-or-later
// CSpellRows: the rows of the Spell List Editor's list for one level. A row stands
// for one spell: its name, or, where spells of the level share that name, the name
// with the spell's type and source, so that each of them can be told apart and
// reached. Rows are sorted as a person reads them and may be narrowed by a filter.
#pragma once

#include "qtbridge/textconversion.h"
#include "spells/nameindex.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

class CSpellList;

class CSpellRows {
public:
    // Rows for every spell of a level (index 0..9) as the list holds it now, so
    // after any change to the level; the filter is kept. Texts met in an earlier
    // fill of the same list are not decoded or given sort keys again.
    void Fill(CSpellList& list, int level, TextEncoding encoding);
    // The same rows as a Fill after one edit of the filled level, found without
    // going over the level's texts again: AddSpell put a spell at its end,
    // RemoveSpell took out the given spell, or ChangeSpell rewrote it.
    void SpellAdded(CSpellList& list);
    void SpellRemoved(CSpellList& list, int spell);
    void SpellChanged(CSpellList& list, int spell);
    // Lets go of every text, so that the next fill starts afresh.
    void Forget();
    // Only rows whose spell's name, type or source holds the text, ignoring case.
    void SetFilter(const QString& text);

    int TotalCount() const { return static_cast<int>(rows.size()); }
    int ShownCount() const { return static_cast<int>(shown.size()); }
    QStringList ShownTexts() const;
    QString ShownText(int row) const;
    int SpellOfShownRow(int row) const;
    // -1 when the spell has no row or the filter hides it.
    int ShownRowOfSpell(int spell) const;
    // The text of the spell's row, shown or not.
    QString TextOfSpell(int spell) const;

    // The separator between a shared name and the type and source that tell it apart.
    static const QString nameSeparator;

private:
    // The distinct texts of one column met so far, with their places in the order
    // a person reads them (texts that compare equal share a place) and whether the
    // filter finds them.
    struct Column {
        // Each text's bytes, which the index looks them up by; a deque keeps them in place.
        std::deque<std::string> bytes;
        CNameIndex index;
        std::vector<QString> texts;
        // Each text's sort key; a text gets its key once, when it is first ordered.
        std::vector<QCollatorSortKey> keys;
        // The ordered texts in key order, and each one's place in it (equal keys share one).
        std::vector<int> sorted;
        std::vector<int> place;
        // Per text for the current filter: 0 not looked at yet, 1 no, 2 yes.
        std::vector<char> matches;

        void Clear();
        int Add(std::string_view text, TextEncoding encoding);
        // Gives the texts added since the last call their keys and every text its place.
        void Order(const QCollator& order);
        bool Matches(int text, const QString& filter);
    };
    // Indices into the columns.
    struct Row {
        int spell;
        int name;
        int type;
        int source;
    };

    // Whether the incremental steps may go on from the last fill; if not, they fill again.
    bool Current(CSpellList& list, int expectedCount);
    void Refill(CSpellList& list);
    Row RowOf(CSpellList& list, int spell, TextEncoding encoding);
    bool Less(const Row& a, const Row& b) const;
    // Rows of one name place sort among themselves; a change in how many spells
    // bear a name, which adds or drops their type and source, moves them only there.
    void SortPlaceOf(int name);
    void Insert(const Row& row);
    void EraseRowOf(int spell);
    QString Text(const Row& row) const;
    bool Shared(const Row& row) const { return nameUses[static_cast<size_t>(row.name)] > 1; }
    void Narrow();

    static constexpr size_t keptNames = size_t{1} << 18;

    Column names;
    Column types;
    Column sources;
    // What the columns' texts and keys were made for: a fill of another list, in
    // another encoding or locale, starts them afresh.
    const CSpellList* filledList = nullptr;
    int filledLevel = -1;
    TextEncoding filledEncoding = TextEncoding::Utf8;
    QLocale filledLocale;
    QCollator collator;
    // Per distinct name, how many spells of the level bear it (exact, as the list compares).
    std::vector<int> nameUses;
    QString filter;
    // Sorted; shown holds the positions in rows that the filter lets through.
    std::vector<Row> rows;
    std::vector<int> shown;
};
