#include "correction/EdicionAsientos.h"

#include "core/Busquedas.h"
#include "correction/Mensajes.h"
#include "ledger/LibroMayor.h"
#include "platform/ClsUtilidades.h"
#include "platform/Comunes.h"
#include "platform/Dialogos.h"
#include "platform/FallaBase.h"
#include "platform/Mensajes.h"

namespace trelvada::correccion {

namespace {

using comun::recortado::igual;

QString primerError(const ClsAccesoDatos& datos) {
    return PrimerTextoDeLaBase(datos, trelvada::mensajes::kErrorDesconocido);
}

}  // namespace

std::pair<std::optional<CuentaAceptada>, QString> ValidarCuentaCelda(core::Sesion& sesion,
                                                                     const QString& texto) {
    QString cuenta = texto.trimmed();
    if (cuenta.isEmpty()) return {std::nullopt, mensajes::kIngreseCuenta};
    Recordset rs;
    if (!core::ExisteCuenta(sesion, cuenta, &rs, true)) return {std::nullopt, mensajes::kCuentaInexistente};
    const QVariant titulo = rs.Campo(QStringLiteral("Titulo"));
    const bool esTitulo = !titulo.isNull() && titulo.isValid() &&
                          (titulo.toLongLong() != 0 || igual(titulo.toString(), "true"));
    if (esTitulo) return {std::nullopt, mensajes::kCuentaNoImputable};
    const QString tipoVista = rs.Texto(QStringLiteral("TipoVista"));
    const QString medio = rs.Texto(QStringLiteral("MedioDePago"));
    if (igual(tipoVista, "CL") || igual(tipoVista, "PR") || igual(medio, "CH"))
        return {std::nullopt, mensajes::kCuentaFueraDeContexto};
    return {
        CuentaAceptada{rs.Texto(QStringLiteral("Codigo")), rs.Texto(QStringLiteral("Descripcion")), medio},
        QString()};
}

EscrituraCuenta GrabarCuentaLinea(core::Sesion& sesion, const ClaveFilaAsiento& clave, const QString& cuenta,
                                  bool tarjeta) {
    EscrituraCuenta r;
    auto& datos = sesion.datos;
    // Empty text, never Null, for an account that is no card account.
    const QString marca = tarjeta ? QStringLiteral("1") : QStringLiteral("");
    mayor::LibroMayor libro(datos);
    qint64 filas = 0;
    const bool ok =
        libro.grabarCuentaLinea(cuenta, marca, ClaveFilaAsiento::condicion(), clave.parametros(), &filas);
    if (!ok) {
        r.estado = EscrituraCuenta::Estado::Fallo;
        r.mensaje = primerError(datos);
        r.estilo = estilo::kSoloAceptar;
        r.titulo = kTituloPrograma;
        return r;
    }
    if (filas > 0) return r;

    // Nothing written: the line is in a card presentation, or it is gone.
    if (const auto presentacion =
            libro.presentacionLinea(ClaveFilaAsiento::condicion(), clave.parametros())) {
        r.estado = EscrituraCuenta::Estado::Presentada;
        r.mensaje = mensajes::tarjetaPresentada(*presentacion);
        r.estilo = estilo::kInformacion;
        r.titulo = trelvada::mensajes::kTituloAvisoOperadorMinusculas;
        return r;
    }
    r.estado = EscrituraCuenta::Estado::SinLinea;
    r.mensaje = mensajes::kMalPosicionamiento;
    r.estilo = estilo::kCritico;
    r.titulo = trelvada::mensajes::kTituloAvisoOperadorMinusculas;
    return r;
}

EscrituraImportes GrabarImportes(core::Sesion& sesion,
                                 const std::vector<std::pair<ClaveFilaAsiento, Moneda>>& importes) {
    auto& datos = sesion.datos;
    EscrituraImportes r;
    const auto fallo = [&](const ErrorBase& motor) {
        r.estado = EscrituraImportes::Estado::Fallo;
        r.motor = motor;
        r.mensaje = TextoDeLaBase(motor);
        return r;
    };
    const auto primero = [&] {
        return datos.Errores().isEmpty() ? ErrorBase{0, trelvada::mensajes::kErrorDesconocido}
                                         : datos.Errores().first();
    };
    try {
        // The write lock first: what the check reads stays as it is until the commit.
        Transaccion transaccion(datos, Transaccion::Inicio::Escritura);
        mayor::LibroMayor libro(datos);
        SentenciaPreparada update = libro.prepararImporteLinea(ClaveFilaAsiento::condicion());
        FilasLigadas asientos;
        for (const auto& [clave, importe] : importes) {
            QVariantList valores{importe.aVariant()};
            valores += clave.parametros();
            if (!update.Ejecutar(valores)) return fallo(primero());
            if (update.filasAfectadas() == 0) return fallo({0, mensajes::kLineaYaNoEsta});
            asientos.filas.push_back(clave.asiento());
        }
        for (auto& s : libro.saldosDeAsientos(asientos))
            if (!s.saldo.esCero()) r.desbalanceados.push_back(std::move(s));
        if (!r.desbalanceados.empty()) {
            r.estado = EscrituraImportes::Estado::Desbalanceados;
            return r;
        }
        if (!transaccion.confirmar()) return fallo(primero());
    } catch (const ErrorTrelvada& e) {
        return fallo(ErrorDelMotor(e.info()));
    }
    return r;
}

}  // namespace trelvada::correccion
