// SPDX-License-Identifier: GPL-3.0-or-later
// CPasteSpecialDlg: a list of the offered formats, OK and Cancel.
#include "app/view/pastespecialdlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Shows the offered formats in a list with the first one selected, and closes on OK, Cancel or a
// double click. ChosenFormat then reads the selection from the list, which outlives the closing
// because the dialog owns it.
CPasteSpecialDlg::CPasteSpecialDlg(const QStringList& formats, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Paste Special"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(formats.isEmpty() ? tr("The clipboard holds nothing that can be pasted here.")
                                                : tr("Paste the clipboard's content as:"),
                              this);
    layout->addWidget(prompt);
    formatList = new QListWidget(this);
    // A list takes no name from a label, so it carries the prompt's text itself.
    formatList->setAccessibleName(prompt->text());
    prompt->setBuddy(formatList);
    formatList->addItems(formats);
    // With no formats there is no row 0, so no item becomes current and ChosenFormat returns a
    // null string.
    formatList->setCurrentRow(0);
    layout->addWidget(formatList);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // An empty list can then only be cancelled, as there is no item to double-click either.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!formats.isEmpty());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(formatList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
}

QString CPasteSpecialDlg::ChosenFormat() const
{
    // The current item does not tell how the dialog was closed: after Cancel it is still the
    // selected one, so the caller has to check the dialog's result first.
    const QListWidgetItem* item = formatList->currentItem();
    return item ? item->text() : QString();
}
