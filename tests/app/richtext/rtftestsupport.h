// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the RTF codec tests: a document's paragraphs as runs of text with their
// effective formatting, so that two documents can be compared.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <ostream>
#include <vector>

// The picture a document's resource holds: an image, or the bytes a read picture came in.
inline QImage PictureOf(const QTextDocument& document, const QString& name)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    return resource.typeId() == QMetaType::QByteArray ? QImage::fromData(resource.toByteArray())
                                                      : resource.value<QImage>();
}

// Failures show texts as text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// What a reader sees of a run: its text and formatting, with unset properties taken from the
// document's default font.
struct RunSummary {
    QString text;
    QString family;
    double points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QString color;  // "#rrggbb", or "auto"
    bool operator==(const RunSummary&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const RunSummary& run)
{
    return out << '"' << run.text.toStdString() << "\" " << run.family.toStdString() << ' ' << run.points
               << (run.bold ? " b" : "") << (run.italic ? " i" : "") << (run.underline ? " ul" : "")
               << (run.strike ? " strike" : "") << ' ' << run.color.toStdString();
}

inline RunSummary Summarize(const QString& text, const QTextCharFormat& format, const QFont& base)
{
    RunSummary run;
    run.text = text;
    run.family =
        format.hasProperty(QTextFormat::FontFamilies) ? format.fontFamilies().toStringList().value(0) : base.family();
    run.points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : base.pointSizeF();
    run.bold = (format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : base.weight()) >= QFont::DemiBold;
    run.italic = format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : base.italic();
    run.underline =
        format.hasProperty(QTextFormat::FontUnderline) || format.hasProperty(QTextFormat::TextUnderlineStyle)
        ? format.fontUnderline()
        : base.underline();
    run.strike = format.hasProperty(QTextFormat::FontStrikeOut) ? format.fontStrikeOut() : base.strikeOut();
    run.color = format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush
        ? format.foreground().color().name()
        : QStringLiteral("auto");
    return run;
}

// One entry per paragraph; an empty paragraph is represented by its mark's format.
inline std::vector<std::vector<RunSummary>> Runs(const QTextDocument& document)
{
    std::vector<std::vector<RunSummary>> paragraphs;
    const QFont base = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        std::vector<RunSummary> runs;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            RunSummary run = Summarize(it.fragment().text(), it.fragment().charFormat(), base);
            // Fragments that differ only in how their format is stored read as one run.
            if (!runs.empty()) {
                RunSummary joined = runs.back();
                joined.text = run.text;
                if (joined == run) {
                    runs.back().text += run.text;
                    continue;
                }
            }
            runs.push_back(run);
        }
        if (runs.empty())
            runs.push_back(Summarize(QString(), block.charFormat(), base));
        paragraphs.push_back(runs);
    }
    return paragraphs;
}
