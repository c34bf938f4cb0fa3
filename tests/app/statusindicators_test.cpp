// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar's panes: "Ready" whenever no prompt shows, and the CAP, NUM and
// SCRL panes lit from the keyboard lights, read here from a made-up light tree.
#include "app/statusindicators.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The light tree is a temporary folder with one subfolder for each light, holding a file named
// brightness. A test fills it through Light and hands its path to CStatusIndicators, so the state
// of the real keyboard does not matter.
class StatusIndicatorsTest : public ::testing::Test {
protected:
    // Writes root/name/brightness with the given content; nullptr leaves the file out.
    void Light(const char* name, const char* brightness)
    {
        // The folder is made even when the file is left out, which gives a light that exists but
        // cannot be read. A failed ASSERT here leaves this helper only; the calling test runs on.
        ASSERT_TRUE(QDir(root.path()).mkpath(QLatin1String(name)));
        if (!brightness)
            return;
        // Truncate lets a second call replace the first value. The file is flushed and closed when
        // the function returns, before anything reads it.
        QFile file(root.filePath(QLatin1String(name) + QStringLiteral("/brightness")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(brightness);
    }

    QTemporaryDir root;
    QMainWindow window;
};

struct LightRow {
    const char* name;
    std::vector<std::pair<const char*, const char*>> lights;
    bool caps, num, scroll;
};

TEST_F(StatusIndicatorsTest, PanesFollowTheKeyboardLights)
{
    // One lit light is enough among several keyboards: input3 dark and input7 lit still gives CAP.
    // A missing or unreadable brightness counts as dark, and lights with other names change
    // nothing.
    const LightRow rows[] = {
        {"no-lights-at-all", {}, false, false, false},
        {"all-dark",
         {{"input3::capslock", "0\n"}, {"input3::numlock", "0\n"}, {"input3::scrolllock", "0\n"}},
         false,
         false,
         false},
        {"caps-only", {{"input3::capslock", "1\n"}, {"input3::numlock", "0\n"}}, true, false, false},
        {"num-and-scroll", {{"input3::numlock", "1\n"}, {"input3::scrolllock", "1\n"}}, false, true, true},
        {"second-keyboard-lit", {{"input3::capslock", "0\n"}, {"input7::capslock", "1\n"}}, true, false, false},
        {"brightness-missing", {{"input3::capslock", nullptr}}, false, false, false},
        {"brightness-garbage", {{"input3::numlock", "on\n"}}, false, false, false},
        {"other-lights-ignored", {{"phy0-led", "1\n"}, {"input3::kana", "1\n"}}, false, false, false},
    };
    for (const LightRow& row : rows) {
        SCOPED_TRACE(row.name);
        // This deletes the root folder itself, so it has to be made again before lights are added.
        // Without it, a light lit in one row would still be found in the next.
        ASSERT_TRUE(QDir(root.path()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(root.path()));
        for (const auto& [name, brightness] : row.lights)
            Light(name, brightness);
        QStatusBar bar;
        // The lights are read during construction, so the panes can be checked at once without
        // running events. Declared after the bar, the indicators are destroyed before it.
        CStatusIndicators indicators(&bar, root.path());
        EXPECT_EQ(indicators.IsLit(CStatusIndicators::Caps), row.caps);
        EXPECT_EQ(indicators.IsLit(CStatusIndicators::Num), row.num);
        EXPECT_EQ(indicators.IsLit(CStatusIndicators::Scroll), row.scroll);
        EXPECT_EQ(indicators.Pane(CStatusIndicators::Caps)->text(), row.caps ? "CAP" : "");
        EXPECT_EQ(indicators.Pane(CStatusIndicators::Num)->text(), row.num ? "NUM" : "");
        EXPECT_EQ(indicators.Pane(CStatusIndicators::Scroll)->text(), row.scroll ? "SCRL" : "");
    }
}

TEST_F(StatusIndicatorsTest, ReleasingALockKeyReadsTheLightsAgain)
{
    Light("input3::capslock", "0\n");
    auto* indicators = new CStatusIndicators(window.statusBar(), root.path());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(indicators->IsLit(CStatusIndicators::Caps));

    // A simulated key changes no light, so the file is rewritten by hand first. The A key then
    // shows that the change goes unnoticed until a lock key is used.
    Light("input3::capslock", "1\n");
    QTest::keyPress(&window, Qt::Key_A);
    QTest::keyRelease(&window, Qt::Key_A);
    EXPECT_FALSE(indicators->IsLit(CStatusIndicators::Caps)) << "only the lock keys make it look again";
    QTest::keyPress(&window, Qt::Key_CapsLock);
    QTest::keyRelease(&window, Qt::Key_CapsLock);
    EXPECT_TRUE(indicators->IsLit(CStatusIndicators::Caps));
}

TEST_F(StatusIndicatorsTest, ReadyShowsWheneverNoPromptDoes)
{
    auto* indicators = new CStatusIndicators(window.statusBar(), root.path());
    // isVisible() is false for a widget whose window is not shown, so the window has to be up
    // before the pane's visibility means anything.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLabel* ready = indicators->MessagePane();
    EXPECT_EQ(ready->text(), QStringLiteral("Ready"));
    EXPECT_TRUE(ready->isVisible());
    window.statusBar()->showMessage(QStringLiteral("Saves a Quorvane Source File"));
    EXPECT_FALSE(ready->isVisible());
    window.statusBar()->clearMessage();
    EXPECT_TRUE(ready->isVisible());
}

}  // namespace
