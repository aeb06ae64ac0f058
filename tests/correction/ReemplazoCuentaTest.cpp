// The account replacement over a range of journal lines and vouchers.
#include "DatosCorreccion.h"
#include "correction/Mensajes.h"
#include "correction/ReemplazoCuenta.h"
#include "correction/TecleoCorreccion.h"
#include "platform/Mensajes.h"

namespace trelvada::prueba {
namespace {

using namespace correccion::campo;

// Drives the account replacement through the window's model and reads its effect back from the
// journal table and the two voucher tables. The fixture seeds vouchers on account 1110. Its tests
// fill the boxes, queue the answer to the confirmation, click, and then count rows by account. The
// answer has to be queued before the click, because the click asks straight away. The last test
// needs neither window nor fixture: it checks the statements built from a filter.
class Reemplazo : public BaseCorreccion {
  protected:
    Reemplazo() {
        e.ejecutar(
            QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, UNEGOCIO) VALUES "
                           "('FCC', '000100000123A', '1110', '2024-03-15', '   1')"));
        // The second voucher here is dated 2 April, outside the March range the tests use.
        // C_MV_CPTE therefore starts with two rows on 1110 and keeps one after a successful
        // replacement.
        e.ejecutar(
            QStringLiteral("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, UNEGOCIO) VALUES "
                           "('FCC', '000100000123A', '1110', '2024-03-15', '   1'), "
                           "('FCC', '000100000999A', '1110', '2024-04-02', '   1')"));
    }
    // Sets the range to the whole of March 2024 and clicks nothing, so a test can still change one
    // box before it runs the query or the replacement.
    std::unique_ptr<Modelo> conCampos(const QString& origen, const QString& destino) {
        auto m = solo();
        m->TxtFields.fijarTexto(kFechaDesde, QStringLiteral("01/03/2024"));
        m->TxtFields.fijarTexto(kFechaHasta, QStringLiteral("31/03/2024"));
        m->TxtFields.fijarTexto(kCtaOrigen, origen);
        m->TxtFields.fijarTexto(kCtaDestino, destino);
        return m;
    }
    // Counts exact matches on CUENTA, so counting the old account and the new one shows both what
    // moved and what stayed.
    qint64 con(const char* tabla, const char* cuenta) {
        return e.contar(QString::fromLatin1(tabla), QStringLiteral("CUENTA = ?"),
                        {QString::fromLatin1(cuenta)});
    }
};

// The source account is typed with blanks around it and the confirmation shows it trimmed. The
// target is shown as typed, "bco", although the rows end up on 1130.
TEST_F(Reemplazo, ReemplazaEnLasTresTablasDentroDelRango) {
    auto m = conCampos(QStringLiteral(" 1110 "), QStringLiteral("bco"));
    e.dialogos.responder(respuesta::kSi);
    m->CmdReemplazar_Click();
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes().first().texto,
              correccion::mensajes::confirmarReemplazo(QStringLiteral("1110"), QStringLiteral("bco")));
    EXPECT_EQ(e.dialogos.mensajes().first().estilo, estilo::kSiNo | estilo::kSegundoBoton);
    EXPECT_EQ(e.dialogos.mensajes().first().titulo, mensajes::kTituloAtencion);
    // The optional code stands for the account's code; the April voucher is outside the range.
    EXPECT_EQ(con("MV_ASIENTOS", "1130"), 1);
    EXPECT_EQ(con("V_MV_CPTE", "1130"), 1);
    EXPECT_EQ(con("C_MV_CPTE", "1130"), 1);
    EXPECT_EQ(con("C_MV_CPTE", "1110"), 1);
    // 100 with the title ".." is the finished state. A failed control leaves 0, and a failure in
    // the third table leaves 50.
    EXPECT_EQ(m->Picture1.porcentaje, 100);
    EXPECT_EQ(m->Picture1.titulo, QStringLiteral(".."));
    // The grid is not reloaded.
    EXPECT_EQ(m->MSFlexGrid1.Rows(), 2);
}

