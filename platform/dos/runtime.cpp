// What the program takes from a C library, written for DOS: printf,
// fprintf and snprintf (strings and whole numbers, all gravdemo prints),
// fflush, exit, time, and the memory functions GCC may call. Output goes through DOS's
// handles (int 21h function 40h), so it can be redirected; a newline is
// written as DOS's carriage return and line feed.
#include "dos.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Formats into out, at most size - 1 characters and a NUL; returns the
// length the whole text would have. %s, %c, %d, %u, %x, with a width and
// a leading 0 or an l before the letter; nothing else is needed.
int format(char* out, std::size_t size, const char* f, va_list ap)
{
    std::size_t n = 0;
    auto put = [&](char c) {
        if (n + 1 < size)
            out[n] = c;
        ++n;
    };
    for (; *f; ++f) {
        if (*f != '%') {
            put(*f);
            continue;
        }
        const char pad = f[1] == '0' ? '0' : ' ';
        int width = 0;
        while (*++f >= '0' && *f <= '9')
            width = width * 10 + (*f - '0');
        if (*f == 'l')
            ++f;
        if (*f == 's' || *f == 'c') {
            char c = 0;
            const char* s = *f == 's' ? va_arg(ap, const char*) : (c = static_cast<char>(va_arg(ap, int)), &c);
            const int len = *f == 's' ? static_cast<int>(std::strlen(s)) : 1;
            for (int i = len; i < width; ++i)
                put(' ');
            for (int i = 0; i < len; ++i)
                put(s[i]);
            continue;
        }
        const unsigned base = *f == 'x' ? 16 : 10;
        std::uint32_t v = va_arg(ap, std::uint32_t);
        bool minus = false;
        if (*f == 'd' && static_cast<std::int32_t>(v) < 0) {
            minus = true;
            v = 0u - v;
        }
        char digits[12];
        int len = 0;
        do {
            digits[len++] = "0123456789abcdef"[v % base];
            v /= base;
        } while (v != 0);
        if (minus && pad == '0')
            put('-');
        for (int i = len + minus; i < width; ++i)
            put(pad);
        if (minus && pad == ' ')
            put('-');
        while (len > 0)
            put(digits[--len]);
    }
    if (size > 0)
        out[n < size ? n : size - 1] = 0;
    return static_cast<int>(n);
}

// Days from 1 January 1970 to a date of the Gregorian calendar.
std::int32_t days_since_1970(int year, int month, int day)
{
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int y = year - (month <= 2 ? 1 : 0);
    const std::int32_t leap = y / 4 - y / 100 + y / 400 - (1969 / 4 - 1969 / 100 + 1969 / 400);
    return (year - 1970) * 365 + leap + before[month - 1] + day - 1;
}

// What stdout and stderr point at.
char handles[3];

} // namespace

namespace dos {

bool write(int handle, const char* s, int n)
{
    std::uint16_t ax = 0x4000; // returns the count written, or an error
    bool failed;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "b"(handle), "c"(n), "d"(s) : "memory");
    return !failed && ax == n;
}

const char* command_tail()
{
    static char tail[128];
    // The prefix is at offset 0 of the program's segment: a pointer the
    // compiler must not know to be null.
    const char* psp;
    asm("" : "=r"(psp) : "0"(0));
    int i = 0x81;
    while (i < 0x81 + psp[0x80] && psp[i] == ' ')
        ++i;
    int n = 0;
    while (i < 0x81 + psp[0x80] && psp[i] != '\r')
        tail[n++] = psp[i++];
    tail[n] = 0;
    return tail;
}

void end(int status)
{
    asm volatile("int $0x21" : : "a"(0x4c00 | (status & 0xff)));
    __builtin_unreachable();
}

} // namespace dos

extern "C" {

int vsnprintf(char* out, std::size_t size, const char* f, va_list ap) noexcept
{
    return format(out, size, f, ap);
}

int snprintf(char* out, std::size_t size, const char* f, ...) noexcept
{
    va_list ap;
    va_start(ap, f);
    const int n = format(out, size, f, ap);
    va_end(ap);
    return n;
}

// Output is written as it is formatted: there is nothing to flush, and
// the streams are told apart by which of the two they are.
FILE* stdout = reinterpret_cast<FILE*>(&handles[1]);
FILE* stderr = reinterpret_cast<FILE*>(&handles[2]);

int vfprintf(FILE* stream, const char* f, va_list ap)
{
    char text[256];
    format(text, sizeof text, f, ap);
    const int handle = stream == stderr ? 2 : 1;
    bool written = true;
    const char* s = text;
    for (const char* p = text; *p; ++p)
        if (*p == '\n') {
            written = dos::write(handle, s, static_cast<int>(p - s)) && written;
            written = dos::write(handle, "\r\n", 2) && written;
            s = p + 1;
        }
    written = dos::write(handle, s, static_cast<int>(std::strlen(s))) && written;
    return written ? static_cast<int>(std::strlen(text)) : -1;
}

int fprintf(FILE* stream, const char* f, ...)
{
    va_list ap;
    va_start(ap, f);
    const int n = vfprintf(stream, f, ap);
    va_end(ap);
    return n;
}

int printf(const char* f, ...)
{
    va_list ap;
    va_start(ap, f);
    const int n = vfprintf(stdout, f, ap);
    va_end(ap);
    return n;
}

int fflush(FILE*)
{
    return 0;
}

void exit(int status) noexcept
{
    dos::end(status);
}

// Local time, as DOS keeps no time zone: the date is read on both sides of
// the time, and again if midnight came between.
std::time_t time(std::time_t* out) noexcept
{
    std::uint16_t year, date, before, hm, sec, ax;
    do {
        // Function 2Ah also gives the day of the week in AL.
        asm volatile("int $0x21" : "=a"(ax), "=c"(year), "=d"(before) : "a"(0x2a00) : "cc");
        asm volatile("int $0x21" : "=a"(ax), "=c"(hm), "=d"(sec) : "a"(0x2c00) : "cc");
        asm volatile("int $0x21" : "=a"(ax), "=c"(year), "=d"(date) : "a"(0x2a00) : "cc");
    } while (date != before);
    const std::int32_t days = days_since_1970(year, date >> 8, date & 0xff);
    const std::time_t t = ((days * 24 + (hm >> 8)) * 60 + (hm & 0xff)) * 60 + (sec >> 8);
    if (out)
        *out = t;
    return t;
}

void* memset(void* d, int c, std::size_t n) noexcept
{
    auto* p = static_cast<unsigned char*>(d);
    while (n--)
        *p++ = static_cast<unsigned char>(c);
    return d;
}

void* memcpy(void* d, const void* s, std::size_t n) noexcept
{
    auto* p = static_cast<unsigned char*>(d);
    const auto* q = static_cast<const unsigned char*>(s);
    while (n--)
        *p++ = *q++;
    return d;
}

std::size_t strlen(const char* s) noexcept
{
    std::size_t n = 0;
    while (s[n])
        ++n;
    return n;
}

} // extern "C"
