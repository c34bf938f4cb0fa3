// SPDX-License-Identifier: GPL-3.0-or-later
// CSpellList: the in-memory spell catalogue. Ten levels of five parallel text
// columns (name, source, type, special mark, page), the distinct sources and types
// with their selection flags, the comment lines of the loaded file, the per-level
// generation settings and the picks of the last generation. The draw itself,
// which fills the picks, is generator/'s.
//
// Levels are indices 0..9 here (level 1..10 in files and on screen). Like the rest
// of the core, the operations check no indices: callers stay within the counts.
#pragma once

#include "core/dice.h"
#include "core/dynstring.h"
#include "core/growarray.h"
#include "spells/nameindex.h"
#include "spells/spellkey.h"
#include "spells/spelllineparser.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CSpellList {
public:
    static constexpr int levelCount = spellLevelCount;

    CSpellList();
    // A list loaded beside another and then swapped into it (SwapContents): it
    // leaves the random numbers as they are.
    struct Unseeded { };
    explicit CSpellList(Unseeded);
    ~CSpellList();
    CSpellList(const CSpellList&) = delete;
    CSpellList& operator=(const CSpellList&) = delete;

    void Reset();
    // Trades with other everything a load replaces: the spells, the sources and types
    // with their selections, the comment lines, the level settings and modified. The
    // picks, the random source and One Spell per Name stay with each list.
    void SwapContents(CSpellList& other) noexcept;
    // Parses one line (without its line break) and adds a spell or a comment line.
    void AddSpellLine(CDynString line);

    CDynString GetName(int level, int index);
    CDynString GetSource(int level, int index);
    CDynString GetType(int level, int index);
    // The same texts as bytes in place, without a copy; valid until the list changes.
    std::string_view NameBytes(int level, int index);
    std::string_view SourceBytes(int level, int index);
    std::string_view TypeBytes(int level, int index);
    CDynString GetSpecial(int level, int index);
    CDynString GetPage(int level, int index);
    int GetSpellCount(int level) const { return spellCount[level]; }

    CDynString GetSourceName(int i);
    CDynString GetTypeName(int i);
    int GetSourceCount() const { return sourceCount; }
    int GetTypeCount() const { return typeCount; }
    int GetSourceSelected(int i);
    int GetTypeSelected(int i);
    void SetSourceSelected(CDynString name, int value);
    void SetTypeSelected(CDynString name, int value);

    int GetEligibleCount(int level) const { return eligibleCount[level]; }
    void SetRequestedCount(int level, int n) { requestedCount[level] = n; }
    int GetRequestedCount(int level) const { return requestedCount[level]; }
    // A level's count as dice, which each draw rolls first (no dice: none is set);
    // emptied with the level settings.
    void SetRequestedDice(int level, const Dice& dice) { requestedDice[level] = dice; }
    const Dice& GetRequestedDice(int level) const { return requestedDice[level]; }
    void SetLevelEnabled(int level, int flag) { levelEnabled[level] = flag; }
    int GetLevelEnabled(int level) const { return levelEnabled[level]; }
    int GetPickCount(int level) const { return pickCount[level]; }
    // The spell index of pick p of a level (0 <= p < GetPickCount(level)).
    int GetPick(int level, int p);

    // The spell as one line of a spell source file, line feed included.
    std::string FormatSpellLine(int level, int index);
    // Comment line i followed by one line feed.
    std::string GetCommentLine(int i);
    int GetCommentCount() const { return commentCount; }

    // Editing (spells/spellediting.cpp). Each change sets modified to 1.
    int FindSpell(int level, CDynString name);
    // The first spell of the level with this very name, source and type (bytes
    // compared exactly), or -1: the one spell a new one would repeat.
    int FindSameSpell(int level, CDynString name, CDynString source, CDynString type);
    void ChangeSpell(int level, int index, CDynString name, CDynString source, CDynString type, CDynString special,
                     CDynString page);
    void RemoveSpell(int level, int index);
    void AddSpell(int level, CDynString name, CDynString source, CDynString type, CDynString special, CDynString page);

    // What the draw (generator/) reads and writes; it keeps its rules there.
    // Per spell of a level the key that the draw looks at, in list order.
    std::span<const SpellKey> GetKeys(int level) const { return keys[level]; }
    // The selected flag of every listed source and type, by their index.
    void GetSelectionFlags(std::vector<int>& sourceFlags, std::vector<int>& typeFlags);
    void SetEligibleCount(int level, int n) { eligibleCount[level] = n; }
    // Spell indices per level.
    using LevelSpells = std::array<std::vector<int>, levelCount>;
    // The picks of a level, in pick order; they replace the level's picks.
    void SetPicks(int level, const std::vector<int>& spells);
    // More picks of a level after those it has, for a draw stored in parts.
    void AddPicks(int level, std::span<const int> spells);
    // Puts spell index in place of pick p of a level.
    void SetPick(int level, int p, int index) { **picks[level]->At(p) = index; }
    // The texts of a spell as views of the list's own, valid until it changes.
    std::string_view ViewName(int level, int index) { return Key(**names[level]->At(index)); }
    std::string_view ViewSource(int level, int index) { return Key(**sources[level]->At(index)); }
    std::string_view ViewType(int level, int index) { return Key(**types[level]->At(index)); }
    std::string_view ViewPage(int level, int index) { return Key(**pages[level]->At(index)); }
    // One Spell per Name: a draw or re-roll rejects a spell whose name is already
    // among its level's picks, as if it were picked. A program option, so loading
    // or emptying the list leaves it as it is.
    void SetOneSpellPerName(bool on) { onePerName = on; }
    bool GetOneSpellPerName() const { return onePerName; }

    // The draw takes its numbers from rand(), seeded once at construction; a test
    // may give it a source of a smaller range to reach the wide-level path.
    using RandomFunction = int (*)();
    void SetRandomSource(RandomFunction next, int maxValue);
    RandomFunction GetRandomFunction() const { return randomNext; }
    int GetRandomMax() const { return randomMax; }

    // Nonzero when the list changed since it was last emptied, loaded or saved.
    int modified;

