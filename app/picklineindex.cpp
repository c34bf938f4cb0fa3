// SPDX-License-Identifier: GPL-3.0-or-later
// The kept pick lines of each level, and the changes of the text that make them stale.
#include "app/picklineindex.h"

#include "generator/picklines.h"

#include <QAbstractUndoItem>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

// The kept block's part of a re-roll's undo step.
class CRerollUndo : public QAbstractUndoItem {
public:
    CRerollUndo(CPickLineIndex& index, int level, int serial, int identity, CPickLineIndex::Change back,
                CPickLineIndex::Change forth, bool whole)
        : index(&index), level(level), serial(serial), identity(identity), back(std::move(back)),
          forth(std::move(forth)), whole(whole)
    {
    }
    void undo() override { Apply(back); }
    void redo() override { Apply(forth); }

private:
    void Apply(const CPickLineIndex::Change& change)
    {
        if (index && serial >= 0)
            serial = index->Apply(level, serial, identity, change, whole);
    }

    QPointer<CPickLineIndex> index;
    int level;
    int serial;
    int identity;
    CPickLineIndex::Change back;
    CPickLineIndex::Change forth;
    bool whole;
};

namespace {

using ParagraphGroups::Paragraph;

int HeaderLength(int level) { return level == CSpellList::levelCount - 1 ? 9 : 8; }

int LevelOfHeader(const QString& line)
{
    return line.startsWith(QLatin1String("Level ")) ? HeaderLevel(line.toStdString()) : -1;
}

// The paragraphs of one block of the text, in order.
std::vector<Paragraph> ParagraphsOf(const QTextBlock& block)
{
    std::vector<Paragraph> paragraphs;
    const QString text = block.text();
    int from = 0;
    for (const int end : ParagraphGroups::ParagraphEnds(block)) {
        paragraphs.push_back({block.position() + from, text.mid(from, end - from)});
        from = end + 1;
    }
    return paragraphs;
}

// How far a text that reaches past a header line's break would end the block.
constexpr int kLongestHeader = 9;

}  // namespace

CPickLineIndex::CPickLineIndex(QTextDocument& text, Recogniser recogniser, QObject* parent)
    : QObject(parent), text(text), recogniser(std::move(recogniser))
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

std::optional<CPickLineIndex::Block> CPickLineIndex::BlockAt(const Paragraph& asked)
{
    for (std::optional<Kept>& entry : kept) {
        if (!entry || entry->stale)
            continue;
        const int header = entry->header.position();
        if (asked.start < header || asked.start > header + entry->block.end)
            continue;
        if (!BringUpToDate(*entry)) {
            entry->stale = true;
            break;
        }
        // The block may end above the line now.
        if (asked.start <= header + entry->block.end)
            return Absolute(*entry);
        break;
    }
    return ReadBlock(asked);
}

