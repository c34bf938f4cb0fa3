// SPDX-License-Identifier: GPL-3.0-or-later
// The help text, in the fourteen pieces it has always been made of, each shown in the
// user's language; the blank lines between its sections come from the pieces that end
// in "\n\n".
#include "app/howtouse.h"

#include <QCoreApplication>

// Keeps the help box's wording as literals marked for translation and joins the body on request.
// The caption is handed out as the bare literal, which the frame looks up when it shows the box,
// while HowToUseText looks up its own pieces at each call.
const char* HowToUseCaption() { return QT_TRANSLATE_NOOP("HowToUse", "Quorvane Help"); }

std::string HowToUseText()
{
    // The marks leave the literals unchanged, so the static array holds English in any language.
    // Some sentences run on from one piece to the next, so the order and the blanks at the ends
    // matter. The English text is also the lookup key: a changed piece no longer finds its old
    // translation.
    static const char* const pieces[] = {
        QT_TRANSLATE_NOOP("HowToUse", "Description of the various options on the Quorvane:\n\n"),
        QT_TRANSLATE_NOOP("HowToUse", "Spell Levels and Number of Spells to Generate:\n"),
        QT_TRANSLATE_NOOP(
            "HowToUse",
            "  Use the arrows next to each level's input box (or use the input box) to select the number of "),
        QT_TRANSLATE_NOOP(
            "HowToUse",
            "spells to generate.  Make sure the \"level\" button is pressed to generate spells of that level. "),
        QT_TRANSLATE_NOOP("HowToUse", "Default is off.\n\n"),
        QT_TRANSLATE_NOOP("HowToUse", "Type and Source menus:\n"),
        QT_TRANSLATE_NOOP(
            "HowToUse",
            "  These areas are for determining which sources (book) and type of spells (Magic-user, clerical, "),
        QT_TRANSLATE_NOOP("HowToUse", "Wild Magic, etc.) you want to generate from.\n\n"),
        QT_TRANSLATE_NOOP("HowToUse", "Central Message Box:\n"),
        QT_TRANSLATE_NOOP(
            "HowToUse",
            "  This box is the results box for everything you do in the program.  It will display the spells "),
        QT_TRANSLATE_NOOP(
            "HowToUse",
            "in a simple format.  If your QVL source file has page numbers, it will display page numbers, too.\n\n"),
        QT_TRANSLATE_NOOP("HowToUse", "Generate Button:\n"),
        QT_TRANSLATE_NOOP("HowToUse", "  This should be obvious, but if not... it generates the random spells.\n\n"),
        QT_TRANSLATE_NOOP("HowToUse",
                          "Note: You can use this program for any level based spell system (up to 10 levels.)"),
    };
    std::string text;
    // A piece without a translation comes back in English, so none drops out.
    for (const char* piece : pieces)
        text += QCoreApplication::translate("HowToUse", piece).toStdString();
    return text;
}
