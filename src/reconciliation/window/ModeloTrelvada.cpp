/*
 * Holds the reconciliation window's state without drawing anything: control flags, captions and
 * label amounts sit in hashes keyed by name, beside the boxes, lists and toolbars. The setters
 * store the new value first and then emit cambiado with a name, so a listener that reads back sees
 * the final state. Form_Load fixes the mode before Inicializa resets the workspace, because
 * columns, enabling and hidden commands depend on it. Inicializa in turn uses DetalleOn and
 * InicializaListas, which both empty the lists. While Abierta holds a reconciliation, its number
 * and account take precedence over whatever the header boxes contain.
 */
#include "reconciliation/window/ModeloTrelvada.h"

#include <QLocale>
#include <QSet>
#include <algorithm>

#include "core/Configuracion.h"
#include "core/Formatos.h"
#include "platform/Comunes.h"
#include "platform/Error.h"
#include "platform/RespuestasError.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/store/NumeroConciliacion.h"
#include "reconciliation/window/ComandosVentana.h"
#include "reconciliation/window/Mensajes.h"

namespace trelvada::conciliacion {

namespace {
// A fixed text with two decimals, unlike FmtTotal, which follows the configured decimals.
const QString kCero = QStringLiteral("0.00");

}  // namespace

// The model keeps a reference to the session and hands its address to both lists, so the session
// must outlive the model.
ModeloTrelvada::ModeloTrelvada(core::Sesion& s, QObject* padre)
    : QObject(padre),
      sesion(s),
      TxtFields(QStringLiteral("TxtFields")),
      Lvw(Lado::Izquierda),
      Lvw2(Lado::Derecha) {
    Lvw.fijarSesion(&sesion);
    Lvw2.fijarSesion(&sesion);
    crearCajas();
    crearControles();
    UtilVox1.teclasDeSalida = false;
    // The index of the changed box is dropped here: the form only learns that something in
    // TxtFields changed.
    connect(&TxtFields, &ClsControles::cajaCambiada, this,
            [this](int) { emit cambiado(QStringLiteral("TxtFields")); });
}

void ModeloTrelvada::crearCajas() {
    // The first argument is the index that enfocarCaja and CampoActivo use, while the routines
    // below find boxes by DataField, so both must stay in step with the form.
    auto caja = [this](int i, const char* campo, const char* tag, int largo, const QString& tip = {}) {
        CajaTexto c;
        c.DataField = QString::fromLatin1(campo);
        c.Tag = QString::fromLatin1(tag);
        c.MaxLength = largo;
        c.tooltip = tip;
        TxtFields.agregar(i, c);
    };
    caja(0, "IdConciliacion", "TA_COMPROBANTES", 15);
    caja(1, "Fecha", "fecha", 10);
    caja(2, "CUENTA", "MA_CUENTASCTE", 15, QStringLiteral("Ingrese el codigo banco Cuenta Corriente"));
    caja(3, "OBS", "", 255);
    caja(4, "FechaD", "fecha", 10);
    caja(5, "FechaH", "fecha", 10);
    caja(6, "FechaM", "", 3);
    caja(7, "VencimientoM", "", 3);
    caja(8, "ComprobanteM", "", 3);
    caja(9, "ImporteM", "", 3);
    caja(10, "SEPARADOR", "", 3);
    caja(11, "ConceptoM", "", 3);
    caja(12, "TcM", "", 3);
    // The second date pair is numbered the other way round from the first: 4 and 5 are from and
    // to, but 13 is FechaH2 and 14 is FechaD2.
    caja(13, "FechaH2", "fecha", 10);
    caja(14, "FechaD2", "fecha", 10);
}

void ModeloTrelvada::crearControles() {
    // Commands lacking either a caption or a control name are skipped. The three flags are, in
    // order, enabled, visible and ticked.
    for (const FilaComando& f : kComandos)
        if (f.caption && f.control)
            controles_[*f.control] = {true, false, false};  // the toolbar stands for them
    // Each assignment replaces the whole state, so the order of these blocks matters: a control
    // also hidden by the loop above becomes visible again here, and CmdVerCuenta is overwritten
    // once more further down.
    for (const QString* n :
         {&ctl::CmdEjecutar,    &ctl::CmdConciliar,    &ctl::CmdQuitarI,         &ctl::CmdQuitarD,
          &ctl::CmdAsiento,     &ctl::cmdSelTodoI,     &ctl::cmdSelTodoD,        &ctl::chkMarcaIguales,
          &ctl::ChkConciliados, &ctl::CmdModificar,    &ctl::CmdCorregirAsiento, &ctl::cmdAccesoCobranzas,
          &ctl::CmdVerCuenta,   &ctl::cmdGrabaCfg,     &ctl::lblTitulo16,        &ctl::lblTitulo17,
          &ctl::lblTitCfg0,     &ctl::lblTitCfg1,      &ctl::ChkDatanet,         &ctl::chkExcel,
          &ctl::FrmSeparadores, &ctl::TabConfiguracion})
        controles_[*n] = {};
    // Hidden at design and never shown by the window.
    for (const QString* n : {&ctl::frmHelp, &ctl::PicImg, &ctl::lblTitCfg2, &ctl::frmTipoArchivo,
                             &ctl::Frame2, &ctl::frmAncho, &ctl::frmExcel})
        controles_[*n] = {true, false, false};
    // Visible but greyed out, unlike the hidden controls above, which stay enabled.
    controles_[ctl::CmdEjecutaScript] = {false, true, false};
    // "detalle de cuenta" has no command.
    controles_[ctl::CmdVerCuenta] = {false, true, false};
    controles_[ctl::txtScript] = {false, true, false};

    // Captions go straight into the hash here, so nothing is emitted or mirrored, and no amount is
    // recorded: importeEtiqueta gives a default Moneda for these labels until fijarImporte or
    // fijarDif2 runs.
    etiquetas_[etq::Caption] = QStringLiteral("Trelvada");
    etiquetas_[etq::lblTitulo2] = QStringLiteral("Banco a Conciliar");
    etiquetas_[etq::LblDescCuenta] = QStringLiteral("...");
    etiquetas_[etq::LblCpte] = QString();
    etiquetas_[etq::lblCuenta] = QStringLiteral("() CUENTA");
    for (const QString* n : {&etq::LblDif2, &etq::lblSaldoAnt, &etq::lblSaldoAct, &etq::lblSaldoAConc,
                             &etq::lblSaldoConc, &etq::lblTotConc, &etq::lblTotNConc, &etq::lblTotConc2,
                             &etq::lblTotNConc2, &etq::lblIZQImp, &etq::lblDerImp, &etq::lblDifImp})
        etiquetas_[*n] = kCero;
    etiquetas_[etq::PicNivel] = QString();
}

// An unknown name throws instead of yielding a default state, so a mistyped control name shows up
// at its first use.
const EstadoControl& ModeloTrelvada::control(const QString& nombre) const {
    auto it = controles_.constFind(nombre);
    if (it == controles_.constEnd())
        throw ErrorTrelvada(errores::kGeneral, mensajes::controlInexistente(nombre));
    return *it;
}

// The pointer to member chooses which of the three flags to write, which lets habilitar, mostrar
// and fijarValor share one path. Writing the value a flag already has emits nothing.
void ModeloTrelvada::fijarEstado(const QString& nombre, bool EstadoControl::*campo, bool valor) {
    // Called only for its exception: the operator[] below would otherwise silently add a control
    // for an unknown name.
    control(nombre);
    auto& c = controles_[nombre];
    if (c.*campo == valor) return;
    c.*campo = valor;
    emit cambiado(nombre);
}

void ModeloTrelvada::habilitar(const QString& nombre, bool valor) {
    // Account mode has no statement: its import, manual movement and movement deletion never act.
    if (!banco() && ControlSoloDeBanco(nombre)) valor = false;
    // The flag is stored before the second toolbar is updated, since ReflejarEnBarra2 receives the
    // model itself. That update runs on every call, even when the flag did not change.
    fijarEstado(nombre, &EstadoControl::habilitado, valor);
    ReflejarEnBarra2(*this, nombre);
}

void ModeloTrelvada::mostrar(const QString& nombre, bool valor) {
    fijarEstado(nombre, &EstadoControl::visible, valor);
}

void ModeloTrelvada::fijarValor(const QString& nombre, bool valor) {
    fijarEstado(nombre, &EstadoControl::valor, valor);
}

// Sets a caption with no value behind it. The old amount is removed, so importeEtiqueta cannot go
// on returning a figure that the label no longer shows.
void ModeloTrelvada::fijarEtiqueta(const QString& nombre, const QString& texto) {
    etiquetas_[nombre] = texto;
    importes_.remove(nombre);
    // Cleared before the signal so that a listener asking for fondoDif2 already gets blue.
    if (nombre == etq::LblDif2) Dif2Negativa = false;
    emit cambiado(nombre);
    // The balance panel mirrors the left list's totals, text for text (the totals then give its
    // reconciled figure the rows the list hides too).
    if (nombre == etq::lblTotConc)
        reflejarTotConc(std::nullopt, texto);
    else if (nombre == etq::lblTotNConc)
        fijarEtiqueta(etq::lblSaldoAConc, texto);
}

// Stores caption and amount together, then mirrors both. Writing lblTotNConc therefore emits
// twice, first for itself and then for lblSaldoAConc; the recursion stops there because the
// mirrored labels have no mirror of their own. The sign flag of LblDif2 is left alone here, so
// that label goes through fijarDif2.
void ModeloTrelvada::fijarImporte(const QString& nombre, Moneda valor, const QString& texto) {
    etiquetas_[nombre] = texto;
    importes_[nombre] = valor;
    emit cambiado(nombre);
    if (nombre == etq::lblTotConc)
        reflejarTotConc(valor, texto);
    else if (nombre == etq::lblTotNConc)
        fijarImporte(etq::lblSaldoAConc, valor, texto);
}

void ModeloTrelvada::reflejarSaldos() {
    // Tells a label with no amount apart from one whose amount is zero, so that the copy stays a
    // bare caption when its source is one.
    const auto valor = [this](const QString& n) {
        return importes_.contains(n) ? std::optional<Moneda>(importes_.value(n)) : std::nullopt;
    };
    if (const auto v = valor(etq::lblTotNConc))
        fijarImporte(etq::lblSaldoAConc, *v, etiqueta(etq::lblTotNConc));
    else
        fijarEtiqueta(etq::lblSaldoAConc, etiqueta(etq::lblTotNConc));
    // A figure for the whole reconciliation, when one is kept, wins over the left list's total,
    // which leaves out the rows the list hides.
    if (const auto s = saldoConciliado_)
        fijarSaldoConciliado(s->first, s->second);
    else
        reflejarTotConc(valor(etq::lblTotConc), etiqueta(etq::lblTotConc));
}

void ModeloTrelvada::reflejarTotConc(std::optional<Moneda> valor, const QString& texto) {
    // A newly written lblTotConc makes the kept whole-reconciliation figure stale. Dropping it
    // here means fijarSaldoConciliado has to be called after lblTotConc is written, not before.
    saldoConciliado_.reset();
    if (valor)
        fijarImporte(etq::lblSaldoConc, *valor, texto);
    else
        fijarEtiqueta(etq::lblSaldoConc, texto);
}

void ModeloTrelvada::fijarSaldoConciliado(Moneda valor, const QString& texto) {
    // An out-of-range figure is shown as text only. No amount is recorded, so routines reading
    // importeEtiqueta get the default value and not a wrong number.
    if (texto == kFueraDeRango)
        fijarEtiqueta(etq::lblSaldoConc, texto);
    else
        fijarImporte(etq::lblSaldoConc, valor, texto);
    saldoConciliado_ = std::pair{valor, texto};
}

// The sign is passed in by the caller and not worked out from the amount. Caption, amount and sign
// are all in place before the single signal.
void ModeloTrelvada::fijarDif2(Moneda valor, const QString& texto, bool negativa) {
    etiquetas_[etq::LblDif2] = texto;
    importes_[etq::LblDif2] = valor;
    Dif2Negativa = negativa;
    emit cambiado(etq::LblDif2);
}

void ModeloTrelvada::seleccionarTab(int tab) {
    TabActiva = tab;
    emit cambiado(QStringLiteral("SSTab1"));
}

void ModeloTrelvada::fijarRelojDeArena(bool valor) {
    RelojDeArena = valor;
    emit cambiado(QStringLiteral("MousePointer"));
}

// The unused half of the signal is -1: box 4 is requested as (4, -1) and the right list as (-1,
// 1).
void ModeloTrelvada::enfocarCaja(int indice) {
    emit focoPedido(indice, -1);
}
void ModeloTrelvada::enfocarLista(Lado lado) {
    emit focoPedido(-1, lado == Lado::Izquierda ? 0 : 1);
}

// Both records of the active side are written together, as some readers may use the flag and
// others the pointer. The pointer refers to a member list, so it is valid only as long as the
// model.
void ModeloTrelvada::ListaEnfocada(Lado lado) {
    ListaDerechaActiva = lado == Lado::Derecha;
    ListaActiva = &lista(lado);
}

int ModeloTrelvada::preguntarError(const ErrorInfo& e, const QString& rutina) {
    return sesion.util.DialogoError(e, rutina);
}

QString ModeloTrelvada::LeerCfg(const QString& clave) const {
    return core::Cfg(sesion, clave);
}

QString ModeloTrelvada::FmtTotal(Moneda importe) const {
    return core::FmtMoneda(sesion, importe, core::decimales::kConfigurados, false);
}

// ---------------------------------------------------------------------------------------------
// Load

void ModeloTrelvada::Form_Load(ServiciosTrelvada& servicios) {
    auto preguntar = [this](const ErrorInfo& e) { return preguntarError(e, QString()); };
    // The order carries dependencies: the mode must be known before the reset, because
    // columnasIzquierda and habilitar consult it, and the toolbar step must follow the reset,
    // which switches some of the same buttons.
    std::vector<std::function<void()>> pasos = {
        [&servicios] { servicios.IniciarAplicacion(); },
        [&servicios] { servicios.PrepararVentana(); },
        [this] {
            // The configuration is a plain member without setters, so the form has to be told by
            // hand.
            configuracion.itemsCalificador = {QStringLiteral("'"), QStringLiteral("''"), QString()};
            notificar();
        },
        [this] { FijarModo(sesion.ParametroAdicional); },
        [this] { Inicializa(); },
        [this] { OcultarAyuda(); },
        [this] {
            // Inicializa has just enabled the new-record button through DetalleOn(false). This
            // turns it off again, so a freshly loaded window differs from one that was reset
            // later. The close button is not touched and stays enabled.
            UtilVox1.setNuevoenabled(false);
            UtilVox1.setBorrarenabled(false);
            UtilVox1.setPlanillaenabled(false);
            UtilVox1.setCancelarenabled(false);
            UtilVox1.setGrabarenabled(false);
        },
        [this] {
            // A missing or unreadable tolerance is reported, and the window goes on building with 0.
            for (;;) {
                // Zeroed on every pass, so a failed retry leaves 0 and not an earlier value.
                ToleranciaRedondeo = Moneda();
                const QString texto = LeerCfg(QStringLiteral("ToleranciaRedondeo"));
                if (auto v = Moneda::leerTexto(texto.trimmed())) {
                    ToleranciaRedondeo = *v;
                    return;
                }
                const int r = preguntarError(
                    {13, mensajes::toleranciaNoValida(texto), QStringLiteral("Trelvada")}, QString());
                // Only the retry answer reads the setting again; any other answer ends the step
                // with the tolerance at 0.
                if (r != respuesta::kReintentar) return;
            }
        },
        [this] { AvisoConciliacionesAbiertas(); },
        [this] {
            UtilVox2.botonesEstandar = false;
            CrearBarra2(*this);
        },
    };
    ejecutarPasos(pasos, preguntar);
}

void ModeloTrelvada::FijarModo(const QString& parametroAdicional) {
    // The comparison ignores case, so "cta" also selects account mode, and any other parameter, an
    // empty one included, means bank mode. Neither branch shows what the other hides, so this is
    // meant to run once per window and not to switch back and forth.
    if (parametroAdicional.compare(QLatin1String("CTA"), Qt::CaseInsensitive) == 0) {
        ModoConciliacion = QStringLiteral("CTA");
        fijarEtiqueta(etq::Caption, QStringLiteral("Conciliaciones de Cuentas"));
        fijarEtiqueta(etq::lblTitulo2, QStringLiteral("Cuenta a Conciliar"));
        for (const QString* n : {&ctl::lblTitCfg0, &ctl::lblTitCfg1, &ctl::lblTitCfg2, &ctl::ChkDatanet,
                                 &ctl::frmTipoArchivo, &ctl::Frame2, &ctl::frmAncho, &ctl::frmExcel})
            mostrar(*n, false);
        // ModoConciliacion is already set at this point, so from now on habilitar refuses to
        // enable these commands whatever value it is given.
        for (const FilaComando& f : kComandos)
            if (f.soloBanco && f.control) habilitar(*f.control, false);
    } else {
        ModoConciliacion = QStringLiteral("BCO");
        fijarEtiqueta(etq::Caption, QStringLiteral("Trelvada"));
        fijarEtiqueta(etq::lblTitulo2, QStringLiteral("Banco a Conciliar"));
        mostrar(ctl::lblTitulo16, false);
        mostrar(ctl::lblTitulo17, false);
        // Bank mode works without the second date pair. Inicializa enables these boxes again on
        // every reset, but enabling does not show them.
        TxtFields.mostrar(QStringLiteral("FechaD2"), false);
        TxtFields.mostrar(QStringLiteral("FechaH2"), false);
    }
}

void ModeloTrelvada::AvisoConciliacionesAbiertas() {
    for (const AlmacenConciliacion::MarcaAbierta& a :
         AlmacenConciliacion(sesion).marcasAbiertas(ModoConciliacion)) {
        QString fecha;
        if (!a.fecha.isNull()) {
            const QDateTime f = fechaHoraDeVariant(a.fecha);
            // A stamp at exactly midnight is shown as a date alone, while one at 14:30:00 keeps
            // its time. A value that cannot be read as a date is shown as its raw text, and a null
            // one leaves the date empty.
            if (f.isValid())
                fecha = f.toString(f.time() == QTime(0, 0) ? comun::kFormatoFecha
                                                           : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            else
                fecha = textoDeVariant(a.fecha);
        }
        sesion.dialogos.mensaje(
            mensajes::abiertaMomentaneamente(a.numero.trimmed(), a.motivo, a.usuario, fecha),
            estilo::kSoloAceptar | estilo::kInformacion, mensajes::kAvisoUsuario);
    }
}

// ---------------------------------------------------------------------------------------------
// Workspace

void ModeloTrelvada::Inicializa() {
    auto preguntar = [this](const ErrorInfo& e) { return preguntarError(e, mensajes::kRutinaInicializa); };
    std::vector<std::function<void()>> pasos = {
        [this] { TxtFields.LimpiarCampos(); },
        // The window lets its reconciliation go: nothing open from here.
        [this] {
            // With Abierta empty, NumeroDeLaVentana and CuentaDeLaVentana fall back to the header
            // boxes.
            Abierta.reset();
            ConciliacionCargada = false;
        },
        [this] {
            // Has to come after the boxes are cleared, or the date would be wiped. It comes from
            // the session clock and not directly from the system, which lets the clock be
            // substituted.
            TxtFields.fijarTexto(QStringLiteral("Fecha"), sesion.reloj.hoy().toString(comun::kFormatoFecha));
        },
        [this] {
            TxtFields.habilitar(QStringLiteral("CUENTA"), true);
            TxtFields.habilitar(QStringLiteral("FechaD"), true);
            TxtFields.habilitar(QStringLiteral("FechaH"), true);
        },
        // What opening a stored or finalized reconciliation turned off, as a fresh window has it.
        [this] {
            TxtFields.habilitar(QStringLiteral("FechaD2"), true);
            TxtFields.habilitar(QStringLiteral("FechaH2"), true);
            // DetalleOn(false), a few steps further on, turns the last three off again, so of
            // these four only CmdConciliar can remain enabled after a full reset.
            for (const QString* b :
                 {&ctl::CmdConciliar, &ctl::cmdComparar, &ctl::cmdFinalizar, &ctl::cmdImportar})
                habilitar(*b, true);
            fijarValor(ctl::ChkConciliados, false);
        },
        [this] { habilitar(ctl::CmdEjecutar, true); },
        [this] { fijarEtiqueta(etq::LblDif2, kCero); },
        // The counters of the ticked rows without a link speak of the lists just emptied.
        [this] {
            // The amount is zero but the caption is blank, unlike the "0.00" the labels start
            // with.
            for (const QString* e : {&etq::lblIZQImp, &etq::lblDerImp, &etq::lblDifImp})
                fijarImporte(*e, Moneda(), QString());
        },
        [this] { DetalleOn(false); },
        [this] { Lvw.reiniciar({}); },
        [this] { seleccionarTab(0); },
        [this] { fijarEtiqueta(etq::LblDescCuenta, QStringLiteral("...")); },
        [this] { ProximoNumero(); },
        [this] { InicializaListas(true, true); },
        [this] { SoloLectura = false; },
        [this] { fijarEtiqueta(etq::lblCuenta, QStringLiteral("() CUENTA")); },
        [this] {
            // InicializaListas has just mirrored its zero totals into the last two labels with the
            // configured decimals. This runs later and overwrites them: with three decimals
            // configured, the totals read 0.000 while the panel reads 0.00.
            fijarEtiqueta(etq::lblSaldoAnt, kCero);
            fijarEtiqueta(etq::lblSaldoAct, kCero);
            fijarEtiqueta(etq::lblSaldoAConc, kCero);
            fijarEtiqueta(etq::lblSaldoConc, kCero);
        },
        [this] {
            // FijarModo only disables the bank-only commands; hiding them is done here, on each
            // reset.
            if (banco()) return;
            for (const FilaComando& f : kComandos)
                if (f.soloBanco && f.control) mostrar(*f.control, false);
        },
    };
    ejecutarPasos(pasos, preguntar);
}

void ModeloTrelvada::DetalleOn(bool activo) {
    if (activo) {
        UtilVox1.setNuevoenabled(false);
        UtilVox1.setCancelarenabled(true);
        UtilVox1.setBorrarenabled(true);
        UtilVox1.setGrabarenabled(true);
        UtilVox1.setCerrarenabled(false);
        UtilVox2.setCancelarenabled(true);
        // No mode test is needed in this method: in account mode habilitar turns true into false
        // for the bank-only controls.
        habilitar(ctl::CmdBorrarManual, true);
        habilitar(ctl::CmdCargar, true);
        habilitar(ctl::CmdManual, true);
    } else {
        UtilVox1.setNuevoenabled(true);
        UtilVox1.setBorrarenabled(false);
        UtilVox1.setGrabarenabled(false);
        UtilVox1.setCancelarenabled(false);
        UtilVox1.setCerrarenabled(true);
        UtilVox2.setCancelarenabled(false);
        habilitar(ctl::CmdBorrarManual, false);
        habilitar(ctl::CmdManual, false);
        habilitar(ctl::CmdCargar, false);
    }
    UtilVox1.setBorrarenabled(activo);
    UtilVox1.setReporteenabled(activo);
    habilitar(ctl::TabConfiguracion, activo);
    habilitar(ctl::cmdFinalizar, activo);
    habilitar(ctl::cmdImportar, activo);
    habilitar(ctl::cmdComparar, activo);
    habilitar(ctl::ChkConciliados, activo);
    // Both lists lose their rows and totals whichever way the detail is switched. Rows must
    // therefore be loaded after this call, and calling it just to refresh the buttons would empty
    // a loaded window.
    InicializaListas(true, true);
    // The number can be typed only while no reconciliation is being worked on, hence the inverted
    // flag.
    TxtFields.habilitar(QStringLiteral("IdConciliacion"), !activo);
}

void ModeloTrelvada::ProximoNumero() {
    // The number is remembered apart from the box because the box can be edited afterwards.
    NumeroNuevo = QString::number(AlmacenConciliacion(sesion).proximoNumero());
    TxtFields.fijarTexto(QStringLiteral("IdConciliacion"), NumeroNuevo);
}

QString ModeloTrelvada::NumeroDeLaVentana() const {
    // If reconciliation "7" is open and someone types 9 in the box, this still returns "7"; the
    // box counts only when nothing is open.
    return Abierta ? Abierta->numero : TxtFields.texto(QStringLiteral("IdConciliacion")).trimmed();
}

QString ModeloTrelvada::NumeroAlmacenado() const {
    return numeroAlmacenado(NumeroDeLaVentana());
}

QString ModeloTrelvada::CuentaDeLaVentana() const {
    return Abierta ? Abierta->cuenta : TxtFields.texto(QStringLiteral("CUENTA")).trimmed();
}

void ModeloTrelvada::InicializaListas(bool izquierda, bool derecha) {
    const QString cero = FmtTotal(Moneda());
    if (izquierda) {
        Lvw.reiniciar(columnasIzquierda(ModoConciliacion));
        // Writing the left totals also resets the balance panel's two mirrored labels and drops
        // the kept whole-reconciliation figure. The right totals below have no such effect.
        fijarEtiqueta(etq::lblTotConc, cero);
        fijarEtiqueta(etq::lblTotNConc, cero);
    }
    if (derecha) {
        Lvw2.reiniciar(columnasDerecha());
        fijarEtiqueta(etq::lblTotConc2, cero);
        fijarEtiqueta(etq::lblTotNConc2, cero);
    }
}

void ModeloTrelvada::OrdenarListas() {
    Lvw.ordenarPredeterminado();
    Lvw2.ordenarPredeterminado();
}

void ModeloTrelvada::OrdenarPorColumna(Lado lado, int columna) {
    lista(lado).ordenarPorColumna(columna);
}

void ModeloTrelvada::Form_Resize(float W, float H) {
    disponerTrelvada(geometria, W, H, ModoConciliacion);
    emit cambiado(QStringLiteral("Geometria"));
}

void ModeloTrelvada::PicNivel_MouseDown() {
    ArrastrandoDivisor = true;
    DivisorPresionado = true;
    emit cambiado(etq::PicNivel);
}

void ModeloTrelvada::PicNivel_MouseUp(float X, float W) {
    DivisorPresionado = false;
    // A release without an earlier press on the bar leaves the boundary where it is. The tooltip
    // is read after soltarDivisor, which receives the geometry to update.
    if (ArrastrandoDivisor) {
        soltarDivisor(geometria, X, W);
        ArrastrandoDivisor = false;
        fijarEtiqueta(etq::PicNivel, geometria.tooltipDivisor);
        emit cambiado(QStringLiteral("Geometria"));
    }
    emit cambiado(etq::PicNivel);
}

bool ModeloTrelvada::Form_KeyDown(int& codigoTecla, int modificadores) {
    if (codigoTecla == Qt::Key_F) {
        // Other modifier bits, such as the keypad one, are masked out, so Ctrl+F is recognised
        // with them present. Plain F or Ctrl+Shift+F returns false with the key code intact and is
        // not offered to the toolbar.
        const int teclas = modificadores & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (teclas != Qt::ControlModifier) return false;
        codigoTecla = 0;
        return true;
    }
    // The result is false even if the toolbar handled the key, so the caller has to look at
    // codigoTecla and not only at the return value.
    UtilVox1.ProcesarTecla(codigoTecla, modificadores);
    return false;
}

}  // namespace trelvada::conciliacion
