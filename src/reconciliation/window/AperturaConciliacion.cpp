#include "reconciliation/window/AperturaConciliacion.h"

#include "platform/ClsEquipo.h"
#include "platform/Recordset.h"
#include "platform/RespuestasError.h"
#include "reconciliation/window/CabeceraTrelvada.h"

namespace trelvada::conciliacion {

QString DuenoBloqueo(const core::Sesion& sesion) {
    return ClsEquipo::NombreEquipo() + QLatin1Char('|') + sesion.UsuarioActual;
}

QString NumeroBloqueo(const QString& textoCaja) {
    const auto numero = numeroConciliacion(textoCaja);
    return numero ? QStringLiteral("%1").arg(*numero, 8, 10, QLatin1Char('0')) : QString();
}

QString LeerDuenoBloqueo(core::Sesion& sesion, qint64 numero) {
    Recordset rs = sesion.datos.AbrirConsulta(
        QStringLiteral(
            "SELECT TOP 1 USUARIO FROM V_MV_CTROL_CPTE WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ?"),
        {kTcBloqueo, kSucursalBloqueo, QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0'))});
    return rs.Eof() ? QString() : rs.Texto(QStringLiteral("USUARIO"));
}

void EscribirBloqueo(core::Sesion& sesion, const QString& textoCaja) {
    const QString numero = NumeroBloqueo(textoCaja);
    if (numero.isEmpty()) return;
    const int antes = sesion.datos.Errores().size();
    sesion.datos.EjecutarSQL(
        QStringLiteral(
            "INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA, USUARIO) VALUES (?, ?, ?, ?, ?)"),
        {kTcBloqueo, kSucursalBloqueo, numero, kLetraBloqueo, DuenoBloqueo(sesion)});
    // The lock is advisory: a refused row leaves the number without this user's lock, nothing more.
    if (sesion.datos.Errores().size() > antes) sesion.datos.LimpiarErrores();
}

void LiberarBloqueo(core::Sesion& sesion, const QString& textoCaja) {
    const QString numero = NumeroBloqueo(textoCaja);
    if (numero.isEmpty()) return;
    sesion.datos.EjecutarSQL(
        QStringLiteral("DELETE FROM V_MV_CTROL_CPTE WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? "
                       "AND UPPER(USUARIO) = UPPER(?)"),
        {kTcBloqueo, kSucursalBloqueo, numero, DuenoBloqueo(sesion)});
}

void AbrirConciliacion(ModeloTrelvada& m, CabeceraTrelvada& cabecera, ServiciosTrelvada& servicios) {
    auto& s = m.sesion;
    if (!m.AbriendoConciliacion) {
        m.AbriendoConciliacion = true;
        Recordset rs;
        const auto texto = [&rs](const char* columna) { return rs.Texto(QLatin1String(columna)); };
        bool fin = false;
        const std::vector<std::function<void()>> pasos = {
            [&] {
                rs = s.datos.AbrirConsulta(
                    QStringLiteral(
                        "SELECT TOP 1 Finalizada, Cuenta, Observaciones, FechaDesde, FechaHasta, "
                        "FECHADESDE2, FECHAHASTA2 FROM MV_CONCILIACION_CAB WHERE IDCONCILIACION = ? "
                        "ORDER BY FECHA DESC"),
                    {numeroAlmacenado(m.TxtFields.texto(campo::IdConciliacion))});
                fin = rs.Eof();
            },
            [&] {
                m.SoloLectura = false;
                if (rs.Entero(QStringLiteral("Finalizada")) != 0) {
                    s.dialogos.mensaje(
                        QStringLiteral("La conciliación ingresada se encuentra finalizada!!!") + kSalto +
                            QStringLiteral("Es imposible de modificar."),
                        estilo::kSoloAceptar | estilo::kInformacion, kAvisoUsuario);
                    m.SoloLectura = true;
                }
            },
            [&] { m.TxtFields.fijarTexto(campo::Cuenta, texto("Cuenta")); },
            [&] {
                for (const QString* c : {&campo::Cuenta, &campo::FechaH, &campo::FechaD2, &campo::FechaH2})
                    m.TxtFields.habilitar(*c, false);
            },
            [&] {
                if (m.TxtFields.texto(campo::FechaD).trimmed().isEmpty())
                    m.TxtFields.fijarTexto(campo::FechaD, fechaCaja(rs.Campo(QStringLiteral("FechaDesde"))));
            },
            [&] {
                int enter = Qt::Key_Return;
                cabecera.TxtFields_KeyDown(m.TxtFields.IndiceCampo(campo::Cuenta), enter, 0);
            },
            [&] { m.TxtFields.fijarTexto(campo::Obs, texto("Observaciones").trimmed()); },
            [&] { m.TxtFields.fijarTexto(campo::FechaH, fechaCaja(rs.Campo(QStringLiteral("FechaHasta")))); },
            [&] {
                const QString desde2 = fechaCaja(rs.Campo(QStringLiteral("FECHADESDE2")));
                m.TxtFields.fijarTexto(campo::FechaD2, desde2.isEmpty()
                                                           ? fechaCaja(rs.Campo(QStringLiteral("FechaDesde")))
                                                           : desde2);
            },
            [&] {
                const QString hasta2 = fechaCaja(rs.Campo(QStringLiteral("FECHAHASTA2")));
                m.TxtFields.fijarTexto(campo::FechaH2, hasta2.isEmpty()
                                                           ? fechaCaja(rs.Campo(QStringLiteral("FechaHasta")))
                                                           : hasta2);
            },
            [&] {
                servicios.CargarConciliacion(false);
                servicios.RefrescarIconos();
            },
            [&] {
                const bool editable = !m.SoloLectura;
                m.TxtFields.habilitar(campo::FechaD, editable);
                for (const QString* b :
                     {&ctl::CmdConciliar, &ctl::cmdComparar, &ctl::cmdFinalizar, &ctl::cmdImportar,
                      &ctl::CmdManual, &ctl::CmdBorrarManual, &ctl::CmdCargar})
                    m.habilitar(*b, editable);
                m.UtilVox1.setGrabarenabled(editable);
            },
        };
        const bool completa = ejecutarHastaFin(
            pasos, fin, [&s](const ErrorInfo& e) { return s.util.DialogoError(e, QString()); });
        ClsAccesoDatos::CerrarRecordset(rs);
        if (!completa) {
            m.AbriendoConciliacion = false;
            return;
        }
        EscribirBloqueo(s, m.TxtFields.texto(campo::IdConciliacion));
        m.AbriendoConciliacion = false;
        servicios.MostrarSaldos();
    }
    m.OrdenarListas();
    m.enfocarLista(Lado::Derecha);
}

}  // namespace trelvada::conciliacion
