// SPDX-License-Identifier: GPL-3.0-or-later
// CSpellRows: the rows of the Spell List Editor's list for one level. A row stands
// for one spell: its name, or, where spells of the level share that name, the name
// with the spell's type and source, so that each of them can be told apart and
// reached. Rows are sorted as a person reads them and may be narrowed by a filter.
#pragma once

#include "qtbridge/textconversion.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CSpellList;

class CSpellRows {
public:
    // Rows for every spell of a level (index 0..9) as the list holds it now, so
    // after any change to the level; the filter is kept. Filled again for the same
    // level, only texts it has not seen before are decoded and given sort keys.
    void Fill(CSpellList& list, int level, TextEncoding encoding);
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
    // The distinct texts of one column of the level, with their places in the
    // order a person reads them (texts that compare equal share a place) and
    // whether the filter finds them.
    struct Column {
        // Looks a text up by its bytes without making a string of them.
        struct BytesHash {
            using is_transparent = void;
            size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
        };

        std::vector<QString> texts;
        // Each text's sort key, kept while the texts are, so an edit sorts only its new text.
        std::vector<QCollatorSortKey> keys;
        // The texts in key order, and each text's place in it (equal keys share one).
        std::vector<int> sorted;
        std::vector<int> place;
        std::vector<char> matches;
        // The spells' bytes, so that each distinct text is decoded once.
        std::unordered_map<std::string, int, BytesHash, std::equal_to<>> index;

        void Clear();
        int Add(std::string_view bytes, TextEncoding encoding);
        void Order(const QCollator& order);
        void Match(const QString& filter);
    };
    // Indices into the columns.
    struct Row {
        int spell;
        int name;
        int type;
        int source;
    };

    bool Less(const Row& a, const Row& b) const;
    QString Text(const Row& row) const;
    bool Shared(const Row& row) const { return nameUses[static_cast<size_t>(row.name)] > 1; }
    void Narrow();

    Column names;
    Column types;
    Column sources;
    // What the columns' texts and keys were made for: a fill of another level or list,
    // in another encoding or locale, starts them afresh.
    const CSpellList* filledList = nullptr;
    int filledLevel = -1;
    TextEncoding filledEncoding = TextEncoding::Utf8;
    QLocale filledLocale;
    // Per distinct name, how many spells of the level bear it (exact, as the list compares).
    std::vector<int> nameUses;
    QString filter;
    // Sorted; shown holds the positions in rows that the filter lets through.
    std::vector<Row> rows;
    std::vector<int> shown;
};
