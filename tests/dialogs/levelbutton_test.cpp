// SPDX-License-Identifier: GPL-3.0-or-later
// CLevelButton: a pressed level wears the palette's highlight in every style and
// palette, and a screen reader hears its level and whether it is on.
#include "dialogs/levelbutton.h"

#include <QAccessible>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// setColor without a colour group sets the active, inactive and disabled groups alike, so the
// colours hold for a button whose window is not active.
QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Light, QColor(80, 80, 80));
    dark.setColor(QPalette::Mid, QColor(40, 40, 40));
    dark.setColor(QPalette::Dark, QColor(25, 25, 25));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

// Straight-line distance in RGB, from 0 to about 442. The dark window colour (53, 53, 53) and the
// highlight (42, 130, 218) differ by 11, 77 and 165, which gives about 182.
double Distance(QColor a, QColor b)
{
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

// The style is a key for QStyleFactory, and the name becomes the suffix of the test's name.
struct LookRow {
    const char* name;
    const char* style;
    bool dark;
};

class LevelButtonLook : public testing::TestWithParam<LookRow> { };

TEST_P(LevelButtonLook, APressedButtonWearsTheHighlightAndAReleasedOneDoesNot)
{
    const LookRow& row = GetParam();
    // Declared before the button so that it is destroyed after it: QWidget::setStyle does not take
    // ownership of the style.
    std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(row.style)));
    ASSERT_NE(style, nullptr);
    CLevelButton button(3, QStringLiteral("&3"));
    button.setStyle(style.get());
    // The palette is set explicitly in both cases, so the colours do not come from the desktop the
    // test runs on.
    button.setPalette(row.dark ? DarkPalette() : style->standardPalette());
    button.resize(26, 16);
    const QColor highlight = button.palette().color(QPalette::Highlight);
    // The face beside the caption.
    auto face = [&] { return button.grab().toImage().pixelColor(4, button.height() / 2); };

    // The released face is sampled first, from the same button and the same pixel, so the checked
    // state is what differs between the two colours.
    const QColor released = face();
    button.setChecked(true);
    const QColor pressed = face();
    // The limits are apart on purpose: a style may shade the pressed face by up to 64 and still
    // pass, while a released face has to be more than 96 away from the highlight.
    EXPECT_LT(Distance(pressed, highlight), 64) << pressed.name().toStdString();
    EXPECT_GT(Distance(released, highlight), 96) << released.name().toStdString();
    EXPECT_GT(Distance(pressed, released), 96);
}

INSTANTIATE_TEST_SUITE_P(StylesAndPalettes, LevelButtonLook,
                         testing::Values(LookRow{"fusion_light", "Fusion", false},
                                         LookRow{"fusion_dark", "Fusion", true},
                                         LookRow{"windows_light", "Windows", false},
                                         LookRow{"windows_dark", "Windows", true}),
                         [](const testing::TestParamInfo<LookRow>& info) { return std::string(info.param.name); });

// The spoken name comes from the level number and has no ampersand, unlike the caption with its
// mnemonic.
TEST(LevelButton, IsACheckableButtonNamedByItsLevelThatSaysOnOrOff)
{
    CLevelButton button(7, QStringLiteral("&7"));
    EXPECT_TRUE(button.isCheckable());
    EXPECT_EQ(button.text(), "&7");
    // Qt's accessibility cache owns this interface, so it is not deleted here. The same pointer is
    // asked again after each change, so the description has to follow the button's current state.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&button);
    EXPECT_EQ(spoken->text(QAccessible::Name), "Level 7");
    EXPECT_EQ(spoken->text(QAccessible::Description), "off");
    button.setChecked(true);
    EXPECT_EQ(spoken->text(QAccessible::Description), "on");
    EXPECT_TRUE(spoken->state().checked);
    button.toggle();
    EXPECT_EQ(spoken->text(QAccessible::Description), "off");
}

}  // namespace
