/*
 * Holds the open outside source and turns failures into results the caller can show. Open catches
 * the reader's exceptions, lists them in errores_ and returns false, while Tablas and
 * AbrirRecordset throw when nothing is open.
 */
#include "import/fuentes/ConexionOrigen.h"

#include "import/fuentes/Mensajes.h"
#include "platform/Error.h"

namespace trelvada::importacion {

namespace {

[[noreturn]] void cerrada() {
    throw ErrorTrelvada(3709, mensajes::kConexionCerrada, mensajes::kOrigenExterno);
}

}  // namespace

bool ConexionOrigen::Open(const QString& ruta, const std::optional<HuellaArchivo>& vista) {
    // Closing before the attempt means that a failed Open leaves the connection closed, not still
    // on the previous file.
    Close();
    errores_.clear();
    ruta_ = ruta;
    QStringList avisos;
    try {
        origen_ = OutsideSource::abrir(ruta, &avisos, LimitesImportacion::Leer(), vista);
    } catch (const ErrorTrelvada& e) {
        errores_.append(ErrorBase{e.info().numero, e.info().descripcion});
        return false;
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler must stay ahead of the general one
        // to keep its own error number.
        errores_.append(ErrorBase{kErrorSinMemoria, mensajes::sinMemoriaParaLeer(ruta)});
        return false;
    } catch (const std::exception& e) {
        errores_.append(
            ErrorBase{errores::kGeneral, mensajes::conMotivo(ruta, QString::fromLocal8Bit(e.what()))});
        return false;
    }
    for (const QString& a : avisos) errores_.append(ErrorBase{0, a});
    return true;
}

QStringList ConexionOrigen::Tablas() const {
    if (!origen_) cerrada();
    return origen_->tablas();
}

RecordsetOrigen ConexionOrigen::AbrirRecordset(const QString& sentencia) const {
    if (!origen_) cerrada();
    return RecordsetOrigen(origen_, sentencia);
}

}  // namespace trelvada::importacion
