// SPDX-License-Identifier: GPL-3.0-or-later
#include "prnconv/system_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/utf8.h"

namespace korvane::prnconv {

// Makes two kinds of text for messages: a fixed German sentence for a system error number, and a
// file name in which control characters and bytes that are not valid UTF-8 appear as octal
// escapes. The two functions share no state, so either can be used alone.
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
        case ENXIO:
            return "Kein solches Gerät oder keine solche Adresse";
        case ENODEV:
            return "Kein passendes Gerät gefunden";
        case EINVAL:
            return "Ungültiges Argument";
        // On Linux EWOULDBLOCK has the same value as EAGAIN, so it is covered here and a case of
        // its own would not compile.
        case EAGAIN:
            return "Das Gerät nimmt gerade nichts an";
        case EINTR:
            return "Unterbrochen";
        case EEXIST:
            return "Die Datei existiert bereits";
        case EOPNOTSUPP:
            return "Das Dateisystem kann das nicht";
        case ESTALE:
            return "Die Datei gibt es auf dem Server nicht mehr";
        case EOVERFLOW:
            return "Der Wert ist für den Datentyp zu groß";
        case ETIMEDOUT:
            return "Zeitüberschreitung";
        default:
            break;
    }
    // Never the C library's English text: prnconv sets no locale.
    return "Fehler Nr. " + std::to_string(errorNumber) + " des Systems";
}

namespace {

void appendEscaped(std::string& out, unsigned char byte) {
    // Room for the backslash, three octal digits and the zero byte; the largest byte, 255, gives
    // \377.
    char code[5];
    std::snprintf(code, sizeof code, "\\%03o", byte);
    out += code;
}

}  // namespace

std::string shownName(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        const auto byte = static_cast<unsigned char>(name[at]);
        if (byte < 0x80) {
            // Line feeds and tabs are escaped too, so a name stays on one line: a line feed
            // becomes \012. 0x7F is the delete character, the one ASCII control above the blank.
            if (byte < 0x20 || byte == 0x7F) {
                appendEscaped(out, byte);
            } else {
                out += name[at];
            }
            ++at;
            continue;
        }
        const Utf8Character character = decodeUtf8(std::string_view(name).substr(at));
        const std::size_t length = character.length;
        // Only the one byte is escaped, and decoding starts afresh at the next, so a stray byte
        // does not swallow the valid text after it: 0xFF followed by "a" gives \377a.
        if (!character.valid) {
            appendEscaped(out, byte);
            ++at;
            continue;
        }
        // ASCII was dealt with above, so this catches the control characters U+0080 to U+009F,
        // which are valid UTF-8 but can still act on a terminal. Each byte of the sequence is
        // escaped: U+009B, stored as C2 9B, becomes \302\233.
        if (character.code <= 0x9F) {
            for (std::size_t k = 0; k < length; ++k) appendEscaped(out, static_cast<unsigned char>(name[at + k]));
        } else {
            out.append(name, at, length);
        }
        at += length;
    }
    return out;
}

}  // namespace korvane::prnconv
