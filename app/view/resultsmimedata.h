// SPDX-License-Identifier: GPL-3.0-or-later
// CResultsMimeData: what Copy, Cut and a drag of the results view hand on: the selection as plain
// text, HTML, RTF and OpenDocument with one paragraph to each of its lines, whether the view
// keeps them in groups or not. Copy only takes the selection's characters and formats; each
// format is made once another program asks for it.
#pragma once

#include "app/richtext/copiedtext.h"

#include <QMimeData>
#include <QTextDocument>

#include <memory>
#include <optional>

class QTextCursor;

class CResultsMimeData : public QMimeData {
    Q_OBJECT

public:
    explicit CResultsMimeData(const QTextCursor& selection);
    ~CResultsMimeData() override;

    QStringList formats() const override;
    bool hasFormat(const QString& format) const override;

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override;

private:
    // The copy as a document, made on the first request that needs one.
    QTextDocument& Document() const;
    QTextDocument& Split() const;

    std::optional<CCopiedText> copied;
    mutable std::unique_ptr<QTextDocument> document;
    mutable bool split = false;
};
