/*
 * Runs the window in which journal entries are queried, shown in a grid and corrected: keys,
 * clicks and toolbar commands change the model's fields, and signals tell the screen to follow.
 * The query boxes become a filter, the filter loads lines and balances, and one editor, TxtEdit,
 * changes the cell at Row and Col. An account confirmed with Enter is written to the database at
 * once. Amounts, and accounts left without Enter, wait in the grid for "GRABAR", which writes them
 * together and works only when gLlamadoInterno is set. A new query, "Cancelar" or closing must
 * pass resolverImportesPendientes first, since each would drop what is waiting.
 */
#include "correction/ModeloFrmModificaAsientos.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "core/Busquedas.h"
#include "core/Configuracion.h"
#include "core/Formatos.h"
#include "correction/EdicionAsientos.h"
#include "correction/Mensajes.h"
#include "correction/PlanillaControl.h"
#include "correction/ReemplazoCuenta.h"
#include "ledger/LibroMayor.h"
#include "platform/Comunes.h"
#include "platform/Entorno.h"
#include "platform/FallaBase.h"
#include "platform/Mensajes.h"
#include "platform/RespuestasError.h"
#include "session/Dll_Display.h"
#include "session/FrmMenus.h"
#include "tools/SubConsultaLike.h"

namespace trelvada::correccion {

namespace {

// Its presence in ParametroAdicional, in upper or lower case, makes aplicarPreset fill the voucher
// boxes and run the query during the load.
const QString kMarcaPreset = QStringLiteral("@DESDECOMANDA");

using comun::recortado::igual;

// VB's Format(text, "0000"): a number gets at least `digitos` digits; other texts stay.
QString formatoCeros(const QString& texto, int digitos) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return texto;
    bool ok = false;
    qint64 n = t.toLongLong(&ok);
    if (!ok) {
        // Text that is no plain integer may still be an amount in the default locale. It is
        // rounded to a whole number with halves going to the even side, so two and a half gives 2
        // and, with four digits, "0002".
        const auto m = Moneda::leerTexto(t, QLocale());
        if (!m) return texto;
        n = m->redondeado(0, Moneda::Redondeo::MitadPar).diezmilesimos() / Moneda::kEscala;
    }
    // The padding is applied to the magnitude and the sign goes in front, so -5 with four digits
    // is "-0005". The width is a minimum: 12345 with four digits stays "12345".
    const QString digitosTexto = QStringLiteral("%1").arg(n < 0 ? -n : n, digitos, 10, QLatin1Char('0'));
    return n < 0 ? QStringLiteral("-") + digitosTexto : digitosTexto;
}

}  // namespace

// The session, the status notice and the menus are held by reference and must outlive this object.
// The boxes are created here, before the load or any handler can read them by index.
ModeloFrmModificaAsientos::ModeloFrmModificaAsientos(core::Sesion& s, sesion::Dll_Display& aviso,
                                                     sesion::FrmMenus& menus, QObject* padre)
    : QObject(padre), sesion(s), aviso_(aviso), menus_(menus) {
    crearCajas();
    MSFlexGrid1.fijarDecimales(DecimalesConfigurados(sesion));
}

// Builds the query boxes under the indexes of campo. DataField selects the rule CampoValida
// applies, and Tag selects the list cmdConsultar opens; an empty Tag means the box has no lookup
// and switches the lookup button off.
void ModeloFrmModificaAsientos::crearCajas() {
    const auto caja = [&](int i, const char* campo, const char* tag, int largo) {
        CajaTexto c;
        c.DataField = QString::fromLatin1(campo);
        c.Tag = QString::fromLatin1(tag);
        c.MaxLength = largo;
        TxtFields.agregar(i, c);
    };
    caja(campo::kCuentaDesde, "CuentaDesde", "MA_CUENTAS", 15);
    caja(campo::kCuentaHasta, "CuentaHasta", "MA_CUENTAS", 15);
    caja(campo::kFechaDesde, "FechaDesde", "FECHA", 10);
    caja(campo::kFechaHasta, "FechaHasta", "FECHA", 10);
    caja(campo::kSucursal, "SUCURSAL", "", 4);
    caja(campo::kUsuario, "USUARIO", "TA_USUARIOS", 50);
    caja(campo::kTC, "TC", "Vt_TA_CPTE", 4);
    caja(campo::kNumero, "NUMERO", "", 8);
    caja(campo::kLetra, "LETRA", "", 1);
    caja(campo::kUNegocio, "UNEGOCIO", "V_TA_UNIDADNEGOCIO", 4);
    caja(campo::kCtaOrigen, "CTAORIGEN", "MA_CUENTAS", 15);
    caja(campo::kCtaDestino, "CTADESTINO", "MA_CUENTAS", 15);
}

// Prepares the status bar, the grid and the toolbar, then applies a preset if there is one.
// AbrirInterno calls it too, before it fills the boxes itself.
void ModeloFrmModificaAsientos::Form_Load() {
    // Each step of the load is passed over when it fails.
    saltarSiFalla([&] { sesion::InicializaBarraEstado(sesion, sbStatusBar, QString()); });
    saltarSiFalla([&] { InicializaGrids(); });
    UtilVox1.setNuevoenabled(false);
    UtilVox1.setBorrarenabled(false);
    UtilVox1.setGrabarenabled(true);
    UtilVox1.setCerrarenabled(true);
    UtilVox1.setCancelarenabled(true);
    UtilVox1.setConsultaenabled(true);
    UtilVox1.setPlanillaenabled(false);
    UtilVox1.setReporteenabled(true);
    // Goes last because a preset runs its query straight away, on a grid and toolbar that are
    // already set up.
    saltarSiFalla([&] { aplicarPreset(); });
    emit cambiado();
}

// Reads a voucher out of the session parameter. With the marker removed, "FC|000100001234A" gives
// TC "FC", branch "0001", number "00001234" and letter "A". The parts after the bar are cut by
// position, so they must come padded to 4, 8 and 1 characters.
void ModeloFrmModificaAsientos::aplicarPreset() {
    // A reference, not a copy: removing the marker here changes the session's own parameter, so a
    // later load does not apply the same preset again.
    QString& p = sesion.ParametroAdicional;
    if (!p.contains(kMarcaPreset, Qt::CaseInsensitive)) return;
    maximizada = false;
    p.remove(kMarcaPreset, Qt::CaseInsensitive);
    const int barra = static_cast<int>(p.indexOf(QLatin1Char('|')));
    if (barra >= 0) TxtFields.fijarTexto(campo::kTC, p.left(barra));
    // The type and its bar must be gone before the fixed positions below are read, or each part
    // would be cut too far to the left.
    p.remove(TxtFields.texto(campo::kTC) + QLatin1Char('|'), Qt::CaseInsensitive);
    TxtFields.fijarTexto(campo::kSucursal, p.mid(0, 4));
    TxtFields.fijarTexto(campo::kNumero, p.mid(4, 8));
    TxtFields.fijarTexto(campo::kLetra, p.mid(12, 1));
    CmdEjecutar_Click();
    grillaPrimeraTab = true;
}

