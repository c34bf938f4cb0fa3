// SPDX-License-Identifier: GPL-3.0-or-later
// CResultsMimeData: what Copy, Cut and a drag of the results view hand on: the selection as plain
// text, and, once another program asks, as HTML, RTF and OpenDocument with one paragraph to each
// of its lines, whether the view keeps them in groups or not.
#pragma once

#include <QMimeData>
#include <QTextDocument>

#include <memory>

class QTextCursor;

class CResultsMimeData : public QMimeData {
    Q_OBJECT

public:
    explicit CResultsMimeData(const QTextCursor& selection);

    QStringList formats() const override;
    bool hasFormat(const QString& format) const override;

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override;

private:
    std::unique_ptr<QTextDocument> copy;
    mutable bool split = false;
};
