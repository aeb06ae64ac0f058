#pragma once

#include <QStringList>
#include <QVariantList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/Sesion.h"
#include "import/ConciliacionAbierta.h"
#include "import/fuentes/NotacionImporte.h"
#include "platform/Moneda.h"
#include "platform/RespuestasError.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/ListaConciliacion.h"
#include "session/Dll_Display.h"

namespace trelvada::importacion {

// A forward read of the account's SELECT on the open outside source, one row at a time.
class LecturaOrigen {
  public:
    virtual ~LecturaOrigen() = default;
    virtual QStringList columnas() const = 0;
    // The next row; false after the last. Throws ErrorTrelvada when the source fails or passes one
    // of the import's limits.
    virtual bool siguiente(QVariantList& fila) = 0;
    // The source's file, as messages name it.
    virtual QString archivo() const = 0;
    // What the source's reader told of how it read the file (OutsideSource::notas).
    virtual QStringList notas() const { return {}; }
};

// What the import needs of the outside source: the window where a person describes it, and the
// source itself, reached without any window.
class OrigenExterno {
  public:
    virtual ~OrigenExterno() = default;
    // Shows the source window modally; true when the user left it with its accept button.
    virtual bool MostrarVentana() = 0;
    // Opens the stored source of the account (reading its file once) and keeps it open; false when
    // it did not open (the connection step told the user why).
    virtual bool ConectarProveedor() = 0;
    // Starts the SELECT on the open source; raises ErrorTrelvada when the source refuses it.
    virtual std::unique_ptr<LecturaOrigen> Leer(const QString& select) = 0;
    // Unloads the window.
    virtual void Descargar() = 0;
    // The SELECT the window the person accepted last stored for the account; nothing when it is
    // not known here (the stored one is read then).
    virtual std::optional<QString> SentenciaAceptada() const { return std::nullopt; }
};

// What the import asks of the main window.
class SeguimientoImportacion {
  public:
    virtual ~SeguimientoImportacion() = default;
    // The unsaved-work gate before the statement is cleared (its rows and the ticks and links of
    // both lists): true when the import may go on.
    virtual bool PuertaSinGrabar() = 0;
    // Brings the lists' tab to the front.
    virtual void MostrarListas() = 0;
};

// Which source the account's import settings choose.
struct OpcionesImportacion {
    bool chkExcel = false;    // generic outside source
    bool ChkDatanet = false;  // DATANET file
};

// One statement movement as the import reads and stores it.
using MovimientoExtracto = conciliacion::AlmacenConciliacion::MovimientoExtracto;

// A record of the generic source turned into a movement: nothing and `problema` empty when it is
// skipped for want of a date; nothing and `problema` set when it cannot be stored (the date or the
// amount named with why). A numeric amount (a spreadsheet or dBase number, a SQLite REAL or
// INTEGER) is taken from its value; a text amount is read by its own marks (ImporteDeTexto), the
// same on every workstation, and its column, text and cell are kept so that the column's notation
// may read it again (ImportesPorColumna).
struct LecturaRegistro {
    std::optional<MovimientoExtracto> movimiento;
    QString problema;
    QString columnaImporte, textoImporte, celdaImporte;  // empty unless the amount came from a text
};
LecturaRegistro LeerRegistroOrigen(const QStringList& columnas, const QVariantList& fila);

// The statement of a source's records: each record becomes a movement, is named among the left out
// (by its record number, from 1, and why), or is skipped without a word for want of a date.
// `archivo` names the file in the messages.
struct ExtractoOrigen {
    std::vector<MovimientoExtracto> movimientos;
    std::vector<qint64> registros;  // the source record of each movement
    QStringList omitidos;
    bool fechaSinForma = false;  // a date left out is a text none of the read forms takes
    QStringList notas;           // how amount columns were read, for the person to check
    QString rechazo;             // a column that writes its amounts two ways: nothing of the file is taken
};

// What each column of a source's SELECT feeds, by its name.
enum class RolColumna : unsigned char {
    Otra,
    Fecha,
    Vencimiento,
    Concepto,
    Tc,
    Numero,
    Importe,
    Debe,
    Haber
};

// A source's statement built as its records are read: each record is converted when it comes, its
// amount text read by its own marks; once the last one is in, `terminar` applies each amount
// column's notation (ImportesPorColumna) to the few doubtful amounts. Nothing is written before
// the end, so the column's rule still sees the whole column, and no record is held twice.
class ExtractoEnLectura {
  public:
    explicit ExtractoEnLectura(const QStringList& columnas);
    void agregar(const QVariantList& fila);
    ExtractoOrigen terminar(const QString& archivo);

  private:
    QStringList columnas_;
    std::vector<RolColumna> roles_;
    ExtractoOrigen x_;
    ImportesPorColumna textos_;  // each amount column's notation, from all its values
    qint64 registros_ = 0;
};

// The statement import (the "Importar" command): reads the bank's movements of the open
// reconciliation from the account's outside source or from a DATANET file into
// MV_CONCILIACION_AUX and the right list. Each import is one transaction: a file that yields no
// movement, a source that fails while being read and a database that refuses the writes change
// nothing, and the stored statement is cleared only once the new file has given a movement.
class ImportacionExtracto {
  public:
    ImportacionExtracto(core::Sesion& sesion, sesion::Dll_Display& display,
                        conciliacion::ListaConciliacion& izquierda, conciliacion::ListaConciliacion& derecha,
                        OrigenExterno& origen, SeguimientoImportacion& seguimiento);

