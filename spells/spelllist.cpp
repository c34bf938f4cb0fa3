// SPDX-License-Identifier: GPL-3.0-or-later
// CSpellList: construction, reset, destruction, adding a line, the read side of
// the list and the picks that the draw leaves in it.
#include "spells/spelllist.h"

#include "spells/spelllineparser.h"

#include <cstdlib>
#include <ctime>
#include <utility>

// The delegated constructor builds the empty list first, then rand() is seeded from the clock.
// That seed is shared by the whole program, so each list made this way restarts the sequence for
// every user of rand().
CSpellList::CSpellList() : CSpellList(Unseeded{}) { std::srand(static_cast<unsigned>(std::time(nullptr))); }

// Sets all counts to zero, which is what the other methods go by: a slot at or beyond its count
// holds nothing that may be read. The columns and picks are allocated per level and owned by the
// list.
CSpellList::CSpellList(Unseeded)
    : modified(0), sourceNames(1), typeNames(1), sourceCount(0), typeCount(0), sourceSelected(1), typeSelected(1),
      commentLines(1), commentCount(0), unlistedSpells(0), randomNext(&std::rand), randomMax(RAND_MAX)
{
    for (int level = 0; level < levelCount; ++level) {
        names[level] = new CGrowArray<CDynString>(1);
        sources[level] = new CGrowArray<CDynString>(1);
        types[level] = new CGrowArray<CDynString>(1);
        specials[level] = new CGrowArray<CDynString>(1);
        pages[level] = new CGrowArray<CDynString>(1);
        picks[level] = new CGrowArray<int>(1);
        spellCount[level] = 0;
        eligibleCount[level] = 0;
        requestedCount[level] = 0;
        levelEnabled[level] = 0;
        pickCount[level] = 0;
    }
}

// Frees elements up to their counts. The listed source and type names are copies made by AddName,
// not the spells' own texts, so nothing is deleted twice.
CSpellList::~CSpellList()
{
    for (int level = 0; level < levelCount; ++level) {
        DeleteSpellTexts(level);
        for (int p = 0; p < pickCount[level]; ++p)
            delete *picks[level]->At(p);
    }
    for (int i = 0; i < sourceCount; ++i) {
        delete *sourceNames.At(i);
        delete *sourceSelected.At(i);
    }
    for (int i = 0; i < typeCount; ++i) {
        delete *typeNames.At(i);
        delete *typeSelected.At(i);
    }
    for (int i = 0; i < commentCount; ++i)
        delete *commentLines.At(i);
    // The arrays themselves go last, because the loops above reach the elements through them.
    for (int level = 0; level < levelCount; ++level) {
        delete names[level];
        delete sources[level];
        delete types[level];
        delete specials[level];
        delete pages[level];
        delete picks[level];
    }
}

// Deletes the contents but keeps the column arrays for reuse. Their slots still hold the old
// pointers until an add overwrites them, so each count must drop to zero together with its
// deletion. The picks, the random source and One Spell per Name are not touched.
void CSpellList::Reset()
{
    for (int level = 0; level < levelCount; ++level) {
        DeleteSpellTexts(level);
        spellCount[level] = 0;
        eligibleCount[level] = 0;
        requestedCount[level] = 0;
        levelEnabled[level] = 0;
        requestedDice[level] = Dice();
        keys[level].clear();
        // clear() alone keeps the vector's capacity; this asks for the memory back as well.
        keys[level].shrink_to_fit();
    }
    for (int i = 0; i < sourceCount; ++i) {
        delete *sourceNames.At(i);
        delete *sourceSelected.At(i);
    }
    sourceCount = 0;
    // The index must be emptied with the names, or a lookup would still answer with positions of
    // deleted entries.
    sourceIndex.Clear();
    for (int i = 0; i < typeCount; ++i) {
        delete *typeNames.At(i);
        delete *typeSelected.At(i);
    }
    typeCount = 0;
    typeIndex.Clear();
    for (int i = 0; i < commentCount; ++i)
        delete *commentLines.At(i);
    modified = 0;
    commentCount = 0;
    unlistedSpells = 0;
}