// Opens the window for one voucher on behalf of another part of the program. The query boxes and
// the account replacement are closed, and both ends of the date range get the same date, so the
// query covers that single day.
void ModeloFrmModificaAsientos::AbrirInterno(const QString& tc, const QString& sucursal,
                                             const QString& numero, const QString& letra,
                                             const QString& fecha) {
    // Set before the load because the query, the account lookup, saving and closing all read it to
    // choose their behaviour.
    gLlamadoInterno = true;
    Form_Load();
    Frame1Habilitado = false;
    FrmReemplazoHabilitado = false;
    TxtFields.fijarTexto(campo::kTC, tc);
    TxtFields.fijarTexto(campo::kSucursal, sucursal);
    TxtFields.fijarTexto(campo::kNumero, numero);
    TxtFields.fijarTexto(campo::kLetra, letra);
    TxtFields.fijarTexto(campo::kFechaDesde, fecha);
    TxtFields.fijarTexto(campo::kFechaHasta, fecha);
    CmdEjecutar_Click();
}

// Answers whether the window may close. Once it is closed the answer is true without asking again;
// otherwise pending changes must first be written or given up.
bool ModeloFrmModificaAsientos::Form_QueryUnload() {
    return !abierta || resolverImportesPendientes();
}

// Closes without asking, so the caller must have dealt with pending changes. Opened on its own the
// window ends the program with it; in internal mode the program goes on running.
void ModeloFrmModificaAsientos::Form_Unload() {
    if (!abierta) return;
    // Cleared before the signal, so that a close request arriving in answer to it finds the window
    // already closed and does nothing.
    abierta = false;
    emit cerrar();
    if (!gLlamadoInterno) terminarPrograma(0);
}

// Collects the boxes as they stand now, trimmed. Both the query and the account replacement start
// from here, so the replacement follows the current boxes even if they changed after the last
// query.
CamposFiltro ModeloFrmModificaAsientos::camposFiltro() const {
    const auto t = [&](int i) { return TxtFields.texto(i).trimmed(); };
    CamposFiltro c;
    c.fechaDesde = t(campo::kFechaDesde);
    c.fechaHasta = t(campo::kFechaHasta);
    c.cuentaDesde = t(campo::kCuentaDesde);
    c.cuentaHasta = t(campo::kCuentaHasta);
    c.usuario = t(campo::kUsuario);
    c.tc = t(campo::kTC);
    c.sucursal = t(campo::kSucursal);
    c.numero = t(campo::kNumero);
    c.letra = t(campo::kLetra);
    c.unegocio = t(campo::kUNegocio);
    return c;
}

// Empties the grid, hides the editor and puts the cursor on the first row and column 1. The editor
// must go with the old lines, or its text could be taken into a line of the next load.
void ModeloFrmModificaAsientos::InicializaGrids() {
    MSFlexGrid1.Inicializar(ChkDatosCabecera);
    TxtEdit.visible = false;
    Row = 1;
    Col = 1;
    emit cambiado();
}

void ModeloFrmModificaAsientos::fijarChkDatosCabecera(bool valor) {
    ChkDatosCabecera = valor;
    emit cambiado();
}

// Asks about pending changes before the query replaces the lines that hold them; a refusal or a
// failed write leaves the grid as it is.
void ModeloFrmModificaAsientos::CmdEjecutar_Click() {
    if (!resolverImportesPendientes()) return;
    ejecutarConsulta();
}

void ModeloFrmModificaAsientos::ejecutarConsulta() {
    const Ocupacion::Guardia ocupada(sesion.ocupacion);
    // The run command passes its errors over.
    saltarSiFalla([&] { CargarAsientos(); });
    enfocar(TxtEdit.visible ? Foco::Editor : Foco::Grilla);
}

// Loads the grid from the boxes. The grid is emptied before the dates are checked, so an invalid
// date leaves no lines on show, and filtro_ still holds the filter of the earlier query.
void ModeloFrmModificaAsientos::CargarAsientos() {
    InicializaGrids();
    const FiltroArmado armado = ArmarFiltroAsientos(camposFiltro(), mayor::LibroMayor::prefijoColumnas());
    if (armado.fechaInvalida) {
        sesion.dialogos.mensaje(mensajes::fechaNoValida(*armado.fechaInvalida), estilo::kInformacion,
                                mensajes::kTituloAvisoOperador);
        return;
    }
    // Kept because later steps need the filter the lines were read with, not the boxes as they may
    // be by then: the database totals use it, and grabarImportes passes it on with the lines.
    filtro_ = armado.filtro;
    ResultadoCarga r =
        CargarFilasAsientos(sesion, filtro_, gLlamadoInterno, ChkDatosCabecera, aviso_, Picture1);
    MSFlexGrid1.Cargar(std::move(r.filas));
    // The balances as they were at the query. grabarImportes hands them to the write, which can
    // then tell an imbalance that already existed from one caused by the corrections.
    saldosCargados_ = std::move(r.saldos);
    // The grid shows the accounts as they are now, the replacements' included.
    reemplazos_.clear();
    Row = 1;
    Col = 1;
    // Three outcomes: totals that came with the lines are shown directly; a complete load without
    // totals asks the database for them; a cancelled or abandoned load shows no new totals, as its
    // lines may be incomplete.
    if (!r.cancelada && !r.abandonada && r.totales) {
        // The totals of the state the lines were read in.
        LblSuma = TextoTotales(sesion, r.totales->first, r.totales->second, MSFlexGrid1.locale());
        Picture1.Limpiar();
    } else if (!r.cancelada && !r.abandonada) {
        ejecutarPaso([&] { CalculaDiferenciaDH(filtro_, false); },
                     [&](const ErrorInfo& e) {
                         // A sum past the range: the label says so, and the load said it once.
                         if (EsDesbordeDeSuma(e)) {
                             if (!r.desborde)
                                 sesion.dialogos.mensaje(mensajes::kSumaFueraDeRango,
                                                         estilo::kSoloAceptar | estilo::kExclamacion,
                                                         trelvada::mensajes::kTituloAvisoOperadorMinusculas);
                             return respuesta::kIgnorar;
                         }
                         return sesion.util.DialogoError(e,
                                                         trelvada::mensajes::kTituloAvisoOperadorMinusculas);
                     });
        Picture1.Limpiar();
    }
    emit cambiado();
}

