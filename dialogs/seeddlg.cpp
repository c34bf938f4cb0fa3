// SPDX-License-Identifier: GPL-3.0-or-later
// CSeedDlg: one field and OK, which stays disabled until the field holds a seed.
#include "dialogs/seeddlg.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

// Runs a modal window that asks for an unsigned seed and keeps it in the object. DoModal builds
// the window around the current seed, and each edit passes through ParseSeed to switch OK on or
// off. When the window is accepted, the same ParseSeed stores the number, so the button and the
// stored result follow one rule. The control pointers are valid only while DoModal runs.
CSeedDlg::~CSeedDlg() { delete dialogWindow; }

bool CSeedDlg::ParseSeed(const QString& text, unsigned& value)
{
    const QString digits = text.trimmed();
    // Ten digits are enough for 4294967295 and keep the sum at 9999999999 or less, far inside 64
    // bits. Leading zeros count towards the ten.
    if (digits.isEmpty() || digits.size() > 10)
        return false;
    unsigned long long number = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        number = number * 10 + static_cast<unsigned>(c.unicode() - '0');
    }
    if (number > std::numeric_limits<unsigned>::max())
        return false;
    // Written only on success: "42" goes 4, then 4 * 10 + 2 = 42, while 4294967296 returns false
    // above and leaves value untouched.
    value = static_cast<unsigned>(number);
    return true;
}

int CSeedDlg::DoModal(QWidget* parent)
{
    auto* dialog = new QDialog(parent);
    dialogWindow = dialog;
    dialog->setObjectName(QStringLiteral("SeedDialog"));
    dialog->setWindowTitle(QCoreApplication::translate("CSeedDlg", "Generate with Seed"));
    auto* layout = new QVBoxLayout(dialog);
    auto* label =
        new QLabel(QCoreApplication::translate("CSeedDlg", "&Seed (a whole number from 0 to 4294967295):"), dialog);
    seedField = new QLineEdit(QString::number(seed), dialog);
    seedField->setObjectName(QStringLiteral("SeedField"));
    label->setBuddy(seedField);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    okButton = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(label);
    layout->addWidget(seedField);
    layout->addWidget(buttons);

    // The constructor's text sends no signal, but it is a printed unsigned number, so OK can start
    // enabled.
    QObject::connect(seedField, &QLineEdit::textChanged, dialog, [this](const QString& text) {
        unsigned ignored = 0;
        okButton->setEnabled(ParseSeed(text, ignored));
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    seedField->selectAll();
    seedField->setFocus(Qt::OtherFocusReason);

    const int result = dialog->exec();
    if (result == QDialog::Accepted)
        ParseSeed(seedField->text(), seed);
    // The field's text had to be read before this point, since deleting the dialog destroys its
    // controls too.
    seedField = nullptr;
    okButton = nullptr;
    delete dialog;
    return result;
}
