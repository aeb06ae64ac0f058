/*
 * Gives a new voucher its number, and a journal entry its own, from what the database already
 * holds. A proposal maps the type to the one whose numbering it shares, takes branch, number and
 * letter from the talonarios, then tests them under the caller's own type against the tables of
 * that voucher family and, where needed, moves past numbers in use. Lookups run as steps behind an
 * error dialog, and a step abandoned there ends the routine early. A proposal reserves nothing:
 * the talonario counter advances in a separate commit, which relies on the TalonarioActual that
 * the proposal leaves behind.
 */
#include "entries/Numeracion.h"

#include <QStringList>

#include "core/Busquedas.h"
#include "core/Configuracion.h"
#include "core/Formatos.h"
#include "entries/Mensajes.h"
#include "entries/Talonario.h"
#include "ledger/LibroMayor.h"
#include "platform/RespuestasError.h"

namespace trelvada::asientos {

using detalle::numero;
using detalle::relleno;

namespace {

QString ancho4(const QString& tc) {
    return ClsUtilidades::CodigoAncho(tc, 4);
}

// Blanks around the type and its case do not count, so " oc" and "OC" are the same type.
bool esTipo(const QString& tc, const char* tipo) {
    return tc.trimmed().compare(QLatin1String(tipo), Qt::CaseInsensitive) == 0;
}

bool enLista(const QString& tc, std::initializer_list<const char*> tipos) {
    for (const char* t : tipos)
        if (esTipo(tc, t)) return true;
    return false;
}

}  // namespace

// The text is built once and lives as long as the program, so the reference handed out stays
// valid.
const QString& Numeracion::LetrasValidas() {
    static const QString letras = QStringLiteral("ABCERXM");
    return letras;
}

// Swaps the "L" of the pattern for the letter: "b" with "L_ULTIMO_NRO" gives "B_ULTIMO_NRO", and
// with "VenceL" gives "VenceB". A blank letter raises the error too, so it must be filled in
// before the call.
QString Numeracion::ColumnaLetra(const QString& letra, const QString& patron) {
    const QString l = letra.trimmed().toUpper();
    // The letter becomes part of a column name: only the seven letters that have columns pass.
    if (l.size() != 1 || !LetrasValidas().contains(l))
        throw ErrorTrelvada(3265, mensajes::letraSinNumeracion(letra.trimmed()),
                            QStringLiteral("Numeracion"));
    // The pattern names the letter's place with "L": first ("L_ULTIMO_NRO") or last ("VenceL").
    if (patron.startsWith(QLatin1String("L_"))) return l + patron.mid(1);
    return patron.left(patron.size() - 1) + l;
}

// A blank setting means the type has a numbering of its own, and TC then comes back exactly as
// passed, blanks included.
QString Numeracion::ObtieneTCNumeracion(const QString& TC) {
    const QString compartido = core::Cfg(sesion_, QStringLiteral("NUM_") + TC.trimmed()).trimmed();
    return compartido.isEmpty() ? TC : compartido;
}

// OC is answered false without a query, which is what lets Obtener_Nro_Comprobante carry on to
// chequeoCompras for that type. Asiento is written only when a line is found and otherwise keeps
// the caller's text.
bool Numeracion::ExisteAsiento(const QString& TC, const QString& Sucursal, const QString& Numero,
                               const QString& Letra, QString& Asiento, const QString& Cuenta,
                               bool SinBloqueo) {
    if (esTipo(TC, "OC")) return false;
    // The journal may hold the type right-justified or as typed: both forms are looked for.
    const auto hallado =
        mayor::LibroMayor(sesion_.datos)
            .asientoDeComprobante(ancho4(TC), TC.trimmed(), Sucursal, Numero, Letra, Cuenta, SinBloqueo);
    if (!hallado) return false;
    const QVariant& mes = hallado->mes;
    const QVariant& nro = hallado->numero;
    // Month 7 and entry 123 give "07 - 000123". A null month or number leaves its side empty, but
    // the separator stays.
    Asiento = (mes.isNull() ? QString() : relleno(numero(textoDeVariant(mes)), 2)) + QStringLiteral(" - ") +
              (nro.isNull() ? QString() : relleno(numero(textoDeVariant(nro)), 6));
    return true;
}

// The re-checks are tried in order and the first that fits ends the routine. VJ and the four stock
// types are looked up in tables of their own and do not reach the journal test; the rest are
// tested against the journal before any rule by type applies.
void Numeracion::Obtener_Nro_Comprobante(const QString& TC, QString& Sucursal, QString& Numero,
                                         QString& Letra, bool& PermiteModificar, bool Verificar,
                                         const QString& UNegocio, bool SinNumeracionCompartida) {
    if (TC.isEmpty()) return;
    const QString rutina = QStringLiteral("Obtener_Nro_Comprobante");
    const PreguntaError preguntar = dialogoDeError(sesion_.util, rutina);

    QString tcNumeracion = TC;
    if (ejecutarPaso(
            [&] {
                if (!SinNumeracionCompartida) tcNumeracion = ObtieneTCNumeracion(TC);
            },
            preguntar) == Desenlace::Abandonado)
        return;
    QString hasta;
    // The empty date turns off the talonario's expiry test, and the upper limit received in
    // `hasta` is not used here.
    Obtener_Nro_Comprobante_Contable(tcNumeracion, Sucursal, Numero, Letra, PermiteModificar, QString(),
                                     UNegocio, hasta);
    if (!Verificar) return;

    // The re-check uses the type as the caller passed it, not the shared one.
    if (esTipo(TC, "VJ")) {
        ejecutarPaso([&] { chequeoFamilia(QStringLiteral("MV_VIAJES"), TC, Sucursal, Numero, Letra); },
                     preguntar);
        return;
    }
    if (ClsUtilidades::EstaEnLista(
            TC, {QStringLiteral("AJP"), QStringLiteral("AJN"), QStringLiteral("VS"), QStringLiteral("IR")})) {
        ejecutarPaso([&] { chequeoFamilia(QStringLiteral("V_MV_STOCK"), TC, Sucursal, Numero, Letra); },
                     preguntar);
        return;
    }
    bool enDiario = false;
    if (ejecutarPaso(
            [&] {
                QString asiento;
                enDiario = ExisteAsiento(TC, Sucursal, Numero, Letra, asiento, QString(), true);
            },
            preguntar) == Desenlace::Abandonado)
        return;
    if (enDiario) {
        // The number is already on a journal line, so the next one is taken from the journal
        // itself and not from the talonario's counter.
        ejecutarPaso([&] { proximoNumeroDiario(TC, Sucursal, Numero, Letra); }, preguntar);
        return;
    }
    // These types keep the talonario's number once the journal lacks it; their control rows are
    // left as they are.
    if (enLista(TC, {"OPG", "PG", "FC", "NC", "ND", "NP", "GF", "PR", "RM", "TK", "TKFC", "FP", "EEFC",
                     "EEND", "EENC", "SI", "TRP"}))
        return;
    if (esTipo(TC, "OC")) {
        ejecutarPaso([&] { chequeoCompras(TC, Sucursal, Numero, Letra); }, preguntar);
        return;
    }
    // A control row of a number that no journal line carries is dropped before the number is
    // offered again. The statement looks at the journal itself: an entry another workstation
    // committed since the read above keeps its row, so the unique key still stops the number.
    ejecutarPaso(
        [&] {
            mayor::LibroMayor(sesion_.datos)
                .borrarControlSinAsiento(ancho4(TC), TC.trimmed(), Sucursal, Numero, Letra);
        },
        preguntar);
}

// Keeps the number while the table lacks the voucher; otherwise goes one past the highest of the
// same branch and letter. The key is four characters of branch, eight of number and one of letter,
// so the parts must come in at full width for the first query to match. With "00000007" taken and
// a maximum of "000100000012X", the number becomes "00000013".
void Numeracion::chequeoFamilia(const QString& tabla, const QString& TC, const QString& Sucursal,
                                QString& Numero, const QString& Letra) {
    {
        // The inner block ends this recordset's life before the second query opens.
        Recordset rs = sesion_.datos.AbrirConsulta(
            QStringLiteral("SELECT 1 FROM %1 with(nolock) WHERE TC = ? AND IDCOMPROBANTE = ?").arg(tabla),
            {TC, Sucursal + Numero + Letra});
        if (rs.Eof()) return;
    }
    Recordset rs = sesion_.datos.AbrirConsulta(
        QStringLiteral(
            "SELECT MAX(IDCOMPROBANTE) AS MAXIMO FROM %1 WHERE TC = ? AND SUBSTRING(IDCOMPROBANTE, 1, 4) = ? "
            "AND SUBSTRING(IDCOMPROBANTE, 13, 1) = ?")
            .arg(tabla),
        {TC, Sucursal, Letra});
    // MAX over no rows still returns one row holding a null, so the null test is the one that
    // catches the empty case.
    if (rs.Eof() || rs.EsNulo(QStringLiteral("MAXIMO"))) return;
    // mid counts from 0 and SUBSTRING from 1: the eight digits start at 4 here and at 5 in the SQL
    // text.
    const qint64 ultimo = numero(rs.Texto(QStringLiteral("MAXIMO")).mid(4, 8));
    if (numero(Numero) <= ultimo) Numero = relleno(ultimo + 1, 8);
}

// Replaces the proposal, whatever it was, with one past the journal's highest number for the type,
// branch and letter: "00000041" gives "00000042". With no line for them the series starts at 1.
void Numeracion::proximoNumeroDiario(const QString& TC, const QString& Sucursal, QString& Numero,
                                     const QString& Letra) {
    const auto maximo =
        mayor::LibroMayor(sesion_.datos).ultimoNumeroComprobante(ancho4(TC), TC.trimmed(), Sucursal, Letra);
    if (!maximo) {
        Numero = QStringLiteral("00000001");
        return;
    }
    Numero = relleno(numero(*maximo) + 1, 8);
    if (!esTipo(TC, "CBFP")) return;
    Recordset rs = sesion_.datos.AbrirConsulta(
        QStringLiteral("SELECT MAX(IDCOMPROBANTE) AS MAXIMO FROM V_MV_CPTE WHERE TC = ? AND "
                       "SUBSTRING(IDCOMPROBANTE, 1, 4) = ? AND SUBSTRING(IDCOMPROBANTE, 13, 1) = ?"),
        {TC, Sucursal, Letra});
    if (rs.Eof() || rs.EsNulo(QStringLiteral("MAXIMO"))) return;
    const qint64 ultimo = numero(rs.Texto(QStringLiteral("MAXIMO")).mid(4, 8));
    if (numero(Numero) < ultimo) Numero = relleno(ultimo + 1, 8);
}

void Numeracion::chequeoCompras(const QString& TC, const QString& Sucursal, QString& Numero,
                                const QString& Letra) {
    {
        Recordset rs = sesion_.datos.AbrirConsulta(
            QStringLiteral("SELECT 1 FROM C_MV_CPTE with(nolock) WHERE TC = ? AND IDCOMPROBANTE = ?"),
            {TC, Sucursal + Numero + Letra});
        if (rs.Eof()) return;
    }
    // 99999999 is left out of the maximum: one more would need nine digits and no longer fit the
    // eight-digit number of the key.
    Recordset rs = sesion_.datos.AbrirConsulta(
        QStringLiteral(
            "SELECT MAX(NUMERO) AS MAXIMO FROM C_MV_CPTE with(nolock) WHERE TC = ? AND SUCURSAL = ? "
            "AND LETRA = ? AND NUMERO < '99999999'"),
        {TC, Sucursal, Letra});
    if (rs.Eof() || rs.EsNulo(QStringLiteral("MAXIMO")))
        Numero = QStringLiteral("00000001");
    else
        Numero = relleno(numero(rs.Texto(QStringLiteral("MAXIMO"))) + 1, 8);
}

// Callers can tell three results apart: a subledger code, four blanks when the type has no row or
// its code is not in MA_SUBDIARIOS, and an empty text when a lookup was abandoned.
QString Numeracion::ObtieneTipoRegCont(const QString& TC) {
    const QString rutina = QStringLiteral("ObtieneTipoRegCont$");
    const PreguntaError preguntar = dialogoDeError(sesion_.util, rutina);
    const QString sinSubdiario = QStringLiteral("    ");
    const QString tc = ClsUtilidades::CodigoAncho(TC.trimmed());
    QString resultado;
    bool hecho = false;
    QVariant subdiario;
    bool hay = false;
    if (ejecutarPaso(
            [&] {
                Recordset rs = sesion_.datos.AbrirConsulta(
                    QStringLiteral(
                        "SELECT Subdiario FROM MA_SUBDIARIOSCOMPROBANTES with(nolock) WHERE TC = ?"),
                    {tc});
                hay = !rs.Eof();
                if (hay) subdiario = rs.Campo(QStringLiteral("Subdiario"));
            },
            preguntar) == Desenlace::Abandonado)
        return resultado;
    if (!hay) return sinSubdiario;
    if (ejecutarPaso(
            [&] {
                // A row with a null code is raised as an error instead of passing for a type
                // without a subledger.
                if (subdiario.isNull())
                    throw ErrorTrelvada(94, mensajes::kSinSubdiario, QStringLiteral("ObtieneTipoRegCont"));
                Recordset rs = sesion_.datos.AbrirConsulta(
                    QStringLiteral("SELECT CODIGO FROM MA_SUBDIARIOS with(nolock) WHERE CODIGO = ?"),
                    {subdiario});
                hecho = true;
                resultado = rs.Eof() ? sinSubdiario : ClsUtilidades::ValorNulo(subdiario);
            },
            preguntar) == Desenlace::Abandonado)
        return resultado;
    // `hecho` is still false when the second step ended without its result but was not abandoned;
    // the code from the first table is then returned without its check in MA_SUBDIARIOS.
    return hecho ? resultado : ClsUtilidades::ValorNulo(subdiario);
}

// Goes one past the journal's last number and jumps further only if the cost-centre journal
// already holds that candidate. A last number of 41 gives 42; if the centres hold 42 and end at
// 57, the result is 58. The three steps share `candidato`, so their order matters.
qint64 Numeracion::ObtieneProximoNroAsiento(int Mes, int Periodo, const QString& TipoReg) {
    const QString rutina = QStringLiteral("ObtieneProximoNroAsiento");
    mayor::LibroMayor libro(sesion_.datos);
    qint64 candidato = 1;
    bool enCentros = false;
    const bool seguir =
        ejecutarPasos({[&] {
                           // Inside the entry's transaction: the ledger store holds the range until its
                           // commit.
                           if (const auto ultimo = libro.ultimoNumeroAsiento(Mes, Periodo, TipoReg))
                               candidato = *ultimo + 1;
                       },
                       [&] { enCentros = libro.numeroEnCentros(Mes, Periodo, TipoReg, candidato); },
                       [&] {
                           if (!enCentros) return;
                           if (const auto ultimo = libro.ultimoNumeroAsientoCentros(Mes, Periodo, TipoReg))
                               candidato = *ultimo + 1;
                       }},
                      dialogoDeError(sesion_.util, rutina));
    // Candidates start at 1, which leaves 0 free to tell the caller that the person gave up.
    return seguir ? candidato : 0;
}

}  // namespace trelvada::asientos