// Refreshes the totals label. With DesdFlex the sums come from the grid, so they include amounts
// typed but not yet written, and the filter is not used; without it the database sums the filtered
// lines. A sum without a value means it does not fit the money range.
void ModeloFrmModificaAsientos::CalculaDiferenciaDH(const FiltroAsientos& where, bool DesdFlex) {
    // Cleared first, so that a failed sum does not leave the totals of an earlier state on show.
    LblSuma.texto.clear();
    std::optional<Moneda> debe, haber;
    if (DesdFlex) {
        debe = MSFlexGrid1.sumaDebe();
        haber = MSFlexGrid1.sumaHaber();
    } else {
        try {
            std::tie(debe, haber) = TotalesDeBase(sesion, where);
        } catch (const ErrorTrelvada&) {
            // The store could not sum the lines: when the grid's own sums lie past the range, that
            // is why, and the label says so rather than showing nothing.
            if (!MSFlexGrid1.sumaDebe() || !MSFlexGrid1.sumaHaber()) {
                LblSuma = TextoTotales(sesion, std::nullopt, std::nullopt, MSFlexGrid1.locale());
                emit cambiado();
            }
            // Thrown on even after the label is set, because CargarAsientos decides which message
            // the failure gets.
            throw;
        }
    }
    LblSuma = TextoTotales(sesion, debe, haber, MSFlexGrid1.locale());
    emit cambiado();
}

// Reduces a column expression with an alias to its name. "SUCURSAL AS Suc" gives "SUCURSAL " with
// the trailing space kept, since the cut falls just after the first space; the name itself must
// therefore hold no space. The caller's string is also trimmed in place.
QString ModeloFrmModificaAsientos::EliminaResto(QString& campo) {
    campo = campo.trimmed();
    if (campo.isEmpty()) return QString();
    if (!campo.contains(QLatin1String(" AS "), Qt::CaseInsensitive)) return campo;
    return campo.left(campo.indexOf(QLatin1Char(' ')) + 1);
}

// Finds a column by its title among columns 0 to 8, ignoring case. A title that is not found also
// gives 0, so the result alone does not tell a miss from the first column.
int ModeloFrmModificaAsientos::IndiceFG(const QString& nombre) const {
    for (int c = 0; c <= 8; ++c)
        if (MSFlexGrid1.titulo(c).compare(nombre.trimmed(), Qt::CaseInsensitive) == 0) return c;
    return 0;
}

void ModeloFrmModificaAsientos::avisarOperador(const QString& texto) {
    sesion.dialogos.mensaje(texto, estilo::kInformacion, mensajes::kTituloAvisoOperador);
}

// Records where the focus should go and then signals it, so the fields must be set before the
// signal. The box index matters only when the target is Foco::Caja.
void ModeloFrmModificaAsientos::enfocar(Foco f, int caja) {
    foco = f;
    cajaFoco = caja;
    emit pedirFoco();
}

// ---- Query boxes ----

void ModeloFrmModificaAsientos::TxtFields_GotFocus(int indice) {
    // Remembered because the lookup button takes the focus away from the box: cmdConsultar works
    // on CampoActivo, not on the control that has the focus when it runs.
    CampoActivo = indice;
    UtilVox1.setConsultaenabled(!TxtFields.caja(indice).Tag.trimmed().isEmpty());
}

// Enter validates the box and moves to the next one. A refused value keeps the focus where it is,
// and a negative index means there is no next box to go to.
void ModeloFrmModificaAsientos::TxtFields_KeyDown(int indice, int& codigoTecla, int) {
    if (!ClsControles::EsTeclaAceptar(codigoTecla)) return;
    CampoValida(indice);
    if (HuboError) {
        enfocar(Foco::Caja, indice);
        return;
    }
    const int siguiente = TxtFields.PasarSiguienteCampo(indice);
    if (siguiente >= 0) enfocar(Foco::Caja, siguiente);
}

void ModeloFrmModificaAsientos::TxtFields_MouseDown(int indice, int boton) {
    CampoActivo = indice;
    if (boton == Qt::RightButton) cmdConsultar();
}

// Applies the rule of one box when it is left with Enter. An unknown account is the only thing
// refused here, through HuboError; dates are not checked until the query builds its filter.
void ModeloFrmModificaAsientos::CampoValida(int indice) {
    HuboError = false;
    const QString dataField = TxtFields.caja(indice).DataField;
    const QString texto = TxtFields.texto(indice);
    if (igual(dataField, "CuentaDesde") || igual(dataField, "CuentaHasta")) {
        if (texto.trimmed().isEmpty()) return;
        QString cuenta = texto.trimmed();
        if (!core::ExisteCuenta(sesion, cuenta)) {
            HuboError = true;
            avisarOperador(mensajes::kCuentaInexistente);
            enfocar(Foco::Caja, indice);
            return;
        }
        TxtFields.fijarTexto(indice, cuenta);
        // A first account given alone becomes a range of that single account. An upper limit
        // already typed is kept, and confirming the upper box does not touch the lower one.
        if (indice == campo::kCuentaDesde && TxtFields.texto(campo::kCuentaHasta).trimmed().isEmpty())
            TxtFields.fijarTexto(campo::kCuentaHasta, cuenta);
    } else if (igual(dataField, "FechaDesde")) {
        // The same convenience for dates: the first date is copied to the second only while that
        // one is empty.
        if (TxtFields.texto(campo::kFechaHasta).isEmpty() && !texto.isEmpty())
            TxtFields.fijarTexto(campo::kFechaHasta, texto);
    } else if (igual(dataField, "SUCURSAL")) {
        // Branch and number are padded to the width of their boxes: "12" becomes "0012" as a
        // branch and "00000012" as a number.
        TxtFields.fijarTexto(indice, formatoCeros(texto, 4));
    } else if (igual(dataField, "NUMERO")) {
        TxtFields.fijarTexto(indice, formatoCeros(texto, 8));
    }
}

