// SPDX-License-Identifier: GPL-3.0-or-later
// CPickLineIndex: where each level's pick lines stand in the results text, kept from one re-roll
// to the next and through the user's edits, so that a re-roll reads nothing of a long text and
// changes only its own lines. A level's entry follows its header line through every change of
// the text; an edit inside the level's block only moves the lines behind it and marks the text
// it touched, which the next look at the block reads again. An edit that may change where the
// block ends, or which of equal lines names which spell, drops the entry instead, so that the
// next look reads the whole block.
#pragma once

#include "app/richtext/paragraphgroups.h"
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
        // Lines of the block that read as a recorded pick line but name no spell, the spells
        // of their line being named by lines above them.
        int surplus = 0;
    };

    // Which lines are pick lines, as the document records them.
    struct Recogniser {
        // Whether any spell of the level is recorded.
        std::function<bool(int level)> hasLevel;
        // The recorded spells of the level whose pick line reads exactly as the line, in the
        // order in which equal lines of a block name them.
        std::function<std::vector<int>(int level, const QString& line)> readsAs;
        // A spell's pick line as the text holds it.
        std::function<QString(int level, int spell)> lineOf;
    };

    // Turns a level's block as kept into another one.
    using Change = std::function<void(Block&)>;

    CPickLineIndex(QTextDocument& text, Recogniser recogniser, QObject* parent = nullptr);

    // The block that holds a paragraph of the text, as a reading of the whole block would find
    // it: the kept one, brought up to date, or one read now and kept; none outside every block.
    std::optional<Block> BlockAt(const ParagraphGroups::Paragraph& asked);
    void Keep(const Block& block);
    void Forget();
    // A re-roll's own change of its level's block, made inside an open edit block of the text:
    // the block becomes `after` for the change of the text about to end, and undo and redo of
    // that step bring back the block before (by undo) and after it, unless the text of the block
    // changed otherwise in between. Changes that give the whole block (`whole`) apply after such
    // changes too: once they are undone, the text is as the step left it.
    void KeepChanged(const Block& after, Change undo, Change redo, bool whole = false);

private:
    friend class CRerollUndo;
    void OnChange(int from, int removed, int added);
    // Changes the kept block of a level if it is still the one kept as serial; the new serial, or
    // -1 when the block is no longer kept as it was.
    int Apply(int level, int serial, int identity, const Change& change, bool whole);
    int KeepOwn(const Block& block, int identity);

    struct Kept {
        QTextCursor header;  // follows the header line as the text changes
        Block block;         // positions from the header's start
        int serial = 0;
        int identity = 0;    // the same from the block's reading on, through every change
        bool stale = false;  // the block must be read again as a whole
        // The part of the block that the user's edits touched since it was last read, from the
        // header's start; the pick lines there are to be read again. None when from > to.
        int dirtyFrom = 0;
        int dirtyTo = -1;
    };
    static Block Absolute(const Kept& entry);
    // Reads again the part of a kept block that edits touched; false when the block must be
    // read as a whole.
    bool BringUpToDate(Kept& entry);
    std::optional<Block> ReadBlock(const ParagraphGroups::Paragraph& asked);

    QTextDocument& text;
    Recogniser recogniser;
    std::array<std::optional<Kept>, CSpellList::levelCount> kept;
    int serials = 0;
    int changing = -1;  // the level whose block the next change of the text is a re-roll's own
};
