#include "reconciliation/window/ComandosTrelvada.h"

#include "platform/Entorno.h"
#include "reconciliation/matching/VentanaMatching.h"
#include "reconciliation/window/AperturaConciliacion.h"
#include "reconciliation/window/Finalizacion.h"
#include "session/MenuExes.h"

namespace trelvada::conciliacion {

namespace {

bool igual(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

ComandosTrelvada::ComandosTrelvada(ModeloTrelvada& modelo, CabeceraTrelvada& cabecera)
    : m_(modelo), cabecera_(cabecera) {}

int ComandosTrelvada::preguntarError(const ErrorInfo& e) {
    // Error 5 is passed over: the command goes on with its next step.
    if (e.numero == errores::kGeneral) return respuesta::kIgnorar;
    return m_.sesion.util.DialogoError(e, QStringLiteral("UtilVox1_click"));
}

void ComandosTrelvada::enfocarNumero() {
    m_.enfocarCaja(m_.TxtFields.IndiceCampo(campo::IdConciliacion));
}

void ComandosTrelvada::UtilVox1_ClickBoton(const QString& comando) {
    const QString c = comando.toUpper();
    const auto paso = [this](const std::function<void()>& f) {
        ejecutarPaso(f, [this](const ErrorInfo& e) { return preguntarError(e); });
    };
    if (c == QLatin1String("NUEVO")) {
        paso([this] { LiberarBloqueo(m_.sesion, m_.TxtFields.texto(campo::IdConciliacion)); });
    } else if (c == QLatin1String("BORRAR")) {
        Borrar();
    } else if (c == QLatin1String("GRABAR")) {
        Grabar();
    } else if (c == QLatin1String("CONSULTAR")) {
        paso([this] { cabecera_.cmdConsultar(); });
    } else if (c == QLatin1String("REPORTE")) {
        paso([this] { ImprimirConciliacion(); });
    } else if (c == QLatin1String("CERRAR")) {
        Form_Unload();
    } else if (c == QLatin1String("CANCELAR")) {
        ejecutarPasos(
            {[this] { LiberarBloqueo(m_.sesion, m_.TxtFields.texto(campo::IdConciliacion)); },
             [this] { m_.Inicializa(); }, [this] { m_.enfocarCaja(m_.TxtFields.indices().front()); }},
            [this](const ErrorInfo& e) { return preguntarError(e); });
    }
}

bool ComandosTrelvada::Grabar() {
    bool fin = false;
    bool grabado = false;
    const bool completa =
        ejecutarHastaFin({
                             [this] { m_.GuardandoDatos = true; },
                             [this, &fin] {
                                 const bool validos = m_.DatosValidos();
                                 m_.GuardandoDatos = false;
                                 // The failing box keeps the focus and its message is already shown.
                                 if (!validos) fin = true;
                             },
                             [this] { ActualizarDatos(m_); },
                             [this, &grabado] {
                                 if (m_.HuboError) return;
                                 grabado = true;
                                 LiberarBloqueo(m_.sesion, m_.TxtFields.texto(campo::IdConciliacion));
                                 m_.Inicializa();
                             },
                             [this] { enfocarNumero(); },
                         },
                         fin, [this](const ErrorInfo& e) { return preguntarError(e); });
    m_.GuardandoDatos = false;
    return completa && grabado && !m_.HuboError;
}

void ComandosTrelvada::Borrar() {
    auto& s = m_.sesion;
    const QString caja = m_.TxtFields.texto(campo::IdConciliacion);
    if (s.dialogos.mensaje(
            QStringLiteral("¿Confirma la eliminación de la conciliación Nro: ") + caja + QStringLiteral(" ?"),
            estilo::kSiNo | estilo::kPregunta, kAtencion) != respuesta::kSi)
        return;
    // Links of every stored line of the number (shown or hidden) first, the header last, so that a
    // deletion stopped half-way can be run again and finish the job.
    static const char* const kSentencias[] = {
        ("DELETE FROM MV_CONCILIACION_Cpte_AUX WHERE IdCpte IN (SELECT ID FROM MV_CONCILIACION WHERE "
         "IDCONCILIACION = ?)"),
        "DELETE FROM MV_CONCILIACION WHERE IDCONCILIACION = ?",
        "DELETE FROM MV_CONCILIACION_AUX WHERE IdConciliacion = ?",
        "DELETE FROM MV_CONCILIACION_OPEN WHERE IdConciliacion = ?",
        "DELETE FROM MV_CONCILIACION_CAB WHERE IDCONCILIACION = ?",
    };
    for (const char* sentencia : kSentencias) {
        for (;;) {
            const QString numero = numeroAlmacenado(m_.TxtFields.texto(campo::IdConciliacion));
            if (s.datos.EjecutarSQL(QLatin1String(sentencia), {numero})) break;
            const ErrorBase error = s.datos.Errores().value(0);
            const int r =
                s.util.DialogoError({error.numeroNativo, error.descripcion, QStringLiteral("Trelvada")},
                                    QStringLiteral("UtilVox1_click"));
            if (r != respuesta::kReintentar) return;
        }
    }
    ejecutarPasos({[this] { LiberarBloqueo(m_.sesion, m_.TxtFields.texto(campo::IdConciliacion)); },
                   [this] { m_.Inicializa(); }, [this] { enfocarNumero(); }},
                  [this](const ErrorInfo& e) { return preguntarError(e); });
}

void ComandosTrelvada::ImprimirConciliacion(const QString& IdConciliacion, const QString& S_ANT,
                                            const QString& S_ACONC, const QString& S_CONC,
                                            const QString& S_ACT) {
    conciliacion::ImprimirConciliacion(m_, impresora, IdConciliacion, S_ANT, S_ACONC, S_CONC, S_ACT);
}

void ComandosTrelvada::UtilVox2_ClickBoton(const QString& caption) {
    const QString c = caption.toUpper();
    struct Boton {
        const char* caption;
        const QString* control;
        std::function<void()> AccionesTrelvada::*accion;
    };
    static const Boton kBotones[] = {
        {"FINALIZAR", &ctl::cmdFinalizar, &AccionesTrelvada::cmdFinalizar_Click},
        {"IMPORTAR", &ctl::cmdImportar, &AccionesTrelvada::cmdImportar_Click},
        {"COMPARAR", &ctl::cmdComparar, &AccionesTrelvada::cmdComparar_Click},
        {"CARGA MANUAL", &ctl::CmdManual, &AccionesTrelvada::CmdManual_Click},
        {"ELIMINAR MOV", &ctl::CmdBorrarManual, &AccionesTrelvada::CmdBorrarManual_Click},
        {"ACTUALIZAR", &ctl::CmdCargar, &AccionesTrelvada::CmdCargar_Click},
        {"BUSCAR", nullptr, &AccionesTrelvada::cmdFind_Click},
    };
    const auto preguntar = [this](const ErrorInfo& e) { return preguntarError(e); };
    for (const Boton& b : kBotones) {
        if (!igual(c, b.caption)) continue;
        if (b.control && !m_.habilitado(*b.control)) return;
        const auto& accion = m_.acciones.*(b.accion);
        if (accion) ejecutarPaso(accion, preguntar);
        return;
    }
    if (igual(c, "VER CUENTA")) {
        ejecutarPaso(
            [this] {
                QString parametro = QStringLiteral("@Cuenta=") + QStringLiteral("*") +
                                    QStringLiteral("|@FhDesde=") + m_.TxtFields.texto(campo::FechaD) +
                                    QStringLiteral("|@FhHasta=") + m_.TxtFields.texto(campo::FechaH) +
                                    QStringLiteral("|");
                qint64 proceso = 0;
                sesion::MenuExes(m_.sesion, QStringLiteral("SHELL:") + ProgramaVisorAsientos(), parametro,
                                 proceso);
            },
            preguntar);
    }
}

void ComandosTrelvada::Form_Unload() {
    const bool completa = ejecutarPasos(
        {[this] { LiberarBloqueo(m_.sesion, m_.TxtFields.texto(campo::IdConciliacion)); }},
        [this](const ErrorInfo& e) { return m_.sesion.util.DialogoError(e, QStringLiteral("Form_Unload")); });
    if (completa) terminarPrograma(0);
}

// ---------------------------------------------------------------------------------------------

RutinasCabecera::RutinasCabecera(ModeloTrelvada& modelo)
    : cabecera(modelo), comandos(modelo, cabecera), botones(modelo), m_(modelo) {}

RutinasCabecera::~RutinasCabecera() {
    QObject::disconnect(barra1_);
    QObject::disconnect(barra2_);
}

void RutinasCabecera::instalar() {
    auto& a = m_.acciones;
    cabecera.AbrirConciliacion = [this] { AbrirConciliacion(m_, cabecera); };
    a.CampoValida = [this](int indice) { cabecera.CampoValida(indice); };
    // A lookup started by a right click reports its errors as the window's other routines do.
    a.cmdConsultar = [this] {
        ejecutarPaso([this] { cabecera.cmdConsultar(); },
                     [this](const ErrorInfo& e) {
                         return m_.sesion.util.DialogoError(e, QStringLiteral("cmdConsultar"));
                     });
    };
    a.cmdFinalizar_Click = [this] { cmdFinalizar_Click(m_, comandos); };
    a.Form_Unload = [this] { comandos.Form_Unload(); };
    a.clics[ctl::cmdAccesoCobranzas] = [this] { botones.cmdAccesoCobranzas_Click(); };
    a.clics[ctl::CmdCorregirAsiento] = [this] { botones.CmdCorregirAsiento_Click(); };
    a.clics[ctl::CmdModificar] = [this] { botones.CmdModificar_Click(); };
    QObject::disconnect(barra1_);
    QObject::disconnect(barra2_);
    barra1_ = QObject::connect(&m_.UtilVox1, &UtilVoxEstado::ClickBoton, &m_.UtilVox1,
                               [this](const QString& c) { comandos.UtilVox1_ClickBoton(c); });
    barra2_ = QObject::connect(&m_.UtilVox2, &UtilVoxEstado::ClickBoton, &m_.UtilVox2,
                               [this](const QString& c) { comandos.UtilVox2_ClickBoton(c); });
}

}  // namespace trelvada::conciliacion
