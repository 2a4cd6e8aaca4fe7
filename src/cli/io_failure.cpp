#include "cli/io_failure.h"

#include <cerrno>
#include <cstring>

namespace schnittpunkt {

std::string german_reason(int error) {
    switch (error) {
        case ENOSPC:
            return "kein Platz mehr auf dem Gerät";
        case EFBIG:
            return "die Datei würde größer als erlaubt";
        case EDQUOT:
            return "das Speicherkontingent ist erschöpft";
        case EIO:
            return "Ein-/Ausgabefehler";
        case EISDIR:
            return "ist ein Verzeichnis";
        case EBADF:
            return "nicht geöffnet";
        case EACCES:
        case EPERM:
            return "keine Berechtigung";
        case EROFS:
            return "nur lesbares Dateisystem";
        case EPIPE:
            return "die Gegenseite ist geschlossen";
        case EINVAL:
            return "ungeeignet für diesen Zugriff";
        case ENXIO:
        case ENODEV:
            return "kein solches Gerät";
        default:
            return "Fehler " + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}

void throw_read_failure(std::string_view stream, int error) {
    throw IoFailure("schnittpunkt-cli: " + std::string(stream) +
                    " kann nicht gelesen werden: " + german_reason(error));
}

void throw_write_failure(std::string_view stream, int error) {
    if (error == EPIPE) throw IoFailure("");
    throw IoFailure("schnittpunkt-cli: " + std::string(stream) +
                    " kann nicht geschrieben werden: " + german_reason(error));
}

}  // namespace schnittpunkt
