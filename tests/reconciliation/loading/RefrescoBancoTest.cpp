#include <QSqlQuery>

#include "RecargaPrueba.h"
#include "reconciliation/loading/ComandosCarga.h"
#include "reconciliation/matching/VentanaMatching.h"

namespace trelvada::conciliacion::prueba_recarga {
namespace {

class RefrescoBanco : public RecargaPrueba {
  protected:
    RefrescoBanco() {
        modo("BCO");
        cabecera(QStringLiteral("7"), QStringLiteral("BCO"));
    }
};

// A credit of 250 stored as -200: shown, stored and unlinked once; the next refresh finds it equal.
// The same when the pair was hidden (the view showing what is not reconciled): the refresh looks
// at every stored row of the number, and what it unlinks is not reconciled any more, so listed.
class CreditoCambiado : public RefrescoBanco, public ::testing::WithParamInterface<bool> {};

TEST_P(CreditoCambiado, SeMarcaUnaSolaVez) {
    verConciliados(GetParam());
    asiento({.secuencia = 1, .dh = QStringLiteral("H"), .importe = 250});
    izquierda(
        {.id = 1, .secuencia = 1, .importe = -200.0, .conciliado = 1, .vinculo = QStringLiteral("|11|")});
    derecha({.id = 11, .importe = 200.0, .conciliado = 1, .vinculo = QStringLiteral("|1|")});

    CargarConciliacion(m, aviso, false);

    const FilaLista& f = m.Lvw.fila(fila(m.Lvw, 1));
    // One formatting of the amount column, right-aligned in 15.
    EXPECT_EQ(m.Lvw.texto(f, izq::kImporte), QStringLiteral("-250.00").rightJustified(15));
    EXPECT_FALSE(f.marcada);
    EXPECT_EQ(f.vinculo, "");
    EXPECT_EQ(f.color, ColorFila::Rojo);
    EXPECT_EQ(::trelvada::prueba::leido(izq(1, "IMPORTE")).textoExacto(), "-250");
    EXPECT_EQ(izq(1, "CONCILIADO").toInt(), 0);
    EXPECT_EQ(izq(1, "CONCILIADOCON").toString(), "");
    EXPECT_EQ(izq(1, "IDCONCAUX").toLongLong(), 1);
    // Its partner lost it: released by the same run.
    EXPECT_FALSE(m.Lvw2.fila(fila(m.Lvw2, 11)).marcada);
    EXPECT_EQ(der(11, "CONCILIA").toString(), "");
    EXPECT_EQ(der(11, "CONCILIADO").toInt(), 0);
    EXPECT_EQ(resumenes(), QStringList{resumen(0, 1, 0)});
    EXPECT_EQ(aviso.estado(), sesion::Dll_Display::Estado::Cerrado);

    RefrescarMovimientosBco(m, aviso, true);
    CargarConciliacion(m, aviso, false);
    EXPECT_EQ(resumenes().size(), 1);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION"), 1);
}

INSTANTIATE_TEST_SUITE_P(Vistas, CreditoCambiado, ::testing::Bool(), [](const auto& info) {
    return info.param ? "ViendoConciliados" : "SinConciliados";
});

// A pair stored linked, released by a reopening's refresh (its ledger amount changed), then linked
// again after the amount came back: the save stores both rows linked to each other.
TEST_F(RefrescoBanco, ParLiberadoYVueltoAVincularSeGuardaEntero) {
    verConciliados(true);
    asiento({.secuencia = 1, .importe = 100});
    derecha({.id = 11, .importe = 100.0});
    CargarConciliacion(m, aviso, false);
    CmdCargar_Click(m, aviso);
    ASSERT_EQ(m.Lvw.cantidadMostradas(), 1);
    const qint64 id = m.Lvw.fila(0).id;
    const QString conIzquierda = QStringLiteral("|%1|").arg(id);
    cmdComparar(m, aviso);
    ActualizarDatos(m);
    ASSERT_EQ(der(11, "CONCILIA").toString(), conIzquierda);

    entorno.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = ?", {::trelvada::prueba::importe(150)});
    CargarConciliacion(m, aviso, false);
    ASSERT_EQ(der(11, "CONCILIADO").toInt(), 0);
    entorno.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = ?", {::trelvada::prueba::importe(100)});
    CmdCargar_Click(m, aviso);
    EXPECT_EQ(cmdComparar(m, aviso).pares, 1);
    ActualizarDatos(m);

    EXPECT_FALSE(m.HuboError);
    EXPECT_EQ(izq(id, "CONCILIADO").toInt(), 1);
    EXPECT_EQ(izq(id, "CONCILIADOCON").toString(), "|11|");
    EXPECT_EQ(der(11, "CONCILIADO").toInt(), 1);
    EXPECT_EQ(der(11, "CONCILIA").toString(), conIzquierda);
}

class EscrituraRechazada : public RefrescoBanco, public ::testing::WithParamInterface<const char*> {};

// A release the database refused and the person passed over ("Ignorar") is written by the next
// save: the rows are listed unticked, their stored rows still ticked.
TEST_P(EscrituraRechazada, LaLiberacionPendienteSeGrabaDespues) {
    verConciliados(true);
    asiento({.secuencia = 1, .importe = 150});
    izquierda({.id = 1, .importe = 100.0, .conciliado = 1, .vinculo = QStringLiteral("|11|")});
    derecha({.id = 11, .importe = 100.0, .conciliado = 1, .vinculo = QStringLiteral("|1|")});
    QSqlQuery q(entorno.datos().base());
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER rechazo BEFORE UPDATE ON %1 BEGIN SELECT "
                                      "RAISE(ABORT, 'fila bloqueada'); END")
                           .arg(QLatin1String(GetParam()))));
    entorno.dialogos.responder(respuesta::kIgnorar);
    CargarConciliacion(m, aviso, false);
    ASSERT_EQ(izq(1, "CONCILIADO").toInt() + der(11, "CONCILIADO").toInt(), 1);
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TRIGGER rechazo")));

    ActualizarDatos(m);

    EXPECT_FALSE(m.HuboError);
    EXPECT_FALSE(m.Lvw.fila(fila(m.Lvw, 1)).marcada);
    EXPECT_FALSE(m.Lvw2.fila(fila(m.Lvw2, 11)).marcada);
    EXPECT_EQ(izq(1, "CONCILIADO").toInt(), 0);
    EXPECT_EQ(izq(1, "CONCILIADOCON").toString(), "");
    EXPECT_EQ(der(11, "CONCILIADO").toInt(), 0);
    EXPECT_EQ(der(11, "CONCILIA").toString(), "");
}

