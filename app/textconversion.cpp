// Conversions between list bytes and QString in UTF-8 and in Windows-1252.
#include "app/textconversion.h"

#include "spells/spellsourcefile.h"

#include <QList>

#include <array>

namespace {

// 0x80..0x9F of Windows-1252. The five bytes the code page leaves undefined map
// to the control characters of the same value, so every byte has a character.
constexpr std::array<char16_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t Windows1252Char(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? highControls[byte - 0x80] : char16_t(byte);
}

// The byte of a code point, or '?' when Windows-1252 has none for it.
char Windows1252Byte(uint code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    for (size_t i = 0; i < highControls.size(); ++i) {
        if (highControls[i] == code)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

TextEncoding DetectEncoding(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        if (!IsValidUtf8(line))
            return TextEncoding::Windows1252;
    }
    return TextEncoding::Utf8;
}

QString ToQString(const std::string& bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    for (size_t i = 0; i < bytes.size(); ++i)
        text[static_cast<qsizetype>(i)] = QChar(Windows1252Char(static_cast<unsigned char>(bytes[i])));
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
    for (uint code : text.toUcs4())
        bytes.push_back(Windows1252Byte(code));
    return bytes;
}
