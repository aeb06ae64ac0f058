// Loading a journal line's distribution into the dialog and deciding whether to ask.
#include "core/Formatos.h"
#include "costcentres/Mensajes.h"
#include "costcentres/ModeloFrmConfirmaCCosto.h"
#include "costcentres/SentenciaCCosto.h"
#include "costcentres/TextoCCosto.h"
#include "ledger/LibroMayor.h"
#include "platform/ClsUtilidades.h"
#include "platform/Mensajes.h"
#include "platform/RespuestasError.h"
#include "platform/SqlTexto.h"

namespace trelvada::ccostos {

namespace {

// Holds one row per cost centre under the same table code, so a reader walks it to the end to get
// the whole distribution.
const QString kSelectTabla = QStringLiteral("SELECT * FROM MA_CUENTAS_CCDIST with(nolock) WHERE CODIGO = ?");
const QString kSelectPropia = QStringLiteral("SELECT * FROM MA_CUENTASCCOSTO with(nolock) WHERE CODIGO = ?");
const QString kSelectUnidad =
    QStringLiteral("SELECT * FROM MA_CUENTASCCOSTO_UNEG with(nolock) WHERE CODIGO = ? AND UNEGOCIO = ?");

// A stored code bound for an equality: the server ignores trailing blanks, so they go.
QString clave(const QString& codigo) {
    return ClsUtilidades::RecortarTexto(codigo);
}

bool logico(const Recordset& rs, const QString& campo) {
    return rs.Campo(campo).toBool();
}

// A null percentage in a stored row cannot be distributed.
Moneda porcentajeGuardado(const Recordset& rs) {
    if (rs.EsNulo(QStringLiteral("PORCENTAJE")))
        throw ErrorTrelvada(94, mensajes::kUsoNoValidoDeNull, QStringLiteral("FrmConfirmaCCosto"));
    return rs.Importe(QStringLiteral("PORCENTAJE"));
}

// The label has two readers: CargarCcostos compares it with the list to find the table in use, and
// ElegirTabla takes the code back from its first 4 characters. The four blanks make that work for
// short codes: "12" becomes "12    - ", whose first 4 characters are "12  ", and clave drops the
// blanks.
QString itemTabla(const Recordset& rs) {
    return rs.Texto(QStringLiteral("CODIGO")) + QStringLiteral("    - ") +
           rs.Texto(QStringLiteral("NOMBRE")) + QStringLiteral(" - ") + rs.Texto(QStringLiteral("CONCEPTO"));
}

}  // namespace

// The flag goes up before the work, so a later call returns at once and does not rebuild the table
// list under a choice already made.
void ModeloFrmConfirmaCCosto::Cargar() {
    if (cargado_) return;
    cargado_ = true;
    sesion_.ParametroAdicional = sesion_.ParametroAdicional.toUpper();
    if (sesion_.ParametroAdicional.isEmpty()) sesion_.ParametroAdicional = QStringLiteral("0");
    Inicializa();
    CargarTablasDist();
    emit cambiado();
}

// Must come before labels, rows or a table choice are set: a first load run after them would
// rebuild the list and put tablaElegida back to -1.
void ModeloFrmConfirmaCCosto::asegurarCarga() {
    if (!cargado_) Cargar();
}

// Position 0 is an empty entry that stands for no table; choosing it adds no rows. The grouping
// turns the many rows of a distribution into one entry per code, name and concept.
void ModeloFrmConfirmaCCosto::CargarTablasDist() {
    cboTablasDist.clear();
    tablaElegida = -1;
    cboTablasDist.append(QString());
    Recordset rs = sesion_.datos.AbrirConsultaLeida(
        QStringLiteral("SELECT CODIGO,NOMBRE,CONCEPTO FROM MA_CUENTAS_CCDIST GROUP BY CODIGO,NOMBRE,CONCEPTO "
                       "ORDER BY CODIGO"));
    for (; !rs.Eof(); rs.MoveNext()) cboTablasDist.append(itemTabla(rs));
}

// Looks up the account held in CuentaCC, so that field must be set first. A blank code comes back
// as an empty string, which lets callers test it with isEmpty() alone.
QString ModeloFrmConfirmaCCosto::tablaDeCuenta() {
    const QString dist = ClsUtilidades::ValorNulo(sesion_.datos.ValorCampo(
        QStringLiteral("MA_CUENTAS"), clave(CuentaCC), QStringLiteral("CC_DIST"), QStringLiteral("CODIGO")));
    return EsBlanco(dist) ? QString() : dist;
}

QString ModeloFrmConfirmaCCosto::descripcionCCosto(const QString& codigo) {
    return ClsUtilidades::ValorNulo(sesion_.datos.ValorCampo(
        QStringLiteral("TA_CCOSTO"), clave(codigo), QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO")));
}

void ModeloFrmConfirmaCCosto::fijarEtiquetas(const QString& Cuenta, Moneda Importe) {
    lblCuenta = Cuenta + QLatin1Char(' ') +
                ClsUtilidades::ValorNulo(sesion_.datos.ValorCampo(QStringLiteral("MA_CUENTAS"), clave(Cuenta),
                                                                  QStringLiteral("Descripcion"),
                                                                  QStringLiteral("CODIGO")));
    // The account is what stands before the first blank of the label: "1101 Caja" has its blank at
    // 4, so 5 characters are taken and trimmed to "1101".
    const qsizetype blanco = lblCuenta.indexOf(QLatin1Char(' '));
    cuentaLista_ = blanco < 0 ? QString() : RecortarBlancos(lblCuenta.left(blanco + 1));
    // Kept because ElegirTabla and CargarCcostosEdit work out their shares from it without being
    // given the amount again.
    importeLinea_ = Importe;
    lblImporte = TextoSimple(Importe);
}

// Takes the first source that applies: a previous script, the table in Dist, the account's own
// table, its rows for the user's business unit, then its general rows. The result says whether the
// account takes part in cost centres; gHayCCostos says whether rows were loaded. The two differ
// for an account that is only marked USACCOSTOS, which returns true with no rows.
bool ModeloFrmConfirmaCCosto::CargarCcostos(const QString& Cuenta, Moneda Importe, const QString& Dist,
                                            const QString& CCostoActual) {
    // Set before anything else because tablaDeCuenta below and Pideconfirmacion later read the
    // account from here.
    CuentaCC = Cuenta;
    gHayCCostos = false;
    if (EsBlanco(Cuenta)) return false;
    if (!CCostoActual.isEmpty()) {
        cargarGuionPrevio(Cuenta, Importe, CCostoActual);
        return true;
    }

    // An explicit table is widened to 4 characters and spares the account lookup; an empty result
    // means that the account's own rows are used.
    const QString codigoTabla = Dist.isEmpty() ? tablaDeCuenta() : ClsUtilidades::CodigoAncho(Dist, 4);
    Recordset fuente;
    if (!codigoTabla.isEmpty()) {
        fuente = sesion_.datos.AbrirConsultaLeida(kSelectTabla, {clave(codigoTabla)});
    } else {
        const QString cuenta = RecortarBlancos(Cuenta);
        Recordset propia = sesion_.datos.AbrirConsultaLeida(kSelectPropia, {cuenta});
        // The row and the null are tested before the flag is read, so a missing row or a null
        // counts as not varying by unit.
        bool porUnidad = !propia.Eof() && !propia.EsNulo(QStringLiteral("VARIABLEPORUD")) &&
                         logico(propia, QStringLiteral("VARIABLEPORUD"));
        if (porUnidad) {
            Recordset unidad = sesion_.datos.AbrirConsultaLeida(
                kSelectUnidad, {cuenta, ClsUtilidades::CodigoAncho(sesion_.UNegocioUsuario, 4)});
            // An account that varies by unit but has no rows for this one falls back to its
            // general rows. Those are still at their first row, since reading the flag does not
            // advance them.
            porUnidad = !unidad.Eof();
            if (porUnidad) fuente = std::move(unidad);
        }
        if (!porUnidad) fuente = std::move(propia);
    }

    // Nothing is stored to distribute, but an account with USACCOSTOS = 1 still gets its labels
    // and a true result. For other accounts the dialog is not even loaded.
    if (fuente.Eof()) {
        if (!sesion_.datos.BuscarRegistro(QStringLiteral("MA_CUENTAS"), clave(Cuenta),
                                          QStringLiteral("CODIGO"), QStringLiteral("USACCOSTOS = 1")))
            return false;
        asegurarCarga();
        fijarEtiquetas(Cuenta, Importe);
        emit cambiado();
        return true;
    }

    asegurarCarga();
    // Has to precede ElegirTabla, which computes the shares from the amount stored here.
    fijarEtiquetas(Cuenta, Importe);
    if (!codigoTabla.isEmpty()) {
        const QString item = itemTabla(fuente);
        for (int i = 0; i < cboTablasDist.size(); ++i) {
            // Choosing the entry makes the list show the table in use, and also loads that table's
            // rows into the grid.
            if (cboTablasDist[i].compare(item, Qt::CaseInsensitive) == 0) {
                ElegirTabla(i);
                break;
            }
        }
    }
    // Initialised again because ElegirTabla may just have filled the grid; the rows are then added
    // through agregarFila, which formats the percentage and raises gHayCCostos.
    MSFLEX_InicializaCC();
    const int n = decimales();
    for (qint64 linea = 1; !fuente.Eof(); fuente.MoveNext(), ++linea) {
        agregarFila(linea, RecortarBlancos(fuente.Texto(QStringLiteral("CCOSTO"))),
                    porcentajeGuardado(fuente), Importe, n);
    }
    ubicarInicio();
    emit cambiado();
    return true;
}

// One row of the grid: the centre, its description, its share and the share of the amount.
void ModeloFrmConfirmaCCosto::agregarFila(qint64 linea, const QString& ccosto, Moneda porcentaje,
                                          Moneda importe, int decimales) {
    FilaCCosto fila;
    fila.linea = linea;
    fila.ccosto = ccosto;
    fila.descripcion = descripcionCCosto(ccosto);
    fila.porcentaje = celda(porcentaje);
    fila.importe = celda(ImporteDePorcentaje(importe, porcentaje, decimales));
    FgCCosto.Agregar(std::move(fila));
    // Raised with the first row and left down when there is none; ClsCCosto::SCriptCCosto passes
    // over a line whose flag stayed down.
    gHayCCostos = true;
}

// Rebuilds the grid from the statements of an earlier script. Centres and percentages come from
// the text, while the amounts are worked out again from Importe, so a changed line amount is
// spread in the same proportions.
void ModeloFrmConfirmaCCosto::cargarGuionPrevio(const QString& Cuenta, Moneda Importe,
                                                const QString& CCostoActual) {
    const QStringList piezas = CCostoActual.split(QLatin1Char('\r'));
    asegurarCarga();
    fijarEtiquetas(Cuenta, Importe);
    MSFLEX_InicializaCC();
    const int n = decimales();
    for (qsizetype i = 0; i < piezas.size(); ++i) {
        const QString& pieza = piezas[i];
        // Scripts put carriage returns around their statements, so empty pieces are normal. The
        // piece's position becomes the line number: "\rA\r\rB\r" splits into five pieces and its
        // rows are numbered 1 and 3.
        if (EsBlanco(pieza)) continue;
        // The script is ours: its amounts are money constants with a point, whatever the locale.
        const Moneda porcentaje =
            ImporteDeInsert(ValorDeInsert(pieza, QStringLiteral("Porcentaje"), mayor::LibroMayor::tabla()))
                .value_or(Moneda());
        // A percentage that cannot be read arrives here as 0, so the row is still shown but
        // Pideconfirmacion leaves it out of the total.
        agregarFila(i, ValorDeInsert(pieza, QStringLiteral("CCosto"), mayor::LibroMayor::tabla()), porcentaje,
                    Importe, n);
    }
    ubicarInicio();
    emit cambiado();
}

// Decides from the stored flag first, and a stored true means that the dialog is not shown. A
// missing row or a null leaves the answer at true. With a table on the account that is the whole
// decision; with the account's own rows, the loaded grid must also pass the checks below.
bool ModeloFrmConfirmaCCosto::Pideconfirmacion() {
    bool pedir = true;
    if (const QString tabla = tablaDeCuenta(); !tabla.isEmpty()) {
        Recordset rs = sesion_.datos.AbrirConsultaLeida(
            QStringLiteral("SELECT PIDECONFIRMACION FROM MA_CUENTAS_CCDIST WHERE CODIGO = ?"),
            {clave(tabla)});
        if (!rs.Eof() && !rs.EsNulo(QStringLiteral("PIDECONFIRMACION")))
            pedir = !logico(rs, QStringLiteral("PIDECONFIRMACION"));
        return pedir;
    }
    {
        Recordset rs = sesion_.datos.AbrirConsultaLeida(kSelectPropia, {RecortarBlancos(CuentaCC)});
        if (!rs.Eof() && !rs.EsNulo(QStringLiteral("Pideconfirmacion")))
            pedir = !logico(rs, QStringLiteral("Pideconfirmacion"));
    }
    if (pedir) return true;

    // The percentages must add up to 100 in whole units, rounded half to even after each row.
    Moneda total;
    const Moneda cien = Moneda::desdeEntero(100);
    for (int r = 1; r < FgCCosto.Rows(); ++r) {
        const FilaCCosto& fila = FgCCosto.fila(r);
        if (fila.porcentaje.leer() <= Moneda() || EsBlanco(fila.ccosto)) continue;
        // The cap is written to the grid itself, so the checks that follow and the statements
        // built later see 100. The cell is read again below for the same reason.
        if (fila.porcentaje.leer() > cien)
            FgCCosto.fijarPorcentaje(r, CeldaNumero::numero(cien, QStringLiteral("100")));
        // Rows of 50.5 and 49.5 run 50 and then 100, and pass. Rows of 33.33, 33.33 and 33.34 run
        // 33, 66 and 99, so the dialog is shown.
        total = (total + FgCCosto.fila(r).porcentaje.leer()).redondeado(0, Moneda::Redondeo::MitadPar);
    }
    pedir = total != cien;
    if (!pedir) {
        // Validato runs only once the lines are valid; its two totals are not needed here, just
        // its verdict.
        if (!ValidaLineas()) {
            pedir = true;
        } else {
            Moneda porcentajes, importes;
            pedir = !Validato(porcentajes, importes);
        }
    }
    return pedir;
}

void ModeloFrmConfirmaCCosto::ElegirTabla(int indice) {
    tablaElegida = indice;
    ejecutarPaso(
        [&] {
            // A return in here leaves only the step, so cambiado() is still emitted at the end. An
            // index outside the list keeps the grid as it is, whereas the blank entry gets past
            // this test and initialises it.
            if (indice < 0 || indice >= cboTablasDist.size()) return;
            const QString codigo = cboTablasDist[indice].left(4);
            MSFLEX_InicializaCC();
            if (EsBlanco(codigo)) return;
            Recordset rs = sesion_.datos.AbrirConsultaLeida(kSelectTabla, {clave(codigo)});
            const int n = decimales();
            for (; !rs.Eof(); rs.MoveNext()) {
                if (rs.EsNulo(QStringLiteral("CCOSTO")))
                    throw ErrorTrelvada(94, mensajes::kUsoNoValidoDeNull, QStringLiteral("cboTablasDist"));
                const Moneda porcentaje = porcentajeGuardado(rs);
                const QString guardado = rs.Texto(QStringLiteral("CCOSTO"));
                FilaCCosto fila;
                // Rows() is one past the last data row, as the loop in Pideconfirmacion shows, so
                // it is the number that the new row will have.
                fila.linea = FgCCosto.Rows();
                fila.ccosto = RecortarBlancos(guardado);
                fila.descripcion = descripcionCCosto(guardado);
                // The stored percentage as it is, not formatted.
                fila.porcentaje = CeldaNumero::numero(porcentaje, TextoSimple(porcentaje));
                fila.importe = celda(ImporteDePorcentaje(importeLinea_, porcentaje, n));
                FgCCosto.Agregar(std::move(fila));
            }
            ubicarInicio();
        },
        dialogoDeError(sesion_.util, QStringLiteral("cboTablasDist_Click")));
    emit cambiado();
}

// Works on the amount left by the last fijarEtiquetas, so a line must have been loaded before. An
// empty recordset leaves the grid untouched; otherwise rs is read to its end.
void ModeloFrmConfirmaCCosto::CargarCcostosEdit(Recordset& rs) {
    if (rs.Eof()) return;
    MSFLEX_InicializaCC();
    const int n = decimales();
    for (; !rs.Eof(); rs.MoveNext()) {
        const Moneda porcentaje = porcentajeGuardado(rs);
        FilaCCosto fila;
        fila.linea = FgCCosto.Rows();
        fila.ccosto = RecortarBlancos(rs.Texto(QStringLiteral("CCOSTO")));
        fila.descripcion = descripcionCCosto(fila.ccosto);
        fila.porcentaje = celda(porcentaje);
        fila.importe = celda(ImporteDePorcentaje(importeLinea_, porcentaje, n));
        FgCCosto.Agregar(std::move(fila));
    }
    ubicarInicio();
    emit cambiado();
}

void ModeloFrmConfirmaCCosto::AbrirRecordset(const QString& lTablaActiva) {
    ejecutarPaso(
        [&] {
            // The name is placed into the statement: only a plain table name is taken.
            const QString tabla = RecortarBlancos(lTablaActiva);
            // The statement adds its own brackets, so a name that already has one is refused. The
            // error is thrown before the assignment, which leaves the recordset opened earlier in
            // place.
            if (tabla.isEmpty() || tabla.contains(QLatin1Char('[')) || !sql::esIdentificador(tabla))
                throw ErrorTrelvada(errores::kIdentificador, trelvada::mensajes::nombreDeTablaNoValido(tabla),
                                    QStringLiteral("AbrirRecordset"));
            rsTablaActiva_ = sesion_.datos.AbrirConsultaLeida(QStringLiteral("SELECT TOP 1 * FROM [") +
                                                              tabla + QStringLiteral("] with(nolock) "));
        },
        dialogoDeError(sesion_.util, QStringLiteral("Abrir Recordser")));
}

}  // namespace trelvada::ccostos