// The progress picture is drawn only after a yes, so a refusal leaves no trace on the window or in
// the journal.
TEST_F(Reemplazo, ResponderNoNoDibujaNiEscribe) {
    auto m = conCampos(QStringLiteral("1110"), QStringLiteral("1130"));
    e.dialogos.responder(respuesta::kNo);
    m->CmdReemplazar_Click();
    EXPECT_FALSE(m->Picture1.dibujada);
    EXPECT_EQ(con("MV_ASIENTOS", "1110"), 1);
}

struct CasoControl {
    const char* nombre;
    const char* fechaDesde;
    const char* fechaHasta;
    const char* origen;
    const char* destino;
    // A QString, unlike the other fields, because one case builds its message from the rejected
    // date.
    QString mensaje;
};

class Controles : public Reemplazo, public ::testing::WithParamInterface<CasoControl> {};

// The question comes before the controls: message 0 is the confirmation and message 1 the control
// that failed. That is why a yes is queued even for empty boxes, and why two messages are
// expected.
TEST_P(Controles, ElPrimerControlQueFallaAvisaYNoEscribeNada) {
    const auto& c = GetParam();
    auto m = solo();
    m->TxtFields.fijarTexto(kFechaDesde, QString::fromLatin1(c.fechaDesde));
    m->TxtFields.fijarTexto(kFechaHasta, QString::fromLatin1(c.fechaHasta));
    m->TxtFields.fijarTexto(kCtaOrigen, QString::fromLatin1(c.origen));
    m->TxtFields.fijarTexto(kCtaDestino, QString::fromLatin1(c.destino));
    e.dialogos.responder(respuesta::kSi);
    m->CmdReemplazar_Click();
    ASSERT_EQ(e.dialogos.mensajes().size(), 2);
    EXPECT_EQ(e.dialogos.mensajes().at(1).texto, c.mensaje);
    EXPECT_EQ(e.dialogos.mensajes().at(1).estilo, estilo::kSoloAceptar);
    // The picture already has its working title but has not advanced, so the controls run after it
    // is drawn and before the first update.
    EXPECT_EQ(m->Picture1.porcentaje, 0);
    EXPECT_EQ(m->Picture1.titulo, QStringLiteral("ACTUALIZANDO CUENTA"));
    EXPECT_EQ(con("MV_ASIENTOS", "1110"), 1);
    // Both vouchers, March and April, are still on 1110.
    EXPECT_EQ(con("C_MV_CPTE", "1110"), 2);
}

// Several cases break more than one control, to fix which is told first. With everything empty
// only the from date is named; with both accounts empty, or both unknown (4444 and 4445), only the
// source is. A single blank as target counts as empty. Month 13 is reported although both accounts
// exist.
INSTANTIATE_TEST_SUITE_P(
    Casos, Controles,
    ::testing::Values(CasoControl{"todoVacio", "", "", "", "", correccion::mensajes::kInformeFechaDesde},
                      CasoControl{"sinHasta", "01/03/2024", "", "1110", "1130",
                                  correccion::mensajes::kInformeFechaHasta},
                      CasoControl{"sinOrigen", "01/03/2024", "31/03/2024", "", "",
                                  correccion::mensajes::kInformeCuentaOrigen},
                      CasoControl{"sinDestino", "01/03/2024", "31/03/2024", "1110", " ",
                                  correccion::mensajes::kInformeCuentaDestino},
                      CasoControl{"origenInexistente", "01/03/2024", "31/03/2024", "4444", "4445",
                                  correccion::mensajes::kNoExisteCuentaOrigen},
                      CasoControl{"destinoInexistente", "01/03/2024", "31/03/2024", "1110", "4445",
                                  correccion::mensajes::kNoExisteCuentaDestino},
                      CasoControl{"fechaQueNoEsFecha", "01/03/2024", "31/13/2024", "1110", "1130",
                                  correccion::mensajes::fechaNoValida(QStringLiteral("31/13/2024"))}),
    [](const auto& info) { return std::string(info.param.nombre); });

// One box set on top of the March range and the journal lines that should then move.
struct CasoRango {
    const char* nombre;
    int caja;
    const char* texto;
    qint64 reemplazadas;  // journal lines
};

class Rango : public Reemplazo, public ::testing::WithParamInterface<CasoRango> {};

