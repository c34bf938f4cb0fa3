// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/generationfill.h"

#include "app/richtext/paragraphgroups.h"
#include "generator/report.h"
#include "spells/spelllist.h"

namespace {

// Reports of fewer lines go in at once: they take no longer than one part.
constexpr int kWholeBelow = 20000;
// The report is made and put in this many lines at a time, between looks at the clock.
constexpr int kLinesPerStep = 4096;

}  // namespace

CGenerationFill::CGenerationFill(CSpellList& list, TextEncoding encoding, QTextCursor cursor, Done done)
    : list(list), encoding(encoding), cursor(std::move(cursor)), whenDone(std::move(done)), plan(PrepareDraw(list))
{
    long long lines = 0;
    for (int at = 0; at < CSpellList::levelCount; ++at) {
        if (list.GetLevelEnabled(at) != 0)
            lines += list.GetRequestedCount(at);
    }
    whole = lines < kWholeBelow;
}

CGenerationFill::~CGenerationFill()
{
    if (!levelDrawn && level < CSpellList::levelCount)
        DrawLevelOf(list, level, plan);
    for (int rest = level + 1; rest < CSpellList::levelCount; ++rest)
        DrawLevelOf(list, rest, plan);
}

bool CGenerationFill::FillFor(std::chrono::nanoseconds time)
{
    if (done)
        return true;
    const bool untimed = whole || time == std::chrono::nanoseconds::max();
    const auto end = untimed ? std::chrono::steady_clock::time_point::max() : std::chrono::steady_clock::now() + time;
    cursor.joinPreviousEditBlock();
    while (!done) {
        Step();
        if (std::chrono::steady_clock::now() >= end)
            break;
    }
    cursor.endEditBlock();
    if (done)
        whenDone(std::move(report), text);
    return done;
}

void CGenerationFill::Step()
{
    // Which blocks are groups depends on whether the whole text is long: nothing goes in until
    // that is known.
    const bool planned = inserter || AllMade() || paragraphs.size() >= std::size_t(ParagraphGroups::kGroupFrom);
    if (planned && inserted < paragraphs.size()) {
        InsertPart();
        return;
    }
    if (!AllMade()) {
        MakeReportPart();
        return;
    }
    // The text after the last line break is a paragraph of its own, empty.
    if (!inserter)
        inserter.emplace(cursor, qsizetype(paragraphs.size()) + 1);
    inserter->Add(QStringView());
    inserter->Flush();
    done = true;
}

void CGenerationFill::MakeReportPart()
{
    if (!levelDrawn) {
        DrawLevelOf(list, level, plan);
        levelDrawn = true;
        nextPick = 0;
        return;
    }
    const int count = list.GetPickCount(level);
    const int to = std::min(count, nextPick + kLinesPerStep);
    const std::size_t from = report.size();
    AppendReportPart(report, list, level, nextPick, to);
    nextPick = to;
    if (nextPick >= count) {
        ++level;
        levelDrawn = false;
    }
    if (report.size() == from)
        return;
    // Every part ends with a line break, so that its lines are those of the whole report.
    const qsizetype base = text.size();
    text += ToQString(report.substr(from), encoding);
    const std::vector<QStringView> made = PlainParagraphs(QStringView(text).mid(base));
    for (std::size_t i = 0; i + 1 < made.size(); ++i)
        paragraphs.emplace_back(made[i].data() - text.constData(), made[i].size());
}

void CGenerationFill::InsertPart()
{
    if (!inserter)
        inserter.emplace(cursor, AllMade() ? qsizetype(paragraphs.size()) + 1 : ParagraphGroups::kGroupFrom);
    const std::size_t to = std::min(paragraphs.size(), inserted + kLinesPerStep);
    for (; inserted < to; ++inserted)
        inserter->Add(QStringView(text).mid(paragraphs[inserted].first, paragraphs[inserted].second));
    inserter->Flush();
}
