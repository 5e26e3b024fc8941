// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/console.h"

#include <algorithm>
#include <cstring>

#include "core/cp437.h"

namespace korvane {

void Console::clearScreen() { screen_.clear(); }

void Console::print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vprint(format, args);
    va_end(args);
}

void Console::emit(uint8_t byte, bool glyph) {
    if (glyph) {
        screen_.writeGlyph(byte);
    } else {
        screen_.write(byte);
    }
    written(byte);
}

void Console::emitGlyphs(const uint8_t* bytes, size_t count) {
    screen_.writeGlyphs(bytes, count);
    for (size_t i = 0; i < count; ++i) written(bytes[i]);
}

void Console::putChar(uint8_t byte) { emit(byte, false); }

void Console::putGlyph(uint8_t byte) { emit(byte, true); }

// What the formatter writes, gathered: glyphs wait in a buffer on the stack
// and go to the screen together, before each line end, carriage return or
// backspace of the text (the only bytes that move the cursor instead of
// showing) and at the end.
class Console::Output {
public:
    explicit Output(Console& console) : console_(console) {}
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output() { flush(); }

    void glyph(uint8_t byte) {
        if (size_ == sizeof bytes_) flush();
        bytes_[size_++] = byte;
    }
    void glyphs(const char* text, size_t count) {
        const auto* data = reinterpret_cast<const uint8_t*>(text);
        if (count > sizeof bytes_ - size_) {
            flush();
            if (count > sizeof bytes_) {
                console_.emitGlyphs(data, count);
                return;
            }
        }
        for (size_t i = 0; i < count; ++i) bytes_[size_ + i] = data[i];
        size_ += count;
    }
    // Copies the run of plain text that starts at text (see isPlain) and
    // returns where it ends.
    template <typename IsPlain>
    const char* plainRun(const char* text, IsPlain isPlain) {
        for (;;) {
            while (size_ < sizeof bytes_ && isPlain(static_cast<unsigned char>(*text))) {
                bytes_[size_++] = static_cast<uint8_t>(*text++);
            }
            if (size_ < sizeof bytes_) return text;
            flush();
        }
    }
    // Room for count more glyphs, written by the caller through the pointer.
    uint8_t* reserve(size_t count) {
        if (count > sizeof bytes_ - size_) flush();
        uint8_t* place = bytes_ + size_;
        size_ += count;
        return place;
    }
    static constexpr size_t kCapacity = 128;
    void repeated(uint8_t byte, int count) {
        for (int i = 0; i < count; ++i) glyph(byte);
    }
    // A byte of the text itself: "\n", "\r" and "\b" move the cursor,
    // every other byte shows as its glyph.
    void textByte(uint8_t byte) {
        if (byte == '\n' || byte == '\r' || byte == '\b') {
            flush();
            console_.emit(byte, false);
        } else {
            glyph(byte);
        }
    }
    void flush() {
        console_.emitGlyphs(bytes_, size_);
        size_ = 0;
    }

private:
    Console& console_;
    size_t size_ = 0;
    uint8_t bytes_[kCapacity];
};

namespace {

// Printable ASCII other than "%": the same byte in the code page, and no placeholder.
bool isPlain(unsigned char byte) { return byte >= 0x20 && byte < 0x7F && byte != '%'; }

// Writes a UTF-8 text up to the first "%" (or its end) through the code page
// and returns where it stopped.
template <typename Out>
const char* writePlainText(Out& out, const char* next) {
    for (;;) {
        next = out.plainRun(next, isPlain);
        const auto byte = static_cast<unsigned char>(*next);
        if (byte == 0 || byte == '%') return next;
        if (byte < 0x7F) {
            ++next;
            out.textByte(byte);
        } else {
            // A character the code page lacks is dropped.
            const int code = takeCp437(next);
            if (code >= 0) out.textByte(static_cast<uint8_t>(code));
        }
    }
}

// One placeholder as printf reads it: flags, width, precision, length.
struct Placeholder {
    bool leftAlign = false;
    bool plusSign = false;
    bool blankSign = false;
    bool alternate = false;
    bool zeroPad = false;
    int width = 0;
    int precision = -1;  // none given
    char length = 0;     // 'l', 'h' or none
};

// Widths and precisions beyond this are taken as this (no game text comes near).
constexpr int kMaxFieldWidth = 4096;

int readCount(Cp437Reader& reader) {
    int count = 0;
    while (reader.peek() >= '0' && reader.peek() <= '9') {
        count = std::min(kMaxFieldWidth, count * 10 + (reader.take() - '0'));
    }
    return count;
}

// Reads flags, width, precision and length of the placeholder that starts
// after a "%".
Placeholder readPlaceholder(Cp437Reader& reader) {
    Placeholder placeholder;
    for (;;) {
        const int flag = reader.peek();
        if (flag == '-') {
            placeholder.leftAlign = true;
        } else if (flag == '+') {
            placeholder.plusSign = true;
        } else if (flag == ' ') {
            placeholder.blankSign = true;
        } else if (flag == '#') {
            placeholder.alternate = true;
        } else if (flag == '0') {
            placeholder.zeroPad = true;
        } else {
            break;
        }
        reader.take();
    }
    placeholder.width = readCount(reader);
    if (reader.peek() == '.') {
        reader.take();
        placeholder.precision = readCount(reader);
    }
    if (reader.peek() == 'l' || reader.peek() == 'h') placeholder.length = static_cast<char>(reader.take());
    return placeholder;
}

// Blanks before or after a field of the given length.
template <typename Out, typename Body>
void writeField(Out& out, const Placeholder& placeholder, int length, Body body) {
    const int blanks = placeholder.width - length;
    if (blanks > 0 && !placeholder.leftAlign) out.repeated(' ', blanks);
    body();
    if (blanks > 0 && placeholder.leftAlign) out.repeated(' ', blanks);
}

// An integer as printf writes it: sign or 0x prefix, zeros up to the
// precision (or, with the 0 flag, up to the width), the digits, and blanks
// before or after to fill the width.
template <typename Out>
void writeInteger(Out& out, const Placeholder& placeholder, bool isSigned, bool negative, unsigned long magnitude, bool hex,
                  bool upper) {
    char digits[24];
    char* const end = digits + sizeof digits;
    char* first = end;
    const bool zero = magnitude == 0;
    // Precision 0 writes no digit for zero.
    if (!zero || placeholder.precision != 0) {
        if (hex) {
            const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
            do {
                *--first = alphabet[magnitude % 16];
                magnitude /= 16;
            } while (magnitude != 0);
        } else {
            do {
                *--first = static_cast<char>('0' + magnitude % 10);
                magnitude /= 10;
            } while (magnitude != 0);
        }
    }
    const int count = static_cast<int>(end - first);
    char prefix[2];
    int prefixLength = 0;
    if (hex) {
        if (placeholder.alternate && !zero) {
            prefix[prefixLength++] = '0';
            prefix[prefixLength++] = upper ? 'X' : 'x';
        }
    } else if (negative) {
        prefix[prefixLength++] = '-';
    } else if (isSigned && placeholder.plusSign) {
        prefix[prefixLength++] = '+';
    } else if (isSigned && placeholder.blankSign) {
        prefix[prefixLength++] = ' ';
    }
    int zeros = placeholder.precision > count ? placeholder.precision - count : 0;
    if (placeholder.zeroPad && !placeholder.leftAlign && placeholder.precision < 0) {
        zeros = std::max(zeros, placeholder.width - prefixLength - count);
    }
    const int length = prefixLength + zeros + count;
    const int field = std::max(length, placeholder.width);
    if (field <= static_cast<int>(Out::kCapacity)) {
        // The usual case: the whole field straight into the buffer.
        uint8_t* place = out.reserve(static_cast<size_t>(field));
        if (!placeholder.leftAlign) place = std::fill_n(place, field - length, ' ');
        place = std::copy(prefix, prefix + prefixLength, place);
        place = std::fill_n(place, zeros, '0');
        place = std::copy(first, end, place);
        if (placeholder.leftAlign) std::fill_n(place, field - length, ' ');
        return;
    }
    writeField(out, placeholder, length, [&] {
        out.glyphs(prefix, static_cast<size_t>(prefixLength));
        out.repeated('0', zeros);
        out.glyphs(first, static_cast<size_t>(count));
    });
}

}  // namespace

