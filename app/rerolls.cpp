// SPDX-License-Identifier: GPL-3.0-or-later
// CZellomirDoc's re-rolls. The view is editable, so a line is a pick while it reads exactly as
// a recorded pick of its level, in its level's block. Where the lines of a block stand is kept
// from Generate! and from each re-roll on, until the user changes the block; only then is the
// block read again. The spell list draws with the picks those lines show, and the view changes
// only them, each new pick in the place of an old one.
#include "app/zellomirdoc.h"

#include "generator/dicerolls.h"

#include "app/view/zellomirview.h"
#include "generator/generation.h"
#include "generator/report.h"
#include "generator/reroll.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

using ParagraphGroups::Paragraph;

QString LineText(const std::string& line, TextEncoding encoding)
{
    // A pick line ends in CR LF; the view holds each line as a paragraph.
    return ToQString(line.substr(0, line.size() - 2), encoding);
}

QString HeaderText(int level) { return QStringLiteral("Level %1:").arg(level + 1); }

// A change of a kept block: its pick line `pick` takes this length and names this spell.
CPickLineIndex::Change LineBecomes(size_t pick, int length, int spell)
{
    return [pick, length, spell](CPickLineIndex::Block& block) {
        const int shift = length - block.lengths[pick];
        block.lengths[pick] = length;
        block.spells[pick] = spell;
        for (size_t i = pick + 1; i < block.starts.size(); ++i)
            block.starts[i] += shift;
        block.end += shift;
    };
}

// A change of a kept block into this one, wherever its header has moved since.
CPickLineIndex::Change BlockBecomes(CPickLineIndex::Block to)
{
    to.end -= to.header;
    for (int& start : to.starts)
        start -= to.header;
    return [to = std::move(to)](CPickLineIndex::Block& block) {
        const int header = block.header;
        block = to;
        block.header = header;
        block.end += header;
        for (int& start : block.starts)
            start += header;
    };
}

}  // namespace

void CZellomirDoc::ForgetPicks()
{
    pickLines.Clear();
    if (pickIndex)
        pickIndex->Forget();
}

std::vector<int> CZellomirDoc::SpellsReadAs(int level, const QString& line)
{
    std::vector<int> spells = pickLines.RecordedWithLine(spellList, level, FromQString(line, encoding));
    // The bytes may match where the text does not: UTF-8 cannot hold a lone surrogate, and a
    // character that the list's code page lacks reads as '?'.
    if (encoding == TextEncoding::Utf8) {
        if (!line.isValidUtf16())
            spells.clear();
    } else {
        std::erase_if(spells, [&](int spell) { return PickLineText(level, spell) != line; });
    }
    return spells;
}

QString CZellomirDoc::PickLineText(int level, int spell)
{
    return LineText(FormatPickLineFor(spellList, level, spell), encoding);
}

CZellomirDoc::BlockPicks CZellomirDoc::FindBlockPicks(int position)
{
    BlockPicks found;
    if (!view || !pickIndex)
        return found;
    const Paragraph asked = ParagraphGroups::ParagraphAt(*view->document(), position);
    if (!asked.IsValid())
        return found;
    std::optional<CPickLineIndex::Block> block = pickIndex->BlockAt(asked);
    if (!block)
        return found;
    found.block = std::move(*block);
    const std::vector<int>& starts = found.block.starts;
    const auto line = std::lower_bound(starts.begin(), starts.end(), asked.start);
    if (line != starts.end() && *line == asked.start)
        found.pick = int(line - starts.begin());
    return found;
}

void CZellomirDoc::KeepReportBlocks(const std::vector<CPickLineIndex::Block>& blocks)
{
    if (!pickIndex)
        return;
    for (const CPickLineIndex::Block& block : blocks)
        pickIndex->Keep(block);
}

bool CZellomirDoc::IsAlwaysListed(int level, int spell) { return spellList.GetSpecial(level, spell).CStr()[0] == '!'; }

CZellomirDoc::RerollPlace CZellomirDoc::RerollPlaceAtCursor()
{
    if (!view)
        return {};
    const BlockPicks found = FindBlockPicks(view->textCursor().position());
    RerollPlace place;
    place.level = found.block.level;
    place.spell = found.pick >= 0 && !IsAlwaysListed(found.block.level, found.block.spells[size_t(found.pick)]);
    return place;
}