// Opens the lookup that belongs to the active box or cell and then replays Enter, so a chosen
// value passes the same checks as a typed one. Leaving a date or a list without choosing gives an
// empty value, which replaces the text; a list that was refused leaves the text alone.
void ModeloFrmModificaAsientos::cmdConsultar() {
    if (CampoActivo == kSinCampo) return;
    const bool enEditor = CampoActivo == kCampoEditor;
    const QString tag = (enEditor ? TxtEdit.Tag : TxtFields.caja(CampoActivo).Tag).trimmed();
    QString valor;
    if (tag.isEmpty()) return;
    if (igual(tag, "FECHA")) {
        const QString actual = enEditor ? TxtEdit.texto : TxtFields.texto(CampoActivo);
        // The calendar opens on the date already in the box, or on today's date when that text
        // cannot be read as one.
        valor =
            sesion.util.ElegirFecha(LeerFechaCaja(actual).value_or(sesion.reloj.hoy())).value_or(QString());
    } else if (igual(tag, "MA_CUENTAS")) {
        // Title accounts and those with payment means 'CH' are left out in both modes; internal
        // mode also demands that a payment means be set. The IS NULL tests are needed because in
        // SQL a comparison with NULL is not true, so NULL<>'CH' alone would drop the accounts that
        // have none.
        const QString filtro =
            gLlamadoInterno
                ? QStringLiteral("( NOT MEDIODEPAGO IS NULL AND MEDIODEPAGO<>'CH') and TITULO = 0")
                : QStringLiteral(
                      "(TIPOVISTA IS NULL OR (TIPOVISTA<>'CL' AND TIPOVISTA<>'PR'))  AND (MEDIODEPAGO IS "
                      "NULL OR MEDIODEPAGO<>'CH') and TITULO = 0");
        if (igual(core::Cfg(sesion, QStringLiteral("UsaConsultaLike")), "SI")) {
            QString texto;
            // A search that ended in a warning or an error (its own box said why) chose nothing:
            // the box or cell keeps its text and nothing else is asked.
            if (!herramientas::SubConsultaLike(sesion, QStringLiteral("MA_CUENTAS"), texto, valor, false,
                                               filtro))
                return;
        } else {
            PedidoLista p;
            p.titulo = QStringLiteral("Cuentas");
            p.sentencia = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS WHERE ") + filtro;
            p.columnaClave = QStringLiteral("CODIGO");
            const auto e = sesion.dialogos.elegirDeLista(p);
            if (sesion.dialogos.listaRechazada()) return;
            valor = e ? e->clave.trimmed() : QString();
        }
    } else {
        PedidoLista p;
        if (igual(tag, "TA_USUARIOS")) {
            p.titulo = QStringLiteral("Usuarios");
            p.sentencia = QStringLiteral("SELECT NOMBRE FROM TA_USUARIOS");
            p.columnaClave = QStringLiteral("NOMBRE");
        } else if (igual(tag, "VT_TA_CPTE")) {
            p.titulo = QStringLiteral("Comprobantes");
            p.sentencia = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM VT_TA_CPTE");
            p.columnaClave = QStringLiteral("CODIGO");
        } else if (igual(tag, "V_TA_UNIDADNEGOCIO")) {
            p.titulo = QStringLiteral("Unidades de negocio");
            p.sentencia = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM V_TA_UNIDADNEGOCIO");
            p.columnaClave = QStringLiteral("CODIGO");
        } else {
            // Tags without a list end here, such as "Importe", which keeps the lookup button
            // enabled on amount cells although there is nothing to choose.
            return;
        }
        const auto e = sesion.dialogos.elegirDeLista(p);
        if (sesion.dialogos.listaRechazada()) return;
        valor = e ? e->clave.trimmed() : QString();
    }

    // The key handlers take the key by reference, so the simulated Enter has to be a variable.
    int enter = Qt::Key_Return;
    if (enEditor) {
        TxtEdit.texto = valor;
        TxtEdit.cursor = static_cast<int>(valor.size());
        TxtEdit.visible = true;
        enfocar(Foco::Editor);
        // For an account cell this does more than validate: the chosen account is written to the
        // database as if it had been typed and confirmed.
        TxtEdit_KeyDown(enter);
    } else {
        TxtFields.fijarTexto(CampoActivo, valor);
        TxtFields_KeyDown(CampoActivo, enter);
    }
    emit cambiado();
}

void ModeloFrmModificaAsientos::ClickBoton(const QString& comando) {
    const QString c = comando.toUpper();
    if (c == QLatin1String("CERRAR")) {
        // Form_Unload does not ask about pending changes, so the question has to come first and
        // its refusal must stop the closing.
        if (Form_QueryUnload()) Form_Unload();
    } else if (c == QLatin1String("CANCELAR")) {
        Cancelar();
    } else if (c == QLatin1String("GRABAR")) {
        Grabar();
    } else if (c == QLatin1String("CONSULTAR")) {
        cmdConsultar();
    } else if (c == QLatin1String("REPORTE")) {
        ReportePlanilla(sesion, MSFlexGrid1);
    }
}

// Empties the grid and its totals once pending changes are settled. The query boxes keep their
// text.
void ModeloFrmModificaAsientos::Cancelar() {
    if (!resolverImportesPendientes()) return;
    InicializaGrids();
    // No totals are left to show.
    LblSuma.texto.clear();
    LblSuma.roja = false;
    // An emptied grid leaves nothing to correct: the query boxes open, so that the person can run a
    // query again (or close the window). The replacement stays closed in internal mode.
    Frame1Habilitado = true;
    emit cambiado();
    enfocar(Foco::Caja, campo::kCuentaDesde);
}

// Replaces one account by another over the entries selected by the boxes. Nothing is remembered
// when the replacement returns no record of having been done.
void ModeloFrmModificaAsientos::CmdReemplazar_Click() {
    const Ocupacion::Guardia ocupada(sesion.ocupacion);
    // The grid keeps the lines as queried; what the replacement moved is remembered, so that a
    // later write on such a line says who moved it.
    if (auto hecho = ReemplazarCuenta(sesion, camposFiltro(), TxtFields.texto(campo::kCtaOrigen),
                                      TxtFields.texto(campo::kCtaDestino), Picture1))
        reemplazos_.push_back(std::move(*hecho));
    emit cambiado();
}

// ---- Grid and cell editor ----

void ModeloFrmModificaAsientos::TextPropiedades(int columna) {
    const QString titulo = MSFlexGrid1.titulo(columna);
    // The column title becomes the editor's DataField, by which validarCeldaEditor and
    // UpdateaCampo decide whether they hold an account or an amount. It must therefore be set for
    // the cell before either of them runs.
    TxtEdit.DataField = titulo;
    if (igual(titulo, "Cuenta")) {
        TxtEdit.MaxLength = 50;
        TxtEdit.Tag = QStringLiteral("MA_CUENTAS");
    } else if (igual(titulo, "DEBE") || igual(titulo, "HABER")) {
        TxtEdit.MaxLength = 50;
        TxtEdit.Tag = QStringLiteral("Importe");
    } else {
        TxtEdit.MaxLength = 0;
        TxtEdit.Tag.clear();
    }
    // A cell that cannot be edited gets no lookup. The test uses the cursor's cell, which is the
    // column passed in except when a column title is clicked.
    if (!MSFlexGrid1.esEditable(Row, Col)) TxtEdit.Tag.clear();
}

