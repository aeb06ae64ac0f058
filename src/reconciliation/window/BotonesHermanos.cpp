/*
 * Starts the suite's sibling programs from the reconciliation window and hands them their start
 * parameters as text. Each program name comes from the suite's ini file with a built-in default,
 * and sesion::MenuExes receives it behind "SHELL:". The entry correction works on the voucher of
 * the selected left row, while the account viewer takes its dates from the window's boxes.
 */
#include "reconciliation/window/BotonesHermanos.h"

#include "platform/RespuestasError.h"
#include "reconciliation/window/Mensajes.h"
#include "session/ArchivoIni.h"
#include "session/MenuExes.h"

namespace trelvada::conciliacion {

QString ProgramaHermano(const QString& clave, const QString& porDefecto) {
    const QString valor =
        sesion::LeerIni(sesion::ArchivoIniSuite(), QStringLiteral("Programas"), clave, porDefecto).trimmed();
    // The default given to LeerIni is not enough: an entry that is present but blank would give an
    // empty program name, so it is replaced here.
    return valor.isEmpty() ? porDefecto : valor;
}

QString ProgramaCobranzas() {
    return ProgramaHermano(QStringLiteral("Cobranzas"), QStringLiteral("cobranzas"));
}
QString ProgramaAsientos() {
    return ProgramaHermano(QStringLiteral("Asientos"), QStringLiteral("asientos"));
}
QString ProgramaVisorAsientos() {
    return ProgramaHermano(QStringLiteral("VisorAsientos"), QStringLiteral("visorasientos"));
}

// "000100001234A" gives branch "0001", number "00001234" and letter "A". A shorter key gives short
// or empty parts, as mid does not fail past the end.
ComprobanteFila comprobanteDeFila(const FilaLista& fila) {
    // The voucher key holds branch (4), number (8) and letter (1) run together.
    return {.tc = fila.tc,
            .sucursal = fila.comprobante.mid(0, 4),
            .numero = fila.comprobante.mid(4, 8),
            .letra = fila.comprobante.mid(12, 1),
            .fecha = textoFechaFila(fila.fecha)};
}

std::optional<ComprobanteFila> BotonesHermanos::seleccionado() const {
    const qint64 i = servicios_.filaSeleccionada(Lado::Izquierda);
    // Both ends are checked before the row is read: a negative index, or one past the rows now
    // shown, counts as no selection.
    if (i < 0 || i >= m_.Lvw.cantidadMostradas()) return std::nullopt;
    return comprobanteDeFila(m_.Lvw.fila(i));
}

// The parameter comes out as " ;@Cliente=|;", with the field present but empty.
void BotonesHermanos::cmdAccesoCobranzas_Click() {
    // No customer is known here: the customer code is always empty.
    QString parametro = QStringLiteral(" ;@Cliente=") + QString() + QStringLiteral("|;");
    qint64 proceso = 0;
    // Errors of this button are passed over.
    saltarSiFalla([&] {
        sesion::MenuExes(m_.sesion, QStringLiteral("SHELL:") + ProgramaCobranzas(), parametro, proceso);
    });
}

// For type "FC" and the key above, the parameter is "@MODIFICA|TC=FC|CPTE=000100001234A|". Without
// a selection it returns silently; ComprobanteACorregir is the variant that tells the user. Errors
// are not caught here, unlike in cmdAccesoCobranzas_Click.
void BotonesHermanos::CmdCorregirAsiento_Click() {
    const auto c = seleccionado();
    if (!c) return;
    QString parametro = QStringLiteral("@MODIFICA|TC=") + c->tc + QStringLiteral("|CPTE=") + c->sucursal +
                        c->numero + c->letra + QStringLiteral("|");
    qint64 proceso = 0;
    sesion::MenuExes(m_.sesion, QStringLiteral("SHELL:") + ProgramaAsientos(), parametro, proceso);
}

std::optional<ComprobanteFila> BotonesHermanos::ComprobanteACorregir() {
    // Uses the same selection rule as the button, so both agree on which row counts. The empty
    // result is still returned after the message, and the caller has to test it.
    auto c = seleccionado();
    if (!c)
        m_.sesion.dialogos.mensaje(mensajes::kSeleccioneMovimiento, estilo::kSoloAceptar, kTituloPrograma);
    return c;
}

// The account is sent as "*", not as the window's account. Both dates go out exactly as the boxes
// hold them, so an empty box gives an empty field between its bars.
void BotonesHermanos::VerCuenta() {
    QString parametro = QStringLiteral("@Cuenta=") + QStringLiteral("*") + QStringLiteral("|@FhDesde=") +
                        m_.TxtFields.texto(QStringLiteral("FechaD")) + QStringLiteral("|@FhHasta=") +
                        m_.TxtFields.texto(QStringLiteral("FechaH")) + QStringLiteral("|");
    qint64 proceso = 0;
    sesion::MenuExes(m_.sesion, QStringLiteral("SHELL:") + ProgramaVisorAsientos(), parametro, proceso);
}

}  // namespace trelvada::conciliacion
