// SPDX-License-Identifier: GPL-3.0-or-later
// CLevelsDlg: the window built from its template, the exchange between the
// controls and the members (push and pull), and the actions on focus, arrows,
// OK and Cancel.
#include "dialogs/levelsdlg.h"

#include "dialogs/dialoglayout.h"
#include "dialogs/dialogunits.h"
#include "dialogs/groupframe.h"
#include "dialogs/levelbutton.h"
#include "dialogs/updown.h"
#include "generator/generation.h"
#include "spells/spelllist.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <climits>

namespace {

struct LevelRow {
    int buttonId;
    const char* buttonText;
    int buttonX, buttonY;
    int fieldId;
    int fieldX, fieldY;
    int upDownId;
    int upDownX, upDownY;
};

constexpr LevelRow rows[CLevelsDlg::levels] = {
    {1024, "&1", 10, 15, 1015, 25, 15, 1029, 60, 15},    {1025, "&2", 10, 30, 1016, 25, 30, 1034, 60, 30},
    {1026, "&3", 10, 45, 1017, 25, 45, 1035, 60, 45},    {1027, "&4", 95, 15, 1018, 110, 15, 1036, 145, 15},
    {1028, "&5", 95, 31, 1019, 110, 30, 1037, 145, 31},  {1030, "&6", 95, 45, 1020, 110, 45, 1038, 145, 45},
    {1031, "&7", 180, 15, 1021, 195, 15, 1039, 230, 15}, {1032, "&8", 180, 30, 1022, 195, 30, 1040, 230, 30},
    {1033, "&9", 180, 45, 1023, 195, 45, 1041, 230, 45}, {1043, "1&0", 265, 15, 1044, 281, 15, 1045, 315, 15},
};

// Levels 1 and 10 first, then 2 to 9: the order in which the controls are read.
constexpr int pullOrder[CLevelsDlg::levels] = {0, 9, 1, 2, 3, 4, 5, 6, 7, 8};

// An up-down holds 16-bit signed limits; larger eligible counts are typed.
constexpr int largestArrowLimit = 32767;

const char* const refusalText =
    QT_TRANSLATE_NOOP("CLevelsDlg", "Please enter a whole number of spells, such as 3, or dice, such as 1d4+1.");

// A signed decimal integer, spaces or tabs around it allowed; a number beyond the
// int range stands for the nearest int, so that it is capped like any other.
bool ReadCount(const QString& text, int& value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isBlank = [&](qsizetype k) { return text[k] == u' ' || text[k] == u'\t'; };
    while (i < n && isBlank(i))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    const qsizetype digitsStart = i;
    long long magnitude = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        magnitude = std::min(magnitude * 10 + (text[i].unicode() - u'0'), static_cast<long long>(INT_MAX) + 1);
        ++i;
    }
    if (i == digitsStart)
        return false;
    while (i < n && isBlank(i))
        ++i;
    if (i != n)
        return false;
    const long long signedValue = negative ? -magnitude : magnitude;
    value = static_cast<int>(std::clamp(signedValue, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
    return true;
}

}  // namespace

// The window of one run. Besides routing OK, Cancel and the close box, it tells
// the dialog when a count field really loses the focus, and it keeps the rules
// of the platform's dialogs that Qt does not have: no control notification while
// the controls are being read, and a click whose focus change was refused does
// not go on to press the clicked control.
class CLevelsDlg::Window : public QDialog {
public:
    Window(CLevelsDlg& owner, QWidget* parent) : QDialog(parent), owner(owner) { }

    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The count fields as the plain objects that events name (see FieldLevel).
    QObject* fieldObject[levels] = {};
    bool fieldFocused[levels] = {};
    bool reading = false;
    bool refused = false;
    bool closing = false;
    QPointer<QWidget> swallowPressFor;

private:
    int FieldLevel(QObject* object) const;
    void FieldLost(int level, Qt::FocusReason reason);

