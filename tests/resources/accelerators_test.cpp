// SPDX-License-Identifier: GPL-3.0-or-later
// Accelerators 128 and 6 against the keys users know, both as the text users read
// and as the Qt key that the program listens for.
#include "resources/accelerators.h"

#include <gtest/gtest.h>

#include <QKeySequence>

namespace {

// Compares two accelerator tables with lists written out here, entry by entry and in order,
// through one shared helper. Each row ties the text shown to users to the Qt key and the command
// id, so a change to any of the three is noticed. An id may appear twice, as 57634 does for Ctrl+C
// and Ctrl+Insert, because a command can have two keys.
struct Row {
    const char* keys;
    QKeyCombination key;
    int id;
};

void ExpectAccelerators(std::span<const AcceleratorEntry> actual, std::span<const Row> expected)
{
    // Guards the indexing below. It leaves only this helper, not the calling test, and works here
    // because the helper returns void.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].keys);
        EXPECT_STREQ(actual[i].keys, expected[i].keys);
        // On failure the actual key is printed in readable form, such as "Ctrl+A".
        EXPECT_EQ(actual[i].key, expected[i].key)
            << QKeySequence(actual[i].key).toString(QKeySequence::PortableText).toStdString();
        EXPECT_EQ(actual[i].id, expected[i].id);
    }
}

TEST(Accelerators, MainKeysAreExact)
{
    // Alt+Enter is listed with Key_Return, which is Qt's name for the main Enter key; Key_Enter is
    // the one on the keypad.
    const Row expected[] = {
        {"Ctrl+A", Qt::CTRL | Qt::Key_A, 57642},
        {"Ctrl+C", Qt::CTRL | Qt::Key_C, 57634},
        {"Ctrl+F", Qt::CTRL | Qt::Key_F, 57636},
        {"Ctrl+H", Qt::CTRL | Qt::Key_H, 57641},
        {"Ctrl+K", Qt::CTRL | Qt::Key_K, 32777},
        {"Ctrl+L", Qt::CTRL | Qt::Key_L, 32780},
        {"Ctrl+M", Qt::CTRL | Qt::Key_M, 32779},
        {"Ctrl+N", Qt::CTRL | Qt::Key_N, 57600},
        {"Ctrl+O", Qt::CTRL | Qt::Key_O, 57601},
        {"Ctrl+P", Qt::CTRL | Qt::Key_P, 57607},
        {"Ctrl+S", Qt::CTRL | Qt::Key_S, 57603},
        {"Ctrl+V", Qt::CTRL | Qt::Key_V, 57637},
        {"Alt+Backspace", Qt::ALT | Qt::Key_Backspace, 57643},
        {"Shift+Delete", Qt::SHIFT | Qt::Key_Delete, 57635},
        {"Esc", QKeyCombination(Qt::Key_Escape), 32768},
        {"F3", QKeyCombination(Qt::Key_F3), 57640},
        {"F6", QKeyCombination(Qt::Key_F6), 57680},
        {"Shift+F6", Qt::SHIFT | Qt::Key_F6, 57681},
        {"Ctrl+Insert", Qt::CTRL | Qt::Key_Insert, 57634},
        {"Shift+Insert", Qt::SHIFT | Qt::Key_Insert, 57637},
        {"Alt+Enter", Qt::ALT | Qt::Key_Return, 57860},
        {"Ctrl+X", Qt::CTRL | Qt::Key_X, 57635},
        {"Ctrl+Z", Qt::CTRL | Qt::Key_Z, 57643},
    };
    ExpectAccelerators(MainAccelerators(), expected);
}

TEST(Accelerators, InPlaceKeysAreExact)
{
    // Each of these keys has the same id in the main table, but the order differs: Ctrl+P comes
    // after Ctrl+S here.
    const Row expected[] = {
        {"Ctrl+N", Qt::CTRL | Qt::Key_N, 57600},         {"Ctrl+O", Qt::CTRL | Qt::Key_O, 57601},
        {"Ctrl+S", Qt::CTRL | Qt::Key_S, 57603},         {"Ctrl+P", Qt::CTRL | Qt::Key_P, 57607},
        {"F6", QKeyCombination(Qt::Key_F6), 57680},      {"Shift+F6", Qt::SHIFT | Qt::Key_F6, 57681},
        {"Esc", QKeyCombination(Qt::Key_Escape), 32768},
    };
    ExpectAccelerators(InPlaceAccelerators(), expected);
}

}  // namespace
