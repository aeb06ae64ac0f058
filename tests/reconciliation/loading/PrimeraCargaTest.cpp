#include "PruebaCarga.h"
#include "reconciliation/loading/Mensajes.h"
#include "reconciliation/loading/RecargaConciliacion.h"

namespace trelvada::conciliacion::prueba_carga {
namespace {

class CargaCuenta : public PruebaCarga {
  protected:
    CargaCuenta() { m.ModoConciliacion = QStringLiteral("CTA"); }
};

// Debits of the first period go left, credits of the second go right; a debit of the second
// period and a credit of the first are loaded nowhere; every listed line is stored with its ID.
TEST_F(CargaCuenta, CadaLadoTomaSuPeriodoYSuSigno) {
    asiento({.fecha = "2024-01-10", .dh = "D", .importe = 1234.5, .secuencia = 1});
    asiento({.fecha = "2024-02-10", .dh = "H", .importe = 1234.5, .secuencia = 2, .letra = QVariant()});
    asiento({.fecha = "2024-02-11", .dh = "D", .secuencia = 3});  // debit outside period 1
    asiento({.fecha = "2024-01-11", .dh = "H", .secuencia = 4});  // credit outside period 2
    asiento({.cuenta = "9999", .fecha = "2024-01-12", .secuencia = 5});

    EXPECT_EQ(CargarMovimientosCta(m, cabecera, aviso), FinCarga::Completa);

    ASSERT_EQ(m.Lvw.cantidadMostradas(), 1);
    ASSERT_EQ(m.Lvw2.cantidadMostradas(), 1);
    EXPECT_EQ(celda(m.Lvw, 0, izq::kFecha), "10/01/2024");
    EXPECT_EQ(celda(m.Lvw, 0, izq::kVencimiento), "10/02/2024");
    EXPECT_EQ(celda(m.Lvw, 0, izq::kComprobante), "000100000123A");
    EXPECT_EQ(celda(m.Lvw, 0, izq::kImporte), "       1,234.50");
    EXPECT_EQ(celda(m.Lvw, 0, izq::kCheque), "");
    EXPECT_EQ(celda(m.Lvw2, 0, der::kImporte), "        1234.50");
    EXPECT_EQ(celda(m.Lvw2, 0, der::kComprobante), "");  // null LETRA
    EXPECT_EQ(celda(m.Lvw2, 0, der::kConcepto), "Detalle");
    EXPECT_EQ(celda(m.Lvw2, 0, der::kSecuencia), "2");

    EXPECT_EQ(entorno.contar("MV_CONCILIACION"), 1);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_AUX"), 1);
    EXPECT_EQ(celda(m.Lvw, 0, izq::kId), entorno.valor("SELECT ID FROM MV_CONCILIACION").toString());
    EXPECT_EQ(celda(m.Lvw2, 0, der::kId), entorno.valor("SELECT ID FROM MV_CONCILIACION_AUX").toString());
    EXPECT_EQ(
        ::trelvada::prueba::leido(entorno.valor("SELECT IMPORTE FROM MV_CONCILIACION_AUX")).textoExacto(),
        "1234.5");
    EXPECT_EQ(entorno.valor("SELECT IDCOMPROBANTE FROM MV_CONCILIACION_AUX").toString(), "");
    EXPECT_EQ(entorno.valor("SELECT IDCONCILIACION FROM MV_CONCILIACION").toString(), QString(14, ' ') + "7");
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "IDCONCAUX IS NULL AND CONCILIADO = 0"), 1);
    EXPECT_EQ(entorno.valor("SELECT FECHAMOV FROM MV_CONCILIACION").toString(), "2024-01-10");

    // Header, boxes and totals.
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB", "TIPO = 'CTA' AND fechahasta2 = '2024-02-29'"), 1);
    for (const char* c : {"FechaH", "FechaD2", "FechaH2", "CUENTA"})
        EXPECT_FALSE(m.TxtFields.habilitada(c)) << c;
    EXPECT_TRUE(m.TxtFields.habilitada("FechaD"));
    EXPECT_EQ(m.etiqueta(etq::lblTotNConc), "1234.50");
    EXPECT_EQ(aviso.estado(), sesion::Dll_Display::Estado::Cerrado);