// Takes the text of an open editor into the cell under the cursor, without writing to the
// database. False means an amount was refused and the editor stays open; true means the cursor may
// leave, even if the text was not kept. It must run before Row or Col change, since they say where
// the text goes.
bool ModeloFrmModificaAsientos::celdaDesdeEditor() {
    if (!TxtEdit.visible) return true;
    // The cursor may point at no line, as on an empty grid. The editor is then just closed.
    if (Row < 1 || Row >= MSFlexGrid1.Rows()) {
        TxtEdit.visible = false;
        return true;
    }
    // What the grid takes from a showing editor is display only. An amount is refused as Enter
    // refuses it, whatever leaves the cell: the editor stays on it with the cell's amount.
    if (Col == col::kDebe || Col == col::kHaber) {
        if (const auto mensaje = rechazoImporte()) {
            rehusarEditor(*mensaje);
            return false;
        }
        TxtEdit.visible = false;
        // The cell's own value (as stored or as shown, with the decimals the grid shows) leaves
        // the cell as it is.
        const auto m = importeDelEditor();
        if (!esElDeLaCelda(*m)) MSFlexGrid1.fijarImporte(Row, Col, *m);
        return true;
    }
    TxtEdit.visible = false;
    if (Col == col::kCuenta) {
        const FilaAsiento& f = MSFlexGrid1.fila(Row);
        // On its own the window writes an account at Enter and has no "GRABAR" to write it later:
        // the grid shows an account only once the line holds it, so one left without Enter stays out.
        if (!gLlamadoInterno &&
            TxtEdit.texto.trimmed().compare(f.clave.cuenta().trimmed(), Qt::CaseInsensitive) != 0)
            return true;
        MSFlexGrid1.fijarCuenta(Row, TxtEdit.texto, f.descripcion, f.cuentaPrincipal);
    }
    return true;
}

// Returns the message for an amount that cannot be accepted, or nothing. A negative amount is let
// through when it is the one the cell already holds, so that merely passing over such a line does
// not block the person.
std::optional<QString> ModeloFrmModificaAsientos::rechazoImporte() const {
    const auto m = importeDelEditor();
    if (!m) return mensajes::kImporteNoValido;
    if (*m < Moneda() && !esElDeLaCelda(*m)) return mensajes::kImporteNegativo;
    return std::nullopt;
}

// Turns the typed text down: the cell's own text returns to the editor, which stays open.
// HuboError is how tomarEditor learns of the refusal, since the Enter handler returns nothing.
void ModeloFrmModificaAsientos::rehusarEditor(const QString& mensaje) {
    HuboError = true;
    TxtEdit.texto = MSFlexGrid1.TextMatrix(Row, Col);
    TxtEdit.cursor = static_cast<int>(TxtEdit.texto.size());
    TxtEdit.visible = true;
    emit cambiado();
    avisarOperador(mensaje);
    enfocar(Foco::Editor);
}

// An empty editor counts as zero, so clearing a cell is a valid way to remove its amount. No value
// means the text cannot be read as an amount.
std::optional<Moneda> ModeloFrmModificaAsientos::importeDelEditor() const {
    const QString t = TxtEdit.texto.trimmed();
    return t.isEmpty() ? std::optional<Moneda>(Moneda()) : Moneda::leerTexto(t, MSFlexGrid1.locale());
}

// Compares with both the stored and the shown amount. With two decimals, a stored 10.1250 is shown
// as 10.12; if leaving the cell untouched set it to 10.12, the line would count as changed and be
// written.
bool ModeloFrmModificaAsientos::esElDeLaCelda(const Moneda& importe) const {
    const FilaAsiento& f = MSFlexGrid1.fila(Row);
    const std::optional<Moneda>& celda = Col == col::kDebe ? f.debe : f.haber;
    const Moneda actual = celda.value_or(Moneda());
    return importe == actual ||
           importe == actual.redondeado(MSFlexGrid1.decimales(), Moneda::Redondeo::MitadPar);
}

void ModeloFrmModificaAsientos::MSFlexGrid1_EnterCell(qint64 fila, int columna) {
    if (fila != Row || columna != Col) {
        // The click whose focus change the editor's cell refused moves the cursor no more than
        // that refusal did; a refused amount keeps the cursor on its cell.
        const bool retenida = editorRetenido_ && TxtEdit.visible;
        // Used once and cleared. The refusal has already put the cell's own text back, so asking
        // celdaDesdeEditor again would now accept it and let the cursor leave the refused cell.
        editorRetenido_ = false;
        if (retenida || !celdaDesdeEditor()) {
            emit cambiado();
            return;
        }
    }
    editorRetenido_ = false;
    // Moved only after the text of the previous cell is settled, because celdaDesdeEditor works on
    // the cell at Row and Col.
    Row = fila;
    Col = columna;
    CampoActivo = kCampoEditor;
    TextPropiedades(Col);
    UtilVox1.setConsultaenabled(!TxtEdit.Tag.trimmed().isEmpty());
    emit cambiado();
}

void ModeloFrmModificaAsientos::MSFlexGrid1_GotFocus() {
    CampoActivo = kCampoEditor;
    TextPropiedades(Col);
    UtilVox1.setConsultaenabled(!TxtEdit.Tag.trimmed().isEmpty());
    // Clicking the grid while the editor is open gives the grid the focus before the new cell is
    // entered. The refusal is kept here so that MSFlexGrid1_EnterCell can hold the cursor for that
    // same click.
    editorRetenido_ = !celdaDesdeEditor();
    emit cambiado();
}

void ModeloFrmModificaAsientos::MsflexGridEdt(int codigo, QChar caracter) {
    if (!MSFlexGrid1.esEditable(Row, Col)) return;
    // Control codes and the space open the editor on the cell's present text, with the cursor at
    // its end. Another character starts afresh: pressing 7 leaves just "7" in the editor.
    if (codigo >= 0 && codigo <= 32) {
        TxtEdit.texto = MSFlexGrid1.TextMatrix(Row, Col);
        TxtEdit.cursor = static_cast<int>(TxtEdit.texto.size());
    } else {
        TxtEdit.texto = QString(caracter);
        TxtEdit.cursor = 1;
    }
    TxtEdit.visible = true;
    TextPropiedades(Col);
    enfocar(Foco::Editor);
    emit cambiado();
}

void ModeloFrmModificaAsientos::MSFlexGrid1_KeyPress(QChar caracter) {
    CampoActivo = kCampoEditor;
    MsflexGridEdt(caracter.unicode(), caracter);
}

void ModeloFrmModificaAsientos::MSFlexGrid1_DblClick() {
    CampoActivo = kCampoEditor;
    // Code 32 stands for the space key, so a double click edits the present text instead of
    // replacing it.
    MsflexGridEdt(32);
}