bool CPickLineIndex::BringUpToDate(Kept& entry)
{
    if (entry.dirtyFrom > entry.dirtyTo)
        return true;
    Block& block = entry.block;
    const int level = block.level;
    const int header = entry.header.position();
    // The whole paragraphs that hold the touched text.
    const int from = header + entry.dirtyFrom;
    const int to = header + entry.dirtyTo;
    std::vector<Paragraph> lines;
    int cut = -1;  // where a line now ends the block
    for (QTextBlock part = text.findBlock(from); part.isValid() && cut < 0; part = part.next()) {
        bool ended = false;
        for (Paragraph& line : ParagraphsOf(part)) {
            if (line.End() < from)
                continue;
            if (line.start > to) {
                ended = true;
                break;
            }
            // An empty line or a header there: the block ends before it.
            if (line.text.isEmpty() || LevelOfHeader(line.text) >= 0) {
                cut = line.start - header;
                break;
            }
            lines.push_back(std::move(line));
        }
        if (ended)
            break;
    }
    if (lines.empty() && cut < 0)
        return false;
    const int first = lines.empty() ? cut : lines.front().start - header;
    const int last = cut >= 0 ? std::numeric_limits<int>::max() : lines.back().End() - header;

    // The pick lines kept there go, and with a new end all below it; what the lines there read
    // as comes instead.
    const auto begin = std::lower_bound(block.starts.begin(), block.starts.end(), first);
    const auto end = std::upper_bound(begin, block.starts.end(), last);
    const size_t at = size_t(begin - block.starts.begin());
    const size_t gone = size_t(end - begin);
    // No line is left below those that a new end cuts off, to take up their spells.
    const size_t reread = size_t(std::lower_bound(begin, end, cut >= 0 ? cut : last + 1) - begin);
    std::vector<int> dropped(block.spells.begin() + qsizetype(at), block.spells.begin() + qsizetype(at + reread));
    block.starts.erase(begin, end);
    block.lengths.erase(block.lengths.begin() + qsizetype(at), block.lengths.begin() + qsizetype(at + gone));
    block.spells.erase(block.spells.begin() + qsizetype(at), block.spells.begin() + qsizetype(at + gone));
    if (cut >= 0)
        block.end = cut - 1;

    // Where each spell kept outside the lines read stands: searched in the block for a few lines,
    // looked up for many, which would search it once each.
    std::unordered_map<int, size_t> keptAt;
    const auto keptIndex = [&](int spell) -> std::optional<size_t> {
        if (lines.size() <= 16) {
            const auto found = std::find(block.spells.begin(), block.spells.end(), spell);
            return found == block.spells.end() ? std::nullopt : std::optional(size_t(found - block.spells.begin()));
        }
        if (keptAt.empty()) {
            keptAt.reserve(block.spells.size());
            for (size_t i = 0; i < block.spells.size(); ++i)
                keptAt.emplace(block.spells[i], i);
        }
        const auto found = keptAt.find(spell);
        return found == keptAt.end() ? std::nullopt : std::optional(found->second);
    };
    std::vector<int> starts;
    std::vector<int> lengths;
    std::vector<int> spells;
    std::unordered_set<int> named;  // the spells that the lines read name, or that lines above hold
    std::vector<size_t> demoted;    // kept lines below that give their spell to a line read
    for (const Paragraph& line : lines) {
        const std::vector<int> readsAs = recogniser.readsAs(level, line.text);
        if (readsAs.empty())
            continue;
        // Equal lines name their spells in turn, which an edit may shift along the block.
        if (readsAs.size() > 1)
            return false;
        const int spell = readsAs.front();
        const int start = line.start - header;
        if (!named.insert(spell).second) {
            ++block.surplus;
            continue;
        }
        if (const std::optional<size_t> other = keptIndex(spell)) {
            ++block.surplus;
            if (block.starts[*other] < start)
                continue;
            demoted.push_back(*other);
        }
        starts.push_back(start);
        lengths.push_back(int(line.text.size()));
        spells.push_back(spell);
    }
    std::sort(demoted.rbegin(), demoted.rend());
    for (const size_t i : demoted) {
        block.starts.erase(block.starts.begin() + qsizetype(i));
        block.lengths.erase(block.lengths.begin() + qsizetype(i));
        block.spells.erase(block.spells.begin() + qsizetype(i));
    }
    // A spell whose line went may have been named by equal lines below it.
    for (const int spell : dropped) {
        if (named.count(spell) != 0)
            continue;
        if (block.surplus > 0 || recogniser.readsAs(level, recogniser.lineOf(level, spell)).size() > 1)
            return false;
    }
    const auto into = std::lower_bound(block.starts.begin(), block.starts.end(), first);
    const qsizetype place = into - block.starts.begin();
    block.starts.insert(into, starts.begin(), starts.end());
    block.lengths.insert(block.lengths.begin() + place, lengths.begin(), lengths.end());
    block.spells.insert(block.spells.begin() + place, spells.begin(), spells.end());
    entry.dirtyFrom = 0;
    entry.dirtyTo = -1;
    return true;
}

