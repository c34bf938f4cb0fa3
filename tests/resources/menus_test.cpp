// SPDX-License-Identifier: GPL-3.0-or-later
// Menus 128 and 6 against the menus users know: popups, order, ids, labels with
// their mnemonics and key texts, separators and grayed items.
#include "resources/menus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Compares the program's menu lists entry by entry with tables written out by hand. Each test
// fills an array of Row and passes it, with the span from the menu code, to ExpectMenu, which
// works out the expected kind from the row: a null popup means a separator on the bar, id 0 a
// separator inside a popup, and the rest are items. Position counts, so an entry that moves fails
// as one that changes does. A popup has no row of its own; its label is repeated in each of its
// rows.
struct Row {
    const char* popup;  // nullptr: a separator on the bar
    int id;             // 0: a separator
    // Null in both kinds of separator row. In an item it holds the mnemonic's ampersand and, after
    // a tab, the key text, and both are part of the comparison.
    const char* label;
    bool grayed;
};

void ExpectMenu(std::span<const MenuEntry> actual, std::span<const Row> expected)
{
    // Has to be fatal, because the loop reads actual at the positions of expected and a shorter
    // menu would be read past its end. It returns from this helper only; the calling test carries
    // on, so a later ExpectMenu in the same test still runs.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Row& row = expected[i];
        const MenuEntry& entry = actual[i];
        // Building a string from a null label would be undefined, so separator rows are traced by
        // a word: the sixth row of the main menu reads "entry 5 separator".
        SCOPED_TRACE("entry " + std::to_string(i) + " " + (row.label ? row.label : "separator"));
        if (!row.popup) {
            EXPECT_EQ(entry.kind, MenuEntryKind::BarSeparator);
            continue;
        }
        EXPECT_STREQ(entry.popup, row.popup);
        // The popup has been compared by now, so a separator in the wrong popup is caught. The
        // row's label and grayed flag are not looked at.
        if (row.id == 0) {
            EXPECT_EQ(entry.kind, MenuEntryKind::Separator);
            continue;
        }
        EXPECT_EQ(entry.kind, MenuEntryKind::Item);
        EXPECT_EQ(entry.id, row.id);
        // Compares characters. EXPECT_EQ on two char pointers would compare addresses, which can
        // differ for equal labels.
        EXPECT_STREQ(MenuLabel(entry), row.label);
        EXPECT_EQ(entry.grayed, row.grayed);
    }
}

TEST(Menus, MainMenuIsExact)
{
    const Row expected[] = {
        {"&File", 32777, "New So&urce File\tCtrl+K", false},
        {"&File", 32780, "&Load Source File\tCtrl+L", false},
        {"&File", 32779, "Save Source &File\tCtrl+M", false},
        {"&File", 32800, "&Import Spell List...", false},
        // A submenu of the recently used spell lists; grayed while there are none.
        {"&File", 32802, "Recen&t Spell Lists", true},
        {"&File", 0, nullptr, false},
        {"&File", 57600, "&New Document\tCtrl+N", false},
        {"&File", 57601, "&Open Document...\tCtrl+O", false},
        {"&File", 57603, "&Save Document\tCtrl+S", false},
        {"&File", 57604, "Save Document &As...", false},
        {"&File", 32801, "&Export Results...", false},
        {"&File", 0, nullptr, false},
        {"&File", 57607, "&Print...\tCtrl+P", false},
        {"&File", 57609, "Print Pre&view", false},
        {"&File", 57606, "P&rint Setup...", false},
        {"&File", 0, nullptr, false},
        {"&File", 57616, "Recent File", true},
        {"&File", 0, nullptr, false},
        {"&File", 57665, "E&xit", false},
        {"&Edit", 57643, "&Undo\tCtrl+Z", false},
        {"&Edit", 0, nullptr, false},
        {"&Edit", 57635, "Cu&t\tCtrl+X", false},
        {"&Edit", 57634, "&Copy\tCtrl+C", false},
        {"&Edit", 57637, "&Paste\tCtrl+V", false},
        {"&Edit", 57639, "Paste &Special...", false},
        {"&Edit", 57642, "Select A&ll\tCtrl+A", false},
        {"&Edit", 0, nullptr, false},
        {"&Edit", 57636, "&Find...\tCtrl+F", false},
        {"&Edit", 57640, "F&ind Next\tF3", false},
        {"&Edit", 57641, "R&eplace\tCtrl+H", false},
        {"&View", 59392, "&Toolbar", false},
        {"&View", 59393, "&Status Bar", false},
        {"&Generator Options", 32771, "Select # of Spells/&Level to Generate", false},
        {"&Generator Options", 32774, "Select Spell &Sources and Types", false},
        {"&Generator Options", 32778, "&Generate!", false},
        // The Spell Editor item's label is the program's own wording.
        {"&Spell Editor", 32776, "Spell List &Editor...", false},
        {"&Help", 32773, "&How to Use the Quorvane", false},
        {"&Help", 32790, "&User Guide", false},
        {"&Help", 57664, "&About Zellomir...", false},
    };
    ExpectMenu(MainMenu(), expected);
}

TEST(Menus, InPlaceMenuIsExact)
{
    // The two rows with a null popup at the end are entries 12 and 13, so the size check wants 14
    // entries; a list that stops at Exit has 12 and fails.
    const Row expected[] = {
        {"&File", 57600, "&New\tCtrl+N", false},
        {"&File", 57601, "&Open...\tCtrl+O", false},
        {"&File", 57603, "&Save\tCtrl+S", false},
        {"&File", 57604, "Save &As...", false},
        {"&File", 0, nullptr, false},
        {"&File", 57607, "&Print...\tCtrl+P", false},
        {"&File", 57609, "Print Pre&view", false},
        {"&File", 57606, "P&rint Setup...", false},
        {"&File", 0, nullptr, false},
        {"&File", 57616, "Recent File", true},
        {"&File", 0, nullptr, false},
        {"&File", 57665, "E&xit", false},
        {nullptr, 0, nullptr, false},
        {nullptr, 0, nullptr, false},
    };
    ExpectMenu(InPlaceMenu(), expected);
}

TEST(Menus, TheProgramsOwnItemsFollowTheirPopupsOfMenu128)
{
    // None of the ids here, 32781 to 32788, is in the table for MainMenu() above. An item moved
    // from one list to the other therefore fails both tests.
    const Row additions[] = {
        {"&Edit", 0, nullptr, false},
        {"&Edit", 32781, "Re-roll T&his Spell", false},
        {"&Edit", 32782, "Re-roll Le&vel", false},
        {"&Generator Options", 32783, "Generate with See&d...", false},
        {"&Generator Options", 0, nullptr, false},
        {"&Generator Options", 32784, "One Spell per &Name", false},
        {"&Generator Options", 0, nullptr, false},
        {"&Generator Options", 32785, "Save Setup &As...", false},
        {"&Generator Options", 32786, "Set&ups", false},
        {"&Generator Options", 32787, "&Manage Setups...", false},
        {"&Generator Options", 32788, "Use the last setup &with this list", false},
    };
    ExpectMenu(MainMenuAdditions(), additions);
    // Both items repeat an id and a label of the Edit rows above, under another popup, so
    // rewording one of them means changing two tables. The closing separator is expected as a
    // third entry.
    const Row context[] = {
        {"Results", 32781, "Re-roll T&his Spell", false},
        {"Results", 32782, "Re-roll Le&vel", false},
        {"Results", 0, nullptr, false},
    };
    ExpectMenu(ResultsContextMenu(), context);
}

}  // namespace
