/*
 * Turns an errno value into a German phrase by searching a fixed table, and falls back to the
 * number and its symbol where the table has no entry.
 */
#include "messages/system_error_text.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace schnittpunkt {
namespace {

// The text is a view of a string literal, so the table owns no memory and can be built at compile
// time.
struct Reason {
    int error;
    std::string_view text;
};

// Every failure a file, a folder or a stream can report, as a user would be told it.
constexpr std::array kReasons{
    Reason{ENOENT, "Datei oder Verzeichnis nicht gefunden"},
    Reason{ENOTDIR, "ein Teil des Pfads ist kein Verzeichnis"},
    Reason{EISDIR, "ist ein Verzeichnis"},
    Reason{EACCES, "keine Berechtigung"},
    Reason{EPERM, "keine Berechtigung"},
    Reason{EROFS, "nur lesbares Dateisystem"},
    Reason{ENOSPC, "kein Platz mehr auf dem Gerät"},
    Reason{EDQUOT, "das Speicherkontingent ist erschöpft"},
    Reason{EFBIG, "die Datei würde größer als erlaubt"},
    Reason{ENAMETOOLONG, "der Dateiname ist zu lang"},
    Reason{ELOOP, "zu viele Ebenen symbolischer Verknüpfungen"},
    Reason{EBUSY, "Gerät oder Datei belegt"},
    Reason{ETXTBSY, "die Datei wird gerade ausgeführt"},
    Reason{EXDEV, "nicht über Dateisystemgrenzen hinweg möglich"},
    Reason{EIO, "Ein-/Ausgabefehler"},
    Reason{EMFILE, "zu viele offene Dateien in diesem Programm"},
    Reason{ENFILE, "zu viele offene Dateien im System"},
    Reason{EINVAL, "ungeeignet für diesen Zugriff"},
    Reason{EPIPE, "die Gegenseite ist geschlossen"},
    Reason{EBADF, "nicht geöffnet"},
    Reason{ENXIO, "kein solches Gerät"},
    Reason{ENODEV, "kein solches Gerät"},
    Reason{ENOMEM, "kein Speicher"},
    Reason{EEXIST, "die Datei ist schon vorhanden"},
    Reason{EAGAIN, "vorübergehend nicht möglich"},
    Reason{EINTR, "unterbrochen"},
    Reason{EOVERFLOW, "die Datei ist zu groß"},
    Reason{ESTALE, "die Datei im Netzwerk ist nicht mehr gültig"},
    Reason{ECONNRESET, "die Verbindung wurde getrennt"},
    Reason{ETIMEDOUT, "Zeitüberschreitung"},
    Reason{ENOTSUP, "nicht unterstützt"},
};

}  // namespace

std::string german_reason(int error) {
    // The first match wins, so a second entry for the same number would never be reached. On Linux
    // some names share a number: EWOULDBLOCK is found under EAGAIN, and EOPNOTSUPP under ENOTSUP.
    for (const Reason& reason : kReasons) {
        if (reason.error == error) return std::string(reason.text);
    }
    // This glibc extension returns null for a number it does not know, and a std::string must not
    // be built from null; 99999 therefore gives just "Fehler 99999".
    const char* symbol = ::strerrorname_np(error);
    return "Fehler " + std::to_string(error) +
           (symbol != nullptr ? " (" + std::string(symbol) + ")" : "");
}

}  // namespace schnittpunkt
