// SPDX-License-Identifier: GPL-3.0-or-later
// CDynString: the program's own growable single-byte string. Every text of the
// spell list is one; an absent string (no buffer) compares equal to the empty text.
#pragma once

#include <climits>
#include <cstddef>
#include <string_view>

class CDynString {
public:
    // The longest text a string holds: its capacity, terminator included, is an int.
    // A longer one ends the program with a message, never cut short; readers of
    // files refuse a line beyond it before any string is made.
    static constexpr int maxLength = INT_MAX - 1;

    constexpr CDynString() noexcept : capacity(0), buffer(nullptr), length(0) { }
    // From zero-terminated text; a null pointer gives the absent string.
    CDynString(const char* text);
    // An empty text with room for n bytes, terminator included.
    explicit CDynString(int n);
    CDynString(const CDynString& other);
    // Moving gives the same capacity and text as a copy, without the allocation.
    CDynString(CDynString&& other) noexcept;
    ~CDynString();

    // Assignment keeps a buffer that is large enough, even from a temporary.
    CDynString& operator=(const CDynString& other);

    // Not for the absent string.
    char* TextAt(int i) { return buffer + i; }
    const char* TextAt(int i) const { return buffer + i; }

    int operator==(const CDynString& other) const;
    int operator==(const char* text) const;
    int operator!=(const char* text) const { return !(*this == text); }

    CDynString Substring(int first, int last) const;

    CDynString& Append(const CDynString& other);
    CDynString& Append(const char* text);
    CDynString& AppendChars(char c, int n);

    void ReplaceAll(const char* pattern, const char* replacement);
    void ReplaceAll(const CDynString& pattern, const CDynString& replacement);

    int ToInt() const;

    int Capacity() const { return capacity; }
    int Length() const { return length; }
    bool IsAbsent() const { return buffer == nullptr; }
    // The text as zero-terminated bytes; "" for the absent string.
    const char* CStr() const { return buffer ? buffer : ""; }
    // The first character, or NUL for an absent or empty text.
    char First() const { return buffer ? buffer[0] : '\0'; }

    // The one shared absent string, constant-initialised so it exists before any
    // other static object and needs no construction order.
    static const CDynString absent;

    // Spell lists hold millions of these; they come from small-block slabs.
    static void* operator new(size_t size);
    static void operator delete(void* object, size_t size);

private:
    static int CheckedLength(size_t length);
    static char* NewBuffer(int bytes);
    static void DeleteBuffer(char* buffer, int bytes);
    void MakeRoom(int k);
    void AppendBytes(const char* bytes, int k);
    void GrowBy(int g);

    int capacity;
    char* buffer;
    int length;
};

// The number at the start of a text as atoi reads it where long has 32 bits:
// white space skipped, an optional sign, the digits up to the first other byte
// (0 when there are none). A value beyond int saturates at INT_MIN or INT_MAX,
// so that no text wraps around into a small number.
struct IntReading {
    int value;
    bool hasDigits;
    bool beyondInt;
};
IntReading ReadInt(std::string_view text);

// The decimal text of n, as "%d" writes it.
CDynString FromInt(int n);