    // The command. No exception leaves it: an unexpected one is reported with its text.
    void cmdImportar(const ConciliacionAbierta& conciliacion, const OpcionesImportacion& opciones);

    // The two paths; each answers its own errors.
    void ImportarDatanet(const ConciliacionAbierta& conciliacion);
    void ImportarOrigenGenerico(const ConciliacionAbierta& conciliacion);

    // The row the import appended last (ItemActual); -1 when none.
    qint64 ItemActual() const { return itemActual_; }

  private:
    void importar(const ConciliacionAbierta& conciliacion, const OpcionesImportacion& opciones);
    // Waits `tiempo` for a fresh statement file to stand still, under the progress notice.
    void esperarArchivo(const QString& ruta, std::chrono::milliseconds tiempo);
    // An error for a person: what failed, of which reconciliation, the cause's own text after it.
    QString textoError(const ErrorInfo& error) const;
    int preguntarError(const ErrorInfo& error);
    // Asks about an error with its answers (4 repeat, 5 go on, any other leave).
    int preguntar(const QString& texto);
    void informarError(const ErrorInfo& error);
    // `pie` follows the list (which date forms are read).
    void avisarOmitidos(const QString& archivo, const QStringList& omitidos, const QString& pie = {});
    // `codigo` is given when the file held movement lines, all of other accounts than this one.
    void avisarSinMovimientos(const QString& archivo, const QStringList& omitidos,
                              const std::optional<QString>& codigo = std::nullopt, const QString& cuenta = {},
                              const QString& pie = {});
    void avisarEscrituraRechazada(const QString& archivo, const ErrorBase& error);
    // The same for the error that kept the import's transaction from beginning.
    void avisarEscrituraRechazada(const QString& archivo, const ErrorInfo& error);
    void avisarDetenida(const QString& archivo, const ErrorBase& error, const QString& donde);

    // The statement file's path, in three steps: read its movements of the account `codigo`
    // (nothing when the file cannot be read whole, told already), store the new ones in one
    // transaction, show them.
    struct LineaDatanet;
    struct ArchivoDatanet;
    std::optional<ArchivoDatanet> leerDatanet(const QString& ruta, const QString& codigo,
                                              const PreguntaError& pregunta);
    // Stores the file's movements not stored yet; the rows to show, built from the rows as stored
    // (nothing when the import ended). The rows already listed, and their ticks and links, stay.
    // The file's lines are freed once stored (its omitted lines stay).
    std::optional<std::vector<conciliacion::FilaDerecha>> guardarDatanet(const QString& ruta,
                                                                         const QString& numero,
                                                                         ArchivoDatanet& leido,
                                                                         const PreguntaError& pregunta);
    void mostrarDatanet(const QString& ruta, std::vector<conciliacion::FilaDerecha> nuevas,
                        const QStringList& omitidos);
    // An outside source, in the same three steps: read it whole (nothing when it cannot be), store
    // its movements (the rows to show, built from the rows as stored; nothing when the import
    // ended), show them.
    struct OrigenLeido;
    std::optional<OrigenLeido> leerOrigenGenerico(const ConciliacionAbierta& conciliacion,
                                                  const PreguntaError& pregunta);
    std::optional<std::vector<conciliacion::FilaDerecha>> guardarOrigenGenerico(
        const QString& numero, bool borrar, OrigenLeido& leido, const PreguntaError& pregunta);
    // The right-list rows of the `guardados` movements this import stored above `desdeId`, read
    // back as stored and built as a reload builds them.
    std::vector<conciliacion::FilaDerecha> filasGuardadas(const QString& numero, qint64 desdeId,
                                                          qint64 guardados);
    void mostrarOrigenGenerico(bool borrar, std::vector<conciliacion::FilaDerecha> nuevas,
                               const QString& archivo, const QStringList& omitidos, const QString& pie);
    // The lists' icons once the import changed them (with `comoUnaRecarga`, the order and icons the
    // number opened again gives); the row stored last (`ultimoId`, 0 none) becomes ItemActual
    // wherever the new order puts it.
    void mostrarIconos(qint64 ultimoId, bool comoUnaRecarga = false);
    // The lists after the statement side was cleared.
    void mostrarLimpieza();

    core::Sesion& sesion_;
    sesion::Dll_Display& display_;
    conciliacion::ListaConciliacion& izquierda_;
    conciliacion::ListaConciliacion& derecha_;
    OrigenExterno& origen_;
    SeguimientoImportacion& seguimiento_;
    qint64 itemActual_ = -1;
    qint64 movimientosLeidos_ = 0;  // of the account, by the import running (what its end gives back)
    QString conciliacion_;          // the number of the reconciliation being imported into, as typed
    bool banco_ = true;             // its mode is bank mode
};

}  // namespace trelvada::importacion
