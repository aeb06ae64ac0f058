/*
 * Turns the rows of the two lists into counter captions with their amounts, and reads an account's
 * balances for the panel. Both total routines share one calculation, which fills its counters from
 * a list's kept sums when the list can give them and row by row otherwise. The differences are
 * taken from the finished counters, so both lists must be summed first, and a counter past the
 * money range takes the difference built on it along.
 */
#include "reconciliation/matching/Totales.h"

#include "core/Busquedas.h"
#include "core/Fechas.h"
#include "core/Formatos.h"
#include "ledger/LibroMayor.h"
#include "platform/ClsAccesoDatos.h"
#include "platform/ClsUtilidades.h"

namespace trelvada::conciliacion {

namespace {

// A counter label summed row by row: every addition takes the label's value, adds and keeps the
// sum at the decimals the label shows (halves to even), as reading the caption back would. A sum
// past the money range stops the counter: it shows kFueraDeRango from then on.
class Contador {
  public:
    // Capped at four because a Moneda counts ten-thousandths: a label set to six decimals still
    // sums at four.
    Contador(const core::Sesion& s, const QLocale& l, int decimales)
        : s_(s), l_(l), decimales_(std::min(decimales, 4)) {}
    // The result depends on the single rows, not on their exact sum: at two decimals three rows of
    // 0.005 leave 0.00, since every step rounds the half to the even 0.00, while the exact 0.015
    // would give 0.02. Once desborde_ is set later rows are ignored, even ones that would bring
    // the sum back into range.
    void sumar(Moneda importe) {
        if (desborde_) return;
        usado_ = true;
        const auto suma = valor_.mas(importe);
        if (!suma) {
            desborde_ = true;
            return;
        }
        // A sum that fits can still be refused when it is rounded; that counts as the same
        // overflow.
        try {
            valor_ = suma->redondeado(decimales_, Moneda::Redondeo::MitadPar);
        } catch (const ErrorTrelvada&) {
            desborde_ = true;
        }
    }
    // The counter as the rows of a class leave it when their sum needs no rounding on the way.
    void fijar(const SumasLista::Suma& suma) {
        // Goes by rows, not by money: rows that cancel out to zero are still formatted, while a
        // class without rows keeps the fixed "0.00".
        usado_ = suma.filas > 0;
        valor_ = Moneda::desdeDiezmilesimos(suma.diezmilesimos);
    }
    bool desborde() const { return desborde_; }
    Moneda valor() const { return valor_; }
    QString texto() const {
        if (desborde_) return kFueraDeRango;
        return usado_ ? core::FmtMoneda(s_, valor_, core::decimales::kConfigurados, false, 0, l_)
                      : QStringLiteral("0.00");
    }

  private:
    const core::Sesion& s_;
    const QLocale& l_;
    int decimales_;
    Moneda valor_;
    bool usado_ = false;
    bool desborde_ = false;
};

}  // namespace

// From "12.5000" the zeros go and "12.5" stays; from "50.0000" the separator left at the end goes
// too, giving "50".
QString textoDecimalPlano(Moneda valor, const QLocale& locale) {
    QString t = valor.texto(4, false, locale);
    const QString punto = locale.decimalPoint();
    // Without this test a text with no separator would lose digits that count: "100" would become
    // "1".
    if (t.contains(punto)) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(punto)) t.chop(punto.size());
    }
    return t;
}

