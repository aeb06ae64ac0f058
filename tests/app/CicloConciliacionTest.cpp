// The reconciliation's header and lifecycle through the real window (offscreen), as the person
// drives it: loading again what is open, a finalized or read-only reconciliation, the refusal of a
// reversed period, and what a command's unexpected failure shows.
#include <QApplication>
#include <stdexcept>

#include "VolcadoTablas.h"
#include "endtoend/CaminoConciliacion.h"
#include "platform/forms/UtilVox.h"
#include "reconciliation/loading/RecargaConciliacion.h"
#include "reconciliation/matching/LiberarFilas.h"
#include "reconciliation/window/forms/FrmTrelvada.h"

namespace trelvada::prueba {
namespace {

class Ciclo : public CaminoConciliacion {
  protected:
    explicit Ciclo(const QString& modo = QString()) : CaminoConciliacion(modo) {
        e.ejecutar(
            "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, Titulo, MedioDePago, TipoVista) "
            "VALUES ('1110', NULL, 'Banco Prueba', 0, 'DB', 'BC')");
        asiento(QStringLiteral("1110"), "2024-01-05", "D", "100.00", 1);
        asiento(QStringLiteral("1110"), "2024-01-10", "H", "300.00", 2, "OP");
        asiento(QStringLiteral("1110"), "2024-01-15", "D", "200.00", 3);
        asiento(QStringLiteral("1110"), "2024-01-20", "H", "50.00", 4, "OP");
        aviso.procesarEventos = [] { QApplication::processEvents(); };
    }

    // Number 1, its date, the bank account and the first period typed.
    void encabezado(const char* desde = "01/01/2024", const char* hasta = "31/01/2024") {
        tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), QStringLiteral("1110"),
                       {QString::fromLatin1(desde), QString::fromLatin1(hasta)});
    }
    // The bank's statement of reconciliation 1, one movement for each ledger line, stored as an
    // import stores it, and the right list reloaded.
    void extracto() {
        extractoGuardado(
            {{"2024-01-05", 100}, {"2024-01-10", -300}, {"2024-01-15", 200}, {"2024-01-20", -50}});
    }
    // The ID of the row of a list with this amount.
    static qint64 idDe(const ListaConciliacion& l, int importe) {
        for (qint64 i = 0; i < l.cantidadMostradas(); ++i)
            if (l.importe(i) == Moneda::desdeEntero(importe)) return l.id(i);
        return 0;
    }
    // Reconciliation 1 loaded with its statement and saved with nothing ticked; the window is
    // left for number 2.
    void guardada() {
        encabezado();
        clic(ctl::CmdEjecutar);
        extracto();
        barra1(BotonUtilVox::Grabar);
        ASSERT_EQ(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("2"));
        e.dialogos.limpiar();
    }
    // The stored left rows of reconciliation 1, as "ID:amount:checked:link".
    QStringList guardadasIzquierdaTexto() {
        QStringList r;
        for (const auto& f : izquierda())
            r << QStringLiteral("%1:%2:%3:%4").arg(f.id).arg(f.importe).arg(f.conciliado).arg(f.vinculo);
        return r;
    }
    bool dijo(const QString& parte) const {
        for (const QString& t : e.dialogos.textos())
            if (t.contains(parte)) return true;
        return false;
    }
    qint64 marcadas(const ListaConciliacion& l) const {
        qint64 n = 0;
        for (qint64 i = 0; i < l.cantidadMostradas(); ++i) n += l.fila(i).marcada ? 1 : 0;
        return n;
    }
};

