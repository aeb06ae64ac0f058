/*
 * Fills the status bar model and offers small window helpers for progress text and for clearing a
 * grid row. InicializaBarraEstado writes the message on each call but fills the other panels once,
 * from the session, the clock and the application version. On the way it may set sesion.CajaActual
 * and insert a cash box row, with DescripcionCaja doing the look-ups.
 */
#include "session/VentanaComun.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QVersionNumber>
#include <cmath>
#include <functional>

#include "core/Sesion.h"
#include "platform/Comunes.h"
#include "platform/Error.h"
#include "platform/RespuestasError.h"

namespace trelvada::sesion {

namespace {

const QString kTablaCajasAdmin = QStringLiteral("@Admin_V_TA_Cajas");
const QString kVistaCajas = QStringLiteral("V_TA_Cajas");

}  // namespace

BarraEstadoModelo::BarraEstadoModelo() {
    // Panels are found by clave, not by position; the one with the empty key takes the date. The
    // numbers add up to 1.00: 0.05 + 3 x 0.15 + 0.10 + 0.10 + 0.30.
    paneles = {{QStringLiteral("MENSAJE"), {}, {}, 0.05},     {QStringLiteral("SERVER"), {}, {}, 0.15},
               {QStringLiteral("BASEDEDATOS"), {}, {}, 0.15}, {QStringLiteral("USUARIO"), {}, {}, 0.15},
               {QStringLiteral("CAJA"), {}, {}, 0.10},        {QString(), {}, {}, 0.10},
               {QStringLiteral("VERSION"), {}, {}, 0.30}};
}

// The pointer leads into paneles, so it should not be kept across a change of that list. An
// unknown key gives null, which callers must test.
PanelBarra* BarraEstadoModelo::panel(const QString& clave) {
    for (auto& p : paneles)
        if (p.clave == clave) return &p;
    return nullptr;
}

const PanelBarra* BarraEstadoModelo::panel(const QString& clave) const {
    return const_cast<BarraEstadoModelo*>(this)->panel(clave);
}

// An empty result stands for a missing row as well as for an empty description.
QString DescripcionCaja(core::Sesion& sesion, const QString& tabla) {
    const QString caja = sesion.CajaActual.trimmed();
    const QString codigo = ClsUtilidades::CodigoAncho(caja, 4);
    QString d = ClsUtilidades::ValorNulo(
        sesion.datos.ValorCampo(tabla, codigo, QStringLiteral("Descripcion"), QStringLiteral("IdCajas")));
    // A row keyed by the bare number is found too.
    if (d.trimmed().isEmpty() && codigo != caja)
        d = ClsUtilidades::ValorNulo(
            sesion.datos.ValorCampo(tabla, caja, QStringLiteral("Descripcion"), QStringLiteral("IdCajas")));
    return d;
}

// Missing parts count as 0: version "2.5" gives "V.2.5.0".
QString TextoVersion() {
    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    return QStringLiteral("V.%1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}

void InicializaBarraEstado(core::Sesion& sesion, BarraEstadoModelo& barra, const QString& mensaje) {
    if (auto* p = barra.panel(QStringLiteral("MENSAJE"))) p->texto = mensaje;
    // A SERVER text marks a bar already filled. poner writes at least "Srv: ", so this holds after
    // the first pass even with an empty server name, and later calls change only the message.
    if (const auto* s = barra.panel(QStringLiteral("SERVER")); s && !s->texto.isEmpty()) return;

    auto poner = [&](const QString& clave, const QString& texto) {
        if (auto* p = barra.panel(clave)) p->texto = texto;
    };
    poner(QStringLiteral("SERVER"), QStringLiteral("Srv: ") + sesion.datos.NombreServidor);
    poner(QStringLiteral("USUARIO"),
          QStringLiteral("Uid: ") +
              (sesion.UsuarioActual.isEmpty() ? sesion.datos.UsuarioConexion : sesion.UsuarioActual));
    poner(QStringLiteral("BASEDEDATOS"), QStringLiteral("Db: ") + sesion.datos.NombreBase);

    // Must precede the look-ups and the insert, which use this number.
    if (sesion.CajaActual.isEmpty()) sesion.CajaActual = QStringLiteral("1");
    // Each step of the set-up is skipped when it fails.
    saltarSiFalla([&] {
        // This return leaves only the step; the panels below are still filled.
        if (!DescripcionCaja(sesion, kTablaCajasAdmin).trimmed().isEmpty()) return;
        sesion.datos.EjecutarSQL(
            QStringLiteral("INSERT INTO @Admin_V_TA_Cajas (IDCAJAS, DESCRIPCION) VALUES (?, ?)"),
            {ClsUtilidades::CodigoAncho(sesion.CajaActual.trimmed(), 4),
             QStringLiteral("CAJA ") + sesion.CajaActual});
    });
    // Stays empty if the view cannot be read; the panel then shows the number and a blank.
    QString descripcion;
    saltarSiFalla([&] { descripcion = DescripcionCaja(sesion, kVistaCajas); });
    poner(QStringLiteral("CAJA"), sesion.CajaActual + QLatin1Char(' ') + descripcion);

    poner(QString(), sesion.reloj.hoy().toString(comun::kFormatoFecha));
    poner(QStringLiteral("VERSION"), TextoVersion());

    for (const QString& clave : {QStringLiteral("SERVER"), QStringLiteral("USUARIO"),
                                 QStringLiteral("BASEDEDATOS"), QStringLiteral("CAJA")})
        if (auto* p = barra.panel(clave)) p->tooltip = p->texto;
}

QString TextoProgreso(const QString& titulo, double porcentaje) {
    // Halves round away from zero: 49.5 gives "50%" after the title, while 0.4 rounds to 0 and
    // leaves just "%".
    const long long entero = std::llround(porcentaje);
    return titulo + QLatin1Char(' ') + (entero == 0 ? QString() : QString::number(entero)) + QLatin1Char('%');
}

// Columns before primeraColumna keep their content; a start past the last column clears nothing.
void LimpiarFilaGrilla(QAbstractItemModel& grilla, int fila, int primeraColumna) {
    for (int c = primeraColumna; c < grilla.columnCount(); ++c)
        grilla.setData(grilla.index(fila, c), QString());
}

}  // namespace trelvada::sesion