    // A second run lists nothing: every line is held by the rows the first one stored.
    EXPECT_EQ(CargarMovimientosCta(m, cabecera, aviso), FinCarga::Completa);
    EXPECT_EQ(m.Lvw.cantidadMostradas() + m.Lvw2.cantidadMostradas(), 0);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION") + entorno.contar("MV_CONCILIACION_AUX"), 2);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB"), 1);
}

struct CasoPeriodo {
    const char* nombre;
    const char* desde;
    const char* hasta;
    int lineas;
};

class PeriodoIzquierdo : public CargaCuenta, public ::testing::WithParamInterface<CasoPeriodo> {};

TEST_P(PeriodoIzquierdo, SoloLasCajasLlenasLimitan) {
    const CasoPeriodo& c = GetParam();
    caja("FechaD", c.desde);
    caja("FechaH", c.hasta);
    asiento({.fecha = "2023-06-01", .secuencia = 1});
    asiento({.fecha = "2024-01-31", .secuencia = 2});
    asiento({.fecha = "2024-01-31 00:00:00", .secuencia = 3});  // a time part on the last day
    asiento({.fecha = "2024-05-01", .secuencia = 4});
    CargarMovimientosCta(m, cabecera, aviso);
    EXPECT_EQ(m.Lvw.cantidadMostradas(), c.lineas);
}

INSTANTIATE_TEST_SUITE_P(Casos, PeriodoIzquierdo,
                         ::testing::Values(CasoPeriodo{"ambasVacias", "", "", 4},
                                           CasoPeriodo{"soloHasta", "", "31/01/2024", 3},
                                           CasoPeriodo{"soloDesde", "31/01/2024", "", 3},
                                           CasoPeriodo{"ambas", "01/01/2024", "31/01/2024", 2}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// A box of blanks counts as filled: its text is not a date, which the user is told.
TEST_F(CargaCuenta, CajaDeBlancosEsUnaFechaInvalidaQueSeInforma) {
    caja("FechaH", "   ");
    asiento({});
    entorno.dialogos.responder(respuesta::kIgnorar);  // the left query is skipped
    EXPECT_EQ(CargarMovimientosCta(m, cabecera, aviso), FinCarga::Completa);
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 0);
    ASSERT_FALSE(entorno.dialogos.mensajes().isEmpty());
    EXPECT_TRUE(
        entorno.dialogos.mensajes().first().texto.contains(mensajes::fechaNoValida(QStringLiteral("   "))));
    EXPECT_TRUE(m.TxtFields.habilitada("CUENTA"));
}

// Held lines: under another reconciliation, stored with a REAL key, or twice in one pass. Each
// side looks only in its own table.
TEST_F(CargaCuenta, LineasRetenidasNoSeCarganDeNuevo) {
    asiento({.secuencia = 1});
    asiento({.secuencia = 2});
    asiento({.secuencia = 3});
    asiento({.secuencia = 3});  // same key twice
    asiento({.fecha = "2024-02-05", .dh = "H", .secuencia = 4});
    entorno.ejecutar(
        "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], "
        "PERIODO, TIPO_REG) VALUES ('              3', '1110', 1, 1, 10, 2024, 'a')");
    entorno.ejecutar(
        "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], "
        "PERIODO, TIPO_REG) VALUES ('              4', '1110', 2.0, 1.0, 10.0, 2024, 'A')");
    // A credit held on the left side only does not stop the right pass.
    entorno.ejecutar(
        "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], "
        "PERIODO, TIPO_REG) VALUES ('              4', '1110', 4, 1, 10, 2024, 'A')");
    CargarMovimientosCta(m, cabecera, aviso);
    ASSERT_EQ(m.Lvw.cantidadMostradas(), 1);
    EXPECT_EQ(celda(m.Lvw, 0, izq::kSecuencia), "3");
    EXPECT_EQ(m.Lvw2.cantidadMostradas(), 1);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "SECUENCIA = 3"), 1);
}

