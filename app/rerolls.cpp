// SPDX-License-Identifier: GPL-3.0-or-later
// CZellomirDoc's re-rolls. The view is editable, so the lines that are still picks
// are found anew each time, by their text, in their level's block; the spell list
// then draws with the picks those lines show, and the view changes only them.
#include "app/zellomirdoc.h"

#include "app/richtext/paragraphgroups.h"
#include "app/view/zellomirview.h"
#include "generator/generation.h"
#include "generator/report.h"
#include "generator/reroll.h"

#include <QTextDocument>

namespace {

QString LineText(const std::string& line, TextEncoding encoding)
{
    // A pick line ends in CR LF; the view holds each line as a paragraph.
    return ToQString(line.substr(0, line.size() - 2), encoding);
}

}  // namespace

CZellomirDoc::BlockPicks CZellomirDoc::FindBlockPicks(int position)
{
    using namespace ParagraphGroups;
    BlockPicks found;
    if (!view)
        return found;
    const QTextDocument& text = *view->document();
    const Paragraph asked = ParagraphAt(text, position);
    // Up to the block's header; an empty line on the way means the line lies in no block.
    Paragraph header = asked;
    int level = -1;
    for (; header.IsValid(); header = PreviousParagraph(text, header)) {
        if (header.text.isEmpty())
            return found;
        level = HeaderLevel(header.text.toStdString());
        if (level >= 0)
            break;
    }
    if (level < 0 || !pickLines.HasLevel(level))
        return found;

    std::vector<std::string> lines;
    QStringList texts;
    QList<int> starts;
    for (Paragraph line = NextParagraph(text, header); line.IsValid(); line = NextParagraph(text, line)) {
        if (line.text.isEmpty() || HeaderLevel(line.text.toStdString()) >= 0)
            break;
        lines.push_back(FromQString(line.text, encoding));
        texts.append(line.text);
        starts.append(line.start);
    }
    found.level = level;
    found.header = header.start;
    const std::vector<int> spells = pickLines.SpellsOf(spellList, level, lines);
    for (size_t i = 0; i < spells.size(); ++i) {
        // A character that the list's code page lacks reads as '?' in bytes; the text itself must match.
        if (spells[i] < 0 || LineText(FormatPickLineFor(spellList, level, spells[i]), encoding) != texts[qsizetype(i)])
            continue;
        const int start = starts[qsizetype(i)];
        if (start == asked.start)
            found.pick = static_cast<int>(found.spells.size());
        found.lines.append(start);
        found.spells.push_back(spells[i]);
    }
    return found;
}

bool CZellomirDoc::IsAlwaysListed(int level, int spell) { return spellList.GetSpecial(level, spell).CStr()[0] == '!'; }

CZellomirDoc::RerollPlace CZellomirDoc::RerollPlaceAtCursor()
{
    if (!view)
        return {};
    const BlockPicks block = FindBlockPicks(view->textCursor().position());
    RerollPlace place;
    place.level = block.level;
    place.spell = block.pick >= 0 && !IsAlwaysListed(block.level, block.spells[size_t(block.pick)]);
    return place;
}

void CZellomirDoc::RecordPicks()
{
    pickLines.Clear();
    for (int level = 0; level < CSpellList::levelCount; ++level)
        pickLines.AddPicks(spellList, level);
}

void CZellomirDoc::RecordEverySpell()
{
    pickLines.Clear();
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        for (int spell = 0; spell < spellList.GetSpellCount(level); ++spell)
            pickLines.Add(level, spell);
    }
}

void CZellomirDoc::OnRerollSpell()
{
    if (!view)
        return;
    const BlockPicks block = FindBlockPicks(view->textCursor().position());
    if (block.pick < 0 || IsAlwaysListed(block.level, block.spells[size_t(block.pick)]))
        return;
    const int level = block.level;
    spellList.SetPicks(level, block.spells);
    if (!RerollPick(spellList, level, block.pick)) {
        emit statusMessage(tr("No other spell of level %1 is left to draw.").arg(level + 1));
        return;
    }
    const std::string line = FormatPickLine(spellList, level, block.pick);
    pickLines.Add(level, spellList.GetPick(level, block.pick));
    emit linesReplaced({block.lines[block.pick]}, {LineText(line, encoding)}, block.header);
    emit statusMessage(tr("Drew another spell of level %1.").arg(level + 1));
}

void CZellomirDoc::OnRerollLevel()
{
    if (!view)
        return;
    const BlockPicks block = FindBlockPicks(view->textCursor().position());
    const int level = block.level;
    if (level < 0)
        return;
    RerollLevel(spellList, level);
    const int count = spellList.GetPickCount(level);
    if (count == 0) {
        emit statusMessage(tr("Level %1 has nothing to draw with the current settings.").arg(level + 1));
        return;
    }
    pickLines.AddPicks(spellList, level);
    QStringList lines;
    for (int p = 0; p < count; ++p)
        lines.append(LineText(FormatPickLine(spellList, level, p), encoding));
    emit linesReplaced(block.lines, lines, block.header);
    emit statusMessage(tr("Drew level %1 again.").arg(level + 1));
}

void CZellomirDoc::OnGenerateWithSeed()
{
    if (seedDlg.DoModal(view ? view->window() : nullptr) != QDialog::Accepted)
        return;
    SeedRandom(seedDlg.seed);
    OnGenerate();
    if (NothingDrawnReason().isEmpty())
        emit statusMessage(tr("Generated with seed %1.").arg(seedDlg.seed));
}