void ModeloFrmModificaAsientos::MSFlexGrid1_ClickTitulo(int columna) {
    CampoActivo = kCampoEditor;
    TextPropiedades(columna);
    MSFlexGrid1.Ordenar(columna);
    emit cambiado();
}

void ModeloFrmModificaAsientos::MSFlexGrid1_MouseDown(int boton) {
    if (boton != Qt::RightButton) return;
    auto& menus = menus_;
    // Cleared before the menu opens, so that an answer left from an earlier use is not taken for
    // this one. The menu object is shared, which is why the visibility of its two detail items is
    // set each time.
    menus.PRespuesta.clear();
    if (auto* i = menus.item(QStringLiteral("MNU_Emergente_XV_VerDetalle"))) i->visible = false;
    if (auto* i = menus.item(QStringLiteral("MNU_Emergente_XV_VerDetalleacasad"))) i->visible = true;
    emit mostrarMenu(QStringLiteral("MNU_Emergente_XV"));
}

void ModeloFrmModificaAsientos::TxtEdit_Change(const QString& texto) {
    // New text deserves its own check, so the hold left by an earlier refusal ends as soon as the
    // person types.
    editorRetenido_ = false;
    TxtEdit.texto = texto;
}

void ModeloFrmModificaAsientos::TxtEdit_GotFocus() {
    CampoActivo = kCampoEditor;
    TextPropiedades(Col);
}

// Checks the editor by the kind of its cell. An accepted account brings its description and
// payment means into the row at once, while the row's account code stays as it was until
// UpdateaCampo has written the new one.
bool ModeloFrmModificaAsientos::validarCeldaEditor() {
    HuboError = false;
    if (igual(TxtEdit.DataField, "Cuenta")) {
        const auto [cuenta, mensaje] = ValidarCuentaCelda(sesion, TxtEdit.texto);
        if (!cuenta) {
            rehusarEditor(mensaje);
            return false;
        }
        const FilaAsiento& f = MSFlexGrid1.fila(Row);
        // Saved before the row is changed, so restaurarFila can undo it if the write fails. The
        // account comes from the line's key, which is what the database holds, and not from the
        // shown text, which may be an unwritten one.
        previo_ = {Row, f.clave.vacia() ? f.cuenta : f.clave.cuenta(), f.descripcion, f.cuentaPrincipal};
        TxtEdit.texto = cuenta->codigo;
        MSFlexGrid1.fijarCuenta(Row, f.cuenta, cuenta->descripcion, cuenta->medioDePago);
    } else if (igual(TxtEdit.DataField, "DEBE") || igual(TxtEdit.DataField, "HABER")) {
        if (const auto mensaje = rechazoImporte()) {
            rehusarEditor(*mensaje);
            return false;
        }
    }
    return true;
}

// Undoes what validarCeldaEditor put in the row. It acts only while the saved row is still the
// current one, so one line's data cannot land on another.
void ModeloFrmModificaAsientos::restaurarFila() {
    if (previo_.fila != Row) return;
    // The editor is put back as well, because EditKeyCode takes its text into the grid right after
    // a failed write.
    TxtEdit.texto = previo_.cuenta;
    MSFlexGrid1.fijarCuenta(Row, previo_.cuenta, previo_.descripcion, previo_.columna12);
}

// Confirms the cell, and the order matters: validate, write the account while Row still points at
// its line, let EditKeyCode take the text into the grid and move the cursor, and sum last, so the
// totals include the new amount.
void ModeloFrmModificaAsientos::TxtEdit_KeyDown(int& codigoTecla, int) {
    if (!ClsControles::EsTeclaAceptar(codigoTecla)) return;
    if (Row < 1 || Row >= MSFlexGrid1.Rows()) return;
    if (!validarCeldaEditor()) {
        emit cambiado();
        return;
    }
    UpdateaCampo();
    EditKeyCode(Qt::Key_Return);
    CalculaDiferenciaDH(filtro_, true);
}

void ModeloFrmModificaAsientos::UpdateaCampo() {
    if (!MSFlexGrid1.esEditable(Row, Col)) return;
    const FilaAsiento& f = MSFlexGrid1.fila(Row);
    const QString valor = TxtEdit.texto.trimmed();
    // A row without a key, unlike an entry line, names nothing in the database that could be
    // updated.
    if (f.clave.vacia()) {
        sesion.dialogos.mensaje(mensajes::kMalPosicionamiento, estilo::kCritico,
                                trelvada::mensajes::kTituloAvisoOperadorMinusculas);
        return;
    }
    // Only the account is written here; amounts wait for "GRABAR".
    if (!igual(TxtEdit.DataField, "Cuenta")) return;
    // validarCeldaEditor has already put the new account's payment means in the row, so "TJ" here
    // describes the account being set, not the one being replaced.
    const bool tarjeta = igual(f.cuentaPrincipal, "TJ");
    const ClaveFilaAsiento clave = f.clave;
    // Runs again only when the person chooses to retry. Every other way out leaves the row
    // consistent: either its key holds the new account or the row is restored.
    for (;;) {
        try {
            const EscrituraCuenta e = GrabarCuentaLinea(sesion, clave, valor, tarjeta, reemplazos_);
            if (e.estado == EscrituraCuenta::Estado::Escrita) {
                // The account is part of the key that finds the line, so the key must follow the
                // write or the next correction would look for the line under its old account.
                MSFlexGrid1.fijarClaveCuenta(Row, valor);
                return;
            }
            if (e.estado == EscrituraCuenta::Estado::Fallo) {
                // A database that takes no write now may take it on a second try.
                if (avisarFallaDeLaBase(sesion.dialogos, e.mensaje, e.motor, e.titulo)) continue;
            } else {
                sesion.dialogos.mensaje(e.mensaje, e.estilo, e.titulo);
            }
            restaurarFila();
            return;
        } catch (const ErrorTrelvada& err) {
            if (sesion.util.DialogoError(err.info(), QStringLiteral("UpdateaCampo")) ==
                respuesta::kReintentar)
                continue;
            restaurarFila();
            return;
        }
    }
}