namespace {

// With conSumas false the rows are always passed over. The two lists are decided separately, so
// one may take its kept sums while the other is added row by row.
Totales calcular(const core::Sesion& sesion, const ListaConciliacion& izquierda,
                 const ListaConciliacion& derecha, const QLocale& locale, bool conSumas) {
    const int d = DecimalesMostrados(&sesion, core::decimales::kConfigurados, locale);
    Contador conc(sesion, locale, d), noConc(sesion, locale, d), izqImp(sesion, locale, d);
    Contador conc2(sesion, locale, d), noConc2(sesion, locale, d), derImp(sesion, locale, d);
    // The checked rows of the whole reconciliation, a side each: the shown ones, then the hidden.
    Contador concEnLaConciliacion(sesion, locale, d), conc2EnLaConciliacion(sesion, locale, d);

    // A list showing a linked checked row of 100, an unlinked checked row of 40 and an unchecked
    // row of 30, and hiding a row of 10, gives c 140, nc 30, sinVinculo 40 and enLaConciliacion
    // 150.
    auto sumarLista = [&](const ListaConciliacion& lista, Contador& c, Contador& nc, Contador& sinVinculo,
                          Contador& enLaConciliacion) {
        // Sums that need no rounding on the way are the running totals without a pass.
        if (const auto sumas = conSumas ? lista.sumasExactas(std::min(d, 4)) : std::nullopt) {
            c.fijar(sumas->marcadas);
            nc.fijar(sumas->sinMarcar);
            sinVinculo.fijar(sumas->marcadasSinVinculo);
            enLaConciliacion.fijar(sumas->marcadas + sumas->ocultas);
            return;
        }
        const int decimales = lista.decimalesImporte();
        for (const FilaLista& f : lista.mostradas()) {
            const Moneda importe = ListaConciliacion::importeMostrado(f, decimales);
            if (!f.marcada) {
                nc.sumar(importe);
                continue;
            }
            c.sumar(importe);
            enLaConciliacion.sumar(importe);
            if (f.vinculo.isEmpty()) sinVinculo.sumar(importe);
        }
        // Hidden rows count as checked without a look at marcada. They come after the shown ones,
        // and that order is part of the result because rounding after every row makes the sequence
        // of additions matter.
        for (const FilaLista& f : lista.ocultas())
            enLaConciliacion.sumar(ListaConciliacion::importeMostrado(f, decimales));
    };
    sumarLista(izquierda, conc, noConc, izqImp, concEnLaConciliacion);
    sumarLista(derecha, conc2, noConc2, derImp, conc2EnLaConciliacion);

    Totales t;
    // After an overflow the amount is the last partial sum that fitted, not a total, so whoever
    // uses it must look at desborde first.
    const auto tomar = [&t](const Contador& c, QString& texto, Moneda& valor, const char* nombre) {
        texto = c.texto();
        valor = c.valor();
        if (c.desborde()) t.desborde << QString::fromLatin1(nombre);
    };
    tomar(conc, t.totConc, t.conc, "lblTotConc");
    tomar(noConc, t.totNConc, t.noConc, "lblTotNConc");
    tomar(izqImp, t.izqImp, t.izq, "lblIZQImp");
    tomar(conc2, t.totConc2, t.conc2, "lblTotConc2");
    tomar(noConc2, t.totNConc2, t.noConc2, "lblTotNConc2");
    tomar(derImp, t.derImp, t.der, "lblDerImp");
    tomar(concEnLaConciliacion, t.saldoConc, t.conciliado, "lblSaldoConc");

    // A difference of two totals, or nothing when either is past the range or the difference is.
    const auto diferencia = [&](const Contador& a, const Contador& b) -> std::optional<Moneda> {
        if (a.desborde() || b.desborde()) return std::nullopt;
        const auto r = a.valor().menos(b.valor());
        if (!r) return std::nullopt;
        try {
            return r->redondeado(std::min(d, 4), Moneda::Redondeo::MitadPar);
        } catch (const ErrorTrelvada&) {
            return std::nullopt;
        }
    };
    if (const auto dif = diferencia(concEnLaConciliacion, conc2EnLaConciliacion)) {
        t.dif = *dif;
        t.dif2Negativa = dif->esNegativo();
        // A negative difference is written without its sign, which dif2Negativa carries instead:
        // -12.5 gives "12.5" with the flag set, while t.dif keeps -12.5.
        t.dif2 = t.dif2Negativa
                     ? textoDecimalPlano(dif->abs(), locale)
                     : core::FmtMoneda(sesion, *dif, core::decimales::kConfigurados, false, 0, locale);
    } else {
        t.dif2 = kFueraDeRango;
        t.desborde << QStringLiteral("LblDif2");
    }
    if (const auto dif = diferencia(izqImp, derImp)) {
        t.difIzqDer = *dif;
        t.difImp = core::FmtMoneda(sesion, *dif, core::decimales::kConfigurados, false, 0, locale);
    } else {
        t.difImp = kFueraDeRango;
        t.desborde << QStringLiteral("lblDifImp");
    }
    return t;
}

}  // namespace

Totales CalcularTotales(const core::Sesion& sesion, const ListaConciliacion& izquierda,
                        const ListaConciliacion& derecha, const QLocale& locale) {
    return calcular(sesion, izquierda, derecha, locale, true);
}

Totales CalcularTotalesFilaPorFila(const core::Sesion& sesion, const ListaConciliacion& izquierda,
                                   const ListaConciliacion& derecha, const QLocale& locale) {
    return calcular(sesion, izquierda, derecha, locale, false);
}

// An empty selection gives zero, not nullopt, so a caller can tell "no rows" from a sum past the
// range.
std::optional<Moneda> SumaDeFilas(const core::Sesion& sesion, const ListaConciliacion& lista,
                                  const std::vector<qint64>& filas, const QLocale& locale) {
    Contador suma(sesion, locale, DecimalesMostrados(&sesion, core::decimales::kConfigurados, locale));
    const int decimales = lista.decimalesImporte();
    for (const qint64 i : filas) suma.sumar(ListaConciliacion::importeMostrado(lista.fila(i), decimales));
    if (suma.desborde()) return std::nullopt;
    return suma.valor();
}

Moneda ObtieneSaldoAnt(core::Sesion& sesion, const QString& cuenta, const QString& fechaAct,
                       const QLocale& locale) {
    try {
        const auto fecha = core::LeerFecha(fechaAct);
        if (!fecha) return Moneda();
        const auto saldo = mayor::LibroMayor(sesion.datos).saldoAnterior(cuenta, fecha->date());
        if (!saldo) return Moneda();
        const int d = DecimalesMostrados(&sesion, core::decimales::kConfigurados, locale);
        return saldo->redondeado(std::min(d, 4), Moneda::Redondeo::MitadPar);
    } catch (const ErrorTrelvada& e) {
        // A balance past the money range is told, never shown as 0.
        if (e.info().numero == errores::kDesborde || e.info().numero == nativo::kDesbordeAritmetico) throw;
        return Moneda();
    } catch (...) {
        // The panel shows 0 rather than failing.
        return Moneda();
    }
}

Saldos MostrarSaldos(core::Sesion& sesion, const QString& cuenta, const QString& descripcionCuenta,
                     const QString& fechaDesde, const QLocale& locale) {
    Saldos s;
    s.cuenta = QStringLiteral("(") + cuenta + QStringLiteral(") ") + descripcionCuenta;
    // This balance arrives rounded, with failures other than an overflow already turned into 0.
    // SaldoCuenta below has no such cover here, so an error it raises reaches the caller.
    s.anterior = ObtieneSaldoAnt(sesion, cuenta, fechaDesde, locale);
    s.saldoAnt = textoDecimalPlano(s.anterior, locale);
    s.actual = core::SaldoCuenta(sesion, cuenta, QString());
    s.saldoAct = core::FmtMoneda(sesion, s.actual, core::decimales::kConfigurados, false, 0, locale);
    return s;
}

}  // namespace trelvada::conciliacion
