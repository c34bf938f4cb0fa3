// SPDX-License-Identifier: GPL-3.0-or-later
// CPickLineIndex: where each level's pick lines stand in the results text, kept from one re-roll
// to the next, so that a re-roll reads nothing of a long text and changes only its own lines.
// A level's entry follows its header line through every change of the text; a change inside
// the level's block drops the entry, except one that the re-rolls make and keep anew, so that
// the next re-roll there reads the block again.
#pragma once

#include "spells/spelllist.h"

#include <QObject>
#include <QTextCursor>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QTextDocument;

class CPickLineIndex : public QObject {
    Q_OBJECT

public:
    // A level's block: its header line's start, where its pick lines start (ascending), their
    // lengths and spells, and where the block's last line ends. Positions are the text's.
    struct Block {
        int level = -1;
        int header = -1;
        std::vector<int> starts;
        std::vector<int> lengths;
        std::vector<int> spells;
        int end = -1;
    };

    // Turns a level's block as kept into another one.
    using Change = std::function<void(Block&)>;

    explicit CPickLineIndex(QTextDocument& text, QObject* parent = nullptr);

    // The kept block that holds the line starting at lineStart, if the text there is as kept.
    std::optional<Block> BlockAt(int lineStart) const;
    void Keep(const Block& block);
    void Forget();
    // A re-roll's own change of its level's block, made inside an open edit block of the text:
    // the block becomes `after` for the change of the text about to end, and undo and redo of
    // that step bring back the block before (by undo) and after it, unless the text of the block
    // changed otherwise in between.
    void KeepChanged(const Block& after, Change undo, Change redo);

private:
    friend class CRerollUndo;
    void OnChange(int from, int removed, int added);
    // Changes the kept block of a level if it is still the one kept as serial; the new serial, or
    // -1 when the block is no longer kept as it was.
    int Apply(int level, int serial, const Change& change);
    int KeepOwn(const Block& block);

    struct Kept {
        QTextCursor header;  // follows the header line as the text changes
        Block block;         // positions from the header's start
        int serial = 0;
        bool stale = false;  // the text of the block changed otherwise
    };
    static Block Absolute(const Kept& entry);
    QTextDocument& text;
    std::array<std::optional<Kept>, CSpellList::levelCount> kept;
    int serials = 0;
    int changing = -1;  // the level whose block the next change of the text is a re-roll's own
};