    CLevelsDlg& owner;
};

int CLevelsDlg::Window::FieldLevel(QObject* object) const
{
    // Compared as objects: a field being destroyed still sends events, and is
    // then no longer a QLineEdit.
    for (int level = 0; level < levels; ++level) {
        if (fieldObject[level] == object)
            return level;
    }
    return -1;
}

void CLevelsDlg::Window::FieldLost(int level, Qt::FocusReason reason)
{
    // For a click, the widget clicked already holds the focus here.
    QWidget* clicked = reason == Qt::MouseFocusReason ? QApplication::focusWidget() : nullptr;
    refused = false;
    owner.CountFieldLeft(level);
    if (refused && clicked && clicked != QApplication::focusWidget())
        swallowPressFor = clicked;
}

bool CLevelsDlg::Window::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const int level = FieldLevel(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A context menu borrows the focus only for show; the field keeps it.
        if (level < 0 || reason == Qt::PopupFocusReason)
            break;
        if (event->type() == QEvent::FocusIn) {
            fieldFocused[level] = true;
        } else if (fieldFocused[level]) {
            fieldFocused[level] = false;
            if (!reading && !closing)
                FieldLost(level, reason);
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (swallowPressFor && watched == swallowPressFor) {
            swallowPressFor = nullptr;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease: swallowPressFor = nullptr; break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

void CLevelsDlg::Window::done(int result)
{
    // Closing takes the focus from a count field that holds it, so the field is
    // left one last time; later focus events of the closing window are not ours.
    if (!closing) {
        closing = true;
        for (int level = 0; level < levels; ++level) {
            if (fieldFocused[level] && !reading) {
                fieldFocused[level] = false;
                owner.CountFieldLeft(level);
            }
        }
    }
    QDialog::done(result);
}

CLevelsDlg::CLevelsDlg(IServices& services) : services(&services)
{
    std::fill(std::begin(levelChecked), std::end(levelChecked), 0);
    std::fill(std::begin(levelCount), std::end(levelCount), 0);
    std::fill(std::begin(countUpDown), std::end(countUpDown), nullptr);
    std::fill(std::begin(levelButton), std::end(levelButton), nullptr);
    std::fill(std::begin(countField), std::end(countField), nullptr);
}

CLevelsDlg::~CLevelsDlg() { delete dialogWindow; }

void CLevelsDlg::BuildWindow(QWidget* parent)
{
    delete dialogWindow;
    Window* w = new Window(*this, parent);
    dialogWindow = w;
    w->setWindowTitle(QCoreApplication::translate("CLevelsDlg", "Spell Levels and Number of Spells to Generate"));
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    auto* layout = new CDialogLayout(w, 337, 77, false);

    okButton = new QPushButton(QCoreApplication::translate("CLevelsDlg", "OK"), w);
    okButton->setObjectName(QStringLiteral("1"));
    okButton->setDefault(true);
    layout->Place(okButton, 225, 60, 50, 14);
    auto* cancelButton = new QPushButton(QCoreApplication::translate("CLevelsDlg", "Cancel"), w);
    cancelButton->setObjectName(QStringLiteral("2"));
    layout->Place(cancelButton, 280, 60, 50, 14);
    QWidget* previous = cancelButton;
    QWidget::setTabOrder(okButton, cancelButton);

    for (int level = 0; level < levels; ++level) {
        const LevelRow& row = rows[level];
        auto* button = new CLevelButton(level + 1, QString::fromLatin1(row.buttonText), w);
        button->setObjectName(QString::number(row.buttonId));
        // A check box: Enter on it means the dialog's OK, not a toggle.
        button->setAutoDefault(false);
        layout->Place(button, row.buttonX, row.buttonY, 15, 10);

        auto* field = new QLineEdit(w);
        field->setObjectName(QString::number(row.fieldId));
        field->setAlignment(Qt::AlignCenter);
        field->setAccessibleName(QCoreApplication::translate("CLevelsDlg", "Number of level %1 spells").arg(level + 1));
        layout->Place(field, row.fieldX, row.fieldY, 35, 12);

        auto* upDown = new CUpDown(w);
        upDown->SetControlId(row.upDownId);
        upDown->setAccessibleName(
            QCoreApplication::translate("CLevelsDlg", "Step the number of level %1 spells").arg(level + 1));
        layout->Place(upDown, row.upDownX, row.upDownY, 11, 10);
        upDown->SetBuddy(field);
        QObject::connect(upDown, &CUpDown::deltaPos, w, [this, level](int, int, bool*) { Arrow(level); });

        for (QWidget* control :
             {static_cast<QWidget*>(button), static_cast<QWidget*>(field), static_cast<QWidget*>(upDown)})
            control->installEventFilter(w);
        QWidget::setTabOrder(previous, button);
        QWidget::setTabOrder(button, field);
        previous = field;
        levelButton[level] = button;
        countField[level] = field;
        countUpDown[level] = upDown;
        w->fieldObject[level] = field;
    }
    okButton->installEventFilter(w);
    cancelButton->installEventFilter(w);

    auto* group = new CGroupFrame(
        QCoreApplication::translate("CLevelsDlg", "Select the Spell Levels and the Number of Spells to Generate"), w);
    group->setAlignment(Qt::AlignHCenter);
    layout->Place(group, 5, 5, 325, 55);
    layout->Apply();
    // Last in the template, so beneath the controls it frames.
    group->lower();

    QObject::connect(okButton, &QPushButton::clicked, w, [this] { OnOK(); });
    QObject::connect(cancelButton, &QPushButton::clicked, w, &QDialog::reject);
    QObject::connect(w, &QObject::destroyed, [this] {
        okButton = nullptr;
        std::fill(std::begin(countUpDown), std::end(countUpDown), nullptr);
        std::fill(std::begin(levelButton), std::end(levelButton), nullptr);
        std::fill(std::begin(countField), std::end(countField), nullptr);
    });
    CentreOnScreen(w);
}

void CLevelsDlg::Opening()
{
    ComputeEligibleCounts(*spellList);
    // With One Spell per Name a level gives no more spells than it has names to give.
    for (int level = 0; level < levels; ++level)
        drawLimit[level] = DrawLimit(*spellList, level);
    for (int level = 0; level < levels; ++level)
        countUpDown[level]->SetRange(0, std::min(drawLimit[level], largestArrowLimit));
    for (int level = 0; level < levels; ++level)
        levelCount[level] = std::min(levelCount[level], drawLimit[level]);
    Push();
    okButton->setFocus(Qt::OtherFocusReason);
}

QDialog* CLevelsDlg::Open(CSpellList& list, QWidget* parent)
{
    spellList = &list;
    BuildWindow(parent);
    Opening();
    dialogWindow->show();
    return dialogWindow;
}

QDialog* CLevelsDlg::window() const { return dialogWindow; }

int CLevelsDlg::DoModal(CSpellList& list, QWidget* parent)
{
    spellList = &list;
    BuildWindow(parent);
    Opening();
    const int result = dialogWindow->exec();
    delete dialogWindow;
    return result;
}

void CLevelsDlg::Push()
{
    for (int level = 0; level < levels; ++level) {
        levelButton[level]->setChecked(levelChecked[level] != 0);
        countField[level]->setText(levelDice[level].IsSet() ? QString::fromStdString(DiceText(levelDice[level]))
                                                            : QString::number(levelCount[level]));
    }
}

bool CLevelsDlg::Pull()
{
    Window& w = *dialogWindow;
    w.reading = true;
    for (int level : pullOrder)
        levelChecked[level] = levelButton[level]->isChecked() ? 1 : 0;
    for (int level : pullOrder) {
        // A number replaces the level's dice; dice keep the number beneath them.
        if (ReadCount(countField[level]->text(), levelCount[level]))
            levelDice[level] = Dice();
        else if (!ParseDice(countField[level]->text().toStdString(), levelDice[level])) {
            services->ShowMessage(QCoreApplication::translate("CLevelsDlg", refusalText).toStdString(), "Zellomir",
                                  MessageButtons::Ok, MessageIcon::Exclamation, MessageOwner::ActiveWindow);
            countField[level]->setFocus(Qt::OtherFocusReason);
            countField[level]->selectAll();
            w.refused = true;
            w.reading = false;
            return false;
        }
    }
    w.reading = false;
    return true;
}

void CLevelsDlg::CountFieldLeft(int level)
{
    const int old = levelCount[level];
    const Dice oldDice = levelDice[level];
    Pull();
    if (levelCount[level] != old || !(levelDice[level] == oldDice))
        levelChecked[level] = 1;
    // Dice are rolled and lowered by each draw, not here.
    if (!levelDice[level].IsSet()) {
        if (levelCount[level] > drawLimit[level])
            levelCount[level] = drawLimit[level];
        if (levelCount[level] == 0)
            levelChecked[level] = 0;
    }
    Push();
}

void CLevelsDlg::Arrow(int level)
{
    // An arrow's own click: the press is the up-down's and has been handled.
    dialogWindow->swallowPressFor = nullptr;
    // Reading first keeps the button clicks and typing since the last read, which
    // the push would otherwise undo; the step itself starts from the shown number.
    Pull();
    levelChecked[level] = 1;
    Push();
}

void CLevelsDlg::OnOK()
{
    if (!Pull())
        return;
    for (int level = 0; level < levels; ++level)
        spellList->SetLevelEnabled(level, levelChecked[level]);
    for (int level = 0; level < levels; ++level) {
        spellList->SetRequestedCount(level, levelCount[level]);
        spellList->SetRequestedDice(level, levelDice[level]);
    }
    dialogWindow->done(QDialog::Accepted);
}