private:
    static CDynString Text(CGrowArray<CDynString>& column, int index);
    static std::string_view Bytes(CGrowArray<CDynString>& column, int index);
    static std::string_view Key(const CDynString& text) { return {text.CStr(), static_cast<size_t>(text.Length())}; }
    int FindName(const CNameIndex& index, const CDynString& name) const;
    int AddName(CGrowArray<CDynString>& names, CGrowArray<int>& selected, int& count, CNameIndex& index,
                const CDynString& name);
    SpellKey KeyOf(const CDynString& source, const CDynString& type, const CDynString& special) const;
    void ResolveUnlistedSpells();
    void DeleteSpellTexts(int level);
    void DiscardLevelPicks(int level);

    CGrowArray<CDynString>* names[levelCount];
    CGrowArray<CDynString>* sources[levelCount];
    CGrowArray<CDynString>* types[levelCount];
    CGrowArray<CDynString>* specials[levelCount];
    CGrowArray<CDynString>* pages[levelCount];
    CGrowArray<CDynString> sourceNames;
    CGrowArray<CDynString> typeNames;
    int spellCount[levelCount];
    int sourceCount;
    int typeCount;
    CGrowArray<int> sourceSelected;
    CGrowArray<int> typeSelected;
    int eligibleCount[levelCount];
    int requestedCount[levelCount];
    int levelEnabled[levelCount];
    Dice requestedDice[levelCount];
    CGrowArray<int>* picks[levelCount];
    int pickCount[levelCount];
    CGrowArray<CDynString> commentLines;
    int commentCount;

    // Lookup of a source or type by its bytes; gives the same first-equal entry
    // as a scan from index 0, since the lists never hold two equal names.
    CNameIndex sourceIndex;
    CNameIndex typeIndex;
    // Per spell its key, beside its texts.
    std::vector<SpellKey> keys[levelCount];
    // Spells whose source or type is not listed (only a change can make one).
    int unlistedSpells;
    RandomFunction randomNext;
    int randomMax;
    bool onePerName = false;
};