// A range that matches nothing is not an error: no second message appears and the count on 1130 is
// simply 0.
TEST_P(Rango, ElRangoDeLasCajasLimitaElReemplazo) {
    const auto& c = GetParam();
    auto m = conCampos(QStringLiteral("1110"), QStringLiteral("1130"));
    m->TxtFields.fijarTexto(c.caja, QString::fromLatin1(c.texto));
    e.dialogos.responder(respuesta::kSi);
    m->CmdReemplazar_Click();
    EXPECT_EQ(e.dialogos.mensajes().size(), 1);  // the confirmation only
    EXPECT_EQ(con("MV_ASIENTOS", "1130"), c.reemplazadas);
}

// The account range is applied as well as the source account: from 2000 upwards leaves out 1110,
// so nothing moves. The branch box does not narrow the replacement, so 9999 still moves the line.
INSTANTIATE_TEST_SUITE_P(Casos, Rango,
                         ::testing::Values(CasoRango{"unidadAlineada", kUNegocio, "1", 1},
                                           CasoRango{"otraUnidad", kUNegocio, "2", 0},
                                           CasoRango{"tipoSinFilas", kTC, "NCC", 0},
                                           CasoRango{"origenFueraDelRango", kCuentaDesde, "2000", 0},
                                           CasoRango{"sucursalNoCuenta", kSucursal, "9999", 1}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The trigger rejects the third update, when the other two tables have already been changed. In
// SQLite, ABORT undoes only the statement that failed, so the first two go back only if one
// transaction holds all three.
TEST_F(Reemplazo, UnaFallaEnLaTerceraTablaDeshaceLasTres) {
    disparador(e, QStringLiteral("CREATE TRIGGER rechazo BEFORE UPDATE OF CUENTA ON C_MV_CPTE "
                                 "BEGIN SELECT RAISE(ABORT, 'comprobante bloqueado'); END"));
    auto m = conCampos(QStringLiteral("1110"), QStringLiteral("1130"));
    e.dialogos.responder(respuesta::kSi);
    m->CmdReemplazar_Click();
    ASSERT_EQ(e.dialogos.mensajes().size(), 2);
    // The database's own text has to reach the person, in the message after the confirmation.
    EXPECT_TRUE(e.dialogos.mensajes().at(1).texto.contains(QStringLiteral("comprobante bloqueado")));
    EXPECT_EQ(con("MV_ASIENTOS", "1110"), 1);
    EXPECT_EQ(con("V_MV_CPTE", "1110"), 1);
    EXPECT_EQ(con("C_MV_CPTE", "1110"), 2);
    // Progress stays where the failure found it and never reaches 100.
    EXPECT_EQ(m->Picture1.porcentaje, 50);
}

// The grid keeps the lines as queried after the window's own replacement: an account typed on a
// line the replacement moved says so; a line another workstation moved (alone, after the
// replacement, or when the replacement's range left it out) is still told as another workstation's
// change. Nothing is written either way.
struct CasoMovida {
    const char* nombre;
    bool reemplazar;  // 1110 by 1130 from this window, after the query
    int caja;         // a box changed between the query and the replacement (-1: none)
    const char* texto;
    const char* otroPuesto;  // then written by another workstation
    const char* ahora;       // the line's account afterwards
    bool porElReemplazo;     // the message names this window's replacement
};

class LineaMovida : public Reemplazo, public ::testing::WithParamInterface<CasoMovida> {};

// Row 2 of the grid is the line with SECUENCIA 1. The query runs first so that the grid holds
// 1110; whatever moves the line afterwards leaves the grid out of date, and the account typed next
// has to notice it.
TEST_P(LineaMovida, SeDiceQuienLaMovio) {
    const auto& c = GetParam();
    auto m = conCampos(QStringLiteral("1110"), QStringLiteral("1130"));
    m->CmdEjecutar_Click();
    ASSERT_EQ(m->MSFlexGrid1.TextMatrix(2, correccion::col::kCuenta), QStringLiteral("1110"));
    // Changed after the query, so the line is still in the grid while the replacement no longer
    // reaches it.
    if (c.caja >= 0) m->TxtFields.fijarTexto(c.caja, QString::fromLatin1(c.texto));
    if (c.reemplazar) {
        e.dialogos.responder(respuesta::kSi);
        m->CmdReemplazar_Click();
    }
    if (c.otroPuesto) e.ejecutar(QString::fromLatin1(c.otroPuesto));
    // Drops the confirmation of the replacement, so that the list compared below holds just the
    // message caused by typing.
    e.dialogos.limpiar();
    escribirEnCelda(*m, 2, correccion::col::kCuenta, QStringLiteral("1120"));
    const QString fcc = QStringLiteral("FCC 000100000123A");
    const QString ahora = QString::fromLatin1(c.ahora);
    EXPECT_EQ(
        e.dialogos.textos(),
        QStringList{c.porElReemplazo
                        ? correccion::mensajes::lineaMovidaPorReemplazo(fcc, QStringLiteral("1110"), ahora)
                        : correccion::mensajes::lineaCambiada(fcc, QStringLiteral("1110"), ahora)});
    // The typed 1120 reaches neither side: the table keeps the account it was moved to and the
    // grid the one it was queried with.
    EXPECT_EQ(columna(QStringLiteral("CUENTA"), 1).toString(), ahora);
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, correccion::col::kCuenta), QStringLiteral("1110"));
}

