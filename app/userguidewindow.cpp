// SPDX-License-Identifier: GPL-3.0-or-later
// The user guide window: the guide's Markdown read from the resources, its pictures
// found beside it, and find as in the results view (from the caret on, round once).
#include "app/userguidewindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

// Outside any namespace: the registration function is declared at file scope.
static void RegisterGuide()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(userguide);
        return true;
    }();
    (void)registered;
}

namespace {

// Enter finds the next match, Shift+Enter the one before.
class CFindField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void(bool)> find;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            find((event->modifiers() & Qt::ShiftModifier) != 0);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

}  // namespace

CUserGuideWindow::CUserGuideWindow(QWidget* parent) : QDialog(parent)
{
    RegisterGuide();
    setObjectName(QStringLiteral("UserGuide"));
    setWindowTitle(tr("User Guide"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* field = new CFindField(this);
    field->find = [this](bool backward) { FindNext(backward); };
    findField = field;
    findField->setObjectName(QStringLiteral("GuideFind"));
    findField->setPlaceholderText(tr("Find in the guide"));
    findField->setClearButtonEnabled(true);
    auto* findLabel = new QLabel(tr("&Find:"), this);
    findLabel->setBuddy(findField);
    findNote = new QLabel(this);
    findNote->setObjectName(QStringLiteral("GuideFindNote"));

    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("GuideText"));
    // The guide's own links stay in the window; it names no page outside it to open.
    browser->setOpenExternalLinks(false);
    browser->setSource(QUrl(QStringLiteral("qrc:/guide/user-guide.md")), QTextDocument::MarkdownResource);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(findLabel);
    findRow->addWidget(findField, 1);
    findRow->addWidget(findNote);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(findRow);
    layout->addWidget(browser, 1);

    // Each new text is looked for from the top, as a person reads.
    connect(findField, &QLineEdit::textEdited, this, [this] { FindNext(false, true); });
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this, [this] {
        findField->setFocus(Qt::ShortcutFocusReason);
        findField->selectAll();
    });
    auto* nextKey = new QShortcut(QKeySequence::FindNext, this);
    connect(nextKey, &QShortcut::activated, this, [this] { FindNext(false); });
    auto* previousKey = new QShortcut(QKeySequence::FindPrevious, this);
    connect(previousKey, &QShortcut::activated, this, [this] { FindNext(true); });
    resize(720, 640);
}

void CUserGuideWindow::FindNext(bool backward, bool fromTop)
{
    const QString text = findField->text();
    findNote->clear();
    if (text.isEmpty())
        return;
    const QTextCursor before = browser->textCursor();
    if (fromTop)
        browser->moveCursor(QTextCursor::Start);
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (browser->find(text, flags))
        return;
    // Round once: from the other end.
    browser->moveCursor(backward ? QTextCursor::End : QTextCursor::Start);
    if (!browser->find(text, flags)) {
        browser->setTextCursor(before);
        findNote->setText(tr("Not found"));
    }
}
