#include "reconciliation/matching/GrabarConciliacion.h"

#include <functional>

#include "core/Fechas.h"
#include "core/Sentencias.h"
#include "platform/RespuestasError.h"
#include "reconciliation/matching/TextoVinculo.h"
#include "reconciliation/window/AperturaConciliacion.h"
#include "reconciliation/window/CabeceraTrelvada.h"

namespace trelvada::conciliacion {

namespace {

const QString kTitulo = QStringLiteral("ACTUALIZAR DATOS");

void lanzarPrimerError(const ClsAccesoDatos& datos) {
    const ErrorBase e = datos.Errores().isEmpty()
                            ? ErrorBase{errores::kGeneral, QStringLiteral("Error desconocido")}
                            : datos.Errores().first();
    throw ErrorTrelvada(e.numeroNativo ? e.numeroNativo : errores::kGeneral, e.descripcion,
                        QStringLiteral("ActualizarDatos"));
}

// A date box as the value to store: Null when blank; a text that is not a date is an error.
QVariant valorFecha(const QString& caja) {
    const QString t = caja.trimmed();
    if (t.isEmpty()) return QVariant(QMetaType(QMetaType::QDate));
    const auto f = core::LeerFecha(t);
    if (!f)
        throw ErrorTrelvada(errores::kGeneral, QStringLiteral("La fecha '%1' no es válida.").arg(t),
                            QStringLiteral("ActualizarDatos"));
    return f->date();
}

// Runs one row UPDATE per list row through a statement prepared once; false when the person left.
bool grabarFilas(core::Sesion& sesion, const ListaConciliacion& lista, const QString& sql,
                 const std::function<QVariantList(const FilaLista&)>& valores,
                 const PreguntaError& preguntar) {
    SentenciaPreparada sentencia;
    for (const FilaLista& f : lista.todas()) {
        const QVariantList v = valores(f);
        const Desenlace d = ejecutarPaso(
            [&] {
                if (!sentencia.valida()) sentencia = sesion.datos.Preparar(sql);
                if (!sentencia.Ejecutar(v)) lanzarPrimerError(sesion.datos);
            },
            preguntar);
        if (d == Desenlace::Abandonado) return false;
    }
    return true;
}

}  // namespace

void ActualizarDatos(core::Sesion& sesion, const ListaConciliacion& izquierda,
                     const ListaConciliacion& derecha, const CabeceraConciliacion& cabecera,
                     bool& huboError) {
    ClsAccesoDatos& datos = sesion.datos;
    const PreguntaError preguntar = [&](const ErrorInfo& e) { return sesion.util.DialogoError(e, kTitulo); };
    auto abandonar = [&] { huboError = true; };

    // The whole save is one transaction: the lock test, every row, the header. Whatever stops it
    // rolls it all back, so the window (kept as it was) never shows as saved what is not stored.
    auto informar = [&](const QString& texto) {
        sesion.dialogos.mensaje(texto, estilo::kSoloAceptar, kTituloPrograma);
    };
    auto primerError = [&] {
        return datos.Errores().isEmpty() ? QString() : datos.Errores().first().descripcion;
    };
    if (!datos.EjecutarSQL(QStringLiteral("BEGIN TRANSACTION"))) {
        informar(primerError());
        return abandonar();
    }
    auto deshacer = [&] {
        datos.EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION"));
        abandonar();
    };
    // Taken when nobody holds the number; refused when another owner does (also after a take-over).
    if (!ConfirmarBloqueo(sesion, cabecera.numero)) {
        deshacer();
        const QString dueno = BloqueoAjeno(sesion, cabecera.numero);
        informar(MensajeBloqueo(dueno.isEmpty() ? QStringLiteral("otro usuario") : dueno));
        return;
    }

    const bool filasGrabadas =
        grabarFilas(
            sesion, izquierda,
            QStringLiteral("UPDATE MV_CONCILIACION SET CONCILIADO = ?, IDCONCAUX = ?, CONCILIADOCON = ? "
                           "WHERE ID = ?"),
            [](const FilaLista& f) {
                const QVariant id = valorId(f.id);
                return QVariantList{f.marcada ? 1 : 0, id, f.vinculo, id};
            },
            preguntar) &&
        grabarFilas(
            sesion, derecha,
            QStringLiteral("UPDATE MV_CONCILIACION_AUX SET CONCILIADO = ?, CONCILIA = ? WHERE ID = ?"),
            [](const FilaLista& f) {
                return QVariantList{f.marcada ? 1 : 0, f.marcada ? f.vinculo : QString(), valorId(f.id)};
            },
            preguntar);
    if (!filasGrabadas) return deshacer();

    // Header: the field list, then insert or update by the 15-wide number.
    const QString numero = numeroAlmacenado(cabecera.numero);
    using Agregado = std::pair<QString, std::function<QVariant()>>;
    const std::vector<Agregado> campos = {
        {QStringLiteral("Idconciliacion"), [&] { return QVariant(numero); }},
        {QStringLiteral("TIPO"), [&] { return QVariant(cabecera.modo); }},
        {QStringLiteral("Cuenta"), [&] { return QVariant(cabecera.cuenta); }},
        {QStringLiteral("FECHA"), [&] { return valorFecha(cabecera.fecha); }},
        {QStringLiteral("observaciones"), [&] { return QVariant(cabecera.observaciones.trimmed()); }},
        {QStringLiteral("fechadesde"), [&] { return valorFecha(cabecera.fechaDesde); }},
        {QStringLiteral("fechahasta"), [&] { return valorFecha(cabecera.fechaHasta); }},
        {QStringLiteral("fechadesde2"), [&] { return valorFecha(cabecera.fechaDesde2); }},
        {QStringLiteral("fechahasta2"), [&] { return valorFecha(cabecera.fechaHasta2); }},
        {QStringLiteral("Finalizada"), [&] { return QVariant(QStringLiteral("0")); }},
    };
    sesion.CamposSQL.clear();
    for (const Agregado& c : campos) {
        const bool reiniciar = &c == &campos.front();
        const Desenlace d = ejecutarPaso(
            [&] { core::AgregaCampo(sesion, c.first, c.second(), core::tipo::kTexto, reiniciar); },
            preguntar);
        if (d == Desenlace::Abandonado) return deshacer();
    }

    bool existe = false;
    if (ejecutarPaso(
            [&] {
                Recordset rs = datos.AbrirConsulta(
                    QStringLiteral(
                        "SELECT TOP 1 IDCONCILIACION FROM MV_CONCILIACION_CAB WHERE IDCONCILIACION = ?"),
                    {numero});
                existe = !rs.Eof();
            },
            preguntar) == Desenlace::Abandonado)
        return deshacer();

    SentenciaSql cabeceraSql;
    if (ejecutarPaso(
            [&] {
                cabeceraSql = {};
                core::ArmaSentencia(cabeceraSql, sesion.CamposSQL, QStringLiteral("MV_CONCILIACION_CAB"),
                                    existe,
                                    existe ? core::Condicion{QStringLiteral("IDCONCILIACION = ?"), {numero}}
                                           : core::Condicion{});
            },
            preguntar) == Desenlace::Abandonado)
        return deshacer();
    sesion.CamposSQL.clear();

    if (!datos.EjecutarSQL(cabeceraSql.sql, cabeceraSql.valores)) {
        // The header was not stored: the window must keep the reconciliation and its lock.
        const QString texto = primerError();
        deshacer();
        informar(texto);
        return;
    }
    if (!datos.EjecutarSQL(QStringLiteral("COMMIT TRANSACTION"))) {
        const QString texto = primerError();
        deshacer();
        informar(QStringLiteral("No se pudo grabar la conciliación: ") + texto);
    }
}

}  // namespace trelvada::conciliacion