// The same refusal, and the person leaves the refresh at its error: the refresh's writes are one
// transaction, so neither row changes (not the amount's update before the refusal either), and
// the lists show the pair as stored.
TEST_P(EscrituraRechazada, AlDejarElRefrescoNoQuedaNadaAMedias) {
    verConciliados(true);
    asiento({.secuencia = 1, .importe = 150});
    izquierda({.id = 1, .importe = 100.0, .conciliado = 1, .vinculo = QStringLiteral("|11|")});
    derecha({.id = 11, .importe = 100.0, .conciliado = 1, .vinculo = QStringLiteral("|1|")});
    QSqlQuery q(entorno.datos().base());
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER rechazo BEFORE UPDATE ON %1 BEGIN SELECT "
                                      "RAISE(ABORT, 'fila bloqueada'); END")
                           .arg(QLatin1String(GetParam()))));
    entorno.dialogos.responder(respuesta::kAnular);
    CargarConciliacion(m, aviso, false);

    EXPECT_EQ(entorno.dialogos.mensajes().size(), 1);  // the error, and no summary of changes
    EXPECT_TRUE(resumenes().isEmpty());
    EXPECT_EQ(izq(1, "CONCILIADO").toInt(), 1);
    EXPECT_EQ(::trelvada::prueba::leido(izq(1, "IMPORTE")).textoExacto(), "100");
    EXPECT_EQ(der(11, "CONCILIADO").toInt(), 1);
    const FilaLista& l = m.Lvw.fila(fila(m.Lvw, 1));
    EXPECT_TRUE(l.marcada);
    EXPECT_EQ(l.vinculo, QStringLiteral("|11|"));
    EXPECT_EQ(l.importe, Moneda::desdeEntero(100));
    EXPECT_TRUE(m.Lvw2.fila(fila(m.Lvw2, 11)).marcada);
    EXPECT_FALSE(entorno.datos().enTransaccion());
    EXPECT_EQ(aviso.estado(), sesion::Dll_Display::Estado::Cerrado);
}

