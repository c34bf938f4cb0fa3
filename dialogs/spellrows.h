// CSpellRows: the rows of the Spell List Editor's list for one level. A row stands
// for one spell: its name, or, where spells of the level share that name, the name
// with the spell's type and source, so that each of them can be told apart and
// reached. Rows are sorted as a person reads them and may be narrowed by a filter.
#pragma once

#include "qtbridge/textconversion.h"

#include <QCollator>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class CSpellList;

class CSpellRows {
public:
    CSpellRows();

    // Rows for every spell of a level (index 0..9), the filter kept.
    void Fill(CSpellList& list, int level, TextEncoding encoding);
    // Call after the list changed a spell in place; oldName is its name before.
    void SpellChanged(int spell, const QString& oldName);
    // Call after the list removed a spell: the later spells' indices drop by one.
    void SpellRemoved(int spell);
    // Call after the list added a spell at the end of the level.
    void SpellAdded(int spell);

    // Only rows whose spell's name, type or source holds the text, ignoring case.
    void SetFilter(const QString& text);

    int TotalCount() const { return static_cast<int>(rows.size()); }
    int ShownCount() const { return static_cast<int>(shown.size()); }
    QStringList ShownTexts() const;
    int SpellOfShownRow(int row) const;
    // -1 when the spell has no row or the filter hides it.
    int ShownRowOfSpell(int spell) const;

    // The separator between a shared name and the type and source that tell it apart.
    static const QString nameSeparator;

private:
    struct Row {
        int spell = 0;
        QString name;
        QString type;
        QString source;
        QString text;
        // Sorting compares keys made once instead of asking the collator each time.
        std::optional<QCollatorSortKey> nameKey;
        bool shared = false;
    };

    // Reads the row's spell from the list; Describe takes the name as it stands.
    void Load(Row& row) const;
    void Describe(Row& row) const;
    bool Less(const Row& a, const Row& b) const;
    bool Matches(const Row& row) const;
    // Takes out the rows that the predicate names, loads them afresh from the list
    // and merges them back in order.
    template <class Affected>
    void Reload(Affected affected);
    void Narrow();

    CSpellList* list = nullptr;
    int level = 0;
    TextEncoding encoding = TextEncoding::Utf8;
    QCollator order;
    QString filter;
    // Sorted; shown holds the positions in rows that the filter lets through.
    std::vector<Row> rows;
    std::vector<int> shown;
    // How many spells of the level bear each name (exact, as the list compares).
    QHash<QString, int> nameCounts;
};
