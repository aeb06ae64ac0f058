#pragma once

// The texts the reconciliation window's boxes show, each once.

#include <QString>

#include "platform/Mensajes.h"

namespace trelvada::conciliacion {

// The caption of a total that left the money range.
inline const QString kFueraDeRango = QStringLiteral("Fuera de rango");

}  // namespace trelvada::conciliacion

namespace trelvada::conciliacion::mensajes {

// The line break inside a message.
inline const QString kSalto = QStringLiteral("\r\n");

// Titles of the window's message boxes.
inline const QString& kAvisoOperador = trelvada::mensajes::kTituloAvisoOperadorPuntos;
inline const QString& kAvisoUsuario = trelvada::mensajes::kTituloAvisoUsuario;
inline const QString& kAtencion = trelvada::mensajes::kTituloAtencionMayusculas;

// The routine an error dialog's title names, after the program's.
inline const QString kRutinaCampoValida = QStringLiteral("CAMPO_VALIDA");
inline const QString kRutinaConsultar = QStringLiteral("cmdConsultar");
inline const QString kRutinaBarra = QStringLiteral("UtilVox1_click");
inline const QString kRutinaCierre = QStringLiteral("Form_Unload");
inline const QString kRutinaInicializa = QStringLiteral("Inicializa");
// The take of the number's lock before a writing command.
inline const QString kRutinaBloqueo = QStringLiteral("Bloqueo de la conciliación");

// A writing command refused: the open reconciliation is finalized, or none is open.
inline const QString kMensajeFinalizada = QStringLiteral("CONCILIACION FINALIZADA, NO SE PUEDE MODIFICAR");
inline const QString kMensajeSinConciliacion = QStringLiteral(
    "No hay ninguna conciliación abierta. Ingrese o elija una conciliación antes de continuar.");

// The database takes no writes: a write refused, a reconciliation opened to view, a new one refused.
inline QString baseSoloLectura(const QString& base) {
    return QStringLiteral("La base de datos ") + base +
           QStringLiteral(" es de solo lectura: no se puede grabar en ella.");
}
inline QString abiertaSoloConsulta(const QString& base, const QString& numero) {
    return baseSoloLectura(base) + kSalto + QStringLiteral("La conciliación Nro: ") + numero +
           QStringLiteral(" se abre solo para consulta.");
}
inline QString noSePuedeCrear(const QString& base, const QString& numero) {
    return baseSoloLectura(base) + kSalto + QStringLiteral("No se puede crear la conciliación Nro: ") +
           numero + QStringLiteral(".");
}

// Another user holds the number's lock: refused, or (an administrator) asked whether to take it over.
using trelvada::mensajes::bloqueo;
using trelvada::mensajes::bloqueoForzable;

// A number the window took as new was stored meanwhile by another workstation: nothing is loaded
// or written.
inline QString numeroTomado(const QString& numero, const QString& cuenta) {
    return QStringLiteral("La conciliación Nro: ") + numero +
           QStringLiteral(" ya fue creada desde otra estación de trabajo, para la cuenta ") + cuenta +
           QStringLiteral(". Ingrese otro número de conciliación.");
}

// A header box refuses its text.
inline const QString kFaltaNumero = QStringLiteral("Debe Ingresar un número de Conciliación!!!");
inline const QString kNumeroNegativo = QStringLiteral("Debe Ingresar un número positivo!!!");
inline const QString kNoEsNumero = QStringLiteral("Debe Ingresar un número!!!");
// Another account typed for a reconciliation that has its header or rows stored.
inline QString cuentaFija(const QString& numero, const QString& cuenta) {
    return QStringLiteral("La conciliación Nro: ") + numero +
           QStringLiteral(" tiene datos grabados de la cuenta ") + cuenta +
           QStringLiteral("; no se puede cambiar su cuenta.");
}
inline const QString kHechaEnCuentas = QStringLiteral(
    "La Conciliación informada fue realizada desde Conciliaciones de Cuentas, para su modificación dirigirse "
    "a dicho menú");
inline const QString kHechaEnBancos = QStringLiteral(
    "La Conciliación informada fue realizada desde Trelvada, para su modificación dirigirse a dicho menú");
inline const QString kFechaAsientoInvalida = QStringLiteral("La Fecha Ingresada no es válida!!!");
inline const QString kFaltaFechaAsiento = QStringLiteral("Debe informar la fecha del Asiento Contable!!!");
inline const QString kFaltaCuenta = QStringLiteral("Debe informar una Cuenta");
inline const QString kCuentaInexistente = QStringLiteral("Cuenta Inexistente...");
inline const QString kBancoIncorrecto = QStringLiteral("El Banco Informado no es correcto!!");
inline const QString kFaltanFechas = QStringLiteral("Debe informar las Fecha Desde-Hasta");
inline const QString kFechaIncorrecta = QStringLiteral("Fecha incorrecta...");
inline QString periodoIncorrecto(const QString& lado, const QString& hasta, const QString& desde) {
    return QStringLiteral("El período %1 es incorrecto: la fecha Hasta %2 es anterior a la fecha Desde %3.")
        .arg(lado, hasta, desde);
}

// A finalized reconciliation is opened.
inline const QString kIngresadaFinalizada =
    QStringLiteral("La conciliación ingresada se encuentra finalizada!!!\r\nEs imposible de modificar.");

// At the window's start, once per reconciliation left open for a while.
inline QString abiertaMomentaneamente(const QString& numero, const QString& motivo, const QString& usuario,
                                      const QString& fecha) {
    return QStringLiteral("La conciliación Nro: ") + numero +
           QStringLiteral(" fue abierta momentaneamente.") + kSalto + kSalto + QStringLiteral("Motivo: ") +
           motivo + kSalto + QStringLiteral("Usuario: ") + usuario + kSalto + QStringLiteral("Fecha: ") +
           fecha + kSalto + kSalto +
           QStringLiteral(
               "Se recomienda chequear la información de dicha conciliación y finalizarla a la brevedad.");
}

// The rounding tolerance of the settings is not a number.
inline const QString& kTiposNoCoinciden = trelvada::mensajes::kNoCoincidenLosTipos;
// The tolerance setting is missing or is no amount (a type mismatch): which setting, and its value.
inline QString toleranciaNoValida(const QString& valor) {
    const QString queda = QStringLiteral("la tolerancia de los importes queda en 0 (") + kTiposNoCoinciden +
                          QStringLiteral(").");
    if (valor.trimmed().isEmpty())
        return QStringLiteral("Falta la configuración ToleranciaRedondeo (grupo DATOS): ") + queda;
    return QStringLiteral("La configuración ToleranciaRedondeo (grupo DATOS) tiene \"") + valor.trimmed() +
           QStringLiteral("\", que no es un importe: ") + queda;
}

// A control the window does not have was named.
inline QString controlInexistente(const QString& nombre) {
    return QStringLiteral("La ventana no tiene el control %1").arg(nombre);
}

// A correction button with no row chosen.
inline const QString kSeleccioneMovimiento = QStringLiteral("Seleccione un movimiento a modificar!");

// The question before a reconciliation is deleted.
inline QString confirmarEliminacion(const QString& numero) {
    return QStringLiteral("¿Confirma la eliminación de la conciliación Nro: ") + numero +
           QStringLiteral(" ?");
}

// A write of the reconciliation whose lock the database would not confirm, with no other owner to
// name (a lock row changed meanwhile).
inline QString bloqueoNoConfirmado(const QString& numero) {
    return QStringLiteral(
               "No se pudo modificar la conciliación %1: la base de datos no confirmó su bloqueo; vuelva a "
               "intentarlo.")
        .arg(numero);
}

// This user's lock of a number the database would not release: other workstations find it taken.
inline QString bloqueoNoLiberado(const QString& numero, const QString& falla) {
    return QStringLiteral(
               "No se pudo liberar la conciliación %1 (%2): otro puesto la encontrará tomada hasta que se "
               "libere.")
        .arg(numero, falla);
}

// Ticks or links not saved when a command would drop them (closing, "Cancelar", a reload).
inline QString grabarCambios(const QString& numero) {
    return QStringLiteral("¿Grabar los cambios de la conciliación ") + numero + QStringLiteral("?");
}

// "Finalizar": a bad period date, rows left, the question, nothing stored, the offer of the witness.
inline QString fechaIncorrectaDe(const QString& texto) {
    return QStringLiteral("Fecha incorrecta: ") + texto;
}
inline const QString kSinConciliar = QStringLiteral(
    "No es posible finalizar la conciliación.\r\nTodavía hay registros sin conciliar en el período!!!");
inline QString confirmarFinalizar(const QString& numero) {
    return QStringLiteral("¿Está seguro de Finalizar la Conciliación Número: ") + numero +
           QStringLiteral("?") + kSalto +
           QStringLiteral("Si finaliza la conciliación no podrá volver a modificarla.") + kSalto +
           QStringLiteral("¿Confirma?");
}
inline QString sinRegistros(const QString& numero) {
    return QStringLiteral("Imposible finalizar la conciliación número: ") + numero + kSalto +
           QStringLiteral("No tiene ningún registro cargado!!!");
}
inline QString finalizadaImprimir(const QString& numero) {
    return QStringLiteral("La Conciliación número: ") + numero +
           QStringLiteral(" se finalizó correctamente.") + kSalto +
           QStringLiteral("¿Desea Imprimir un Testigo de la Conciliación?");
}

// The witness report: its file could not be written; what the notice of its place calls it.
inline QString noSePudoEscribirTestigo(const QString& ruta) {
    return QStringLiteral("No se pudo escribir el testigo ") + ruta;
}
inline const QString kElTestigo = QStringLiteral("El testigo de la conciliación");

}  // namespace trelvada::conciliacion::mensajes
