#include "core/console.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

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

void Console::putChar(uint8_t byte) { emit(byte, false); }

void Console::printText(const char* text) {
    ++printedLines_;
    for (char c : utf8ToCp437(text)) putChar(static_cast<uint8_t>(c));
}

void Console::putGlyph(uint8_t byte) { emit(byte, true); }

void Console::vprint(const char* format, va_list args) {
    ++printedLines_;
    const std::string fmt = utf8ToCp437(format);
    const size_t n = fmt.size();
    size_t i = 0;
    while (i < n) {
        if (fmt[i] != '%') {
            putChar(static_cast<uint8_t>(fmt[i++]));
            continue;
        }
        const size_t start = i++;
        if (i < n && fmt[i] == '%') {
            putChar('%');
            ++i;
            continue;
        }
        while (i < n && std::strchr("-+ #0", fmt[i]) != nullptr) ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(fmt[i]))) ++i;
        if (i < n && fmt[i] == '.') {
            ++i;
            while (i < n && std::isdigit(static_cast<unsigned char>(fmt[i]))) ++i;
        }
        bool isLong = false;
        if (i < n && fmt[i] == 'l') {
            isLong = true;
            ++i;
        } else if (i < n && fmt[i] == 'h') {
            ++i;
        }
        if (i >= n) break;
        const char conversion = fmt[i++];
        const std::string placeholder = fmt.substr(start, i - start);
        std::string out(64, '\0');
        int length = 0;
        bool glyphs = false;
        switch (conversion) {
            case 'd':
            case 'i':
                length = isLong ? std::snprintf(out.data(), out.size(), placeholder.c_str(), va_arg(args, long))
                                : std::snprintf(out.data(), out.size(), placeholder.c_str(), va_arg(args, int));
                break;
            case 'u':
            case 'x':
            case 'X':
                length = isLong
                             ? std::snprintf(out.data(), out.size(), placeholder.c_str(), va_arg(args, unsigned long))
                             : std::snprintf(out.data(), out.size(), placeholder.c_str(), va_arg(args, unsigned));
                break;
            case 'c':
                length = std::snprintf(out.data(), out.size(), placeholder.c_str(), va_arg(args, int));
                glyphs = true;
                break;
            case 's': {
                const char* text = va_arg(args, const char*);
                if (text == nullptr) text = "";
                length = std::snprintf(nullptr, 0, placeholder.c_str(), text);
                if (length < 0) length = 0;
                out.assign(static_cast<size_t>(length) + 1, '\0');
                std::snprintf(out.data(), out.size(), placeholder.c_str(), text);
                glyphs = true;
                break;
            }
            default:
                break;
        }
        if (length < 0) length = 0;
        if (static_cast<size_t>(length) >= out.size()) length = static_cast<int>(out.size()) - 1;
        for (int k = 0; k < length; ++k) {
            const auto byte = static_cast<uint8_t>(out[static_cast<size_t>(k)]);
            if (glyphs) {
                putGlyph(byte);
            } else {
                putChar(byte);
            }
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