void Console::printText(const char* text) {
    ++printedLines_;
    Output out(*this);
    const char* next = text;
    // A "%" is text here like any other character.
    while (*(next = writePlainText(out, next)) == '%') {
        out.glyph('%');
        ++next;
    }
}

// The format is read in one pass straight from its UTF-8 literal as code
// page 437 (what utf8ToCp437 would make of it), so nothing is converted
// ahead or allocated: runs of printable ASCII are copied whole, other
// characters go through the code page one by one, and so do the
// placeholders. They follow printf for the conversions d, i, u, x, X, c and
// s with the flags "-+ #0", width, precision and the lengths l and h; any
// other conversion writes nothing and takes no argument.
void Console::vprint(const char* format, va_list args) {
    ++printedLines_;
    Output out(*this);
    const char* next = format;
    while (*(next = writePlainText(out, next)) == '%') {
        Cp437Reader reader(next + 1);
        if (reader.peek() == '%') {
            reader.take();
            out.glyph('%');
            next = reader.position();
            continue;
        }
        Placeholder placeholder = readPlaceholder(reader);
        if (reader.atEnd()) return;
        const int conversion = reader.take();
        next = reader.position();
        switch (conversion) {
            case 'd':
            case 'i': {
                long value = placeholder.length == 'l' ? va_arg(args, long) : va_arg(args, int);
                if (placeholder.length == 'h') value = static_cast<short>(value);
                // The magnitude in unsigned arithmetic, so that the most negative value has one too.
                const unsigned long magnitude =
                    value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
                writeInteger(out, placeholder, true, value < 0, magnitude, false, false);
                break;
            }
            case 'u':
            case 'x':
            case 'X': {
                unsigned long value = placeholder.length == 'l' ? va_arg(args, unsigned long) : va_arg(args, unsigned);
                if (placeholder.length == 'h') value = static_cast<unsigned short>(value);
                writeInteger(out, placeholder, false, false, value, conversion != 'u', conversion == 'X');
                break;
            }
            case 'c': {
                const auto glyph = static_cast<uint8_t>(va_arg(args, int));
                writeField(out, placeholder, 1, [&] { out.glyph(glyph); });
                break;
            }
            case 's': {
                const char* text = va_arg(args, const char*);
                if (text == nullptr) text = "";
                const size_t length = placeholder.precision < 0 ? std::strlen(text)
                                                         : strnlen(text, static_cast<size_t>(placeholder.precision));
                writeField(out, placeholder, static_cast<int>(std::min<size_t>(length, kMaxFieldWidth)),
                           [&] { out.glyphs(text, length); });
                break;
            }
            default:
                break;
        }
    }
}

int Console::readKey() {
    const int key = waitForKey();
    lastWasScanCode_ = scanCodeExpected_;
    scanCodeExpected_ = !lastWasScanCode_ && key == KEY_EXTENDED;
    return key;
}

int Console::readKeyEcho() {
    const int key = readKey();
    if (!lastWasScanCode_ && key >= 32 && key <= 255) putGlyph(static_cast<uint8_t>(key));
    return key;
}

}  // namespace korvane
