// SPDX-License-Identifier: GPL-3.0-or-later
// CSpellRowsModel: the editor's rows as a list model, so that the list asks only
// for the rows it paints; showing a level of a hundred thousand spells anew then
// costs no more than showing a short one.
#pragma once

#include <QAbstractListModel>

class CSpellRows;

class CSpellRowsModel : public QAbstractListModel {
public:
    CSpellRowsModel(const CSpellRows& rows, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The rows were filled or filtered anew: the list shows them from scratch.
    void RowsChanged();

private:
    const CSpellRows& rows;
};
