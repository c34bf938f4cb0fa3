// SPDX-License-Identifier: GPL-3.0-or-later
// CDynString: capacities and growth follow fixed rules that callers rely on
// (exact buffers on construction, at least threefold growth on append).
#include "core/dynstring.h"

#include "core/smallblocks.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Keeps each text in a buffer of its own, together with the buffer's size and the text's length.
// An absent string has no buffer and both numbers 0; otherwise the buffer holds length + 1 bytes
// or more, terminator included. Appending makes room first, and replacing grows the buffer when a
// hit needs it, both through GrowBy, which moves the text and so ends the life of pointers into
// it. Reading numbers stands apart and works on any view.
constinit const CDynString CDynString::absent;

namespace {

// A text the string cannot hold leaves its owner nothing sensible to do.
[[noreturn]] void TooLong()
{
    std::fputs("text too long for a string\n", stderr);
    std::abort();
}

}  // namespace

// Compares before narrowing, so that a huge length cannot turn into a small or negative int.
int CDynString::CheckedLength(size_t length)
{
    if (length > static_cast<size_t>(maxLength))
        TooLong();
    return static_cast<int>(length);
}

void* CDynString::operator new(size_t size) { return AllocateSmallBlock(size); }

void CDynString::operator delete(void* object, size_t size) { FreeSmallBlock(object, size); }

// The buffer is always exactly capacity bytes, so its size is known when freed.
char* CDynString::NewBuffer(int bytes) { return static_cast<char*>(AllocateSmallBlock(static_cast<size_t>(bytes))); }

// bytes must be the capacity that the buffer was made with. An absent string passes null and 0.
void CDynString::DeleteBuffer(char* buffer, int bytes) { FreeSmallBlock(buffer, static_cast<size_t>(bytes)); }

CDynString::CDynString(const char* text) : capacity(0), buffer(nullptr), length(0)
{
    if (!text)
        return;
    length = CheckedLength(std::strlen(text));
    capacity = length + 1;
    buffer = NewBuffer(capacity);
    std::memcpy(buffer, text, static_cast<size_t>(capacity));
}

CDynString::CDynString(int n) : capacity(n), buffer(nullptr), length(0)
{
    // n counts the terminator, so 1 gives room for the empty text only, while 0 or less gives the
    // absent string.
    if (n <= 0) {
        capacity = 0;
        return;
    }
    buffer = NewBuffer(n);
    buffer[0] = '\0';
}

CDynString::CDynString(const CDynString& other) : capacity(other.capacity), buffer(nullptr), length(other.length)
{
    if (other.buffer) {
        buffer = NewBuffer(capacity);
        // The copy gets the other's full capacity, but only the text and its terminator are
        // copied: "abc" in a buffer of 40 copies 4 bytes.
        std::memcpy(buffer, other.buffer, static_cast<size_t>(length) + 1);
    }
}

CDynString::CDynString(CDynString&& other) noexcept
    : capacity(other.capacity), buffer(other.buffer), length(other.length)
{
    // Leaves the other string absent, so that the buffer has one owner and is freed once.
    other.capacity = 0;
    other.buffer = nullptr;
    other.length = 0;
}

CDynString::~CDynString() { DeleteBuffer(buffer, capacity); }

CDynString& CDynString::operator=(const CDynString& other)
{
    if (this == &other)
        return *this;
    // Assigning an absent string empties the text but keeps the buffer, so the result is absent
    // only if this string was absent before.
    if (!other.buffer) {
        if (buffer)
            buffer[0] = '\0';
        length = 0;
        return *this;
    }
    // The old buffer goes back under its old capacity, so it must be freed before capacity is
    // overwritten.
    if (other.length + 1 > capacity) {
        DeleteBuffer(buffer, capacity);
        capacity = other.capacity;
        buffer = NewBuffer(capacity);
    }
    length = other.length;
    std::memcpy(buffer, other.buffer, static_cast<size_t>(length) + 1);
    return *this;
}

int CDynString::operator==(const CDynString& other) const
{
    if (!buffer && !other.buffer)
        return 1;
    if (!buffer)
        return other.length == 0;
    if (!other.buffer)
        return length == 0;
    return length == other.length && std::memcmp(buffer, other.buffer, static_cast<size_t>(length)) == 0;
}

int CDynString::operator==(const char* text) const
{
    if (!buffer && !text)
        return 1;
    if (!buffer)
        return text[0] == '\0';
    if (!text)
        return buffer[0] == '\0';
    return std::strcmp(buffer, text) == 0;
}

CDynString CDynString::Substring(int first, int last) const
{
    // As unsigned, a negative first becomes a huge number, so this one test catches both a start
    // before the text and one beyond its end.
    if (static_cast<unsigned>(first) >= static_cast<unsigned>(length))
        return absent;
    if (last > length - 1)
        last = length - 1;
    if (last == first - 1)
        return CDynString(1);
    // last is inclusive, hence + 2 for the last character and the terminator: Substring(1, 3) of
    // "abcdef" makes 4 bytes for "bcd".
    CDynString result(last - first + 2);
    result.length = last - first + 1;
    std::memcpy(result.buffer, buffer + first, static_cast<size_t>(result.length));
    result.buffer[result.length] = '\0';
    return result;
}