// No at the second line: the notice reopens, the line is worked, the count goes on. The right
// pass counts on from the left one.
TEST_F(CargaCuenta, AbortarRespondiendoNoSigueConLaMismaLinea) {
    for (int i = 1; i <= 3; ++i) asiento({.secuencia = i});
    asiento({.fecha = "2024-02-05", .dh = "H", .secuencia = 9});
    vista.presionarEn = {2};
    entorno.dialogos.responder(respuesta::kNo);
    CargarMovimientosCta(m, cabecera, aviso);
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 3);
    EXPECT_EQ(m.Lvw2.cantidadMostradas(), 1);
    EXPECT_EQ(entorno.dialogos.textos(), QStringList{mensajes::kAbortarProceso});
    // Updates: 0, 1 (pressed), 1 again after No, 2, then the right pass starting at 3.
    EXPECT_EQ(vista.lineas3, (QStringList{"0", "1", "1", "2", "3"}));
    EXPECT_TRUE(aviso.siempreVisible());
}

// Yes at the first line of the left pass: nothing added there; the right pass, the header and the
// totals still run.
TEST_F(CargaCuenta, AbortarEnLaPrimeraLineaDejaCorrerElLadoDerecho) {
    asiento({.secuencia = 1});
    asiento({.fecha = "2024-02-05", .dh = "H", .importe = 50, .secuencia = 9});
    vista.presionarEn = {1};
    entorno.dialogos.responder(respuesta::kSi);
    EXPECT_EQ(CargarMovimientosCta(m, cabecera, aviso), FinCarga::Completa);
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 0);
    EXPECT_EQ(m.Lvw2.cantidadMostradas(), 1);
    EXPECT_EQ(entorno.dialogos.textos(),
              (QStringList{mensajes::kAbortarProceso, mensajes::kDatosHastaElMomento}));
    EXPECT_EQ(entorno.dialogos.mensajes().at(1).titulo, mensajes::kTituloAbortado);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB"), 1);
    EXPECT_EQ(m.etiqueta(etq::lblTotNConc2), "50.00");
    EXPECT_TRUE(m.Lvw.ordenada());
    EXPECT_EQ(aviso.estado(), sesion::Dll_Display::Estado::Cerrado);
}

// Amounts are stored exactly as the ledger holds them; the list shows them rounded.
TEST_F(CargaCuenta, ImporteSeGuardaExacto) {
    asiento({.importe = 12.3456});
    CargarMovimientosCta(m, cabecera, aviso);
    EXPECT_EQ(Moneda::desdeVariant(entorno.valor("SELECT IMPORTE FROM MV_CONCILIACION")),
              Moneda::desdeTexto("12.3456"));
    EXPECT_EQ(celda(m.Lvw, 0, izq::kImporte).trimmed(), "12.35");
}

// A refused validation loads nothing and leaves the button enabled; a completed load disables it.
TEST_F(CargaCuenta, BotonCargarSegunComoTerminaLaCarga) {
    asiento({});
    cabecera.validar = [] { return false; };
    m.habilitar(ctl::CmdEjecutar, true);
    CmdEjecutar_Click(m, cabecera, aviso);
    EXPECT_TRUE(m.habilitado(ctl::CmdEjecutar));
    EXPECT_EQ(entorno.contar("MV_CONCILIACION"), 0);
    EXPECT_FALSE(m.ValidandoCarga);

    bool validando = false;
    cabecera.validar = [&] {
        validando = m.ValidandoCarga;
        return true;
    };
    CmdEjecutar_Click(m, cabecera, aviso);
    EXPECT_TRUE(validando);
    EXPECT_FALSE(m.habilitado(ctl::CmdEjecutar));
    EXPECT_EQ(entorno.contar("MV_CONCILIACION"), 1);
}

