/*
 * Loads journal lines from the ledger into grid rows, with a header row ahead of each run of lines
 * of one voucher, and works out the debit and credit totals shown with them. CargarFilasAsientos
 * drives the load: it counts the lines, opens the recordset, converts row after row and, when
 * asked, has DatosCuentaPrincipal add the principal account and province from its caches. Its
 * database steps mostly run through ejecutarPaso, which puts a failure to the person; abandoning a
 * step ends the load. An internal load also reads balances and totals inside the same transaction
 * as the lines. Totals are rounded to the configured decimals.
 */
#include "correction/CargaAsientos.h"

#include <algorithm>
#include <functional>

#include "core/Formatos.h"
#include "correction/Mensajes.h"
#include "ledger/LibroMayor.h"
#include "platform/ClsUtilidades.h"
#include "platform/Comunes.h"
#include "platform/FallaBase.h"
#include "platform/Mensajes.h"
#include "platform/RespuestasError.h"
#include "session/Dll_Display.h"

namespace trelvada::correccion {

namespace {

// Positions in the select list of the ledger's grid statement.
enum Pos {
    // The values run from 0 to 24 and index the arrays of 25 values below. A column added to or
    // moved in the select list has to change here, and in those sizes, at the same time.
    kFecha,
    kTC,
    kSucursal,
    kNumero,
    kLetra,
    kCuenta,
    kDescripcion,
    kDebeHaber,
    kImporte,
    kTipoVista,
    kMedioDePago,
    kPeriodo,
    kSecuencia,
    kTipoReg,
    kUNegocio,
    kDetalle,
    kLibro,
    kNombre,
    kNetoGravado,
    kNoGravado,
    kImporteIva,
    kImporteIvaRecargo,
    kTotal,
    kNumeroAsiento,
    kMesOperativo
};

QString texto(const QVariant& v) {
    return ClsUtilidades::ValorNulo(v);
}

// A Null amount stays without value instead of becoming zero, so the grid can tell "no amount"
// from 0.
std::optional<Moneda> importe(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return Moneda::desdeVariant(v);
}

using comun::recortado::igual;

// Builds a cache key without regard to case. The separator keeps the parts distinct: "AB","C" and
// "A","BC" would otherwise give the same key.
QString clave(const QVariantList& valores) {
    QStringList partes;
    for (const QVariant& v : valores) partes << texto(v).toUpper();
    return partes.join(QChar(0x1F));
}

// A journal line of the select list above as the grid shows it.
FilaAsiento filaDeLinea(const QVariant (&v)[25], qint64 linea) {
    FilaAsiento f;
    f.tipo = TipoFila::Linea;
    f.linea = linea;
    f.cuenta = texto(v[kCuenta]);
    f.descripcion = texto(v[kDescripcion]);
    const QString lado = texto(v[kDebeHaber]).trimmed();
    const auto monto = importe(v[kImporte]);
    const bool debe = lado.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
    const bool haber = lado.compare(QLatin1String("H"), Qt::CaseInsensitive) == 0;
    // The side the line does not use gets zero, while its own side keeps a Null amount as empty. A
    // "D" line of 100 gives debit 100 and credit 0; a side that is neither D nor H gives zero on
    // both, and neither can be edited.
    f.debe = debe ? monto : std::optional<Moneda>(Moneda());
    f.haber = haber ? monto : std::optional<Moneda>(Moneda());
    const QString tipoVista = texto(v[kTipoVista]);
    const QString medio = texto(v[kMedioDePago]);
    // Lines of view type CL or PR, or with payment method CH, stay read-only. For the others the
    // account can be edited, but the amount only on the side the line already uses.
    const bool editable = !igual(tipoVista, "CL") && !igual(tipoVista, "PR") && !igual(medio, "CH");
    if (editable) {
        f.cuentaEditable = true;
        f.debeEditable = debe;
        f.haberEditable = haber;
    }
    // The key holds the values as read, not their display text, so later edits to the row's shown
    // fields do not alter it.
    f.clave.valores = {v[kCuenta],        v[kPeriodo], v[kMesOperativo], v[kSecuencia], v[kTipoReg],
                       v[kNumeroAsiento], v[kTC],      v[kSucursal],     v[kNumero],    v[kLetra]};
    // The book columns are filled only when the row brings a name; without one they keep the
    // defaults of FilaAsiento.
    if (!texto(v[kNombre]).isEmpty()) {
        f.libro = texto(v[kLibro]);
        f.netoGravado = importe(v[kNetoGravado]);
        f.noGravado = importe(v[kNoGravado]);
        f.impIva = importe(v[kImporteIva]);
        f.ivaCian = true;
        f.impIvaRec = importe(v[kImporteIvaRecargo]);
        f.total = importe(v[kTotal]);
    }
    return f;
}

}  // namespace

// Counts the digits after the point in a formatted 1: "1.00" has size 4 and its point at 1, which
// gives 2, and "1" gives 0. The C locale guarantees that the separator searched for is a point.
int DecimalesConfigurados(const core::Sesion& sesion) {
    // FmtMoneda with -1 decides; reading its digits keeps the two in step.
    const QString uno = core::FmtMoneda(sesion, Moneda::desdeEntero(1), core::decimales::kConfigurados, false,
                                        0, QLocale::c());
    const int punto = uno.indexOf(QLatin1Char('.'));
    return punto < 0 ? 0 : static_cast<int>(uno.size() - punto - 1);
}

// The fields change on every call, but the signal is held back to one per intervaloMs, so a long
// load does not repaint for each row. The first call and the ends (0 or less, 100 or more) get
// through at once. A skipped signal loses nothing, as the next one finds the latest fields.
void TiraProgreso::Dibujar(double pct, const QString& t) {
    visible = true;
    dibujada = true;
    porcentaje = pct;
    titulo = t;
    if (pct <= 0 || pct >= 100 || !ultima_.isValid() || ultima_.elapsed() >= intervaloMs) {
        ultima_.start();
        emit cambiada();
    }
}

// Signals at once, whatever the interval, and leaves `visible` as it was.
void TiraProgreso::Limpiar() {
    dibujada = false;
    porcentaje = 0;
    titulo.clear();
    emit cambiada();
}

EtiquetaSuma TextoTotales(const core::Sesion& sesion, std::optional<Moneda> debeSuma,
                          std::optional<Moneda> haberSuma, const QLocale& locale) {
    const auto texto = [&](Moneda m) {
        return core::FmtMoneda(sesion, m, core::decimales::kConfigurados, false, 0, locale);
    };
    EtiquetaSuma e;
    // A missing sum and a difference that does not fit end the same way: without figures, as a red
    // message.
    const std::optional<Moneda> dif = debeSuma && haberSuma ? debeSuma->menos(*haberSuma) : std::nullopt;
    if (!dif) {
        e.texto = mensajes::kSumaNoCabe;
        e.roja = true;
        return e;
    }
    // From here both sums exist and their difference is known to fit, so the plain subtraction
    // below can be used.
    const Moneda debe = *debeSuma;
    const Moneda haber = *haberSuma;
    e.texto = QStringLiteral("Debe : ") + texto(debe) + QStringLiteral("\r\n") + QStringLiteral("Haber : ") +
              texto(haber) + QStringLiteral("\r\n") + QStringLiteral("Dif : ") + texto(debe - haber);
    const int decimales = DecimalesConfigurados(sesion);
    // Compared after rounding to the decimals shown, so that the colour agrees with the text: with
    // 2 decimals, a difference of 0.004 is not red and one of 0.01 is.
    e.roja = !(debe - haber).redondeado(decimales, Moneda::Redondeo::MitadPar).esCero();
    return e;
}

// Rounds the two finished sums, not each line, to the same decimals that TextoTotales uses for its
// comparison.
std::pair<Moneda, Moneda> TotalesDeBase(core::Sesion& sesion, const FiltroAsientos& filtro) {
    const int decimales = DecimalesConfigurados(sesion);
    const auto [debe, haber] = mayor::LibroMayor(sesion.datos).sumasDebeHaber(filtro.texto(), filtro.valores);
    return {debe.redondeado(decimales, Moneda::Redondeo::MitadPar),
            haber.redondeado(decimales, Moneda::Redondeo::MitadPar)};
}

// Prepares a statement at its first use and keeps it in slot `cual`. Later calls with that slot
// ignore `sql`, so each text needs a slot of its own; 0 to 5 are taken below.
SentenciaPreparada& DatosCuentaPrincipal::preparada(int cual, const char* sql) {
    if (!sentencias_[cual].valida()) sentencias_[cual] = datos_.Preparar(QString::fromLatin1(sql));
    return sentencias_[cual];
}

// Runs the statement of a slot and returns the first field of its first row. Without a row the
// result is an invalid QVariant and `fila` is not touched, so callers pass an empty list and take
// a list still empty as "no row". A failed execution throws, which the load's step turns into a
// question.
QVariant DatosCuentaPrincipal::primero(int cual, const char* sql, const QVariantList& valores, int columnas,
                                       QVariantList* fila) {
    SentenciaPreparada& s = preparada(cual, sql);
    if (!s.Ejecutar(valores))
        throw ErrorTrelvada(PrimerErrorDeLaBase(datos_, QStringLiteral("CargarAsientos")));
    if (!s.Siguiente()) return QVariant();
    // The fields are copied before the loop below moves past this row.
    if (fila) {
        fila->clear();
        for (int i = 0; i < columnas; ++i) fila->append(s.Campo(i));
    }
    const QVariant v = s.Campo(0);
    // Read to the end so the next execution starts clean.
    while (s.Siguiente()) {
    }
    // A row whose first field is invalid returns an empty text, which keeps it distinct from
    // having no row.
    return v.isValid() ? v : QVariant(QString());
}

// `entrada` holds six values in a fixed order: the four voucher parts (TC, branch, number,
// letter), then month and entry number. The key is cut by those positions, and the same list is
// bound to the statement.
std::optional<QString> DatosCuentaPrincipal::cuentaPrincipal(const QVariantList& entrada) {
    // The voucher as the store groups it (as its header does), the entry's month and number as read.
    const QString k = claveComprobanteDeLaBase(datos_, entrada.mid(0, 4)) + QChar(0x1E) +
                      claveSaldo(false, entrada.mid(4, 2));
    const auto it = entradas_.constFind(k);
    if (it != entradas_.constEnd()) return *it;
    QVariantList fila;
    const QVariant v = primero(0, mayor::LibroMayor::sentenciaCuentaPrincipal(), entrada, 1, &fila);
    std::optional<QString> r;
    if (!fila.isEmpty()) r = texto(v);
    // A search that found nothing is stored too, so the other lines of that entry do not repeat
    // the query.
    entradas_.insert(k, r);
    return r;
}

// Builds the two extra columns of a line: description, account and document in one text, for
// instance "Caja(11) Cuit:20", and the name of the province. Each lookup has its own cache,
// because many lines share the same voucher, account or province.
std::pair<QString, QString> DatosCuentaPrincipal::columnas(const QString& principal, const QVariant& tc,
                                                           const QString& comprobante) {
    QString documento, provincia;
    const QString tipo = texto(tc).trimmed();
    const bool compras = igual(tipo, "FCC") || igual(tipo, "NCC") || igual(tipo, "NDC") ||
                         igual(tipo, "FPC") || igual(tipo, "NCCP");
    // Purchase vouchers are looked up by account as well, so the account is part of their key. For
    // the others it is left blank, and one stored result serves the voucher whatever the principal
    // account is. The leading C or V keeps the two tables apart.
    const QString kc = clave({compras ? QStringLiteral("C") : QStringLiteral("V"), tc,
                              compras ? principal : QString(), comprobante});
    auto itc = comprobantes_.constFind(kc);
    if (itc == comprobantes_.constEnd()) {
        QVariantList fila;
        if (compras)
            primero(1,
                    "SELECT IDprovincia, DOCUMENTONUMERO FROM C_MV_CPTE WHERE TC = ? AND CUENTA = ? AND "
                    "IDCOMPROBANTE = ?",
                    {tc, principal, comprobante}, 2, &fila);
        else
            primero(2,
                    "SELECT IDprovincia, DOCUMENTONUMERO FROM V_MV_CPTE WHERE TC = ? AND IDCOMPROBANTE = ?",
                    {tc, comprobante}, 2, &fila);
        std::pair<QString, QString> valores;
        if (!fila.isEmpty()) valores = {texto(fila.at(0)), texto(fila.at(1))};
        itc = comprobantes_.insert(kc, valores);
    }
    provincia = itc->first;
    documento = itc->second;

    const QString ka = principal.toUpper();
    auto ita = adicionales_.constFind(ka);
    if (ita == adicionales_.constEnd()) {
        QVariantList fila;
        primero(3, "SELECT provincia, NUMERO_DOCUMENTO FROM MA_CUENTASADIC WHERE codigo = ?", {principal}, 2,
                &fila);
        std::optional<std::pair<QString, QString>> valores;
        if (!fila.isEmpty()) valores = std::make_pair(texto(fila.at(0)), texto(fila.at(1)));
        ita = adicionales_.insert(ka, valores);
    }
    // A row in MA_CUENTASADIC replaces both values of the voucher, even with empty ones; the
    // voucher's own data counts only when the account has no such row.
    if (*ita) {
        provincia = (*ita)->first;
        documento = (*ita)->second;
    }

    auto itd = descripciones_.constFind(ka);
    if (itd == descripciones_.constEnd())
        itd =
            descripciones_.insert(ka, texto(primero(4, "SELECT descripcion FROM MA_CUENTAS WHERE Codigo = ?",
                                                    {principal}, 1, nullptr)));
    // Has to come after the replacement above, since the name must belong to the province finally
    // chosen.
    const QString kp = provincia.toUpper();
    auto ite = estados_.constFind(kp);
    if (ite == estados_.constEnd())
        ite = estados_.insert(kp, texto(primero(5, "SELECT descripcion FROM TA_ESTADOS WHERE Codigo = ?",
                                                {provincia}, 1, nullptr)));

    return {*itd + QStringLiteral("(") + principal + QStringLiteral(") Cuit:") + documento, *ite};
}

// The overflow can come from the database, with its native number, or from the program's own
// arithmetic, with its error number; both mean a sum out of range.
bool EsDesbordeDeSuma(const ErrorInfo& error) {
    return error.numero == nativo::kDesbordeAritmetico || error.numero == errores::kDesborde;
}

// Gives the text alone; whoever runs it must bind the values of the filter.
QString SentenciaCarga(const FiltroAsientos& filtro) {
    return mayor::LibroMayor::sentenciaLineas(filtro.texto());
}

// Converts the current row of `rs`, which must have the 25 columns in the order of Pos. It sets
// neither the header name in the key nor the principal account columns, which the full load adds
// itself.
FilaAsiento FilaDeResultado(const Recordset& rs, qint64 linea) {
    QVariant v[25];
    for (int i = 0; i < 25; ++i) v[i] = rs.Campo(i);
    return filaDeLinea(v, linea);
}

// Fills the rows in the order of the statement. Abandoning or cancelling during the row loop
// returns the rows gathered so far, with `abandonada` or `cancelada` set, so callers must look at
// the flags before taking the rows as complete.
ResultadoCarga CargarFilasAsientos(core::Sesion& sesion, const FiltroAsientos& filtro, bool interno,
                                   bool datosCabecera, sesion::Dll_Display& aviso, TiraProgreso& tira) {
    ResultadoCarga r;
    auto& datos = sesion.datos;
    // Each step is asked about; leaving one leaves the load.
    const PreguntaError preguntar =
        dialogoDeError(sesion.util, trelvada::mensajes::kTituloAvisoOperadorMinusculas);

    // An internal load reads the lines, then the balances of their vouchers and entries, which GRABAR
    // holds the store to: both in one transaction, which on the embedded engine (its write-ahead log)
    // reads one state of the file whatever another workstation commits meanwhile. It writes nothing,
    // so the guard of the command's writes takes no part in it.
    std::optional<GuardiaTransacciones> sinGuardia;
    // Declared after the guard so that it is destroyed first: on any return the transaction ends
    // while the replaced guard is still in place.
    std::optional<Transaccion> lectura;
    if (interno) {
        sinGuardia.emplace(datos, ClsAccesoDatos::Guardia{});
        r.abandonada = ejecutarPaso([&] { lectura.emplace(datos); }, preguntar) == Desenlace::Abandonado;
        if (r.abandonada) return r;
    }

    mayor::LibroMayor libro(datos);
    qint64 total = 0;
    r.abandonada = ejecutarPaso([&] { total = libro.contarLineas(filtro.texto(), filtro.valores); },
                                preguntar) == Desenlace::Abandonado;
    if (r.abandonada) return r;

    Recordset rs;
    r.abandonada = ejecutarPaso([&] { rs = libro.lineas(filtro.texto(), filtro.valores); }, preguntar) ==
                   Desenlace::Abandonado;
    if (r.abandonada) return r;
    // Nothing to show: the result goes back without rows and before the notice is opened.
    if (!rs.abierto() || rs.Eof()) return r;

    DatosCuentaPrincipal principales(datos);
    // Room for the lines plus an estimate of one header for every two lines: 100 lines reserve
    // 151. It only spares reallocations, and more headers still fit.
    r.filas.reserve(static_cast<size_t>(total) + static_cast<size_t>(total / 2) + 1);
    const bool conAviso = !interno;
    if (conAviso) aviso.CartelInicio(QStringLiteral("Cargando Asientos"), true);

    // A new voucher where the store sees one: two letters it keeps apart ("Ñ" and "ñ" on the
    // embedded engine, a Null letter and an empty one) open two headers.
    const bool comoServidor = AgrupaSinBlancosNiMayusculas(datos);
    QVariant comprobanteAnterior[4];
    bool primera = true;
    qint64 lineas = 0;
    int tic = 0;
    qint64 posicion = 0;
    QString principal;
    QString cabecera;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++posicion;
        QVariant v[25];
        for (int i = 0; i < 25; ++i) v[i] = rs.Campo(i);
        // Branch, number and letter joined without separators, the form compared with
        // IDCOMPROBANTE: "0001", "00000012" and "A" give "000100000012A".
        const QString comprobante = texto(v[kSucursal]) + texto(v[kNumero]) + texto(v[kLetra]);
        const QVariant partes[4] = {v[kTC], v[kSucursal], v[kNumero], v[kLetra]};
        // Compares only with the line just before, so it relies on the statement returning the
        // lines of a voucher together.
        if (primera || !mismoComprobanteEnLaBase(comoServidor, partes, comprobanteAnterior)) {
            FilaAsiento cab;
            cab.tipo = TipoFila::Cabecera;
            cab.cuenta = nombreComprobante(v[kTC], v[kSucursal], v[kNumero], v[kLetra]);
            // Kept apart because `cab` is moved into the list below, and the lines that follow
            // need the name for their key.
            cabecera = cab.cuenta;
            cab.descripcion = texto(v[kDetalle]).left(40) + QStringLiteral(" Uneg: ") + texto(v[kUNegocio]);
            r.filas.push_back(std::move(cab));
            lineas = 0;
            primera = false;
        }
        std::copy(std::begin(partes), std::end(partes), std::begin(comprobanteAnterior));

        // The bar of the notice grows from 1 to 51 strokes and then starts again at 1.
        tic = tic > 50 ? 0 : tic;
        ++tic;
        if (conAviso &&
            aviso.Actualizar(QStringLiteral("Cargando Asientos"), QStringLiteral("Espere por Favor"),
                             QString(tic, QLatin1Char('|')))) {
            // The notice is closed before the question is asked and opened again when the person
            // decides to go on.
            aviso.CartelCerrar();
            if (sesion.dialogos.mensaje(mensajes::kDeseaCancelar, estilo::kSiNo,
                                        trelvada::mensajes::kTituloAtencionSinTilde) == respuesta::kSi) {
                r.cancelada = true;
                return r;
            }
            aviso.CartelInicio(QString(), true);
        }
        // Row 25 of 200 draws 12.5. A count of zero would divide by zero, so it draws 100 instead.
        tira.Dibujar(total > 0 ? static_cast<double>(posicion) * 100.0 / static_cast<double>(total) : 100.0,
                     QString());

        FilaAsiento f = filaDeLinea(v, ++lineas);
        f.clave.cabecera = cabecera;
        if (datosCabecera) {
            r.abandonada = ejecutarPaso(
                               [&] {
                                   // The line with sequence 1 carries the principal account
                                   // itself, which saves a query; other lines look it up by
                                   // voucher, month and entry number.
                                   if (v[kSecuencia].toLongLong() == 1) {
                                       principal = texto(v[kCuenta]);
                                   } else if (const auto p = principales.cuentaPrincipal(
                                                  {v[kTC], v[kSucursal], v[kNumero], v[kLetra],
                                                   v[kMesOperativo], v[kNumeroAsiento]})) {
                                       principal = *p;
                                   }
                               },
                               preguntar) == Desenlace::Abandonado;
            // The || skips this step when the one before was abandoned, so the person is not asked
            // twice for the same line.
            r.abandonada = r.abandonada || ejecutarPaso(
                                               [&] {
                                                   const auto [c12, c13] =
                                                       principales.columnas(principal, v[kTC], comprobante);
                                                   f.cuentaPrincipal = c12;
                                                   f.provincia = c13;
                                               },
                                               preguntar) == Desenlace::Abandonado;
            if (r.abandonada) {
                if (conAviso) aviso.CartelCerrar();
                return r;
            }
        }
        r.filas.push_back(std::move(f));
    }
    rs.Cerrar();
    if (conAviso) aviso.CartelCerrar();
    // A sum past the range is no failure a retry mends: said once, in the program's words.
    const PreguntaError desbordeOPreguntar = [&](const ErrorInfo& e) {
        // Other errors get the usual question. An overflow answers "ignore" by itself, because
        // trying again would give the same sum, and leaves `desborde` set for the caller.
        if (!EsDesbordeDeSuma(e)) return preguntar(e);
        r.desborde = true;
        sesion.dialogos.mensaje(mensajes::kSumaFueraDeRango, estilo::kSoloAceptar | estilo::kExclamacion,
                                trelvada::mensajes::kTituloAvisoOperadorMinusculas);
        return respuesta::kIgnorar;
    };
    // Works from the finished rows, so it has to follow the loop, and runs before the transaction
    // is confirmed so that the balances match the lines read.
    if (interno)
        r.abandonada = ejecutarPaso([&] { r.saldos = SaldosAlCargar(sesion, r.filas); },
                                    desbordeOPreguntar) == Desenlace::Abandonado;
    if (interno && !r.abandonada) {
        try {
            r.totales = TotalesDeBase(sesion, filtro);
        } catch (const ErrorTrelvada&) {
            // Left to the window's own read of the totals, which tells the person why (a sum past
            // the range among them).
        }
    }
    // Confirmed last, once lines, balances and totals have all been read from the same state. A
    // load that is not internal has no transaction here.
    if (lectura) lectura->confirmar();
    return r;
}

}  // namespace trelvada::correccion
