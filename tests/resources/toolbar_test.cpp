// SPDX-License-Identifier: GPL-3.0-or-later
// Toolbar 128: the buttons in order with their gaps and tooltips, and an image of
// the right size, drawn and different from the others, for every button.
#include "resources/toolbar.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <string>

#include "resources/commandtable.h"
#include "resources/images.h"

namespace {

// Checks the toolbar's buttons against a fixed table, then the pictures behind them by rendering
// each one. The image tests don't use the table: they walk ToolbarButtons(), skip the gaps, and go
// from the id through FindCommand to an image name and through ToolbarImage to an icon. A new
// button is thus drawn and compared without any change there, while the table must gain a row at
// the same position.
struct Row {
    int id;  // 0: a gap
    const char* tooltip;
};

const Row expected[] = {
    {57600, "New"},  {57601, "Open"},       {57603, "Save"},        {0, nullptr},           {57635, "Cut"},
    {57634, "Copy"}, {57637, "Paste"},      {0, nullptr},           {57607, "Print"},       {57664, "About"},
    {0, nullptr},    {32777, "New Source"}, {32780, "Load Source"}, {32779, "Save Source"}, {32776, "Edit Spells"},
    {0, nullptr},    {32778, "Generate!"},  {32774, "Sources"},     {32771, "Levels"},
};

TEST(Toolbar, ButtonsGapsAndTooltipsAreExact)
{
    const std::span<const int> buttons = ToolbarButtons();
    // Fatal because the loop indexes buttons by the table's positions.
    ASSERT_EQ(buttons.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("position " + std::to_string(i));
        EXPECT_EQ(buttons[i], expected[i].id);
        // A gap has no tooltip to compare; its id was checked on the line before.
        if (expected[i].tooltip) {
            EXPECT_EQ(ToolTipText(buttons[i]), expected[i].tooltip);
        }
    }
}

TEST(Toolbar, EveryButtonHasItsOwnDrawnImageOfSixteenByFifteen)
{
    QSet<QByteArray> seen;
    for (int id : ToolbarButtons()) {
        if (id == TOOLBAR_GAP)
            continue;
        SCOPED_TRACE(id);
        const CommandInfo* info = FindCommand(id);
        ASSERT_NE(info->image, nullptr);
        const QIcon icon = ToolbarImage(info->image);
        ASSERT_FALSE(icon.isNull());
        // One common format makes the byte comparison below fair: ARGB32 takes 4 bytes a pixel
        // with no padding between rows, so an image has 16 x 15 x 4 = 960 bytes and equal bytes
        // mean equal pixels.
        const QImage image = icon.pixmap(QSize(16, 15)).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(image.size(), QSize(16, 15));
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += qAlpha(image.pixel(x, y)) > 0;
        // The bound is 240 / 8 = 30 pixels that aren't fully transparent; 30 fails and 31 passes.
        EXPECT_GT(drawn, 16 * 15 / 8) << "the image is all but empty";
        // This constructor copies the pixels, so the set's entries outlive the image of this
        // round.
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        EXPECT_FALSE(seen.contains(bytes)) << "two buttons share an image";
        seen.insert(bytes);
    }
}

// At twice the density a button shows its own 32 x 30 drawing, not the small one scaled up;
// at the normal density it shows the small one, pixel for pixel.
TEST(Toolbar, EveryImageHasItsDrawingForTwiceTheDensity)
{
    for (int id : ToolbarButtons()) {
        if (id == TOOLBAR_GAP)
            continue;
        const char* name = FindCommand(id)->image;
        SCOPED_TRACE(name);
        const QIcon icon = ToolbarImage(name);
        struct Density {
            qreal ratio;
            QString file;
            QSize pixels;
        };
        const Density densities[] = {
            {1.0, QStringLiteral(":/icons/%1.png").arg(QLatin1String(name)), QSize(16, 15)},
            {2.0, QStringLiteral(":/icons/%1@2x.png").arg(QLatin1String(name)), QSize(32, 30)},
        };
        for (const Density& density : densities) {
            SCOPED_TRACE(density.ratio);
            const QImage drawn(density.file);
            ASSERT_FALSE(drawn.isNull()) << "no " << density.file.toStdString();
            EXPECT_EQ(drawn.size(), density.pixels);
            // The size asked for is in logical pixels and the size of the result in device pixels:
            // 16 x 15 at ratio 2.0 has to give 32 x 30.
            const QPixmap shown = icon.pixmap(QSize(16, 15), density.ratio);
            EXPECT_EQ(shown.size(), density.pixels);
            EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_ARGB32),
                      drawn.convertToFormat(QImage::Format_ARGB32));
        }
    }
}

TEST(Toolbar, UnknownImageNameGivesNoIcon) { EXPECT_TRUE(ToolbarImage("no-such-image").isNull()); }

TEST(ApplicationIcon, HasEverySizeFromSixteenToTwoHundredFiftySix)
{
    const QIcon icon = ApplicationIcon();
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        // An icon lacking a size can hand back a smaller pixmap, so the size is checked on the
        // result as well as in the list.
        EXPECT_EQ(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
    }
}

}  // namespace