// "Actualizar" after the ledger changed three ways (a linked line's amount, a new line, a line gone),
// left at the refused release of the statement row: the new line is neither stored nor listed, the
// line gone is still stored and listed, and the changed one is as it was, still linked.
TEST_F(RefrescoBanco, UnActualizarDejadoNoAgregaNiQuitaNiCambiaNada) {
    verConciliados(true);
    asiento({.secuencia = 1, .importe = 100});
    asiento({.secuencia = 3, .importe = 30});
    izquierda({.id = 1, .importe = 100.0, .conciliado = 1, .vinculo = QStringLiteral("|11|")});
    izquierda({.id = 3, .secuencia = 3, .importe = 30.0});
    derecha({.id = 11, .importe = 100.0, .conciliado = 1, .vinculo = QStringLiteral("|1|")});
    CargarConciliacion(m, aviso, false);
    ASSERT_EQ(m.Lvw.cantidadMostradas(), 2);
    entorno.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = ? WHERE SECUENCIA = 1",
                     {::trelvada::prueba::importe(150)});
    entorno.ejecutar("DELETE FROM MV_ASIENTOS WHERE SECUENCIA = 3");
    asiento({.secuencia = 2, .importe = 70});
    QSqlQuery q(entorno.datos().base());
    ASSERT_TRUE(
        q.exec(QStringLiteral("CREATE TRIGGER rechazo BEFORE UPDATE ON MV_CONCILIACION_AUX BEGIN SELECT "
                              "RAISE(ABORT, 'fila bloqueada'); END")));
    entorno.dialogos.limpiar();
    entorno.dialogos.responder(respuesta::kAnular);

    CmdCargar_Click(m, aviso);

    EXPECT_TRUE(resumenes().isEmpty());
    EXPECT_EQ(entorno.contar("MV_CONCILIACION"), 2);
    EXPECT_EQ(izq(1, "CONCILIADO").toInt(), 1);
    EXPECT_EQ(::trelvada::prueba::leido(izq(1, "IMPORTE")).textoExacto(), "100");
    QList<qint64> ids;
    for (qint64 i = 0; i < m.Lvw.cantidadMostradas(); ++i) ids << m.Lvw.id(i);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<qint64>{1, 3}));
    const FilaLista& l = m.Lvw.fila(fila(m.Lvw, 1));
    EXPECT_TRUE(l.marcada);
    EXPECT_EQ(l.vinculo, QStringLiteral("|11|"));
    EXPECT_EQ(l.importe, Moneda::desdeEntero(100));
    EXPECT_TRUE(m.Lvw2.fila(fila(m.Lvw2, 11)).marcada);
    EXPECT_FALSE(entorno.datos().enTransaccion());
}

// The amount's update of the left row, and the release of its right partner.
INSTANTIATE_TEST_SUITE_P(Tablas, EscrituraRechazada,
                         ::testing::Values("MV_CONCILIACION", "MV_CONCILIACION_AUX"));

// "Actualizar" left at an error (an amount's update refused, the person cancels): the refresh is
// undone whole, the line it had listed goes with it, and the totals are those of the rows shown.
TEST_F(RefrescoBanco, ActualizarDejadoEnUnErrorDejaLasFilasYSusTotales) {
    asiento({.secuencia = 1, .importe = 100});
    asiento({.secuencia = 2, .importe = 40});
    izquierda({.id = 1, .secuencia = 1, .importe = 100.0});
    izquierda({.id = 2, .secuencia = 2, .importe = 40.0});
    CargarConciliacion(m, aviso, false);
    ASSERT_EQ(m.etiqueta(etq::lblTotNConc).toStdString(), "140.00");

    entorno.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = ? WHERE SECUENCIA = 2",
                     {::trelvada::prueba::importe(45)});
    asiento({.secuencia = 3, .dh = QStringLiteral("H"), .importe = 30});
    QSqlQuery q(entorno.datos().base());
    ASSERT_TRUE(
        q.exec(QStringLiteral("CREATE TRIGGER rechazo BEFORE UPDATE ON MV_CONCILIACION BEGIN SELECT "
                              "RAISE(ABORT, 'fila bloqueada'); END")));
    entorno.dialogos.responder(respuesta::kCancelar);

    CmdCargar_Click(m, aviso);

    EXPECT_FALSE(entorno.dialogos.quedanRespuestas());
    ASSERT_EQ(m.Lvw.cantidadMostradas(), 2);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION"), 2);
    EXPECT_EQ(m.etiqueta(etq::lblTotNConc).toStdString(), "140.00");
    EXPECT_EQ(m.etiqueta(etq::lblSaldoAConc).toStdString(), "140.00");
}

struct CasoIntacto {
    const char* nombre;
    bool ver;
    Guardada guardada;
    Linea linea;
};

void PrintTo(const CasoIntacto& c, std::ostream* os) {
    *os << c.nombre;
}

class Intacto : public RefrescoBanco, public ::testing::WithParamInterface<CasoIntacto> {};