// Moves the cursor after a key in the editor, accepting both Qt key values and the plain codes 13,
// 27, 38 and 40. Escape closes the editor without taking its text into the grid.
void ModeloFrmModificaAsientos::EditKeyCode(int tecla) {
    const qint64 ultima = MSFlexGrid1.Rows() - 1;
    switch (tecla) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case 13: {
            // Takes the editor's text into the cell before the lines below change Row and Col.
            MSFlexGrid1_GotFocus();
            enfocar(Foco::Grilla);
            if (Col == 0 || Col != MSFlexGrid1.Cols() - 1) {
                if (Row != ultima) {
                    // On its own the window goes down a row, and internal mode stays on it. If the
                    // cell reached is not editable, one more row is skipped: from row 3 the cursor
                    // goes to 4, or to 5 when 4 cannot be edited. The last row is never passed.
                    if (!gLlamadoInterno) ++Row;
                    if (!MSFlexGrid1.esEditable(Row, Col) && Row < ultima) ++Row;
                }
                Col = col::kCuenta;
            }
            break;
        }
        case Qt::Key_Escape:
        case 27:
            TxtEdit.visible = false;
            enfocar(Foco::Grilla);
            break;
        case Qt::Key_Up:
        case 38:
            MSFlexGrid1_GotFocus();
            enfocar(Foco::Grilla);
            if (Row > 1) --Row;
            break;
        case Qt::Key_Down:
        case 40:
            MSFlexGrid1_GotFocus();
            enfocar(Foco::Grilla);
            if (Row < ultima) ++Row;
            break;
        default:
            break;
    }
    emit cambiado();
}

// On its own the window has nothing to save here, so the button only explains that Enter writes.
// In internal mode it takes the open editor, writes everything together and closes the window if
// that succeeded.
void ModeloFrmModificaAsientos::Grabar() {
    if (!gLlamadoInterno) {
        sesion.dialogos.mensaje(mensajes::kSeGrabaAlPulsarEnter, estilo::kSoloAceptar, kTituloPrograma);
        return;
    }
    if (!tomarEditor()) return;
    if (grabarImportes()) Form_Unload();
}

// Settles an open editor before saving or asking about changes. False means an amount was refused
// and the person must see to it first.
bool ModeloFrmModificaAsientos::tomarEditor() {
    if (!TxtEdit.visible) return true;
    // An account goes into the grid as shown: "GRABAR" checks and writes it with the amounts.
    if (Col == col::kCuenta) {
        celdaDesdeEditor();
        emit cambiado();
        return true;
    }
    // Reset beforehand because the flag may remain from an earlier check, and TxtEdit_KeyDown
    // reports a refusal only through it.
    HuboError = false;
    int enter = Qt::Key_Return;
    TxtEdit_KeyDown(enter);
    return !HuboError;
}

// Builds one text for each unbalanced voucher or entry, in the order the grid shows them. The
// results carry only keys, so the grid's lines supply the readable names.
QStringList ModeloFrmModificaAsientos::textosDesbalanceados(const std::vector<Desbalance>& desbalanceados,
                                                            int decimales) const {
    // Each voucher's text as its header shows it, the vouchers the grid shows of each entry, and
    // the first grid row of each, for the grid's order.
    const bool comoServidor = AgrupaSinBlancosNiMayusculas(sesion.datos);
    QHash<QString, QString> textoComprobante;
    QHash<QString, QStringList> comprobantesDe;
    QSet<QString> comprobanteEnAsiento;  // each voucher once per entry, as the store groups it
    QHash<QString, qint64> primeraFila;
    qint64 fila = 0;
    for (const FilaAsiento& f : MSFlexGrid1.filas()) {
        ++fila;
        if (f.clave.vacia()) continue;
        // Positions 0 to 3 hold the entry's month, number, period and subledger code, and
        // positions 4 to 7 the voucher's four parts. The keys below must be built exactly like
        // those of the balances, with the same comoServidor, or the lookups would miss.
        const QVariantList a = f.clave.asiento();
        const QString comprobante = claveSaldo(true, a.mid(4, 4), comoServidor);
        const QString entrada = claveSaldo(false, a.mid(0, 4), comoServidor);
        if (!textoComprobante.contains(comprobante))
            textoComprobante.insert(comprobante, f.clave.comprobante());
        for (const QString& k : {comprobante, entrada})
            if (!primeraFila.contains(k)) primeraFila.insert(k, fila);
        // The separator keeps entry and voucher from running into each other, so two different
        // pairs cannot give the same text.
        const QString enAsiento = entrada + QChar(0x1E) + claveComprobanteDeLaBase(sesion.datos, a.mid(4, 4));
        if (comprobanteEnAsiento.contains(enAsiento)) continue;
        comprobanteEnAsiento.insert(enAsiento);
        comprobantesDe[entrada] << f.clave.comprobante();
    }
    const auto texto = [](const QVariantList& v, int i) { return v.at(i).toString(); };
    const auto clave = [&](const Desbalance& d) {
        return claveSaldo(d.saldo.comprobante, d.saldo.clave, comoServidor);
    };
    // Entries of one number and month told apart by their subledger code and period.
    QHash<QString, int> mismoNumero;
    // Counts the entries named for each month and number. If entry 15 of month 3 appears under two
    // subledgers the count is 2, and both texts then add subledger and period.
    for (const Desbalance& d : desbalanceados)
        if (!d.saldo.comprobante)
            ++mismoNumero[texto(d.saldo.clave, 0) + QChar(0x1F) + texto(d.saldo.clave, 1)];
    std::vector<const Desbalance*> orden;
    for (const Desbalance& d : desbalanceados) orden.push_back(&d);
    // Something the grid does not show gets the position after the last row and so goes to the
    // end. The stable sort leaves such ties in the order they came.
    std::stable_sort(orden.begin(), orden.end(), [&](const Desbalance* a, const Desbalance* b) {
        return primeraFila.value(clave(*a), fila + 1) < primeraFila.value(clave(*b), fila + 1);
    });
    // A difference the configured decimals cannot show is shown whole.
    const auto monto = [&](const Moneda& m) {
        // With two decimals, a difference of 0.0040 would round to 0.00 and look balanced, so it
        // is shown with four; 0.5000 loses nothing and keeps the configured two.
        const bool exacta = m.redondeado(decimales, Moneda::Redondeo::MitadPar) == m;
        return core::FmtMoneda(sesion, m, exacta ? core::decimales::kConfigurados : 4, false, 0,
                               MSFlexGrid1.locale());
    };
    QStringList r;
    for (const Desbalance* d : orden) {
        const auto& s = d->saldo;
        const QString diferencia = monto(s.saldo);
        // An empty text makes the message leave out the earlier difference, since what balanced at
        // the query has none to report.
        const QString antes = d->alConsultar.esCero() ? QString() : monto(d->alConsultar);
        if (s.comprobante) {
            const QString comprobante = textoComprobante.value(
                clave(*d), nombreComprobante(s.clave.at(0), s.clave.at(1), s.clave.at(2), s.clave.at(3)));
            r << mensajes::comprobanteConDiferencia(comprobante, diferencia, antes);
            continue;
        }
        const QString comprobantes = comprobantesDe.value(clave(*d)).join(QStringLiteral(" y "));
        const bool ambiguo = mismoNumero.value(texto(s.clave, 0) + QChar(0x1F) + texto(s.clave, 1)) > 1;
        r << mensajes::asientoConDiferencia(comprobantes, texto(s.clave, 1), texto(s.clave, 0), diferencia,
                                            ambiguo ? texto(s.clave, 3).trimmed() : QString(),
                                            ambiguo ? texto(s.clave, 2) : QString(), antes);
    }
    return r;
}

