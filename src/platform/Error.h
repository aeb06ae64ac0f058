#pragma once

#include <QString>
#include <stdexcept>

namespace trelvada {

// The error record a trapping routine hands to an error dialog: number, description and source.
struct ErrorInfo {
    qint64 numero = 0;
    QString descripcion;
    QString origen;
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
constexpr qint64 kConsulta = 3001;       // a result set could not be opened
constexpr qint64 kSinConexion = 3704;    // operation on a closed connection
constexpr qint64 kIdentificador = 3002;  // a table or column name that is not a plain name
constexpr qint64 kArchivo = 53;          // file not found / cannot be opened
constexpr qint64 kGeneral = 5;           // invalid call or argument
constexpr qint64 kInesperado = 51;       // an unexpected failure inside the program (internal error)
constexpr qint64 kDesborde = 6;          // a value outside its range (an amount past the money range)
}  // namespace errores

}  // namespace trelvada