// Lines the refresh must neither change, count nor store again.
TEST_P(Intacto, NiEscribeNiCuenta) {
    const CasoIntacto& c = GetParam();
    verConciliados(c.ver);
    asiento(c.linea);
    izquierda(c.guardada);
    CargarConciliacion(m, aviso, false);
    RefrescarMovimientosBco(m, aviso, true);

    EXPECT_TRUE(resumenes().isEmpty());
    EXPECT_EQ(entorno.contar("MV_CONCILIACION"), 1);
    EXPECT_EQ(::trelvada::prueba::leido(izq(c.guardada.id, "IMPORTE")),
              ::trelvada::prueba::leido(::trelvada::prueba::importe(c.guardada.importe)));
    EXPECT_EQ(izq(c.guardada.id, "CONCILIADO").toInt(), c.guardada.conciliado.toInt());
    EXPECT_TRUE(izq(c.guardada.id, "IDCONCAUX").isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Intacto,
    ::testing::Values(
        CasoIntacto{
            "importeIgual", false, {.id = 1, .importe = -250.0}, {.dh = QStringLiteral("H"), .importe = 250}},
        CasoIntacto{"deOtraConciliacion",
                    true,
                    {.id = 1, .importe = 100.0, .numero = QStringLiteral("8")},
                    {.importe = 150}},
        CasoIntacto{"comprobanteCambiado",
                    false,
                    {.id = 1, .importe = 100.0, .idComprobante = QStringLiteral("000100000999A")},
                    {.importe = 100}},
        CasoIntacto{
            "tcCambiado", false, {.id = 1, .importe = 100.0, .tc = QStringLiteral("ND")}, {.importe = 100}}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoNulo {
    const char* nombre;
    Linea linea;
};

void PrintTo(const CasoNulo& c, std::ostream* os) {
    *os << c.nombre;
}

class ParteNula : public RefrescoBanco, public ::testing::WithParamInterface<CasoNulo> {};

// A line with a Null key part is stored once and held by the next refreshes.
TEST_P(ParteNula, SeGuardaUnaSolaVez) {
    asiento(GetParam().linea);
    CargarConciliacion(m, aviso, false);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION"), 0);  // the reload adds nothing

    RefrescarMovimientosBco(m, aviso, true);
    RefrescarMovimientosBco(m, aviso, true);
    CargarConciliacion(m, aviso, false);
    RefrescarMovimientosBco(m, aviso, true);

    EXPECT_EQ(entorno.contar("MV_CONCILIACION"), 1);
    EXPECT_EQ(resumenes(), QStringList{resumen(1, 0, 0)});
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 1);
}

INSTANTIATE_TEST_SUITE_P(Casos, ParteNula,
                         ::testing::Values(CasoNulo{"letraNula", {.letra = QVariant()}},
                                           CasoNulo{"tcNulo", {.tc = QVariant()}}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(RefrescoBanco, LineaNuevaFirmadaAzulConCheque) {
    asiento(
        {.secuencia = 1, .dh = QStringLiteral("H"), .importe = 250, .nroBanco = QStringLiteral("CH-000123")});
    asiento(
        {.secuencia = 2, .dh = QStringLiteral("D"), .importe = 12.3456, .nroBanco = QStringLiteral("A-B-C")});
    asiento({.secuencia = 3, .fecha = QStringLiteral("2024-02-01")});  // outside the period
    CargarConciliacion(m, aviso, false);
    RefrescarMovimientosBco(m, aviso, true);

    ASSERT_EQ(m.Lvw.cantidadMostradas(), 2);
    const qint64 credito = entorno.valor("SELECT ID FROM MV_CONCILIACION WHERE SECUENCIA = 1").toLongLong();
    const qint64 debito = entorno.valor("SELECT ID FROM MV_CONCILIACION WHERE SECUENCIA = 2").toLongLong();
    const FilaLista& f = m.Lvw.fila(fila(m.Lvw, credito));
    EXPECT_EQ(m.Lvw.texto(f, izq::kImporte), "        -250.00");
    EXPECT_EQ(m.Lvw.texto(f, izq::kCheque), "000123");
    EXPECT_EQ(f.color, ColorFila::Azul);
    EXPECT_FALSE(f.marcada);
    EXPECT_EQ(celda(m.Lvw, debito, izq::kImporte), "          12.35");
    EXPECT_EQ(celda(m.Lvw, debito, izq::kCheque), "B-C");
    EXPECT_EQ(::trelvada::prueba::leido(izq(credito, "IMPORTE")).textoExacto(), "-250");
    EXPECT_EQ(izq(credito, "COMPROBANTE").toString(), "000123");
    EXPECT_EQ(izq(credito, "IDCONCILIACION").toString(), numero("7"));
    EXPECT_TRUE(izq(credito, "IDCONCAUX").isNull());
    EXPECT_EQ(izq(credito, "CONCILIADO").toInt(), 0);
    EXPECT_EQ(::trelvada::prueba::leido(izq(debito, "IMPORTE")).textoExacto(),
              "12.3456");  // as read: not modified next time
    EXPECT_EQ(resumenes(), QStringList{resumen(2, 0, 0)});
    EXPECT_EQ(entorno.dialogos.mensajes().last().estilo, estilo::kSoloAceptar | estilo::kInformacion);

    RefrescarMovimientosBco(m, aviso, true);
    EXPECT_EQ(resumenes().size(), 1);
}

}  // namespace
}  // namespace trelvada::conciliacion::prueba_recarga
