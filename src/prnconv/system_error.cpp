// SPDX-License-Identifier: GPL-3.0-or-later
#include "prnconv/system_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace korvane::prnconv {

// Turns failures and names into text fit for messages. Known errno values get a fixed German
// sentence, and the rest fall through to the C library's own wording. Names are walked from left
// to right: printable ASCII is copied, a valid UTF-8 sequence is taken as a whole, and a byte that
// starts none is escaped alone. The UTF-8 check reports a length of 0 for bad input, which is what
// lets the walk go on after it.
std::string systemErrorText(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return "Datei oder Verzeichnis nicht gefunden";
        case EACCES:
        case EPERM:
            return "Keine Berechtigung";
        case EISDIR:
            return "Ist ein Verzeichnis";
        case ENOTDIR:
            return "Ein Teil des Pfades ist kein Verzeichnis";
        case ENOSPC:
            return "Auf dem Gerät ist kein Platz mehr frei";
        case EDQUOT:
            return "Der Plattenplatz des Benutzers ist erschöpft";
        case EFBIG:
            return "Die Datei wird zu groß";
        case EROFS:
            return "Das Dateisystem ist nur lesbar";
        case EIO:
            return "Ein- oder Ausgabefehler";
        case ENAMETOOLONG:
            return "Der Dateiname ist zu lang";
        case ELOOP:
            return "Zu viele symbolische Verknüpfungen";
        case EMFILE:
        case ENFILE:
            return "Zu viele offene Dateien";
        case ENOMEM:
            return "Nicht genügend Speicher";
        case EPIPE:
            return "Der Empfänger hat die Leitung geschlossen";
        case EXDEV:
            return "Die Datei liegt auf einem anderen Dateisystem";
        case EBUSY:
            return "Das Gerät oder die Datei ist belegt";
        case EBADF:
            return "Die Datei ist nicht geöffnet";
        case ETXTBSY:
            return "Die Datei wird gerade ausgeführt";
        default:
            break;
    }
    return std::strerror(errorNumber);
}

namespace {

void appendEscaped(std::string& out, unsigned char byte) {
    // Room for the backslash, three digits and the closing zero; the largest byte, 255, gives
    // "\377", so three digits are enough.
    char code[5];
    std::snprintf(code, sizeof code, "\\%03o", byte);
    out += code;
}

// The length of the valid UTF-8 sequence at text[at] and the character it
// encodes, or 0 when the bytes there are none.
std::size_t utf8Sequence(const std::string& text, std::size_t at, char32_t& character) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // The range allowed for the second byte. Some lead bytes narrow it below; later bytes may use
    // the full 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0Fu;
        if (lead == 0xE0) low = 0xA0;   // no overlong form
        if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // Must come before the loop, which reads the following bytes without a check of its own; a
    // sequence cut off by the end of the name counts as invalid.
    if (at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(k);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return 0;
        // Each following byte adds six bits: for "ü", bytes C3 BC, the lead leaves 3, and 3 << 6 |
        // 0x3C gives 0xFC.
        character = (character << 6) | (next & 0x3Fu);
    }
    return length;
}

}  // namespace

std::string shownName(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        const auto byte = static_cast<unsigned char>(name[at]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F) {
                appendEscaped(out, byte);
            } else {
                out += name[at];
            }
            ++at;
            continue;
        }
        char32_t character = 0;
        const std::size_t length = utf8Sequence(name, at, character);
        // Only the one byte is used up, so the next gets its own chance: C3 followed by "A"
        // becomes "\303A", and the letter isn't lost.
        if (length == 0) {
            appendEscaped(out, byte);
            ++at;
            continue;
        }
        // Valid sequences start at U+0080, so this catches just the C1 controls. Their bytes are
        // escaped, not the character number: U+0085 becomes "\302\205".
        if (character <= 0x9F) {
            for (std::size_t k = 0; k < length; ++k) appendEscaped(out, static_cast<unsigned char>(name[at + k]));
        } else {
            out.append(name, at, length);
        }
        at += length;
    }
    return out;
}

}  // namespace korvane::prnconv