// Comparing the line's account with the replacement's target is not enough. In the last two cases
// the line is on 1130, the target, but the replacement's range left it out, so another workstation
// is named. In the third it went from 1110 to 1130 and then to 2110, and the later change is the
// one told.
INSTANTIATE_TEST_SUITE_P(
    Casos, LineaMovida,
    ::testing::Values(CasoMovida{"porElReemplazo", true, -1, nullptr, nullptr, "1130", true},
                      CasoMovida{"porOtroPuesto", false, -1, nullptr,
                                 "UPDATE MV_ASIENTOS SET CUENTA = '1130' WHERE SECUENCIA = 1", "1130", false},
                      CasoMovida{"porElReemplazoYLuegoOtroPuesto", true, -1, nullptr,
                                 "UPDATE MV_ASIENTOS SET CUENTA = '2110' WHERE SECUENCIA = 1", "2110", false},
                      CasoMovida{"fueraDeLasFechasDelReemplazo", true, kFechaDesde, "01/04/2024",
                                 "UPDATE MV_ASIENTOS SET CUENTA = '1130' WHERE SECUENCIA = 1", "1130", false},
                      CasoMovida{"origenFueraDelRangoDelReemplazo", true, kCuentaDesde, "2000",
                                 "UPDATE MV_ASIENTOS SET CUENTA = '1130' WHERE SECUENCIA = 1", "1130",
                                 false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The voucher type carries a quote and SQL text on purpose: it must come out unchanged among the
// bound values, with only a question mark in the statement.
TEST(SentenciasReemplazo, TablasFijasYValoresLigados) {
    correccion::CamposFiltro c;
    c.fechaDesde = QStringLiteral("01/03/2024");
    c.fechaHasta = QStringLiteral("31/03/2024");
    c.tc = QStringLiteral("FCC'; DROP TABLE MV_ASIENTOS; --");
    const auto armado = correccion::ArmarFiltroReemplazo(c);
    const auto s =
        correccion::SentenciasReemplazo(armado.filtro, QStringLiteral("1110"), QStringLiteral("1130"));
    // One statement for each table; the last is the one for C_MV_CPTE.
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s.at(2).sql,
              QStringLiteral("UPDATE C_MV_CPTE SET CUENTA = ? WHERE CUENTA = ? AND (Fecha >= ? AND Fecha "
                             "< ?) AND TC = ?"));
    // Values follow the order of the question marks: target account first, for SET, then source,
    // dates and type. The upper date 31/03 becomes "before 1 April", so a time of day on the last
    // day still falls inside.
    EXPECT_EQ(s.at(2).valores, QVariantList({QStringLiteral("1130"), QStringLiteral("1110"),
                                             QDate(2024, 3, 1), QDate(2024, 4, 1), c.tc}));
}

}  // namespace
}  // namespace trelvada::prueba
