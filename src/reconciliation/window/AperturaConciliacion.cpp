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

namespace {

bool mismoDueno(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// On the suite's server the test of the conditioned statements keeps its range locked until the
// statement ends, so two workstations cannot both find the number free.
QString sugerenciaBloqueo(const ClsAccesoDatos& datos) {
    return datos.dialecto() == ClsAccesoDatos::Dialecto::SqlServer
               ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)")
               : QString();
}

[[noreturn]] void lanzarError(ClsAccesoDatos& datos, const QString& origen) {
    const ErrorBase e = datos.Errores().value(0);
    datos.LimpiarErrores();
    throw ErrorTrelvada(e.numeroNativo ? e.numeroNativo : errores::kGeneral, e.descripcion, origen);
}

}  // namespace

bool insertarSiLibre(core::Sesion& sesion, const QString& numero);

QString BloqueoAjeno(core::Sesion& sesion, const QString& textoCaja) {
    const QString numero = NumeroBloqueo(textoCaja);
    if (numero.isEmpty()) return {};
    const QString propio = DuenoBloqueo(sesion);
    QString activoAjeno, otroDueno;
    bool tomado = false, activoPropio = false;
    Recordset rs = sesion.datos.AbrirConsulta(
        QStringLiteral(
            "SELECT USUARIO, LETRA FROM V_MV_CTROL_CPTE WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ?"),
        {kTcBloqueo, kSucursalBloqueo, numero});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString dueno = rs.Texto(QStringLiteral("USUARIO"));
        const bool activo = mismoDueno(rs.Texto(QStringLiteral("LETRA")).trimmed(), kLetraBloqueo);
        if (mismoDueno(dueno, propio)) {
            (activo ? activoPropio : tomado) = true;
        } else {
            if (activo && activoAjeno.isEmpty()) activoAjeno = dueno;
            if (otroDueno.isEmpty()) otroDueno = dueno;
        }
    }
    ClsAccesoDatos::CerrarRecordset(rs);
    if (!activoAjeno.isEmpty()) return activoAjeno;
    if (tomado && !activoPropio) return otroDueno.isEmpty() ? QStringLiteral("un administrador") : otroDueno;
    return {};
}

QString TomarBloqueo(core::Sesion& sesion, const QString& textoCaja) {
    const QString numero = NumeroBloqueo(textoCaja);
    if (numero.isEmpty()) return {};
    if (!insertarSiLibre(sesion, numero)) lanzarError(sesion.datos, QStringLiteral("TomarBloqueo"));
    return BloqueoAjeno(sesion, textoCaja);
}

bool insertarSiLibre(core::Sesion& sesion, const QString& numero) {
    const QString propio = DuenoBloqueo(sesion);
    // Stored only while no owner holds the number and this user's own row was not taken over.
    return sesion.datos.EjecutarSQL(
        QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA, USUARIO) "
                       "SELECT ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM V_MV_CTROL_CPTE%1 "
                       "WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? AND ((LETRA = ? AND USUARIO <> '') OR "
                       "UPPER(USUARIO) = UPPER(?)))")
            .arg(sugerenciaBloqueo(sesion.datos)),
        {kTcBloqueo, kSucursalBloqueo, numero, kLetraBloqueo, propio, kTcBloqueo, kSucursalBloqueo, numero,
         kLetraBloqueo, propio});
}