// "Cargar >>>" on a stored reconciliation that is open appends the ledger's new lines and keeps
// both lists as the person left them (a pair just linked stays shown, ticked and linked): its
// number is not opened again, nor its statement reloaded.
TEST_F(Ciclo, CargarSobreLaConciliacionAbiertaConservaLoNoGrabado) {
    guardada();
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    ASSERT_EQ(m.Lvw.cantidadMostradas(), 4);
    ASSERT_EQ(m.Lvw2.cantidadMostradas(), 4);
    const qint64 izq = idDe(m.Lvw, 100), der = idDe(m.Lvw2, 100);
    marcar(Lado::Izquierda, izq);
    marcar(Lado::Derecha, der);
    clic(ctl::CmdConciliar);
    asiento(QStringLiteral("1110"), "2024-01-25", "D", "75.00", 5);
    clic(ctl::CmdEjecutar);
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 5);
    EXPECT_EQ(m.Lvw2.cantidadMostradas(), 4);
    EXPECT_EQ(marcadas(m.Lvw), 1);
    EXPECT_EQ(marcadas(m.Lvw2), 1);
    ASSERT_TRUE(marcada(Lado::Izquierda, izq));
    ASSERT_TRUE(marcada(Lado::Derecha, der));
    EXPECT_EQ(m.Lvw.fila(fila(m.Lvw, izq)).vinculo, vinculo({der}));
    EXPECT_FALSE(m.habilitado(ctl::CmdEjecutar));
    EXPECT_EQ(izquierda().size(), 5u);
}

// Reconciliation 1 of the window's mode loaded and saved with nothing ticked; the window is left
// for number 2. In account mode both periods are January, and two credits pair with the debits.
class PorModo : public Ciclo {
  protected:
    explicit PorModo(const char* modo)
        : Ciclo(QString::fromLatin1(modo)), banco_(QLatin1String(modo).isEmpty()) {}
    bool banco() const { return banco_; }
    void guardadaDelModo() {
        if (banco()) return guardada();
        asiento(QStringLiteral("1110"), "2024-01-06", "H", "100.00", 6, "OP");
        asiento(QStringLiteral("1110"), "2024-01-16", "H", "200.00", 7, "OP");
        encabezado();
        tipear(QStringLiteral("FechaD2"), QStringLiteral("01/01/2024"));
        tipear(QStringLiteral("FechaH2"), QStringLiteral("31/01/2024"));
        clic(ctl::CmdEjecutar);
        barra1(BotonUtilVox::Grabar);
        ASSERT_EQ(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("2"));
        e.dialogos.limpiar();
    }
    // A list's rows as "ID:checked:link", in ID order.
    static QStringList estado(const ListaConciliacion& l) {
        QStringList r;
        for (const FilaLista& f : l.mostradas())
            r << QStringLiteral("%1:%2:%3").arg(f.id, 6, 10, QLatin1Char('0')).arg(f.marcada).arg(f.vinculo);
        r.sort();
        return r;
    }

  private:
    bool banco_;
};

class CargarSobreLaAbierta : public PorModo, public ::testing::WithParamInterface<const char*> {
  protected:
    CargarSobreLaAbierta() : PorModo(GetParam()) {}
};

// "Cargar >>>" on the opened stored reconciliation after "Comparar" paired rows, nothing saved:
// both lists keep their rows, ticks and links as they stand, and only the ledger's new lines are
// appended (and stored).
TEST_P(CargarSobreLaAbierta, ConservaLoComparadoYAgregaSoloLoNuevo) {
    guardadaDelModo();
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    barra2("Comparar");
    const QStringList izquierdaAntes = estado(m.Lvw), derechaAntes = estado(m.Lvw2);
    ASSERT_EQ(marcadas(m.Lvw), banco() ? 4 : 2);
    asiento(QStringLiteral("1110"), "2024-01-25", "D", "75.00", 8);
    if (!banco()) asiento(QStringLiteral("1110"), "2024-01-26", "H", "75.00", 9, "OP");

    clic(ctl::CmdEjecutar);
    const QStringList izquierdaDespues = estado(m.Lvw), derechaDespues = estado(m.Lvw2);
    ASSERT_EQ(izquierdaDespues.size(), izquierdaAntes.size() + 1);
    ASSERT_EQ(derechaDespues.size(), derechaAntes.size() + (banco() ? 0 : 1));
    for (const QString& f : izquierdaAntes) EXPECT_TRUE(izquierdaDespues.contains(f)) << f.toStdString();
    for (const QString& f : derechaAntes) EXPECT_TRUE(derechaDespues.contains(f)) << f.toStdString();
    EXPECT_EQ(static_cast<qint64>(izquierda().size()), m.Lvw.cantidadMostradas());
    EXPECT_EQ(static_cast<qint64>(derecha().size()), m.Lvw2.cantidadMostradas());
    EXPECT_FALSE(m.habilitado(ctl::CmdEjecutar));
}

