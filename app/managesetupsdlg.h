// SPDX-License-Identifier: GPL-3.0-or-later
// CManageSetupsDlg: the saved setups in a list, to rename or delete one, or to
// open their folder for copying setups to and from other machines.
#pragma once

#include <QDialog>

#include <functional>

class CSetupStore;
class IServices;
class QListWidget;
class QPushButton;

class CManageSetupsDlg : public QDialog {
    Q_OBJECT

public:
    CManageSetupsDlg(CSetupStore& store, IServices& services, QWidget* parent = nullptr);

    std::function<void()> openFolder;

private:
    void Fill(const QString& current = QString());
    void OnRename();
    void OnDelete();
    void UpdateButtons();
    QString Chosen() const;

    CSetupStore& store;
    IServices& services;
    QListWidget* names;
    QPushButton* renameButton;
    QPushButton* deleteButton;
};