std::optional<CPickLineIndex::Block> CPickLineIndex::ReadBlock(const Paragraph& asked)
{
    // Up to the block's header, block by block; an empty line on the way means the line lies in no block.
    int level = -1;
    int header = -1;
    for (QTextBlock part = text.findBlock(asked.start); part.isValid() && level < 0; part = part.previous()) {
        const std::vector<Paragraph> paragraphs = ParagraphsOf(part);
        for (auto line = paragraphs.rbegin(); line != paragraphs.rend(); ++line) {
            if (line->start > asked.start)
                continue;
            if (line->text.isEmpty())
                return std::nullopt;
            level = LevelOfHeader(line->text);
            if (level >= 0) {
                header = line->start;
                break;
            }
        }
    }
    if (level < 0 || !recogniser.hasLevel(level))
        return std::nullopt;

    Block found;
    found.level = level;
    found.header = header;
    found.end = header + HeaderLength(level);
    // Equal lines name the spells of their line in turn: how many each line's spells gave.
    std::unordered_map<int, size_t> named;
    bool ended = false;
    for (QTextBlock part = text.findBlock(header); part.isValid() && !ended; part = part.next()) {
        for (const Paragraph& line : ParagraphsOf(part)) {
            if (line.start <= header)
                continue;
            if (line.text.isEmpty() || LevelOfHeader(line.text) >= 0) {
                ended = true;
                break;
            }
            found.end = line.End();
            const std::vector<int> spells = recogniser.readsAs(level, line.text);
            if (spells.empty())
                continue;
            size_t& next = named[spells.front()];
            if (next == spells.size()) {
                ++found.surplus;
                continue;
            }
            found.starts.push_back(line.start);
            found.lengths.push_back(int(line.text.size()));
            found.spells.push_back(spells[next++]);
        }
    }
    Keep(found);
    return found;
}

void CPickLineIndex::Keep(const Block& block) { KeepOwn(block, ++serials); }

int CPickLineIndex::KeepOwn(const Block& block, int identity)
{
    Kept entry{QTextCursor(&text), block, ++serials, identity, false};
    entry.header.setPosition(block.header);
    entry.block.end -= block.header;
    for (int& start : entry.block.starts)
        start -= block.header;
    entry.block.header = 0;
    kept[size_t(block.level)] = std::move(entry);
    return serials;
}

void CPickLineIndex::KeepChanged(const Block& after, Change undo, Change redo, bool whole)
{
    changing = after.level;
    const std::optional<Kept>& before = kept[size_t(after.level)];
    const int identity = before ? before->identity : ++serials;
    const int serial = KeepOwn(after, identity);
    // A surplus line may name the spell of a line the re-roll replaced.
    kept[size_t(after.level)]->stale = after.surplus > 0;
    text.appendUndoItem(new CRerollUndo(*this, after.level, serial, identity, std::move(undo), std::move(redo), whole));
}

int CPickLineIndex::Apply(int level, int serial, int identity, const Change& change, bool whole)
{
    // A change of the whole block needs only its header's place, which every edit that left the
    // block kept followed; the undo of those edits has brought its text back.
    const std::optional<Kept>& entry = kept[size_t(level)];
    if (!entry || entry->stale || (whole ? entry->identity != identity : entry->serial != serial))
        return -1;
    Block block = Absolute(*entry);
    change(block);
    changing = level;
    const int now = KeepOwn(block, identity);
    kept[size_t(level)]->stale = block.surplus > 0;
    return now;
}

void CPickLineIndex::Forget()
{
    for (std::optional<Kept>& entry : kept)
        entry.reset();
    changing = -1;
}

void CPickLineIndex::OnChange(int from, int removed, int added)
{
    // The header's place has followed the change already: a change wholly before it ends before
    // it. Only numbers change here: the text may be amid clearing itself, when a cursor must not
    // go and nothing may be read.
    const int own = std::exchange(changing, -1);
    for (std::optional<Kept>& entry : kept) {
        if (!entry || entry->stale || entry->block.level == own)
            continue;
        const int header = entry->header.position();
        Block& block = entry->block;
        const int at = from - header;
        if (from + added < header || at > block.end + 1 + kLongestHeader)
            continue;
        // The header line, the block's end or the line after it: the block may end elsewhere.
        if (at <= HeaderLength(block.level) || at + removed > block.end) {
            entry->stale = true;
            continue;
        }
        // Lines behind the change move; those inside it are read again, and their places
        // meanwhile are the change's start.
        const int shift = added - removed;
        for (auto start = std::upper_bound(block.starts.begin(), block.starts.end(), at); start != block.starts.end();
             ++start)
            *start = *start > at + removed ? *start + shift : at;
        block.end += shift;
        const auto moved = [&](int place, int inside) {
            return place <= at ? place : place > at + removed ? place + shift : inside;
        };
        if (entry->dirtyFrom > entry->dirtyTo) {
            entry->dirtyFrom = at;
            entry->dirtyTo = at + added;
        } else {
            entry->dirtyFrom = std::min(moved(entry->dirtyFrom, at), at);
            entry->dirtyTo = std::max(moved(entry->dirtyTo, at + added), at + added);
        }
        // The undo of an earlier re-roll no longer finds the block as that re-roll left it.
        entry->serial = ++serials;
    }
}