INSTANTIATE_TEST_SUITE_P(Modos, CargarSobreLaAbierta, ::testing::Values("", "CTA"), [](const auto& info) {
    return std::string(QLatin1String(info.param).isEmpty() ? "banco" : "cuenta");
});

// A stored reconciliation whose stored period is reversed (as another program may keep it) opens
// with that period's end locked: it is saved and finalized as it stands, never refused for a period
// the person cannot type.
struct CasoGuardadoInvertido {
    const char* nombre;
    const char* modo;
    const char* desde;  // the header's columns of the reversed period
    const char* hasta;
    const char* cajaHasta;
};
class GuardadoInvertido : public PorModo, public ::testing::WithParamInterface<CasoGuardadoInvertido> {
  protected:
    GuardadoInvertido() : PorModo(GetParam().modo) {}
};

TEST_P(GuardadoInvertido, SeGrabaYSeFinalizaComoEsta) {
    const CasoGuardadoInvertido& c = GetParam();
    guardadaDelModo();
    e.ejecutar(QStringLiteral("UPDATE MV_CONCILIACION_CAB SET %1 = '2024-01-31', %2 = '2024-01-01'")
                   .arg(QLatin1String(c.desde), QLatin1String(c.hasta)));

    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    ASSERT_FALSE(m.TxtFields.habilitada(QString::fromLatin1(c.cajaHasta)));
    e.dialogos.limpiar();
    barra1(BotonUtilVox::Grabar);
    EXPECT_TRUE(e.dialogos.textos().isEmpty()) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("2"));

    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    barra2("Comparar");
    ASSERT_EQ(marcadas(m.Lvw), m.Lvw.cantidadMostradas());
    finalizarConSi();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, GuardadoInvertido,
    ::testing::Values(CasoGuardadoInvertido{"banco", "", "FechaDesde", "FechaHasta", "FechaH"},
                      CasoGuardadoInvertido{"cuentaIzquierdo", "CTA", "FechaDesde", "FechaHasta", "FechaH"},
                      CasoGuardadoInvertido{"cuentaDerecho", "CTA", "FECHADESDE2", "FECHAHASTA2", "FechaH2"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// "Aplicar" with no reconciliation open (the header still being typed, or the window reset after
// a save) is refused and stores nothing: no header for the number in the box, no lock, and a
// stored reconciliation whose number was typed without Enter keeps its header as it was.
TEST_F(Ciclo, AplicarSinConciliacionAbiertaNoGrabaNada) {
    const auto cabecera = [this] {
        Recordset rs = e.datos().AbrirConsulta(
            QStringLiteral("SELECT Cuenta, FechaDesde, FechaHasta, Finalizada FROM MV_CONCILIACION_CAB "
                           "WHERE Idconciliacion = ?"),
            {numero()});
        const QString r = rs.Eof()
                              ? QString()
                              : QStringLiteral("%1|%2|%3|%4")
                                    .arg(rs.Texto(QStringLiteral("Cuenta")),
                                         fechaDeVariant(rs.Campo(QStringLiteral("FechaDesde"))).toString(),
                                         fechaDeVariant(rs.Campo(QStringLiteral("FechaHasta"))).toString())
                                    .arg(rs.Entero(QStringLiteral("Finalizada")));
        ClsAccesoDatos::CerrarRecordset(rs);
        return r.toStdString();
    };
    const auto aplicar = [this] {
        e.dialogos.limpiar();
        clic(ctl::CmdConciliar);
        EXPECT_EQ(e.dialogos.textos().join(QStringLiteral(" | ")).toStdString(),
                  conciliacion::mensajes::kMensajeSinConciliacion.toStdString());
    };

    // Reconciliation 1 finalized; the window is reset and proposes number 2.
    encabezado();
    clic(ctl::CmdEjecutar);
    extracto();
    barra2("Comparar");
    finalizarConSi();
    const std::string guardada = cabecera();
    ASSERT_EQ(guardada, QStringLiteral("1110|%1|%2|1")
                            .arg(QDate(2024, 1, 1).toString(), QDate(2024, 1, 31).toString())
                            .toStdString());
    const qint64 lineas = e.contar(QStringLiteral("MV_CONCILIACION"));
    ASSERT_GT(lineas, 0);

    // The proposed number, with only a period typed.
    tipear(QStringLiteral("FechaD"), QStringLiteral("01/02/2024"));
    ASSERT_EQ(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("2"));
    aplicar();
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_CAB")), 1);
    EXPECT_EQ(bloqueos(), 0);

    // The stored number typed, without Enter.
    auto* caja = qobject_cast<QLineEdit*>(
        v.ventana.cajas()->caja(m.TxtFields.IndiceCampo(QStringLiteral("IdConciliacion"))));
    ASSERT_NE(caja, nullptr);
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, QStringLiteral("1"));
    ASSERT_EQ(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("1"));
    aplicar();
    EXPECT_EQ(cabecera(), guardada);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION")), lineas);
    EXPECT_EQ(bloqueos(), 0);
}

// A finalized reconciliation offers no load, and a correction made from it is not answered with
// the refusal of a change to it: it is shown as stored.
TEST_F(Ciclo, UnaFinalizadaNoOfreceCargarYCorregirNoTerminaEnRechazo) {
    encabezado();
    clic(ctl::CmdEjecutar);
    extracto();
    barra2("Comparar");
    ASSERT_EQ(marcadas(m.Lvw), 4);
    finalizarConSi();
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    ASSERT_TRUE(m.SoloLectura);
    EXPECT_FALSE(m.habilitado(ctl::CmdEjecutar));
    EXPECT_FALSE(v.ventana.widget(ctl::CmdEjecutar)->isEnabled());
    clic(ctl::ChkConciliados);
    ASSERT_EQ(m.Lvw.cantidadMostradas(), 4);
    const QStringList antes = guardadasIzquierdaTexto();
    v.seleccionar(Lado::Izquierda, 0);
    e.dialogos.limpiar();
    clic(ctl::CmdModificar);
    EXPECT_EQ(v.correcciones.size(), 1u);
    EXPECT_FALSE(dijo(conciliacion::mensajes::kMensajeFinalizada))
        << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 4);
    EXPECT_EQ(guardadasIzquierdaTexto(), antes);
}