// Only pointers, counts and containers change hands; the spell texts stay where they are in
// memory, and each list then owns, and later deletes, what it received.
void CSpellList::SwapContents(CSpellList& other) noexcept
{
    using std::swap;
    for (int level = 0; level < levelCount; ++level) {
        swap(names[level], other.names[level]);
        swap(sources[level], other.sources[level]);
        swap(types[level], other.types[level]);
        swap(specials[level], other.specials[level]);
        swap(pages[level], other.pages[level]);
        swap(spellCount[level], other.spellCount[level]);
        swap(eligibleCount[level], other.eligibleCount[level]);
        swap(requestedCount[level], other.requestedCount[level]);
        swap(levelEnabled[level], other.levelEnabled[level]);
        swap(requestedDice[level], other.requestedDice[level]);
        swap(keys[level], other.keys[level]);
    }
    // Names, selection flags, counts and indexes have to move together: the keys swapped above
    // hold positions in these lists, and the indexes return positions in them.
    sourceNames.Swap(other.sourceNames);
    typeNames.Swap(other.typeNames);
    sourceSelected.Swap(other.sourceSelected);
    typeSelected.Swap(other.typeSelected);
    commentLines.Swap(other.commentLines);
    swap(sourceCount, other.sourceCount);
    swap(typeCount, other.typeCount);
    swap(commentCount, other.commentCount);
    swap(sourceIndex, other.sourceIndex);
    swap(typeIndex, other.typeIndex);
    swap(unlistedSpells, other.unlistedSpells);
    swap(modified, other.modified);
}

// Leaves the slots and spellCount as they were, so the caller must zero the count or delete the
// columns straight afterwards, as Reset and the destructor do.
void CSpellList::DeleteSpellTexts(int level)
{
    for (int k = 0; k < spellCount[level]; ++k) {
        delete *names[level]->At(k);
        delete *sources[level]->At(k);
        delete *types[level]->At(k);
        delete *specials[level]->At(k);
        delete *pages[level]->At(k);
    }
}

// Returns a string by value; a null slot reads as a default string instead of being dereferenced.
CDynString CSpellList::Text(CGrowArray<CDynString>& column, int index)
{
    const CDynString* text = *column.At(index);
    return text ? *text : CDynString();
}

// The view covers Length() bytes of the stored text itself, so it ends its life with that text; a
// null slot gives an empty view.
std::string_view CSpellList::Bytes(CGrowArray<CDynString>& column, int index)
{
    const CDynString* text = *column.At(index);
    return text ? std::string_view(text->CStr(), static_cast<size_t>(text->Length())) : std::string_view();
}

std::string_view CSpellList::NameBytes(int level, int index) { return Bytes(*names[level], index); }
std::string_view CSpellList::SourceBytes(int level, int index) { return Bytes(*sources[level], index); }
std::string_view CSpellList::TypeBytes(int level, int index) { return Bytes(*types[level], index); }

CDynString CSpellList::GetName(int level, int index) { return Text(*names[level], index); }
CDynString CSpellList::GetSource(int level, int index) { return Text(*sources[level], index); }
CDynString CSpellList::GetType(int level, int index) { return Text(*types[level], index); }
CDynString CSpellList::GetSpecial(int level, int index) { return Text(*specials[level], index); }
CDynString CSpellList::GetPage(int level, int index) { return Text(*pages[level], index); }
CDynString CSpellList::GetSourceName(int i) { return Text(sourceNames, i); }
CDynString CSpellList::GetTypeName(int i) { return Text(typeNames, i); }

// A null slot counts as not selected.
int CSpellList::GetSourceSelected(int i)
{
    const int* flag = *sourceSelected.At(i);
    return flag ? *flag : 0;
}

int CSpellList::GetTypeSelected(int i)
{
    const int* flag = *typeSelected.At(i);
    return flag ? *flag : 0;
}

// Looks the name up through the index; a name that is not listed is ignored and no entry is made
// for it.
void CSpellList::SetSourceSelected(CDynString name, int value)
{
    const int i = FindName(sourceIndex, name);
    if (i >= 0)
        **sourceSelected.At(i) = value;
}

