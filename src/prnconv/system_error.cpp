// SPDX-License-Identifier: GPL-3.0-or-later
#include "prnconv/system_error.h"

#include <cerrno>
#include <cstring>

namespace korvane::prnconv {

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

}  // namespace korvane::prnconv