bool ConfirmarBloqueo(core::Sesion& sesion, const QString& textoCaja) {
    const QString numero = NumeroBloqueo(textoCaja);
    if (numero.isEmpty()) return true;
    if (!insertarSiLibre(sesion, numero)) return false;
    const QString propio = DuenoBloqueo(sesion);
    qint64 filas = 0;
    const bool ok = sesion.datos.EjecutarSQL(
        QStringLiteral(
            "UPDATE V_MV_CTROL_CPTE SET LETRA = ? WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? "
            "AND LETRA = ? AND UPPER(USUARIO) = UPPER(?) AND NOT EXISTS (SELECT 1 FROM "
            "V_MV_CTROL_CPTE O%1 WHERE O.TC = ? AND O.SUCURSAL = ? AND O.NUMERO = ? AND O.LETRA = ? "
            "AND O.USUARIO <> '' AND UPPER(O.USUARIO) <> UPPER(?))")
            .arg(sugerenciaBloqueo(sesion.datos)),
        {kLetraBloqueo, kTcBloqueo, kSucursalBloqueo, numero, kLetraBloqueo, propio, kTcBloqueo,
         kSucursalBloqueo, numero, kLetraBloqueo, propio},
        &filas);
    return ok && filas > 0;
}

void ForzarBloqueo(core::Sesion& sesion, const QString& textoCaja) {
    const QString numero = NumeroBloqueo(textoCaja);
    if (numero.isEmpty()) return;
    const QString propio = DuenoBloqueo(sesion);
    auto& datos = sesion.datos;
    if (!datos.EjecutarSQL(QStringLiteral("BEGIN TRANSACTION")))
        lanzarError(datos, QStringLiteral("ForzarBloqueo"));
    const bool escrito = datos.EjecutarLote({
        {QStringLiteral(
             "UPDATE V_MV_CTROL_CPTE SET LETRA = ? WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? AND "
             "LETRA = ? AND UPPER(USUARIO) <> UPPER(?)"),
         {kLetraTomado, kTcBloqueo, kSucursalBloqueo, numero, kLetraBloqueo, propio}},
        {QStringLiteral("DELETE FROM V_MV_CTROL_CPTE WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? AND "
                        "UPPER(USUARIO) = UPPER(?)"),
         {kTcBloqueo, kSucursalBloqueo, numero, propio}},
        {QStringLiteral(
             "INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA, USUARIO) VALUES (?, ?, ?, ?, ?)"),
         {kTcBloqueo, kSucursalBloqueo, numero, kLetraBloqueo, propio}},
    });
    if (escrito && datos.EjecutarSQL(QStringLiteral("COMMIT TRANSACTION"))) return;
    const QList<ErrorBase> fallos = datos.Errores();
    datos.EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION"));
    datos.LimpiarErrores();
    const ErrorBase e = fallos.value(0);
    throw ErrorTrelvada(e.numeroNativo ? e.numeroNativo : errores::kGeneral, e.descripcion,
                        QStringLiteral("ForzarBloqueo"));
}

void LiberarBloqueo(core::Sesion& sesion, const QString& textoCaja) {
    const QString numero = NumeroBloqueo(textoCaja);
    if (numero.isEmpty()) return;
    sesion.datos.EjecutarSQL(
        QStringLiteral("DELETE FROM V_MV_CTROL_CPTE WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? "
                       "AND UPPER(USUARIO) = UPPER(?)"),
        {kTcBloqueo, kSucursalBloqueo, numero, DuenoBloqueo(sesion)});
}

QString MensajeBloqueo(const QString& dueno) {
    return QStringLiteral("El usuario: ") + dueno + QStringLiteral(", esta modificando este comprobante!") +
           kSalto + QStringLiteral("No puede modificarlo!");
}

bool PuedeEscribir(ModeloTrelvada& m) {
    auto& s = m.sesion;
    if (m.SoloLectura) {
        s.dialogos.mensaje(kMensajeFinalizada, estilo::kSoloAceptar, kTituloPrograma);
        return false;
    }
    const QString dueno = TomarBloqueo(s, m.TxtFields.texto(campo::IdConciliacion));
    if (dueno.isEmpty()) return true;
    s.dialogos.mensaje(MensajeBloqueo(dueno), estilo::kSoloAceptar | estilo::kCritico, kTituloPrograma);
    return false;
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
        m.AbriendoConciliacion = false;
        servicios.MostrarSaldos();
    }
    m.OrdenarListas();
    m.enfocarLista(Lado::Derecha);
}

}  // namespace trelvada::conciliacion