void CSpellList::SetTypeSelected(CDynString name, int value)
{
    const int i = FindName(typeIndex, name);
    if (i >= 0)
        **typeSelected.At(i) = value;
}

// The result is an index into the level's spells; -1 stands for a null slot.
int CSpellList::GetPick(int level, int p)
{
    const int* pick = *picks[level]->At(p);
    return pick ? *pick : -1;
}

// Passes views of the stored texts to AppendSpellLine, which adds 1 to the level: index 2 with
// mark "!" and page "12" gives "!source|name|type|3|12" and the line feed. A page without bytes is
// left out along with its separator.
std::string CSpellList::FormatSpellLine(int level, int index)
{
    std::string line;
    AppendSpellLine(line, Key(**specials[level]->At(index)), Key(**sources[level]->At(index)),
                    Key(**names[level]->At(index)), Key(**types[level]->At(index)), level,
                    Key(**pages[level]->At(index)));
    line += '\n';
    return line;
}

std::string CSpellList::GetCommentLine(int i)
{
    std::string line((*commentLines.At(i))->CStr());
    line += '\n';
    return line;
}

int CSpellList::FindName(const CNameIndex& index, const CDynString& name) const { return index.Find(Key(name)); }

// Returns the position of name, adding it only when it is new, which keeps the list free of
// duplicates. A known name keeps its selection flag; a new one starts selected.
int CSpellList::AddName(CGrowArray<CDynString>& list, CGrowArray<int>& selected, int& count, CNameIndex& index,
                        const CDynString& name)
{
    const int existing = index.Find(Key(name));
    if (existing >= 0)
        return existing;
    const int i = count;
    // The list stores its own copy, and the index is given the bytes of that copy, since the
    // caller's string may be gone after the call.
    CDynString* listed = new CDynString(name);
    *list.At(i) = listed;
    *selected.At(i) = new int(1);
    ++count;
    // No position is passed along, so each new name must be added here exactly once and in list
    // order for the index to agree with the list.
    index.Add(Key(*listed));
    // The new name may be the one that a changed spell lacked. The test spares the walk over all
    // spells when no key is waiting, and it must follow the index entry, through which the keys
    // are looked up.
    if (unlistedSpells > 0)
        ResolveUnlistedSpells();
    return i;
}

// Source and type become their positions in the name lists, or -1 when not listed; nothing is
// added to the lists.
SpellKey CSpellList::KeyOf(const CDynString& source, const CDynString& type, const CDynString& special) const
{
    return SpellKey{FindName(sourceIndex, source), FindName(typeIndex, type), special.First()};
}

// Counts afresh while walking all levels: with two unlisted spells of which the new name completes
// one, the count ends at 1.
void CSpellList::ResolveUnlistedSpells()
{
    unlistedSpells = 0;
    for (int level = 0; level < levelCount; ++level) {
        for (int k = 0; k < spellCount[level]; ++k) {
            SpellKey& key = keys[level][static_cast<size_t>(k)];
            // A complete key stays right, because names are only appended and so positions do not
            // shift.
            if (key.source >= 0 && key.type >= 0)
                continue;
            // Both halves are looked up again, yet one may still be missing, so the spell is
            // counted again below if it is.
            key = KeyOf(**sources[level]->At(k), **types[level]->At(k), **specials[level]->At(k));
            if (key.source < 0 || key.type < 0)
                ++unlistedSpells;
        }
    }
}

