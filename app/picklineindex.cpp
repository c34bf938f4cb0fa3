// SPDX-License-Identifier: GPL-3.0-or-later
// The kept pick lines of each level, and the changes of the text that make them stale.
#include "app/picklineindex.h"

#include <QAbstractUndoItem>
#include <QPointer>
#include <QTextDocument>

#include <algorithm>
#include <utility>

// The kept block's part of a re-roll's undo step.
class CRerollUndo : public QAbstractUndoItem {
public:
    CRerollUndo(CPickLineIndex& index, int level, int serial, CPickLineIndex::Change back, CPickLineIndex::Change forth)
        : index(&index), level(level), serial(serial), back(std::move(back)), forth(std::move(forth))
    {
    }
    void undo() override { Apply(back); }
    void redo() override { Apply(forth); }

private:
    void Apply(const CPickLineIndex::Change& change)
    {
        if (index && serial >= 0)
            serial = index->Apply(level, serial, change);
    }

    QPointer<CPickLineIndex> index;
    int level;
    int serial;
    CPickLineIndex::Change back;
    CPickLineIndex::Change forth;
};

CPickLineIndex::CPickLineIndex(QTextDocument& text, QObject* parent) : QObject(parent), text(text)
{
    connect(&text, &QTextDocument::contentsChange, this, &CPickLineIndex::OnChange);
}

CPickLineIndex::Block CPickLineIndex::Absolute(const Kept& entry)
{
    Block block = entry.block;
    block.header = entry.header.position();
    block.end += block.header;
    for (int& start : block.starts)
        start += block.header;
    return block;
}

std::optional<CPickLineIndex::Block> CPickLineIndex::BlockAt(int lineStart) const
{
    for (const std::optional<Kept>& entry : kept) {
        if (!entry || entry->stale)
            continue;
        const int header = entry->header.position();
        if (lineStart >= header && lineStart <= header + entry->block.end)
            return Absolute(*entry);
    }
    return std::nullopt;
}

void CPickLineIndex::Keep(const Block& block) { KeepOwn(block); }

int CPickLineIndex::KeepOwn(const Block& block)
{
    Kept entry{QTextCursor(&text), block, ++serials, false};
    entry.header.setPosition(block.header);
    entry.block.end -= block.header;
    for (int& start : entry.block.starts)
        start -= block.header;
    entry.block.header = 0;
    kept[size_t(block.level)] = std::move(entry);
    return serials;
}

void CPickLineIndex::KeepChanged(const Block& after, Change undo, Change redo)
{
    changing = after.level;
    const int serial = KeepOwn(after);
    text.appendUndoItem(new CRerollUndo(*this, after.level, serial, std::move(undo), std::move(redo)));
}

int CPickLineIndex::Apply(int level, int serial, const Change& change)
{
    const std::optional<Kept>& entry = kept[size_t(level)];
    if (!entry || entry->stale || entry->serial != serial)
        return -1;
    Block block = Absolute(*entry);
    change(block);
    changing = level;
    return KeepOwn(block);
}

void CPickLineIndex::Forget()
{
    for (std::optional<Kept>& entry : kept)
        entry.reset();
    changing = -1;
}

void CPickLineIndex::OnChange(int from, int, int added)
{
    // The header's place has followed the change already: a change wholly before it ends before
    // it, one wholly behind the block starts behind the block's last line.
    const int own = std::exchange(changing, -1);
    for (std::optional<Kept>& entry : kept) {
        if (!entry || entry->stale || entry->block.level == own)
            continue;
        const int header = entry->header.position();
        if (from + added < header || from > header + entry->block.end)
            continue;
        // Only marked: the text may be amid clearing itself, when a cursor must not go.
        entry->stale = true;
    }
}
