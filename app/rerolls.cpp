// SPDX-License-Identifier: GPL-3.0-or-later
// CZellomirDoc's re-rolls. The view is editable, so the lines that are still picks
// are found anew each time, by their text, in their level's block; the spell list
// then draws with the picks those lines show, and the view changes only them.
#include "app/zellomirdoc.h"

#include "app/zellomirview.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

QString LineText(const std::string& line, TextEncoding encoding)
{
    // A pick line ends in CR LF; the view holds each line as a paragraph.
    return ToQString(line.substr(0, line.size() - 2), encoding);
}

}  // namespace

CZellomirDoc::BlockPicks CZellomirDoc::FindBlockPicks(int line)
{
    BlockPicks found;
    if (!view)
        return found;
    const QTextDocument* text = view->document();
    // Up to the block's header; an empty line on the way means the line lies in no block.
    QTextBlock header = text->findBlockByNumber(line);
    int level = -1;
    for (; header.isValid(); header = header.previous()) {
        const QString lineText = header.text();
        if (lineText.isEmpty())
            return found;
        level = HeaderLevel(lineText.toStdString());
        if (level >= 0)
            break;
    }
    if (level < 0 || !pickLines.HasLevel(level))
        return found;

    std::vector<std::string> lines;
    QStringList texts;
    for (QTextBlock block = header.next(); block.isValid(); block = block.next()) {
        const QString lineText = block.text();
        if (lineText.isEmpty() || HeaderLevel(lineText.toStdString()) >= 0)
            break;
        lines.push_back(FromQString(lineText, encoding));
        texts.append(lineText);
    }
    found.level = level;
    found.header = header.blockNumber();
    const std::vector<int> spells = pickLines.SpellsOf(spellList, level, lines);
    for (size_t i = 0; i < spells.size(); ++i) {
        // A character that the list's code page lacks reads as '?' in bytes; the text itself must match.
        if (spells[i] < 0 || LineText(spellList.FormatPickLineFor(level, spells[i]), encoding) != texts[qsizetype(i)])
            continue;
        const int number = found.header + 1 + static_cast<int>(i);
        if (number == line)
            found.pick = static_cast<int>(found.spells.size());
        found.lines.append(number);
        found.spells.push_back(spells[i]);
    }
    return found;
}

bool CZellomirDoc::IsAlwaysListed(int level, int spell)
{
    return spellList.GetSpecial(level, spell).CStr()[0] == '!';
}

CZellomirDoc::RerollPlace CZellomirDoc::RerollPlaceAtCursor()
{
    if (!view)
        return {};
    const BlockPicks block = FindBlockPicks(view->textCursor().blockNumber());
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

void CZellomirDoc::OnRerollSpell()
{
    if (!view)
        return;
    const BlockPicks block = FindBlockPicks(view->textCursor().blockNumber());
    if (block.pick < 0 || IsAlwaysListed(block.level, block.spells[size_t(block.pick)]))
        return;
    const int level = block.level;
    spellList.SetPicks(level, block.spells);
    if (!spellList.RerollPick(level, block.pick)) {
        emit statusMessage(tr("No other spell of level %1 is left to draw.").arg(level + 1));
        return;
    }
    const std::string line = spellList.FormatPickLine(level, block.pick);
    pickLines.Add(level, spellList.GetPick(level, block.pick));
    view->ReplaceLines({block.lines[block.pick]}, {LineText(line, encoding)}, block.header);
    emit statusMessage(tr("Drew another spell of level %1.").arg(level + 1));
}

void CZellomirDoc::OnRerollLevel()
{
    if (!view)
        return;
    const BlockPicks block = FindBlockPicks(view->textCursor().blockNumber());
    const int level = block.level;
    if (level < 0)
        return;
    spellList.RerollLevel(level);
    const int count = spellList.GetPickCount(level);
    if (count == 0) {
        emit statusMessage(tr("Level %1 has nothing to draw with the current settings.").arg(level + 1));
        return;
    }
    pickLines.AddPicks(spellList, level);
    QStringList lines;
    for (int p = 0; p < count; ++p)
        lines.append(LineText(spellList.FormatPickLine(level, p), encoding));
    view->ReplaceLines(block.lines, lines, block.header);
    emit statusMessage(tr("Drew level %1 again.").arg(level + 1));
}

void CZellomirDoc::OnGenerateWithSeed()
{
    if (seedDlg.DoModal(view ? view->window() : nullptr) != QDialog::Accepted)
        return;
    spellList.SeedRandom(seedDlg.seed);
    OnGenerate();
    emit statusMessage(tr("Generated with seed %1.").arg(seedDlg.seed));
}
