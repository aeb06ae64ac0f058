#pragma once

#include <QString>
#include <stdexcept>

namespace trelvada {

// One entry of a connection's error list, as the server reports it.
struct ErrorBase {
    qint64 numeroNativo = 0;
    QString descripcion;
};

// The error record a trapping routine hands to an error dialog: number, description and source.
// An error raised for a refusal of the database keeps that refusal in `motor`, as the engine gave it.
struct ErrorInfo {
    qint64 numero = 0;
    QString descripcion;
    QString origen;
    ErrorBase motor{};
};

// Raised by the program's own code and by the data-access layer for errors that go to the
// caller's error trap (as opposed to statement failures, which land in the connection's list).
class ErrorTrelvada : public std::runtime_error {
  public:
    explicit ErrorTrelvada(ErrorInfo info)
        : std::runtime_error(info.descripcion.toStdString()), info_(std::move(info)) {}
    ErrorTrelvada(qint64 numero, const QString& descripcion,
                  const QString& origen = QStringLiteral("Trelvada"))
        : ErrorTrelvada(ErrorInfo{numero, descripcion, origen}) {}
    const ErrorInfo& info() const { return info_; }

  private:
    ErrorInfo info_;
};

// Error numbers the program raises itself.
namespace errores {
constexpr qint64 kConsulta = 3001;       // the database refused a statement and gave no number of its own
constexpr qint64 kSinConexion = 3704;    // operation on a closed connection
constexpr qint64 kIdentificador = 3002;  // a table or column name that is not a plain name
constexpr qint64 kArchivo = 53;          // file not found / cannot be opened
constexpr qint64 kGeneral = 5;           // invalid call or argument
constexpr qint64 kInesperado = 51;       // an unexpected failure inside the program (internal error)
constexpr qint64 kDesborde = 6;          // a value outside its range (an amount past the money range)
// The database as a whole took no statement: busy with another workstation, a full disk, a read-only
// file, a disk that failed. Never an engine's own result code, which would read as one of the
// numbers above (the toolbars pass error 5 over; 13 is a type mismatch).
constexpr qint64 kFallaBase = 3043;
// Another owner holds the number of the reconciliation a command was writing: nothing was written.
constexpr qint64 kNumeroDeOtro = 3044;
}  // namespace errores

}  // namespace trelvada
