// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between list bytes and QString in UTF-8 and in Windows-1252.
#include "qtbridge/textconversion.h"

#include "rtf/rtfcodepage.h"

#include <QList>

// The encoding chosen for a list must be passed to both directions, since the same bytes read
// differently in each. Bytes become QString here, and FromQString turns them back.
// FirstUnencodable lets a caller find out beforehand whether that way back would put in a '?'.
QString ToQString(const std::string& bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Built on the first Windows-1252 call and shared by later ones.
    static const CRtfCodePage windows1252;
    // Each byte gives exactly one QChar, so the loop fills the whole uninitialized text.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    for (size_t i = 0; i < bytes.size(); ++i)
        text[static_cast<qsizetype>(i)] = QChar(windows1252.Decode(static_cast<unsigned char>(bytes[i])));
    return text;
}

QString ToQString(const CDynString& text, TextEncoding encoding)
{
    return ToQString(std::string(text.CStr(), static_cast<size_t>(text.Length())), encoding);
}

std::string FromQString(const QString& text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8) {
        const QByteArray bytes = text.toUtf8();
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    // Going by code points makes a surrogate pair one character, hence one '?' and not two.
    for (const uint code : text.toUcs4()) {
        const int byte = CRtfCodePage::EncodeWindows1252(static_cast<char32_t>(code));
        bytes.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return bytes;
}

std::optional<char32_t> FirstUnencodable(const QString& text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return std::nullopt;
    for (const uint code : text.toUcs4()) {
        if (CRtfCodePage::EncodeWindows1252(static_cast<char32_t>(code)) < 0)
            return static_cast<char32_t>(code);
    }
    return std::nullopt;
}