void CDynString::GrowBy(int g)
{
    // The old size is needed again below to free the old buffer.
    const int old = capacity;
    capacity += g;
    char* grown = NewBuffer(capacity);
    if (buffer && length > 0)
        std::memcpy(grown, buffer, static_cast<size_t>(length) + 1);
    else
        grown[0] = '\0';
    DeleteBuffer(buffer, old);
    buffer = grown;
}

// Room for k more characters: at least threefold growth, no more than an int holds.
void CDynString::MakeRoom(int k)
{
    // Summed in long long, since the int sum could overflow before the test.
    const long long needed = static_cast<long long>(length) + k + 1;
    if (needed > INT_MAX)
        TooLong();
    if (needed <= capacity)
        return;
    const long long more = needed - capacity;
    // With capacity 10 and length 9, one more character needs 11 bytes; 1 is missing, but the
    // buffer grows by 20 to 30. Close to INT_MAX the growth is cut to what is left, which still
    // covers needed.
    const long long grow = more > 2LL * capacity ? more : 2LL * capacity;
    GrowBy(static_cast<int>(grow < INT_MAX - capacity ? grow : INT_MAX - capacity));
}

// bytes must not point into this string's buffer, which MakeRoom may free. Even k = 0 gives an
// absent string a buffer, so appending "" makes it empty and no longer absent.
void CDynString::AppendBytes(const char* bytes, int k)
{
    MakeRoom(k);
    std::memcpy(buffer + length, bytes, static_cast<size_t>(k));
    length += k;
    buffer[length] = '\0';
}

CDynString& CDynString::Append(const CDynString& other)
{
    if (other.buffer) {
        // Copy first: the other string may be this one.
        if (&other == this) {
            const CDynString copy(other);
            AppendBytes(copy.buffer, copy.length);
        } else {
            AppendBytes(other.buffer, other.length);
        }
    }
    return *this;
}

CDynString& CDynString::Append(const char* text)
{
    if (text) {
        // The text may be a tail of this string, which growth would free and whose terminator the
        // copying would overwrite, so it is copied first.
        if (buffer && text >= buffer && text < buffer + capacity) {
            const CDynString copy(text);
            AppendBytes(copy.buffer, copy.length);
        } else {
            AppendBytes(text, CheckedLength(std::strlen(text)));
        }
    }
    return *this;
}

CDynString& CDynString::AppendChars(char c, int n)
{
    if (n <= 0)
        return *this;
    MakeRoom(n);
    std::memset(buffer + length, c, static_cast<size_t>(n));
    length += n;
    buffer[length] = '\0';
    return *this;
}

void CDynString::ReplaceAll(const char* pattern, const char* replacement)
{
    if (std::strcmp(pattern, replacement) == 0 || !buffer)
        return;
    const int patternLength = CheckedLength(std::strlen(pattern));
    const int replacementLength = CheckedLength(std::strlen(replacement));
    if (patternLength == 0)
        return;
    const int d = replacementLength - patternLength;
    int from = 0;
    while (from <= length) {
        const char* hit = std::strstr(buffer + from, pattern);
        if (!hit)
            break;
        // Kept as an index, because GrowBy below may move the buffer and leave hit dangling.
        const int at = static_cast<int>(hit - buffer);
        if (static_cast<long long>(length) + d > maxLength)
            TooLong();
        // A shorter replacement never gets here, as capacity is at least length + 1, so GrowBy
        // receives a positive number.
        if (d != 0 && static_cast<long long>(length) + d + 2 > capacity)
            GrowBy(d < INT_MAX - capacity ? d : INT_MAX - capacity);
        // Shifts the tail with its terminator; the ranges can overlap, hence memmove. In "a-b-c"
        // with "-" made "--", the hit at 1 moves the 4 bytes of "b-c" and its NUL from 2 to 3.
        if (d != 0)
            std::memmove(buffer + at + replacementLength, buffer + at + patternLength,
                         static_cast<size_t>(length - at - patternLength) + 1);
        std::memcpy(buffer + at, replacement, static_cast<size_t>(replacementLength));
        length += d;
        from = at + replacementLength;
    }
}

void CDynString::ReplaceAll(const CDynString& pattern, const CDynString& replacement)
{
    // An absent pattern reads as "" and changes nothing; an absent replacement deletes every hit.
    ReplaceAll(pattern.CStr(), replacement.CStr());
}

int CDynString::ToInt() const
{
    return buffer ? ReadInt(std::string_view(buffer, static_cast<size_t>(length))).value : 0;
}

IntReading ReadInt(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The magnitude stops growing just past the largest one int can take.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    const size_t digitsStart = i;
    long long magnitude = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Later digits are still read and clamped again, so magnitude stays small enough for long
        // long. "-2147483648" just meets its limit and does not count as saturated.
        if (magnitude > limit) {
            magnitude = limit;
            saturated = true;
        }
    }
    // hasDigits tells a real "0" from a text such as "-" or "abc", which also gives the value 0.
    return IntReading{static_cast<int>(negative ? -magnitude : magnitude), i > digitsStart, saturated};
}

CDynString FromInt(int n)
{
    // The longest int, "-2147483648", takes 12 bytes with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return CDynString(text);
}
