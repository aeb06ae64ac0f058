#include "reconciliation/matching/Totales.h"

#include "core/Busquedas.h"
#include "core/Fechas.h"
#include "core/Formatos.h"
#include "platform/ClsUtilidades.h"

namespace trelvada::conciliacion {

namespace {

// A counter label summed row by row: every addition reads the caption back, adds and writes the
// sum at the display decimals. Formatting only happens when the sum has more decimals than the
// label shows; otherwise writing and reading back give the same value.
class Contador {
  public:
    Contador(const core::Sesion& s, const QLocale& l, int decimales) : s_(s), l_(l), divisor_(1) {
        for (int i = decimales; i < 4; ++i) divisor_ *= 10;
    }
    void sumar(Moneda importe) {
        usado_ = true;
        valor_ += importe;
        if (valor_.diezmilesimos() % divisor_ != 0)
            valor_ = ClsUtilidades::ValorMoneda(
                core::FmtMoneda(s_, valor_, core::decimales::kConfigurados, false, 0, l_), l_);
    }
    QString texto() const {
        return usado_ ? core::FmtMoneda(s_, valor_, core::decimales::kConfigurados, false, 0, l_)
                      : QStringLiteral("0.00");
    }

  private:
    const core::Sesion& s_;
    const QLocale& l_;
    std::int64_t divisor_;
    Moneda valor_;
    bool usado_ = false;
};

// The decimals FmtMoneda writes with the current setting.
int decimalesMostrados(const core::Sesion& s, const QLocale& l) {
    const QString cero = core::FmtMoneda(s, Moneda(), core::decimales::kConfigurados, false, 0, l);
    const qsizetype punto = cero.indexOf(l.decimalPoint());
    return punto < 0 ? 0 : static_cast<int>(cero.size() - punto - l.decimalPoint().size());
}

}  // namespace

QString textoDecimalPlano(Moneda valor, const QLocale& locale) {
    QString t = valor.texto(4, false, locale);
    const QString punto = locale.decimalPoint();
    if (t.contains(punto)) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(punto)) t.chop(punto.size());
    }
    return t;
}

Totales CalcularTotales(const core::Sesion& sesion, const ListaConciliacion& izquierda,
                        const ListaConciliacion& derecha, const QLocale& locale) {
    const int d = decimalesMostrados(sesion, locale);
    Contador conc(sesion, locale, d), noConc(sesion, locale, d), izqImp(sesion, locale, d);
    Contador conc2(sesion, locale, d), noConc2(sesion, locale, d), derImp(sesion, locale, d);

    auto sumarLista = [&](const ListaConciliacion& lista, Contador& c, Contador& nc, Contador& sinVinculo) {
        const int colImporte = lista.columnaImporte(), colVinculo = lista.columnaVinculo();
        for (const FilaLista& f : lista.todas()) {
            const Moneda importe = ClsUtilidades::ValorMoneda(f.texto(colImporte), locale);
            if (!f.marcada) {
                nc.sumar(importe);
                continue;
            }
            c.sumar(importe);
            if (f.texto(colVinculo).isEmpty()) sinVinculo.sumar(importe);
        }
    };
    sumarLista(izquierda, conc, noConc, izqImp);
    sumarLista(derecha, conc2, noConc2, derImp);

    Totales t;
    t.totConc = conc.texto();
    t.totNConc = noConc.texto();
    t.izqImp = izqImp.texto();
    t.totConc2 = conc2.texto();
    t.totNConc2 = noConc2.texto();
    t.derImp = derImp.texto();

    const Moneda dif =
        ClsUtilidades::ValorMoneda(t.totConc, locale) - ClsUtilidades::ValorMoneda(t.totConc2, locale);
    t.dif2 = core::FmtMoneda(sesion, dif, core::decimales::kConfigurados, false, 0, locale);
    const Moneda mostrada = ClsUtilidades::ValorMoneda(t.dif2, locale);
    t.dif2Negativa = mostrada.esNegativo();
    if (t.dif2Negativa) t.dif2 = textoDecimalPlano(mostrada.abs(), locale);

    t.difImp = core::FmtMoneda(
        sesion, ClsUtilidades::ValorMoneda(t.izqImp, locale) - ClsUtilidades::ValorMoneda(t.derImp, locale),
        core::decimales::kConfigurados, false, 0, locale);
    return t;
}

Moneda ObtieneSaldoAnt(core::Sesion& sesion, const QString& cuenta, const QString& fechaAct,
                       const QLocale& locale) {
    try {
        const auto fecha = core::LeerFecha(fechaAct);
        if (!fecha) return Moneda();
        Recordset rs = sesion.datos.AbrirConsulta(
            QStringLiteral("SELECT SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE ELSE -IMPORTE END) AS SALDO "
                           "FROM MV_ASIENTOS with(nolock) WHERE CUENTA = ? AND FECHA < ?"),
            {cuenta, fecha->date()});
        if (rs.Eof() || rs.EsNulo(QStringLiteral("SALDO"))) return Moneda();
        const QString texto = core::FmtMoneda(sesion, rs.Importe(QStringLiteral("SALDO")),
                                              core::decimales::kConfigurados, false, 0, locale);
        return ClsUtilidades::ValorMoneda(texto, locale);
    } catch (...) {
        // The panel shows 0 rather than failing.
        return Moneda();
    }
}

Saldos MostrarSaldos(core::Sesion& sesion, const QString& cuenta, const QString& descripcionCuenta,
                     const QString& fechaDesde, const Totales& totales, const QLocale& locale) {
    Saldos s;
    s.cuenta = QStringLiteral("(") + cuenta + QStringLiteral(") ") + descripcionCuenta;
    s.saldoAnt = textoDecimalPlano(ObtieneSaldoAnt(sesion, cuenta, fechaDesde, locale), locale);
    s.saldoAct = core::FmtMoneda(sesion, core::SaldoCuenta(sesion, cuenta, QString()),
                                 core::decimales::kConfigurados, false, 0, locale);
    s.saldoAConc =
        core::FmtMoneda(sesion, totales.totNConc, core::decimales::kConfigurados, false, 0, locale);
    s.saldoConc = core::FmtMoneda(sesion, totales.totConc, core::decimales::kConfigurados, false, 0, locale);
    return s;
}

}  // namespace trelvada::conciliacion