// Adds a comment, adds a spell, or drops the line without a sign to the caller when the parser
// finds it is neither. It does not set modified; AddSpell does that for itself.
void CSpellList::AddSpellLine(CDynString line)
{
    line.ReplaceAll("\n", "");
    // The parsed fields are views into line, so line must stay unchanged from here until every
    // piece has been cut from it.
    const SpellLine parsed = ParseSpellLine(Key(line));
    if (parsed.kind == SpellLine::Kind::Comment) {
        *commentLines.At(commentCount) = new CDynString(line);
        ++commentCount;
        return;
    }
    if (parsed.kind != SpellLine::Kind::Spell)
        return;

    // Each text is the line's substring over its field, with the capacities that
    // Substring gives: a page that ends the line is absent, a missing one empty.
    const auto at = [&](std::string_view field) { return static_cast<int>(field.data() - parsed.text.data()); };
    // Substring takes the last position inclusively, hence the -1: in "Src|Bolt|Fire|3" the name
    // starts at 4 and has 4 bytes, so it is cut from 4 to 7.
    const auto cut = [&](std::string_view field) {
        return line.Substring(at(field), at(field) + static_cast<int>(field.size()) - 1);
    };
    CDynString mark = parsed.mark != '\0' ? line.Substring(0, 0) : CDynString(1);
    CDynString source = cut(parsed.source);
    CDynString name = cut(parsed.name);
    CDynString type = cut(parsed.type);
    CDynString page = parsed.hasPage ? line.Substring(at(parsed.page), line.Length()) : CDynString(1);

    // Already an index from 0 to 9; the parser has subtracted 1 and refused other levels.
    const int level = parsed.level;
    // Listing the names must come before source and type are moved away below. It may also run
    // ResolveUnlistedSpells, which does not meet the new spell because spellCount does not include
    // it yet.
    const int sourceAt = AddName(sourceNames, sourceSelected, sourceCount, sourceIndex, source);
    const int typeAt = AddName(typeNames, typeSelected, typeCount, typeIndex, type);

    // The parsed pieces are moved into place: the same texts and capacities as copies.
    const int k = spellCount[level];
    // Reads the mark before it is moved into its column. The key lands at position k, as keys and
    // columns grow in step.
    keys[level].push_back(SpellKey{sourceAt, typeAt, mark.First()});
    *names[level]->At(k) = new CDynString(std::move(name));
    *sources[level]->At(k) = new CDynString(std::move(source));
    *types[level]->At(k) = new CDynString(std::move(type));
    *specials[level]->At(k) = new CDynString(std::move(mark));
    *pages[level]->At(k) = new CDynString(std::move(page));
    // Raised last, so that the spell counts only once its key and all five texts are in place.
    ++spellCount[level];
}

// Sizes both vectors to the current counts, so the source and type positions of a complete key can
// be used directly as indices into them.
void CSpellList::GetSelectionFlags(std::vector<int>& sourceFlags, std::vector<int>& typeFlags)
{
    sourceFlags.resize(static_cast<size_t>(sourceCount));
    typeFlags.resize(static_cast<size_t>(typeCount));
    for (int i = 0; i < sourceCount; ++i)
        sourceFlags[static_cast<size_t>(i)] = GetSourceSelected(i);
    for (int j = 0; j < typeCount; ++j)
        typeFlags[static_cast<size_t>(j)] = GetTypeSelected(j);
}

// Nulls each slot after deleting its number, so that GetPick finds no deleted value there, and
// keeps the array for the next picks.
void CSpellList::DiscardLevelPicks(int level)
{
    for (int p = 0; p < pickCount[level]; ++p) {
        delete *picks[level]->At(p);
        *picks[level]->At(p) = nullptr;
    }
    pickCount[level] = 0;
}

// An empty vector simply leaves the level without picks.
void CSpellList::SetPicks(int level, const std::vector<int>& spells)
{
    DiscardLevelPicks(level);
    AddPicks(level, spells);
}

// Appends in the given order, each index in its own allocation that DiscardLevelPicks or the
// destructor frees. Neither repeated indices nor their range are checked.
void CSpellList::AddPicks(int level, std::span<const int> spells)
{
    for (const int index : spells) {
        *picks[level]->At(pickCount[level]) = new int(index);
        // Counted one by one, so each pick goes to the next slot and is owned as soon as it is
        // stored.
        ++pickCount[level];
    }
}

// The two belong together: maxValue describes the range of next, as RAND_MAX does for the default
// std::rand. Picks already made stay as they are.
void CSpellList::SetRandomSource(RandomFunction next, int maxValue)
{
    randomNext = next;
    randomMax = maxValue;
}
