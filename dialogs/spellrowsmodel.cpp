// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's rows, read by the list one painted row at a time.
#include "dialogs/spellrowsmodel.h"

#include "dialogs/spellrows.h"

CSpellRowsModel::CSpellRowsModel(const CSpellRows& rows, QObject* parent) : QAbstractListModel(parent), rows(rows) { }

int CSpellRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows.ShownCount(); }

QVariant CSpellRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows.ShownCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return rows.ShownText(index.row());
    return {};
}

void CSpellRowsModel::RowsChanged()
{
    beginResetModel();
    endResetModel();
}
