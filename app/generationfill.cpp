// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/generationfill.h"

#include "app/richtext/paragraphgroups.h"
#include "generator/report.h"
#include "spells/spelllist.h"

namespace {

// A draw over fewer spells and lines goes in at once: it takes no longer than one part.
constexpr long long kWholeBelow = 20000;
// The report is made and put in this many lines at a time, between looks at the clock.
constexpr int kLinesPerStep = 4096;

}  // namespace

CGenerationFill::CGenerationFill(CSpellList& list, TextEncoding encoding, QTextCursor cursor, Done done)
    : list(list), encoding(encoding), cursor(std::move(cursor)), whenDone(std::move(done)), plan(PrepareDraw(list))
{
    long long work = 0;
    for (int at = 0; at < CSpellList::levelCount; ++at) {
        if (list.GetLevelEnabled(at) != 0)
            work += std::max(0, list.GetRequestedCount(at)) + list.GetSpellCount(at);
    }
    whole = work < kWholeBelow;
}

CGenerationFill::~CGenerationFill()
{
    if (AllMade())
        return;
    if (!draw)
        draw.emplace(list, level, plan);
    while (!draw->Step()) { }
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
    bool stepped = false;
    while (!released) {
        Step();
        stepped = true;
        if (std::chrono::steady_clock::now() >= end)
            break;
    }
    cursor.endEditBlock();
    // Taking the report over keeps all of its blocks: after a long one, in a part of its own.
    if (released && (untimed || !stepped || inserted < std::size_t(kWholeBelow))) {
        done = true;
        whenDone(std::move(report), blocks->TakeBlocks());
    }
    return done;
}

void CGenerationFill::Step()
{
    // The text of a long report is much memory: it goes as soon as it has served, in a part of
    // its own.
    if (read) {
        text = QString();
        released = true;
        return;
    }
    if (allIn) {
        read = blocks->Read(kLinesPerStep);
        return;
    }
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
    allIn = true;
    paragraphs = {};
    blocks.emplace(text, list);
}

void CGenerationFill::MakeReportPart()
{
    if (!draw) {
        draw.emplace(list, level, plan);
        nextPick = 0;
        return;
    }
    // The lines of the picks drawn so far go first, so that the top of a long level shows while
    // the rest of it is drawn.
    const int count = list.GetPickCount(level);
    if (draw->Total() < 0 || nextPick >= count) {
        if (!draw->IsDone())
            draw->Step();
        else {
            draw.reset();
            ++level;
        }
        return;
    }
    const int to = std::min(count, nextPick + kLinesPerStep);
    const std::size_t from = report.size();
    AppendReportPart(report, list, level, nextPick, to, draw->Total());
    const bool first = nextPick == 0;
    nextPick = to;
    // Every part ends with a line break, so that its lines are those of the whole report.
    const qsizetype base = text.size();
    text += ToQString(report.substr(from), encoding);
    const std::vector<QStringView> made = PlainParagraphs(QStringView(text).mid(base));
    for (std::size_t i = 0; i + 1 < made.size(); ++i)
        paragraphs.emplace_back(made[i].data() - text.constData(), made[i].size());
    if (first)
        MakeRoomForTheRest(double(report.size() - from) / to, draw->Total() - to);
}

void CGenerationFill::MakeRoomForTheRest(double bytesPerLine, int levelLinesLeft)
{
    // A long report would otherwise grow by copies of all of it, each a freeze of its own. The
    // lines of a level are a sample of its spells, so its first part tells how long the rest is;
    // room not used takes address space only.
    long long lines = levelLinesLeft + 1;  // and the blank line after them
    for (int later = level + 1; later < CSpellList::levelCount; ++later) {
        if (list.GetLevelEnabled(later) != 0)
            lines += std::max(0, list.GetRequestedCount(later)) + 2;
    }
    constexpr double margin = 1.25;
    const auto bytes = std::size_t(double(lines) * bytesPerLine * margin);
    if (report.capacity() < report.size() + bytes)
        report.reserve(report.size() + bytes);
    // No character of the text takes more than one byte of the report.
    if (std::size_t(text.capacity()) < std::size_t(text.size()) + bytes)
        text.reserve(text.size() + qsizetype(bytes));
    const auto more = std::size_t(double(lines) * margin);
    if (paragraphs.capacity() < paragraphs.size() + more)
        paragraphs.reserve(paragraphs.size() + more);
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