void CZellomirDoc::RecordPicks()
{
    ForgetPicks();
    for (int level = 0; level < CSpellList::levelCount; ++level)
        pickLines.AddPicks(spellList, level);
}

void CZellomirDoc::RecordEverySpell()
{
    ForgetPicks();
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        for (int spell = 0; spell < spellList.GetSpellCount(level); ++spell)
            pickLines.Add(level, spell);
    }
}

void CZellomirDoc::OnRerollSpell()
{
    if (!view)
        return;
    BlockPicks found = FindBlockPicks(view->textCursor().position());
    CPickLineIndex::Block& block = found.block;
    const int pick = found.pick;
    if (pick < 0 || IsAlwaysListed(block.level, block.spells[size_t(pick)]))
        return;
    const int level = block.level;
    spellList.SetPicks(level, block.spells);
    if (!RerollPick(spellList, level, pick)) {
        emit statusMessage(tr("No other spell of level %1 is left to draw.").arg(level + 1));
        return;
    }
    CLineReplacement replacement;
    replacement.starts = {block.starts[size_t(pick)]};
    replacement.lengths = {block.lengths[size_t(pick)]};
    replacement.texts = {LineText(FormatPickLine(spellList, level, pick), encoding)};
    const int spell = spellList.GetPick(level, pick);
    pickLines.Add(level, spell);
    const CPickLineIndex::Change back =
        LineBecomes(size_t(pick), block.lengths[size_t(pick)], block.spells[size_t(pick)]);
    const CPickLineIndex::Change forth = LineBecomes(size_t(pick), int(replacement.texts.front().size()), spell);
    // Undo puts the caret where the step began: on the line re-rolled from.
    QTextCursor step = view->textCursor();
    step.clearSelection();
    step.beginEditBlock();
    emit linesReplaced(replacement);
    forth(block);
    pickIndex->KeepChanged(block, back, forth);
    step.endEditBlock();
    emit statusMessage(tr("Drew another spell of level %1.").arg(level + 1));
}

void CZellomirDoc::OnRerollLevel()
{
    if (!view)
        return;
    BlockPicks found = FindBlockPicks(view->textCursor().position());
    CPickLineIndex::Block& block = found.block;
    const int level = block.level;
    if (level < 0)
        return;
    DiceRoll roll{};
    const bool rolled = RollLevelDice(spellList, level, roll);
    RerollLevel(spellList, level);
    const int count = spellList.GetPickCount(level);
    if (count == 0) {
        emit statusMessage(tr("Level %1 has nothing to draw with the current settings.").arg(level + 1));
        return;
    }
    pickLines.AddPicks(spellList, level);
    CLineReplacement replacement;
    replacement.starts = block.starts;
    replacement.lengths = block.lengths;
    replacement.after = block.header + int(HeaderText(level).size());
    replacement.texts.reserve(count);
    std::vector<int> spells;
    std::vector<int> lengths;
    for (int p = 0; p < count; ++p) {
        replacement.texts.append(LineText(FormatPickLine(spellList, level, p), encoding));
        spells.push_back(spellList.GetPick(level, p));
        lengths.push_back(int(replacement.texts.back().size()));
    }
    const CPickLineIndex::Change back = BlockBecomes(block);
    // Undo puts the caret where the step began: on the line re-rolled from.
    QTextCursor step = view->textCursor();
    step.clearSelection();
    step.beginEditBlock();
    emit linesReplaced(replacement);
    block.starts = replacement.NewStarts();
    block.lengths = std::move(lengths);
    block.spells = std::move(spells);
    block.end += replacement.Shift();
    pickIndex->KeepChanged(block, back, BlockBecomes(block), true);
    step.endEditBlock();
    const QString drew = tr("Drew level %1 again.").arg(level + 1);
    emit statusMessage(rolled ? drew + QLatin1Char(' ') + RollsText({roll}) : drew);
}

void CZellomirDoc::OnGenerateWithSeed()
{
    if (seedDlg.DoModal(view ? view->window() : nullptr) != QDialog::Accepted)
        return;
    SeedRandom(seedDlg.seed);
    OnGenerate();
    if (NothingDrawnReason().isEmpty()) {
        const QString seeded = tr("Generated with seed %1.").arg(seedDlg.seed);
        emit statusMessage(rollsNote.isEmpty() ? seeded : seeded + QLatin1Char(' ') + rollsNote);
    }
}
