/*
 * Holds the state and rules of the window in which a movement is typed by hand. Enter in a box
 * runs CampoValida and moves on only if HuboError stays false; saving checks the date and amount
 * again, inserts the movement under IdConciliacion, empties the boxes and announces the stored
 * row. The model never touches widgets: it reports through the signals focoPedido, cambiado,
 * cerrar and movimientoGrabado. IdConciliacion must be set before saving.
 */
#include "import/DatosManual.h"

#include "core/Fechas.h"
#include "core/Formatos.h"
#include "import/ConciliacionAbierta.h"
#include "import/Mensajes.h"
#include "platform/ClsUtilidades.h"
#include "platform/Comunes.h"
#include "platform/FallaBase.h"
#include "platform/RespuestasError.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/FilaDeLinea.h"

namespace trelvada::importacion {

// The stored line is taken by value so that it can be moved into the new row of the right-hand
// list.
void AgregarItem(conciliacion::ListaConciliacion& derecha,
                 conciliacion::AlmacenConciliacion::LineaGuardada guardado, bool banco) {
    derecha.agregar(conciliacion::FilaDeLinea(std::move(guardado), {conciliacion::Lado::Derecha, banco}));
}

DatosManual::DatosManual(core::Sesion& sesion, QObject* padre) : QObject(padre), sesion_(sesion) {
    auto caja = [this](int i, const char* campo, const char* tag, int largo) {
        CajaTexto c;
        c.DataField = QString::fromLatin1(campo);
        c.Tag = QString::fromLatin1(tag);
        c.MaxLength = largo;
        TxtFields.agregar(i, c);
    };
    // DataField decides which check CampoValida runs. A non-empty Tag enables the lookup, and the
    // tag FECHA makes that lookup a date picker.
    caja(kFecha, "Fecha", "FECHA", 10);
    caja(kTC, "TC", "vt_ta_cpte", 4);
    caja(kComprobante, "COMPROBANTE", "", 13);
    caja(kImporte, "Importe", "", 0);
    caja(kConcepto, "Concepto", "", 254);
}

void DatosManual::Form_Load() {
    Inicializa();
}

// The date is already filled with today's, so the focus starts on the box after it.
// GrabarMovimiento also calls this, to make the window ready for the next movement.
void DatosManual::Inicializa(bool) {
    TxtFields.LimpiarCampos();
    TxtFields.fijarTexto(kFecha, sesion_.reloj.hoy().toString(comun::kFormatoFecha));
    CampoActivo = kTC;
    emit focoPedido(kTC);
    emit cambiado();
}

void DatosManual::CampoEnfocado(int indice) {
    CampoActivo = indice;
    consultaHabilitada = TxtFields.existe(indice) && !TxtFields.caja(indice).Tag.isEmpty();
    emit cambiado();
}

// On a failed check fallo has already sent the focus back to the box, so nothing more is done
// here. A negative index means there is no further box, and the focus stays.
void DatosManual::TeclaAceptar(int indice) {
    CampoValida(indice);
    if (HuboError) return;
    const int siguiente = TxtFields.PasarSiguienteCampo(indice);
    if (siguiente >= 0) {
        CampoActivo = siguiente;
        emit focoPedido(siguiente);
    }
}

// Shared end of the failed checks: HuboError is what keeps TeclaAceptar from moving on, and the
// focus returns to the box to be corrected.
void DatosManual::fallo(int indice, const QString& mensaje) {
    HuboError = true;
    sesion_.dialogos.mensaje(mensaje, estilo::kCritico, mensajes::kTituloCargaManual);
    CampoActivo = indice;
    emit focoPedido(indice);
}

// Text that is no date and a date outside the permitted operating range are told apart, each with
// its own message.
bool DatosManual::validarFecha(int indice) {
    const auto fecha = ClsUtilidades::FechaSQL(TxtFields.texto(indice));
    if (!fecha) {
        fallo(indice, mensajes::kFechaInvalida);
        return false;
    }
    if (!core::ValidaFechaOperativa(sesion_, *fecha)) {
        fallo(indice, mensajes::kFechaFueraDeRango);
        return false;
    }
    return true;
}

// The text is read by the user's locale, and fuera separates a number too large from text that is
// no number. After Enter the box is rewritten in the configured format; saving passes false and
// leaves the text as typed. The value returned is the one read, not the reformatted one.
std::optional<Moneda> DatosManual::validarImporte(int indice, bool reescribir) {
    bool fuera = false;
    const auto importe = Moneda::leerTexto(TxtFields.texto(indice), QLocale(), &fuera);
    if (!importe) {
        fallo(indice, fuera ? Moneda::mensajeFueraDeRango(TxtFields.texto(indice).trimmed())
                            : mensajes::kImporteNoNumerico);
        return std::nullopt;
    }
    if (reescribir)
        TxtFields.fijarTexto(indice,
                             core::FmtMoneda(sesion_, *importe, core::decimales::kConfigurados, false, 0));
    return importe;
}

void DatosManual::CampoValida(int indice) {
    // Cleared first, so an earlier failure cannot block this box. Fields without a check of their
    // own simply pass.
    HuboError = false;
    if (!TxtFields.existe(indice)) return;
    const QString campo = TxtFields.caja(indice).DataField;
    if (campo.compare(QLatin1String("Fecha"), Qt::CaseInsensitive) == 0)
        validarFecha(indice);
    else if (campo.compare(QLatin1String("Importe"), Qt::CaseInsensitive) == 0)
        validarImporte(indice, true);
    emit cambiado();
}

void DatosManual::EjecutarAccion(const QString& accion) {
    // Blanks and case do not matter: " grabar " saves. Any other word is ignored.
    const QString a = accion.trimmed().toUpper();
    if (a == QLatin1String("GRABAR")) {
        GrabarMovimiento();
    } else if (a == QLatin1String("CONSULTAR")) {
        ConsultarCampo();
    } else if (a == QLatin1String("SALIR")) {
        visible = false;
        emit cerrar();
    }
}

void DatosManual::ConsultarCampo() {
    if (TxtFields.existe(CampoActivo) &&
        TxtFields.caja(CampoActivo).Tag.compare(QLatin1String("FECHA"), Qt::CaseInsensitive) == 0) {
        // The picker opens on the date in the box, or on today if that is unreadable; when nothing
        // is picked the text stays. Either way the box is then treated as if Enter had been
        // pressed, check included.
        const auto inicial = ClsUtilidades::FechaSQL(TxtFields.texto(CampoActivo));
        if (auto elegida = sesion_.util.ElegirFecha(inicial.value_or(sesion_.reloj.hoy())))
            TxtFields.fijarTexto(CampoActivo, *elegida);
    }
    emit focoPedido(CampoActivo);
    TeclaAceptar(CampoActivo);
}

void DatosManual::GrabarMovimiento() {
    // The date and the amount are checked again: a box changed after its Enter must not reach the
    // table unchecked.
    HuboError = false;
    // Stops at the first failure, so the user gets one message and the focus lands on that box.
    if (!validarFecha(kFecha)) return;
    const auto leido = validarImporte(kImporte, false);
    if (!leido) return;

    // Copied once before the insert, so the step works on the same values however often it runs.
    const QString fecha = TxtFields.texto(kFecha);
    const QString tc = TxtFields.texto(kTC);
    const QString comprobante = TxtFields.texto(kComprobante);
    const QString concepto = TxtFields.texto(kConcepto);
    const Moneda importe = *leido;
    // Cannot be empty here: validarFecha has just read the same text successfully.
    const QDate dia = *ClsUtilidades::FechaSQL(fecha);

    auto& datos = sesion_.datos;
    std::optional<qint64> id;
    QString rechazo;  // a refusal that is not the database's (another owner holds the number)
    const auto preguntar = [this](const ErrorInfo& e) { return sesion_.util.DialogoError(e, QString()); };
    const Desenlace d = ejecutarPaso(
        [&] {
            // Caught inside the step so that ejecutarPaso does not see this refusal; its text is
            // kept for the message below.
            try {
                id = conciliacion::AlmacenConciliacion(sesion_).insertarMovimiento(
                    ClsUtilidades::CodigoAncho(IdConciliacion, 15),
                    {dia, dia, tc, comprobante, importe, concepto});
            } catch (const ErrorTrelvada& e) {
                id.reset();  // a refusal is told below, not asked about
                rechazo = e.info().descripcion;
            }
        },
        preguntar);
    // The boxes keep what was typed, so the user can try again or correct it.
    if (d == Desenlace::Abandonado) return;
    // A missing id or an entry in the database's error list both count as failure. The refusal's
    // own text is shown only when that list is empty.
    if (!id || !datos.Errores().isEmpty()) {
        HuboError = true;
        sesion_.dialogos.mensaje(
            datos.Errores().isEmpty() && !rechazo.isEmpty() ? rechazo : TextoDeLaBase(PrimerError(datos)),
            estilo::kCritico, mensajes::kTituloCargaManual);
        return;
    }
    ID.clear();
    // The movement is stored by now, so the boxes are emptied before it is read back; if that read
    // fails, the same movement is not left there to be saved again.
    Inicializa();
    // The list shows the row as stored.
    std::optional<conciliacion::AlmacenConciliacion::LineaGuardada> guardado;
    // Giving up here, or finding no row, only leaves out the signal; the insert stands.
    if (ejecutarPaso(
            [&] {
                guardado =
                    conciliacion::AlmacenConciliacion(sesion_).lineaPorId(conciliacion::Lado::Derecha, *id);
            },
            preguntar) == Desenlace::Abandonado)
        return;
    if (guardado) emit movimientoGrabado(*guardado);
}

}  // namespace trelvada::importacion