// A period whose end comes before its start is refused, naming both dates, whichever of its boxes
// was typed: before the first load nothing is stored and the number is not used up; after it (only
// the first "Desde" is then open) the save stores nothing and the header keeps the period the load
// stored. In account mode the second period is checked too.
struct CasoPeriodo {
    const char* nombre;
    const char* modo;
    const char* caja;  // the box typed so that the period is reversed
    const char* tipeado;
    const char* hasta;  // the dates the message names
    const char* desde;
    bool trasCargar;  // typed after the first load (else before it)
};

class PeriodoInvertido : public Ciclo, public ::testing::WithParamInterface<CasoPeriodo> {
  protected:
    PeriodoInvertido() : Ciclo(QString::fromLatin1(GetParam().modo)) {}
};

TEST_P(PeriodoInvertido, SeRechazaNombrandoLasDosFechas) {
    const CasoPeriodo& c = GetParam();
    const bool banco = QLatin1String(c.modo).isEmpty();
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    tipear(QStringLiteral("Fecha"), QStringLiteral("31/01/2024"));
    tipear(QStringLiteral("CUENTA"), QStringLiteral("1110"));
    for (const auto& [caja, texto] :
         {std::pair{"FechaD", "01/01/2024"}, std::pair{"FechaH", "31/01/2024"},
          std::pair{"FechaD2", "01/02/2024"}, std::pair{"FechaH2", "29/02/2024"}}) {
        if (banco && QLatin1String(caja).endsWith(QLatin1Char('2'))) continue;
        const bool invertida = !c.trasCargar && QLatin1String(caja) == QLatin1String(c.caja);
        tipear(QString::fromLatin1(caja), QString::fromLatin1(invertida ? c.tipeado : texto));
    }
    if (c.trasCargar) {
        clic(ctl::CmdEjecutar);
        // The load locks every box of the periods but the first "Desde".
        for (const char* caja : {"FechaH", "FechaD2", "FechaH2"}) {
            if (banco && QLatin1String(caja).endsWith(QLatin1Char('2'))) continue;  // not shown
            EXPECT_FALSE(m.TxtFields.habilitada(QString::fromLatin1(caja))) << caja;
        }
        tipear(QString::fromLatin1(c.caja), QString::fromLatin1(c.tipeado));
    }
    const qint64 cabeceras = e.contar(QStringLiteral("MV_CONCILIACION_CAB"));
    const qint64 lineas = e.contar(QStringLiteral("MV_CONCILIACION"));
    const qint64 bloqueos = e.contar(QStringLiteral("V_MV_CTROL_CPTE"), QStringLiteral("TC = 'TRVD'"));
    for (const char* orden : {"Cargar", "GRABAR"}) {
        if (c.trasCargar && QLatin1String(orden) == QLatin1String("Cargar")) continue;  // loaded once
        SCOPED_TRACE(orden);
        e.dialogos.limpiar();
        if (QLatin1String(orden) == QLatin1String("Cargar"))
            clic(ctl::CmdEjecutar);
        else
            barra1(BotonUtilVox::Grabar);
        ASSERT_EQ(e.dialogos.textos().size(), 1) << e.dialogos.textos().join(" | ").toStdString();
        const QString texto = e.dialogos.textos().first();
        EXPECT_TRUE(texto.contains(QString::fromLatin1(c.hasta))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromLatin1(c.desde))) << texto.toStdString();
        EXPECT_TRUE(m.HuboError);
        EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_CAB")), cabeceras);
        EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION")), lineas);
        EXPECT_EQ(e.contar(QStringLiteral("V_MV_CTROL_CPTE"), QStringLiteral("TC = 'TRVD'")), bloqueos);
        EXPECT_EQ(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("1"));
    }
    if (!c.trasCargar) {
        EXPECT_EQ(cabeceras, 0);
        EXPECT_EQ(bloqueos, 0);
        EXPECT_TRUE(m.habilitado(ctl::CmdEjecutar));
        return;
    }
    // The header keeps the period the load stored.
    EXPECT_EQ(e.valor("SELECT FechaDesde || ' ' || FechaHasta FROM MV_CONCILIACION_CAB").toString(),
              QStringLiteral("2024-01-01 2024-01-31"));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PeriodoInvertido,
    ::testing::Values(
        CasoPeriodo{"bancoDesde", "", "FechaD", "15/02/2024", "31/01/2024", "15/02/2024", false},
        CasoPeriodo{"bancoHasta", "", "FechaH", "31/12/2023", "31/12/2023", "01/01/2024", false},
        CasoPeriodo{"bancoDesdeTrasCargar", "", "FechaD", "15/02/2024", "31/01/2024", "15/02/2024", true},
        CasoPeriodo{"cuentaDesde", "CTA", "FechaD", "15/02/2024", "31/01/2024", "15/02/2024", false},
        CasoPeriodo{"cuentaHasta", "CTA", "FechaH", "31/12/2023", "31/12/2023", "01/01/2024", false},
        CasoPeriodo{"cuentaDesde2", "CTA", "FechaD2", "15/03/2024", "29/02/2024", "15/03/2024", false},
        CasoPeriodo{"cuentaHasta2", "CTA", "FechaH2", "31/01/2024", "31/01/2024", "01/02/2024", false},
        CasoPeriodo{"cuentaDesdeTrasCargar", "CTA", "FechaD", "15/02/2024", "31/01/2024", "15/02/2024",
                    true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// "Finalizar" reads what is pending from what is stored: a pending line of the number that the list
// does not show (another program of the suite stored it meanwhile) keeps the reconciliation from
// being finalized, every listed row ticked or not.
TEST_F(Ciclo, FinalizarMiraLoPendienteGuardado) {
    encabezado();
    clic(ctl::CmdEjecutar);
    extracto();
    for (qint64 i = 0; i < m.Lvw.cantidadMostradas(); ++i) marcar(Lado::Izquierda, m.Lvw.id(i));
    e.ejecutar(
        "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], "
        "PERIODO, TIPO_REG, FECHAMOV, IMPORTE, CONCEPTO, CONCILIADO) "
        "VALUES (?, '1110', 1, 1, 99, 2024, 'A', '2024-01-25', 70000, 'OTRO', 0)",
        {numero()});
    e.dialogos.limpiar();
    e.dialogos.porTexto = [](const QString&, int) -> std::optional<int> { return respuesta::kSi; };
    barra2("Finalizar");
    EXPECT_TRUE(e.dialogos.textos().contains(conciliacion::mensajes::kSinConciliar))
        << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_CAB"), QStringLiteral("Finalizada = 1")), 0);
}

// A period box emptied, or holding what is no date, with or without Enter: no command that stores
// the header stores it ("GRABAR", the "Sí" of "¿Grabar los cambios…?", "Finalizar"). Each is refused
// as the box's own validation refuses it, nothing is written, and what was typed and ticked stays.
// Before the first load every box the mode shows can be typed; after it, the first "Desde" only.
struct CasoCajaPeriodo {
    const char* nombre;
    const char* modo;
    const char* caja;
    const char* texto;
    bool trasCargar;
};

class CajaDePeriodoSinFecha : public Ciclo, public ::testing::WithParamInterface<CasoCajaPeriodo> {
  protected:
    CajaDePeriodoSinFecha() : Ciclo(QString::fromLatin1(GetParam().modo)) {}
};

TEST_P(CajaDePeriodoSinFecha, NingunaOrdenLaGuarda) {
    const CasoCajaPeriodo& c = GetParam();
    const bool banco = QLatin1String(c.modo).isEmpty();
    QStringList periodo{QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024")};
    if (!banco) periodo << QStringLiteral("01/01/2024") << QStringLiteral("31/01/2024");
    tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), QStringLiteral("1110"), periodo);
    if (c.trasCargar) {
        clic(ctl::CmdEjecutar);
        if (banco) extracto();
        marcar(Lado::Izquierda, m.Lvw.id(0));
        ASSERT_TRUE(m.Lvw.hayPorGrabar());
    }
    const QString caja = QString::fromLatin1(c.caja);
    ASSERT_TRUE(m.TxtFields.habilitada(caja));
    m.TxtFields.fijarTexto(caja, QString::fromLatin1(c.texto));
    const QString esperado = QLatin1String(c.texto).isEmpty()
                                 ? conciliacion::mensajes::kFaltanFechas
                                 : conciliacion::mensajes::fechaIncorrectaDe(QString::fromLatin1(c.texto));
    const QStringList antes = volcado(e.datos());
    enum class Orden { Grabar, SiAGrabarLosCambios, Finalizar };
    for (const Orden orden : {Orden::Grabar, Orden::SiAGrabarLosCambios, Orden::Finalizar}) {
        if (orden == Orden::SiAGrabarLosCambios && !c.trasCargar) continue;  // nothing unsaved to ask of
        SCOPED_TRACE(static_cast<int>(orden));
        e.dialogos.limpiar();
        e.dialogos.porTexto = [](const QString&, int) -> std::optional<int> { return respuesta::kSi; };
        switch (orden) {
            case Orden::Grabar:
                barra1(BotonUtilVox::Grabar);
                break;
            case Orden::SiAGrabarLosCambios:
                barra1(BotonUtilVox::Cancelar);
                break;
            case Orden::Finalizar:
                barra2("Finalizar");
                break;
        }
        EXPECT_TRUE(e.dialogos.textos().contains(esperado)) << e.dialogos.textos().join(" | ").toStdString();
        EXPECT_EQ(cambiadas(antes, volcado(e.datos())), QStringList());
        EXPECT_EQ(m.TxtFields.texto(caja), QString::fromLatin1(c.texto));
        EXPECT_EQ(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("1"));
        if (c.trasCargar) {
            EXPECT_TRUE(m.Lvw.hayPorGrabar());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CajaDePeriodoSinFecha,
    ::testing::Values(CasoCajaPeriodo{"bancoDesdeVacia", "", "FechaD", "", false},
                      CasoCajaPeriodo{"bancoHastaVacia", "", "FechaH", "", false},
                      CasoCajaPeriodo{"bancoDesdeSinFecha", "", "FechaD", "31/02/2024", false},
                      CasoCajaPeriodo{"bancoHastaSinFecha", "", "FechaH", "31/02/2024", false},
                      CasoCajaPeriodo{"bancoDesdeVaciaTrasCargar", "", "FechaD", "", true},
                      CasoCajaPeriodo{"bancoDesdeSinFechaTrasCargar", "", "FechaD", "31/02/2024", true},
                      CasoCajaPeriodo{"cuentaDesdeVacia", "CTA", "FechaD", "", false},
                      CasoCajaPeriodo{"cuentaHastaSinFecha", "CTA", "FechaH", "31/02/2024", false},
                      CasoCajaPeriodo{"cuentaDesde2Vacia", "CTA", "FechaD2", "", false},
                      CasoCajaPeriodo{"cuentaDesde2SinFecha", "CTA", "FechaD2", "31/02/2024", false},
                      CasoCajaPeriodo{"cuentaHasta2Vacia", "CTA", "FechaH2", "", false},
                      CasoCajaPeriodo{"cuentaHasta2SinFecha", "CTA", "FechaH2", "31/02/2024", false},
                      CasoCajaPeriodo{"cuentaDesdeVaciaTrasCargar", "CTA", "FechaD", "", true},
                      CasoCajaPeriodo{"cuentaDesdeSinFechaTrasCargar", "CTA", "FechaD", "31/02/2024", true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A database that takes no writes: a stored reconciliation opens for viewing, said in Spanish,
// with nothing written (no lock) and no error; leaving it writes nothing either.
TEST_F(Ciclo, UnaBaseDeSoloLecturaAbreLaConciliacionParaConsulta) {
    guardada();
    e.ejecutar("PRAGMA query_only = 1");
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    EXPECT_TRUE(dijo(conciliacion::mensajes::abiertaSoloConsulta(e.datos().NombreBase, QStringLiteral("1"))))
        << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_FALSE(dijo(QStringLiteral("Error "))) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_TRUE(m.SoloLectura);
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 4);
    EXPECT_EQ(m.TxtFields.texto(QStringLiteral("CUENTA")), QStringLiteral("1110"));
    EXPECT_FALSE(m.UtilVox1.grabarenabled());
    EXPECT_FALSE(m.UtilVox1.borrarenabled());
    EXPECT_FALSE(m.habilitado(ctl::CmdEjecutar));
    EXPECT_FALSE(m.habilitado(ctl::cmdComparar));
    e.dialogos.limpiar();
    barra1(BotonUtilVox::Cancelar);
    EXPECT_TRUE(e.dialogos.textos().isEmpty()) << e.dialogos.textos().join(" | ").toStdString();
    // A new number cannot be made on it: refused with the same words.
    e.dialogos.limpiar();
    const int caja = m.TxtFields.IndiceCampo(QStringLiteral("IdConciliacion"));
    m.TxtFields.fijarTexto(caja, QStringLiteral("5"));
    v.controlador.CajaAceptada(caja);
    EXPECT_TRUE(m.HuboError);
    EXPECT_TRUE(dijo(conciliacion::mensajes::noSePuedeCrear(e.datos().NombreBase, QStringLiteral("5"))));
    EXPECT_FALSE(dijo(QStringLiteral("Error ")));
    e.ejecutar("PRAGMA query_only = 0");
    EXPECT_EQ(e.contar(QStringLiteral("V_MV_CTROL_CPTE"), QStringLiteral("TC = 'TRVD'")), 0);
}

// An unexpected failure inside a command of the second toolbar is reported with its own number
// and text, not passed over as the error the toolbar lets go on.
TEST_F(Ciclo, UnaFallaInesperadaEnLaSegundaBarraSeInforma) {
    encabezado();
    clic(ctl::CmdEjecutar);
    v.alManual = [](importacion::DatosManual&) { throw std::runtime_error("falla inesperada"); };
    e.dialogos.limpiar();
    barra2("Carga Manual");
    ASSERT_EQ(e.dialogos.textos().size(), 1) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(e.dialogos.textos().first(),
              QStringLiteral("falla inesperada\n(Error %1)").arg(errores::kInesperado));
    EXPECT_NE(errores::kInesperado, errores::kGeneral);
}

// The toolbar style of the settings reaches the window's toolbar.
TEST_F(Ciclo, ElEstiloDeBarrasDeLaConfiguracionSeAplica) {
    e.sesion().EstiloBarras = 3;
    v.PrepararVentana();
    EXPECT_EQ(v.ventana.barra1()->property("StyleBar").toDouble(), 3.0);
}

}  // namespace
}  // namespace trelvada::prueba
