// SPDX-License-Identifier: GPL-3.0-or-later
// The Manage Setups dialog.
#include "app/managesetupsdlg.h"

#include "app/setupstore.h"
#include "core/services.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Lists the names a store gives and lets the user rename or delete the selected one. Both handlers
// take the selection from Chosen(), have the store make the change and then call Fill(), which
// reads the names afresh, so the list is only a view of the store. The store and services are held
// by reference and must outlive the dialog.
CManageSetupsDlg::CManageSetupsDlg(CSetupStore& store, IServices& services, QWidget* parent)
    : QDialog(parent), store(store), services(services)
{
    setWindowTitle(tr("Manage Setups"));
    auto* label = new QLabel(tr("&Saved setups, the newest used first:"), this);
    names = new QListWidget(this);
    names->setObjectName(QStringLiteral("SetupNames"));
    names->setAccessibleName(tr("Saved setups"));
    label->setBuddy(names);
    renameButton = new QPushButton(tr("&Rename..."), this);
    renameButton->setObjectName(QStringLiteral("RenameSetup"));
    deleteButton = new QPushButton(tr("&Delete"), this);
    deleteButton->setObjectName(QStringLiteral("DeleteSetup"));
    auto* folderButton = new QPushButton(tr("Open &Folder"), this);
    folderButton->setObjectName(QStringLiteral("OpenSetupsFolder"));
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(renameButton);
    buttons->addWidget(deleteButton);
    buttons->addWidget(folderButton);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(names, 1);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);
    layout->addWidget(close);

    connect(renameButton, &QPushButton::clicked, this, &CManageSetupsDlg::OnRename);
    connect(deleteButton, &QPushButton::clicked, this, &CManageSetupsDlg::OnDelete);
    // The callback is tested at each click, so the owner may set it after construction; calling an
    // empty std::function would throw.
    connect(folderButton, &QPushButton::clicked, this, [this] {
        if (openFolder)
            openFolder();
    });
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(names, &QListWidget::currentRowChanged, this, &CManageSetupsDlg::UpdateButtons);
    // Needs the list and both buttons to exist already, since it fills the one and enables or
    // disables the others.
    Fill();
}

// Selects the row whose text equals current, else the first row, else none: with A, B and C
// listed, "C" gives row 2, an unlisted name row 0, and an empty list -1.
void CManageSetupsDlg::Fill(const QString& current)
{
    names->clear();
    names->addItems(store.Names());
    const QList<QListWidgetItem*> found = names->findItems(current, Qt::MatchExactly);
    names->setCurrentRow(found.isEmpty() ? (names->count() > 0 ? 0 : -1) : names->row(found.first()));
    // An empty list stays at row -1, which emits no currentRowChanged, so the buttons would
    // otherwise stay enabled.
    UpdateButtons();
}

QString CManageSetupsDlg::Chosen() const { return names->currentItem() ? names->currentItem()->text() : QString(); }

void CManageSetupsDlg::UpdateButtons()
{
    renameButton->setEnabled(names->currentItem() != nullptr);
    deleteButton->setEnabled(names->currentItem() != nullptr);
}

void CManageSetupsDlg::OnRename()
{
    const QString from = Chosen();
    if (from.isEmpty())
        return;
    bool accepted = false;
    const QString to = QInputDialog::getText(this, tr("Rename Setup"), tr("&New name of %1:").arg(from),
                                             QLineEdit::Normal, from, &accepted)
                           .trimmed();
    // An unchanged name must leave here, or the Exists() test below would report it as taken.
    // Trimming came first, so "Fire " typed for "Fire" also counts as unchanged.
    if (!accepted || to == from)
        return;
    // Stays empty only if both checks pass and Rename(), run as the last condition of the chain,
    // succeeds.
    QString problem;
    if (!CSetupStore::IsValidName(to))
        problem = tr("A setup's name cannot be empty, begin with a dot or hold a slash or a control character.");
    else if (store.Exists(to))
        problem = tr("A setup named %1 exists already.").arg(to);
    else if (!store.Rename(from, to))
        problem = tr("Could not rename the setup %1.").arg(from);
    if (!problem.isEmpty()) {
        services.ShowMessage(problem.toStdString(), "Zellomir", MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    // Passing the new name keeps the renamed setup selected wherever it now stands.
    Fill(to);
}

void CManageSetupsDlg::OnDelete()
{
    const QString name = Chosen();
    if (name.isEmpty())
        return;
    // Any answer but Yes, Cancel included, keeps the setup.
    if (services.ShowMessage((tr("Delete the setup %1?").arg(name)).toStdString(), "Zellomir",
                             MessageButtons::YesNoCancel, MessageIcon::Exclamation) != MessageAnswer::Yes)
        return;
    if (!store.Remove(name))
        services.ShowMessage((tr("Could not delete the setup %1.").arg(name)).toStdString(), "Zellomir",
                             MessageButtons::Ok, MessageIcon::Exclamation);
    // Runs after a failed removal too, so the list shows what the store holds now.
    Fill();
}
