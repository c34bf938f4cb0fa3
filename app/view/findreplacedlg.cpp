// SPDX-License-Identifier: GPL-3.0-or-later
// CFindReplaceDlg: searches with CTextFinder, which finds what QTextDocument's find does in a
// fraction of its time; a search that finds nothing says so in the dialog instead of in a box of
// its own.
#include "app/view/findreplacedlg.h"

#include "app/view/textfinder.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

// Searches the view's document and replaces in it, with the view's own selection as the link
// between the steps. FindNext selects a match and starts the next search behind it; ReplaceCurrent
// replaces the selection if it fits the search, then calls FindNext. ReplaceAll goes through the
// document with cursors of its own instead. The search text and options are read from the fields
// at each search, so a change applies at once. Cancel only hides the dialog, so FindNext can still
// repeat the search afterwards.
CFindReplaceDlg::CFindReplaceDlg(QTextEdit* view, QWidget* parent) : QDialog(parent), view(view)
{
    auto* layout = new QGridLayout(this);
    findField = new QLineEdit(this);
    replaceField = new QLineEdit(this);
    auto* findLabel = new QLabel(tr("Fi&nd what:"), this);
    findLabel->setBuddy(findField);
    replaceLabel = new QLabel(tr("Re&place with:"), this);
    replaceLabel->setBuddy(replaceField);
    matchCase = new QCheckBox(tr("Match &case"), this);
    wholeWord = new QCheckBox(tr("Match &whole word only"), this);
    auto* findButton = new QPushButton(tr("&Find Next"), this);
    findButton->setDefault(true);
    replaceButton = new QPushButton(tr("&Replace"), this);
    replaceAllButton = new QPushButton(tr("Replace &All"), this);
    auto* closeButton = new QPushButton(tr("Cancel"), this);
    note = new QLabel(this);

    layout->addWidget(findLabel, 0, 0);
    layout->addWidget(findField, 0, 1);
    layout->addWidget(findButton, 0, 2);
    layout->addWidget(replaceLabel, 1, 0);
    layout->addWidget(replaceField, 1, 1);
    layout->addWidget(replaceButton, 1, 2);
    layout->addWidget(matchCase, 2, 1);
    layout->addWidget(replaceAllButton, 2, 2);
    layout->addWidget(wholeWord, 3, 1);
    layout->addWidget(closeButton, 3, 2);
    layout->addWidget(note, 4, 0, 1, 3);

    connect(findButton, &QPushButton::clicked, this, &CFindReplaceDlg::FindNext);
    connect(replaceButton, &QPushButton::clicked, this, &CFindReplaceDlg::ReplaceCurrent);
    connect(replaceAllButton, &QPushButton::clicked, this, &CFindReplaceDlg::ReplaceAll);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::hide);
}

// One dialog serves both uses; for finding alone, the replace widgets are hidden but keep their
// contents.
void CFindReplaceDlg::Show(bool replace)
{
    setWindowTitle(replace ? tr("Replace") : tr("Find"));
    replaceLabel->setVisible(replace);
    replaceField->setVisible(replace);
    replaceButton->setVisible(replace);
    replaceAllButton->setVisible(replace);
    note->clear();
    const QString selected = view->textCursor().selectedText();
    // Qt marks line ends in selected text with these two separators, not with "\n". A selection
    // over several lines does not fit the one-line field, so the earlier search text stays.
    const bool oneLine = !selected.contains(QChar::ParagraphSeparator) && !selected.contains(QChar::LineSeparator);
    if (!selected.isEmpty() && oneLine)
        findField->setText(selected);
    show();
    // The dialog may be open already behind another window, where show alone would not bring it
    // forward.
    raise();
    activateWindow();
    findField->setFocus();
    // Typing then replaces the old search text at once.
    findField->selectAll();
}

bool CFindReplaceDlg::HasSearch() const { return !findField->text().isEmpty(); }

bool CFindReplaceDlg::FindNext()
{
    note->clear();
    if (!HasSearch())
        return false;
    const CTextFinder finder = Finder();
    QTextDocument& text = *view->document();
    // The end of the selection, so that the match just found is not found again; without a
    // selection this is the caret.
    const int from = view->textCursor().selectionEnd();
    QTextCursor found = finder.Find(text, from);
    // Around from the start, no further than the block where the search began: the text beyond it
    // was searched already.
    if (found.isNull())
        found = finder.Find(text, 0, text.findBlock(from));
    // The view is not touched on this path, so the caret and selection stay where they were.
    if (found.isNull()) {
        note->setText(tr("\"%1\" was not found.").arg(findField->text()));
        return false;
    }
    // The match becomes the selection, which SelectionMatches tests and the next search starts
    // from.
    view->setTextCursor(found);
    return true;
}

CTextFinder CFindReplaceDlg::Finder() const
{
    return CTextFinder(findField->text(), matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive,
                       wholeWord->isChecked());
}

// Compares text only, so a selection made by hand counts like one that FindNext made. With Match
// case off, "Spell" fits "spell".
bool CFindReplaceDlg::SelectionMatches() const
{
    const QString selected = view->textCursor().selectedText();
    const Qt::CaseSensitivity sensitivity = matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return !selected.isEmpty() && selected.compare(findField->text(), sensitivity) == 0;
}

bool CFindReplaceDlg::ReplaceCurrent()
{
    // If no match is selected yet, this call only finds one, and the next call replaces it. After
    // the insertion the caret stands behind the new text, so the search goes on from there. An
    // empty replacement deletes the match.
    if (SelectionMatches())
        view->textCursor().insertText(replaceField->text());
    return FindNext();
}

int CFindReplaceDlg::ReplaceAll()
{
    if (!HasSearch())
        return 0;
    const CTextFinder finder = Finder();
    QTextDocument* text = view->document();
    // One edit block, so that one Undo takes every replacement back.
    QTextCursor block(text);
    // This cursor only opens and closes the edit block. Each way out after this line must reach
    // endEditBlock.
    block.beginEditBlock();
    int count = 0;
    // Starts at the top wherever the caret is, and does not wrap. After insertText the cursor
    // stands behind the new text with nothing selected, so the replacement is not searched again:
    // "a" replaced by "aa" turns "a a" into "aa aa" with a count of 2, and the loop ends.
    for (QTextCursor found = finder.Find(*text, 0); !found.isNull(); found = finder.Find(*text, found.selectionEnd())) {
        found.insertText(replaceField->text());
        ++count;
    }
    block.endEditBlock();
    note->setText(tr("%1 replaced.").arg(count));
    return count;
}