// The pass's insert refused by the database (one line breaks a check): the pass stores and lists
// none of its lines. 5 goes on: in account mode with the right pass, whose lines carry the header;
// with no other line stored (no credits, or bank mode) no header is stored either. Any other answer
// leaves with the notice closed, the button enabled and no header without its lines.
TEST_F(PruebaCarga, InsercionRechazada) {
    struct Caso {
        const char* modo;
        int respuesta;
        bool credito;  // a credit of the second period, which account mode's right pass stores
        FinCarga fin;
        qint64 derecha;
    };
    // Passing the refusal over ends the load as leaving it does: nothing of the pass stored, the
    // window left to load again (the right pass of account mode not run).
    for (const Caso& caso : {Caso{"CTA", respuesta::kIgnorar, true, FinCarga::Error, 0},
                             Caso{"CTA", respuesta::kAnular, true, FinCarga::Error, 0},
                             Caso{"CTA", respuesta::kIgnorar, false, FinCarga::Error, 0},
                             Caso{"BCO", respuesta::kIgnorar, true, FinCarga::Error, 0}}) {
        SCOPED_TRACE(std::string(caso.modo) + " " + std::to_string(caso.respuesta) +
                     (caso.credito ? " con credito" : ""));
        prueba::EntornoPrueba e;
        ModeloTrelvada modelo(e.sesion());
        modelo.ModoConciliacion = QString::fromLatin1(caso.modo);
        for (const char* campo :
             {"IdConciliacion", "Fecha", "CUENTA", "FechaD", "FechaH", "FechaD2", "FechaH2"})
            modelo.TxtFields.fijarTexto(QString::fromLatin1(campo),
                                        m.TxtFields.texto(QString::fromLatin1(campo)));
        e.ejecutar("DROP TABLE MV_CONCILIACION");
        e.ejecutar(
            "CREATE TABLE MV_CONCILIACION (ID INTEGER PRIMARY KEY AUTOINCREMENT, IDCONCILIACION TEXT, "
            "CUENTA TEXT, SECUENCIA INTEGER, MES_OPERATIVO INTEGER, [NUMERO ASIENTO] INTEGER, PERIODO "
            "INTEGER, TIPO_REG TEXT, FECHAMOV TEXT, VENCIMIENTO TEXT, TC TEXT, IDCOMPROBANTE TEXT, "
            "COMPROBANTE TEXT, IMPORTE INTEGER CHECK (IMPORTE < $1000), CONCEPTO TEXT, IDCONCAUX INTEGER, "
            "CONCILIADO INTEGER DEFAULT 0, CONCILIADOCON TEXT)");
        for (const auto& [importe, secuencia, fecha, dh] :
             {std::tuple{5000, 1, "2024-01-10", "D"}, std::tuple{10, 2, "2024-01-10", "D"},
              std::tuple{20, 3, "2024-02-05", "H"}}) {
            if (secuencia == 3 && !caso.credito) continue;
            e.ejecutar(
                "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, [DEBE-HABER], IMPORTE, SECUENCIA, MES_OPERATIVO, "
                "[NUMERO ASIENTO], PERIODO, TIPO_REG) VALUES ('1110', ?, ?, ?, ?, 1, 10, 2024, 'A')",
                {fecha, dh, ::trelvada::prueba::importe(importe), secuencia});
        }

        e.dialogos.responder(caso.respuesta);
        modelo.habilitar(ctl::CmdEjecutar, false);
        const FinCarga fin = modelo.banco() ? CargarMovimientosBco(modelo, cabecera, aviso)
                                            : CargarMovimientosCta(modelo, cabecera, aviso);
        EXPECT_EQ(fin, caso.fin);
        EXPECT_EQ(modelo.Lvw.cantidadMostradas(), 0);
        EXPECT_EQ(e.contar("MV_CONCILIACION"), 0);
        EXPECT_EQ(modelo.Lvw2.cantidadMostradas(), caso.derecha);
        EXPECT_EQ(e.contar("MV_CONCILIACION_AUX"), caso.derecha);
        EXPECT_EQ(e.contar("MV_CONCILIACION_CAB"), caso.derecha);
        EXPECT_EQ(aviso.estado(), sesion::Dll_Display::Estado::Cerrado);
        EXPECT_EQ(modelo.habilitado(ctl::CmdEjecutar), caso.fin == FinCarga::Error);
        EXPECT_FALSE(modelo.RelojDeArena);
    }
}

// --- Bank mode

class CargaBanco : public PruebaCarga {};

