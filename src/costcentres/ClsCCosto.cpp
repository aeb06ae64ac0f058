/*
 * Turns journal lines into distribution statements by way of a list that HayCuentasCC,
 * HayCuentasCC2 and LeeCCosto each empty and refill. SCriptCCosto then runs one dialog per listed
 * line and joins the results, while SCriptCCosto2 writes statements from the list alone. Entry and
 * sequence numbers not yet known travel as placeholders, and ActualizaHayCuentasCC2 replaces them
 * in the finished text. The sequence comes from ContadorSecuenciaCC, which lives outside the
 * object, so the order of calls matters between instances too.
 */
#include "costcentres/ClsCCosto.h"

#include <memory>

#include "core/Formatos.h"
#include "costcentres/Mensajes.h"
#include "costcentres/ModeloFrmConfirmaCCosto.h"
#include "costcentres/SentenciaCCosto.h"
#include "costcentres/TextoCCosto.h"
#include "ledger/LibroMayor.h"
#include "platform/ClsUtilidades.h"

namespace trelvada::ccostos {

namespace {

// Comes back in place of a script, so callers must compare with it before they run the text.
const QString kCancelado = QStringLiteral("CANCELADO");
const QString kCrLf = QStringLiteral("\r\n");

// The counter is 0 again whenever SCriptCCosto ends, errors included, so a later placeholder fill
// never writes a stale sequence.
struct ContadorEnCero {
    ~ContadorEnCero() { ContadorSecuenciaCC = 0; }
};

[[noreturn]] void argumentoNoValido() {
    throw ErrorTrelvada(errores::kGeneral, mensajes::kArgumentoNoValido, QStringLiteral("ClsCCosto"));
}

[[noreturn]] void usoDeNulo(const QString& campo) {
    throw ErrorTrelvada(94, mensajes::usoNoValidoDeNull(campo), QStringLiteral("ClsCCosto"));
}

// A code cut or padded with blanks to 4 characters.
QString anchoFijo4(const QString& texto) {
    return texto.left(4).leftJustified(4, QLatin1Char(' '));
}

}  // namespace

// Leaves the spare record in place instead of clearing the vector: CantidadLineas subtracts 1, so
// an empty list has size 1 and counts 0.
void ClsCCosto::vaciar() {
    lineas_.assign(1, LineaCCosto{});
}

// Either rows of its own or a non-blank table code on the account is enough; the second lookup is
// made only when the first finds nothing.
bool ClsCCosto::necesitaDistribucion(const QString& cuenta) {
    const QString clave = ClsUtilidades::RecortarTexto(cuenta);
    return sesion_.datos.BuscarRegistro(QStringLiteral("MA_CUENTASCCOSTO"), clave,
                                        QStringLiteral("CODIGO")) ||
           sesion_.datos.BuscarRegistro(QStringLiteral("MA_CUENTAS"), clave, QStringLiteral("CODIGO"),
                                        QStringLiteral("CC_DIST IS NOT NULL AND RTRIM(CC_DIST) <> ''"));
}

// Reads the statements as text, pairing the column list with the values by position. A statement
// without the ledger table, a CUENTA column or a quoted first value is passed over without an
// error.
bool ClsCCosto::HayCuentasCC(const QStringList& ListaDeSentencias) {
    vaciar();
    const QString coma = QStringLiteral(",");
    for (const QString& sentencia : ListaDeSentencias) {
        const qsizetype tabla = sentencia.indexOf(mayor::LibroMayor::tabla(), 0, Qt::CaseInsensitive);
        if (tabla < 0) continue;
        const QString resto = sentencia.mid(tabla + 11);
        const qsizetype parentesis = resto.indexOf(QLatin1Char('('));
        if (parentesis < 0) continue;
        const QString columnas = resto.mid(parentesis + 1);
        if (!columnas.contains(QLatin1String("CUENTA"), Qt::CaseInsensitive)) continue;
        const qsizetype values = sentencia.indexOf(QLatin1String("VALUES"), 0, Qt::CaseInsensitive);
        if (values < 0) continue;
        // The search starts after the 6 letters of VALUES and needs a quote right behind the
        // parenthesis. Taking the text from the next character drops the parenthesis and keeps
        // that quote, which valor removes.
        const qsizetype comilla = sentencia.indexOf(QLatin1String("('"), values + 6);
        if (comilla < 0) continue;
        const QString valores = sentencia.mid(comilla + 1);

        // Finds where a column stands in the list and takes the value at the same place: columns
        // "CUENTA,Letra" with values "'1101','A'" give A for Letra.
        const auto valor = [&](const char* nombre) {
            const int posicion = PosicionCampo(columnas, QLatin1String(nombre), coma);
            return ClsUtilidades::QuitarCaracteres(core::ObtenerCampo(valores, posicion, coma),
                                                   QStringLiteral("'"));
        };
        const QString cuenta = valor("CUENTA");
        if (!necesitaDistribucion(cuenta)) continue;
        LineaCCosto l;
        l.Cuenta = cuenta;
        l.Importe = ClsUtilidades::ValorMoneda(valor("IMPORTE"));
        l.DebeHaber = valor("[Debe-Haber]");
        l.Fecha = valor("Fecha");
        l.Moneda = valor("Moneda");
        l.NumeroAsiento = valor("[NUMERO ASIENTO]");
        l.Periodo = valor("Periodo");
        l.TipoReg = valor("Tipo_Reg");
        l.TC = valor("TC");
        l.Sucursal = valor("Sucursal");
        l.Numero = valor("Numero");
        l.Letra = valor("Letra");
        l.Secuencia = valor("Secuencia");
        lineas_.push_back(std::move(l));
    }
    return CantidadLineas() > 0;
}

// The line is stored only after its fields have been read, so an error on the way leaves the list
// empty. LineaVariables is shortened with each field, even when a later one fails.
bool ClsCCosto::HayCuentasCC2(QString& LineaVariables, const QString& CCostoActual) {
    vaciar();
    if (EsBlanco(LineaVariables)) return false;
    const auto tomar = [&] {
        const qsizetype barra = LineaVariables.indexOf(QLatin1Char('|'));
        // The ninth field needs its bar as well. From "A|B|" the first call takes "A" and leaves
        // "B|"; text without a bar is an error, not a last field.
        if (barra < 0) argumentoNoValido();
        const QString campo = LineaVariables.left(barra);
        LineaVariables = LineaVariables.mid(barra + 1);
        return campo;
    };
    const QString cuenta = tomar();
    // At this point only the account has been taken, so the caller's text still holds the other
    // eight fields.
    if (!necesitaDistribucion(cuenta)) return false;

    LineaCCosto l;
    l.Cuenta = RecortarBlancos(cuenta);
    l.Importe = ClsUtilidades::ValorMoneda(tomar());
    l.DebeHaber = tomar();
    // The calls to tomar follow the order of the text, where currency comes before the date, so
    // these lines cannot be rearranged.
    const QString moneda = tomar();
    l.Fecha = tomar();
    l.TC = tomar();
    l.Sucursal = tomar();
    l.Numero = tomar();
    l.Letra = tomar();

    l.TipoReg = ClsUtilidades::ValorNulo(sesion_.datos.ValorCampo(
        QStringLiteral("MA_SUBDIARIOSCOMPROBANTES"), ClsUtilidades::RecortarTexto(l.TC),
        QStringLiteral("SUBDIARIO"), QStringLiteral("TC")));
    // The blank type is kept at 4 characters, like the currency below, whose default "   1"
    // already has that width.
    if (EsBlanco(l.TipoReg)) l.TipoReg = QStringLiteral("    ");
    l.Periodo = QString::number(sesion_.PeriodoActual);
    l.Moneda = moneda.isEmpty() ? QStringLiteral("   1") : ClsUtilidades::CodigoAncho(moneda, 4);
    if (CCostoActual.isEmpty()) {
        // The entry has no number yet; ActualizaHayCuentasCC2 puts it in once the caller knows it.
        l.NumeroAsiento = kMarcaAsiento;
    } else {
        // The entry number of the previous script's first statement.
        const qsizetype cr = CCostoActual.indexOf(QLatin1Char('\r'), 1);
        const QString primera = cr < 0 ? QString() : CCostoActual.left(cr + 1);
        l.NumeroAsiento = RecortarBlancos(ValorDeInsert(primera, QStringLiteral("[numero asiento]")));
    }
    l.Secuencia = kMarcaSecuencia;
    lineas_.push_back(std::move(l));
    return true;
}

// Handles the lines in list order, each with a dialog of its own so that nothing carries over from
// one to the next. Cancelling any of them returns "CANCELADO" alone and drops the statements
// already gathered for earlier lines.
QString ClsCCosto::SCriptCCosto(bool NumerarSecuencia, const QString& CCostoActual) {
    const ContadorEnCero alTerminar;
    ContadorSecuenciaCC = NumerarSecuencia ? 0 : -1;
    QString guion;
    for (int i = 1; i <= CantidadLineas(); ++i) {
        const LineaCCosto& l = lineas_[static_cast<size_t>(i)];
        const auto dialogo = std::make_unique<ModeloFrmConfirmaCCosto>(sesion_);
        dialogo->CargarCcostos(l.Cuenta, l.Importe, QString(), CCostoActual);
        // The flag decides, not the result of CargarCcostos, which is also true for an account
        // without stored rows; such a line adds nothing to the script.
        if (!dialogo->gHayCCostos) continue;
        dialogo->LblTitulo =
            l.TC + QLatin1Char(' ') + l.Sucursal + QLatin1Char('-') + l.Numero + QLatin1Char(' ') + l.Letra;
        if (dialogo->Pideconfirmacion())
            ventana_.MostrarModal(*dialogo);
        else
            dialogo->gCancelar = false;
        if (dialogo->gCancelar) return kCancelado;
        guion += kCrLf + dialogo->SCriptCCosto(l.Periodo, l.NumeroAsiento, l.DebeHaber, l.TipoReg, l.Moneda,
                                               l.Fecha, l.Secuencia);
    }
    return guion;
}

QString ClsCCosto::SCriptCCosto2() {
    QStringList sentencias;
    for (int i = 1; i <= CantidadLineas(); ++i) {
        const LineaCCosto& l = lineas_[static_cast<size_t>(i)];
        // Lines listed by HayCuentasCC or HayCuentasCC2 carry neither percentage nor centre and
        // stop here, so in practice the statements come from a list filled by LeeCCosto.
        if (l.Porcentaje <= trelvada::Moneda() || EsBlanco(l.CCosto)) continue;
        ValoresDistribucion v;
        v.periodo = l.Periodo;
        v.numeroAsiento = l.NumeroAsiento;
        v.debeHaber = l.DebeHaber;
        v.tipoReg = l.TipoReg;
        v.moneda = l.Moneda;
        v.fecha = FechaDeLinea(l.Fecha);
        v.cuenta = l.Cuenta;
        v.secuencia = QString::number(i);
        v.ccosto = RecortarBlancos(l.CCosto);
        v.porcentaje = l.Porcentaje;
        v.importe = l.Importe;
        sentencias.prepend(SentenciaDistribucion(v, sesion_.datos.dialecto()) + kCrLf);
    }
    return sentencias.join(QString());
}

// Changes sTmp in place and also returns it. Every sequence placeholder in the text gets the same
// number, so statements that need different ones must be passed one at a time. Asiento is
// converted only when its placeholder is present.
QString ClsCCosto::ActualizaHayCuentasCC2(QString& sTmp, const QString& Asiento) {
    if (sTmp.contains(kMarcaAsiento))
        sTmp.replace(kMarcaAsiento, ClsAccesoDatos::ValorSQL(EnteroDeTexto(Asiento), QLatin1Char('@')));
    // A counter of 5 is written as " 5", with a blank in the place of the sign, and -1 as "-1".
    const QString secuencia = ContadorSecuenciaCC >= 0
                                  ? QLatin1Char(' ') + QString::number(ContadorSecuenciaCC)
                                  : QString::number(ContadorSecuenciaCC);
    sTmp.replace(kMarcaSecuencia, secuencia);
    return sTmp;
}

// Fills the list and builds the script in one pass over the stored rows. The two stay separate:
// the list rows have no sequence, while the statements carry the placeholder for it.
QString ClsCCosto::LeeCCosto(const QString& Periodo, const QString& Mes, const QString& Asiento,
                             const QString& Cuenta, const QString& Secuencia, const QString& TipoReg,
                             const QString& TC, const QString& Suc, const QString& Nro, const QString& Letra,
                             const QString& NewNroAsiento, const QString& NewPeriodo,
                             bool BuscaSinSecuencia) {
    vaciar();
    // These values are positional, so their order has to stay the one distribucionDeLinea expects;
    // the sequence goes apart because BuscaSinSecuencia governs its use.
    const QVariantList valores{ClsUtilidades::RecortarTexto(Periodo), EnteroDeTexto(Mes),
                               EnteroDeTexto(Asiento), ClsUtilidades::RecortarTexto(Cuenta),
                               ClsUtilidades::RecortarTexto(TipoReg)};
    Recordset rs = mayor::LibroMayor(sesion_.datos)
                       .distribucionDeLinea(valores, EnteroDeTexto(Secuencia), BuscaSinSecuencia);

    QString guion;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Checked before the row is converted, so a null in one of these columns ends the reading
        // with an error that names it, and no script is returned.
        for (const char* campo : {"Importe", "fecha", "numero asiento"})
            if (rs.EsNulo(QLatin1String(campo))) usoDeNulo(QLatin1String(campo));
        const QDate fecha = rs.Fecha(QStringLiteral("fecha"));
        if (!fecha.isValid()) ErrorDeTipo(rs.Texto(QStringLiteral("fecha")));

        LineaCCosto l;
        l.Cuenta = RecortarBlancos(Cuenta);
        l.Importe = rs.Importe(QStringLiteral("Importe"));
        l.DebeHaber = rs.Texto(QStringLiteral("Debe-Haber"));
        l.Fecha = fecha.toString(Qt::ISODate);
        l.Moneda = ClsUtilidades::CodigoAncho(rs.Texto(QStringLiteral("Moneda")), 4);
        // An empty new number or period means that the stored one is kept, so the copy can change
        // either of them alone.
        l.NumeroAsiento =
            NewNroAsiento.isEmpty() ? rs.Texto(QStringLiteral("numero asiento")) : NewNroAsiento;
        l.Periodo = NewPeriodo.isEmpty() ? rs.Texto(QStringLiteral("Periodo")) : NewPeriodo;
        l.TipoReg = rs.Texto(QStringLiteral("Tipo_Reg"));
        l.TC = TC;
        l.Sucursal = Suc;
        l.Numero = Nro;
        l.Letra = Letra;
        l.CCosto = anchoFijo4(rs.Texto(QStringLiteral("CCosto")));
        l.Porcentaje = rs.Importe(QStringLiteral("Porcentaje"));

        ValoresDistribucion v;
        v.periodo = l.Periodo;
        v.numeroAsiento = l.NumeroAsiento;
        v.debeHaber = l.DebeHaber;
        v.tipoReg = l.TipoReg;
        v.moneda = l.Moneda;
        v.fecha = fecha;
        v.cuenta = l.Cuenta;
        v.secuencia = kMarcaSecuencia;
        v.ccosto = RecortarBlancos(l.CCosto);
        v.porcentaje = l.Porcentaje;
        v.importe = l.Importe;
        // Each statement has a carriage return on both sides, giving "\rA\r\rB\r" for two rows;
        // cargarGuionPrevio splits on them and skips the blanks between.
        guion += QLatin1Char('\r') + SentenciaDistribucion(v, sesion_.datos.dialecto()) + QLatin1Char('\r');
        lineas_.push_back(std::move(l));
    }
    return guion;
}

}  // namespace trelvada::ccostos