// Fills two parallel lists: filas[i] is the grid row of cuentas[i], needed afterwards to update
// the keys. On false the lists may be half filled and must not be used.
bool ModeloFrmModificaAsientos::cuentasAGrabar(std::vector<CuentaAGrabar>& cuentas,
                                               std::vector<qint64>& filas) {
    // Each account shown and not yet written passes the cell rule first; the first refused one is
    // opened again in its cell with what was typed, and nothing is written.
    for (qint64 r = 1; r < MSFlexGrid1.Rows(); ++r) {
        const FilaAsiento& f = MSFlexGrid1.fila(r);
        if (!GrillaAsientos::cuentaPorGrabar(f)) continue;
        const auto [cuenta, mensaje] = ValidarCuentaCelda(sesion, f.cuenta);
        if (!cuenta) {
            Row = r;
            Col = col::kCuenta;
            TextPropiedades(Col);
            TxtEdit.texto = f.cuenta.trimmed();
            TxtEdit.cursor = static_cast<int>(TxtEdit.texto.size());
            TxtEdit.visible = true;
            emit cambiado();
            avisarOperador(mensaje);
            enfocar(Foco::Editor);
            return false;
        }
        MSFlexGrid1.fijarCuenta(r, cuenta->codigo, cuenta->descripcion, cuenta->medioDePago);
        // The key still carries the account as stored, which is how the line is found; the new
        // code travels beside it.
        cuentas.push_back({f.clave, cuenta->codigo, igual(cuenta->medioDePago, "TJ")});
        filas.push_back(r);
    }
    return true;
}

// Writes the changed amounts and the waiting accounts in one operation. True means nothing is left
// to write, and false leaves the typed values in the grid for another try.
bool ModeloFrmModificaAsientos::grabarImportes() {
    const Ocupacion::Guardia ocupada(sesion.ocupacion);
    std::vector<CuentaAGrabar> cuentas;
    std::vector<qint64> filasCuentas;
    if (!cuentasAGrabar(cuentas, filasCuentas)) return false;
    // Amounts are written as the totals count them, rounded to the configured decimals.
    const int decimales = DecimalesConfigurados(sesion);
    // A side without an amount is written as zero, which is how a cleared cell reaches the
    // database.
    const auto redondeo = [&](const std::optional<Moneda>& m) {
        return m ? m->redondeado(decimales, Moneda::Redondeo::MitadPar) : Moneda();
    };
    // Only the lines whose amount the person changed are written: any other keeps what it holds,
    // also what another workstation wrote since the load. Each line's amount is that of its side.
    std::vector<std::pair<ClaveFilaAsiento, Moneda>> importes;
    for (const FilaAsiento& f : MSFlexGrid1.filas()) {
        if (f.clave.vacia()) continue;
        if (f.debe == f.debeGuardado && f.haber == f.haberGuardado) continue;
        // The editable side decides which amount is sent. When neither side is editable, a debit
        // above zero makes it a debit line, so a line with 100 in the debit sends 100, and
        // otherwise the credit is sent.
        const bool deudor = f.debeEditable || (!f.haberEditable && f.debe && *f.debe > Moneda());
        importes.emplace_back(f.clave, deudor ? redondeo(f.debe) : redondeo(f.haber));
    }
    // Having nothing to write counts as success, so "GRABAR" on an untouched grid simply closes
    // the window.
    if (importes.empty() && cuentas.empty()) return true;

    for (;;) {
        // The filter and the lines are passed by address, so the grid must not be reloaded or
        // sorted until the call returns.
        const EscrituraImportes r = GrabarImportes(sesion, importes, cuentas, saldosCargados_, reemplazos_,
                                                   LineasLeidas{&filtro_, &MSFlexGrid1.filas()});
        switch (r.estado) {
            case EscrituraImportes::Estado::Grabados:
                // From here on the present amounts are the stored ones, so they no longer count as
                // changes. The account keys are updated in the next step for the same reason, and
                // only now that the write is known to have succeeded.
                MSFlexGrid1.marcarGuardados();
                for (size_t i = 0; i < cuentas.size(); ++i)
                    MSFlexGrid1.fijarClaveCuenta(filasCuentas[i], cuentas[i].cuenta);
                emit cambiado();
                return true;
            case EscrituraImportes::Estado::Desbalanceados:
                sesion.dialogos.mensaje(
                    mensajes::asientosNoBalancean(textosDesbalanceados(r.desbalanceados, decimales)),
                    estilo::kCritico, trelvada::mensajes::kTituloAvisoOperador);
                emit cambiado();
                return false;
            case EscrituraImportes::Estado::Fallo:
                // A retry goes round the loop with the same lists, so the accounts are not
                // validated again.
                if (avisarFallaDeLaBase(sesion.dialogos, mensajes::importesNoGrabados(r.mensaje), r.motor,
                                        trelvada::mensajes::kTituloAvisoOperador))
                    continue;
                // Whatever refused (a busy database, the command's guard, a line changed by another
                // workstation), what was typed stays on the grid.
                emit cambiado();
                return false;
        }
        return false;
    }
}

// Answers whether the caller may discard the grid's contents. True comes when nothing is pending,
// when the changes were written or when the person gives them up; a refused amount, a failed write
// or a cancelled question gives false.
bool ModeloFrmModificaAsientos::resolverImportesPendientes() {
    // Amounts are written only in internal mode; on its own the window never writes them.
    if (!gLlamadoInterno) return true;
    // What is being typed into a cell counts as typed into the grid; an amount the cell refuses keeps
    // the window.
    if (!tomarEditor()) return false;
    // Vouchers are grouped by the key the database would give them, so that one with several
    // changed lines is named once in the question.
    const QStringList comprobantes = MSFlexGrid1.comprobantesModificados([&](const ClaveFilaAsiento& c) {
        return claveComprobanteDeLaBase(sesion.datos, c.asiento().mid(4, 4));
    });
    if (comprobantes.isEmpty()) return true;
    emit cambiado();
    switch (sesion.dialogos.mensaje(mensajes::grabarImportes(comprobantes),
                                    estilo::kSiNoCancelar | estilo::kPregunta, kTituloPrograma)) {
        case respuesta::kSi:
            return grabarImportes();
        case respuesta::kNo:
            // The changes are not undone here; they disappear when the caller empties the grid or
            // closes the window.
            return true;
        // Cancelling, or any answer other than yes or no, keeps the window and its changes as they
        // are.
        default:
            return false;
    }
}

}  // namespace trelvada::correccion