TEST_F(CargaBanco, ChequeYSignoDeCadaLinea) {
    struct Caso {
        QVariant nro;
        const char* cheque;
        const char* dh;
        const char* importe;
    };
    const std::vector<Caso> casos{{"0012-004567", "004567", "D", "       1,234.50"},
                                  {"0012-004567-9", "004567-9", "h", "      -1,234.50"},
                                  {"004567", "004567", "H", "      -1,234.50"},
                                  {"0012-", "", "D", "       1,234.50"},
                                  {QVariant(), "", "X", "       1,234.50"}};
    int sec = 0;
    for (const Caso& c : casos)
        asiento({.fecha = QStringLiteral("2024-01-1%1").arg(sec),
                 .dh = c.dh,
                 .importe = 1234.5,
                 .secuencia = ++sec,
                 .nroBanco = c.nro});
    entorno.ejecutar("INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, Importe) VALUES (?, ?)",
                     {ClsUtilidades::CodigoAncho("7", 15), Moneda::desdeEntero(3).aVariant()});

    EXPECT_EQ(CargarMovimientosBco(m, cabecera, aviso), FinCarga::Completa);
    EXPECT_EQ(m.Lvw2.cantidadMostradas(), 1);  // the right side reloaded
    ASSERT_EQ(m.Lvw.cantidadMostradas(), 5);
    for (qint64 i = 0; i < 5; ++i) {
        const QString sec = celda(m.Lvw, i, izq::kSecuencia);
        const Caso& c = casos[static_cast<size_t>(sec.toInt() - 1)];
        EXPECT_EQ(celda(m.Lvw, i, izq::kCheque), c.cheque) << sec.toStdString();
        EXPECT_EQ(celda(m.Lvw, i, izq::kImporte), c.importe) << sec.toStdString();
        EXPECT_EQ(
            entorno.valor("SELECT COMPROBANTE FROM MV_CONCILIACION WHERE SECUENCIA = ?", {sec}).toString(),
            c.cheque);
    }
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "IMPORTE = ?", {::trelvada::prueba::importe("-1234.5")}), 2);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB", "TIPO = 'BCO'"), 1);
    EXPECT_FALSE(m.TxtFields.habilitada("FechaH"));
    EXPECT_FALSE(m.TxtFields.habilitada("CUENTA"));
    EXPECT_TRUE(m.TxtFields.habilitada("FechaD2"));
}

// An opened reconciliation keeps its rows; only unheld lines are appended after them.
TEST_F(CargaBanco, ConciliacionAbiertaConservaSusFilas) {
    asiento({.secuencia = 1});
    asiento({.secuencia = 2});
    entorno.ejecutar(
        "INSERT INTO MV_CONCILIACION (ID, IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO "
        "ASIENTO], "
        "PERIODO, TIPO_REG, CONCILIADO) VALUES (500, '              7', '1110', 1, 1, 10, 2024, 'A', 0)");
    CargarConciliacion(m, aviso, false);  // the opened reconciliation's rows
    m.ConciliacionCargada = true;
    CargarMovimientosBco(m, cabecera, aviso);
    ASSERT_EQ(m.Lvw.cantidadMostradas(), 2);
    EXPECT_TRUE(MotorCarga::filasPorId(m.Lvw).contains(500));
    EXPECT_EQ(m.ItemActual.lista, &m.Lvw);

    m.ConciliacionCargada = false;
    asiento({.secuencia = 3});
    CargarMovimientosBco(m, cabecera, aviso);
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 1);
}

// --- Default period and release

TEST_F(PruebaCarga, PeriodoPorDefectoDesdeLaUltimaCabecera) {
    entorno.ejecutar(
        "INSERT INTO MV_CONCILIACION_CAB (Idconciliacion, Cuenta, fechahasta2) VALUES "
        "('1', '1110', '2023-12-31'), ('2', '1110', NULL), ('3', '1110', '2023-11-30')");
    caja("FechaD", "05/01/2024");
    caja("FechaH", "");
    caja("FechaD2", "");
    caja("FechaH2", "");
    PeriodoPorDefecto(m);
    EXPECT_EQ(m.TxtFields.texto("FechaD2"), "01/01/2024");
    EXPECT_FALSE(m.TxtFields.habilitada("FechaD2"));
    EXPECT_EQ(m.TxtFields.texto("FechaH2"), "31/01/2024");
    EXPECT_EQ(m.TxtFields.texto("FechaH"), "");  // FechaD typed: the first period is left alone

    caja("FechaH2", "15/02/2024");
    PeriodoPorDefecto(m);
    EXPECT_EQ(m.TxtFields.texto("FechaH2"), "15/02/2024");
}

TEST_F(PruebaCarga, PeriodoPorDefectoDesdeLaLineaPendienteMasVieja) {
    const QDate hoy = QDate::currentDate();
    auto iso = [](const QDate& d) { return d.toString(Qt::ISODate); };
    asiento({.fecha = iso(hoy.addDays(-90)), .secuencia = 1});  // too old
    asiento({.fecha = iso(hoy.addDays(-20)), .secuencia = 2});
    asiento({.fecha = iso(hoy.addDays(-30)), .secuencia = 3});
    entorno.ejecutar("UPDATE MV_ASIENTOS SET conciliado = 1 WHERE SECUENCIA = 3");
    caja("FechaD", "");
    caja("FechaH", " ");
    m.TxtFields.habilitar("FechaD", false);
    PeriodoPorDefecto(m);
    const QDate d = hoy.addDays(-20);
    EXPECT_EQ(m.TxtFields.texto("FechaD"), d.toString("dd/MM/yyyy"));
    EXPECT_TRUE(m.TxtFields.habilitada("FechaD"));
    EXPECT_EQ(m.TxtFields.texto("FechaH"), FechaHastaPropuesta(d));
}

TEST(PeriodoPropuesto, FinDelMesDelDiaSiguienteEnSuPropioAnio) {
    EXPECT_EQ(FechaHastaPropuesta(QDate(2024, 1, 31)), "29/02/2024");
    EXPECT_EQ(FechaHastaPropuesta(QDate(2023, 1, 31)), "28/02/2023");
    EXPECT_EQ(FechaHastaPropuesta(QDate(2024, 3, 15)), "31/03/2024");
    EXPECT_EQ(FechaHastaPropuesta(QDate(2023, 12, 31)), "31/01/2024");
}

TEST_F(PruebaCarga, RecuperarNoConciliadosLiberaSoloLoSinVinculoDeFinalizadas) {
    entorno.ejecutar(
        "INSERT INTO MV_CONCILIACION_CAB (Idconciliacion, Finalizada) VALUES ('1', 1), ('2', 0)");
    entorno.ejecutar(
        "INSERT INTO MV_CONCILIACION (ID, IDCONCILIACION, CONCILIADO, CONCILIADOCON) VALUES "
        "(1, '1', 1, NULL), (2, '1', 0, ''), (3, '1', 1, '   '), (4, '1', 0, '|9|'), "
        "(5, '2', 0, NULL), (6, '2', 0, '')");
    entorno.ejecutar("INSERT INTO MV_CONCILIACION_AUX (ID, IdConciliacion) VALUES (1, '1')");
    RecuperarNoConciliados(m);
    EXPECT_EQ(
        entorno.valor("SELECT group_concat(ID) FROM (SELECT ID FROM MV_CONCILIACION ORDER BY ID)").toString(),
        "4,5,6");
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_AUX"), 1);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB"), 2);
    EXPECT_TRUE(entorno.dialogos.mensajes().isEmpty());
}

// A first load runs the release in both modes, once its header is valid; the refresh only in bank
// mode.
TEST_F(PruebaCarga, LiberacionAlCargarYAlRefrescarSoloEnModoBanco) {
    auto preparar = [&] {
        entorno.ejecutar("DELETE FROM MV_CONCILIACION");
        entorno.ejecutar(
            "INSERT OR IGNORE INTO MV_CONCILIACION_CAB (Idconciliacion, Finalizada) VALUES ('1', 1)");
        entorno.ejecutar("INSERT INTO MV_CONCILIACION (IDCONCILIACION) VALUES ('1')");
    };
    m.ModoConciliacion = "CTA";
    preparar();
    CmdCargar_Click(m, aviso);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "IDCONCILIACION = '1'"), 1);
    CmdEjecutar_Click(m, cabecera, aviso);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "IDCONCILIACION = '1'"), 0);
    preparar();

    m.ModoConciliacion = "bco";
    CmdCargar_Click(m, aviso);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "IDCONCILIACION = '1'"), 0);
    preparar();
    CmdEjecutar_Click(m, cabecera, aviso);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "IDCONCILIACION = '1'"), 0);
}

}  // namespace
}  // namespace trelvada::conciliacion::prueba_carga
