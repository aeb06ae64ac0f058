// Subledger of a voucher type and the next journal-entry number.
#include <gtest/gtest.h>

#include <vector>

#include "DatosComprobantes.h"

namespace trelvada::prueba {
namespace {

using asientos::Numeracion;

// Three characters, the first being U+00FF. Rows stored under this Tipo_Reg share one numbering
// with rows whose code is empty or blank.
const QString kGeneral = QString(QChar(0xFF)) + QStringLiteral("RS");

class NumeroAsiento : public ::testing::Test {
  protected:
    // Must be declared before n, which is built from its session.
    EntornoPrueba e;
    Numeracion n{e.sesion()};

    // The defaults are the month, period and subledger most tests ask about, so a test spells out
    // just what differs. Mind the order: here the entry number comes first, while
    // agregarLineaDiario takes the month before it.
    void diario(int asiento, const QString& tipoReg = QStringLiteral("VT"), int mes = 3, int periodo = 1) {
        agregarLineaDiario(e, QStringLiteral("CB"), QStringLiteral("0001"), QStringLiteral("00000001"),
                           QStringLiteral("X"), mes, asiento, periodo, tipoReg);
    }
    // Month 3 and period 1 are fixed in the statement, so these rows can compete only with a query
    // for that month and period.
    void centros(int asiento, const QString& tipoReg = QStringLiteral("VT")) {
        e.ejecutar(QStringLiteral(
                       "INSERT INTO MV_ASIENTOSCCOSTO (MES_OPERATIVO, PERIODO, Tipo_Reg, [NUMERO ASIENTO]) "
                       "VALUES (3, 1, ?, ?)"),
                   {tipoReg, asiento});
    }
};

struct CasoCentros {
    const char* nombre;
    std::vector<int> enCentros;
    qint64 esperado;
};
class ConCentros : public NumeroAsiento, public ::testing::WithParamInterface<CasoCentros> {};

// Entries 1 to 7 make 8 the candidate. With 8 and 12 taken in the cost-centre table the answer is
// 13, one past the highest there, and not the free 9. With 3 and 5 the candidate 8 is not taken
// and stands.
TEST_P(ConCentros, SaltaLosNumerosQueYaUsaElDiarioDeCentros) {
    for (int i = 1; i <= 7; ++i) diario(i);
    for (int c : GetParam().enCentros) centros(c);
    EXPECT_EQ(n.ObtieneProximoNroAsiento(3, 1, QStringLiteral("VT")), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, ConCentros,
                         ::testing::Values(CasoCentros{"candidatoTomado", {8, 12}, 13},
                                           CasoCentros{"candidatoLibre", {3, 5}, 8},
                                           CasoCentros{"sinCentros", {}, 8}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Both lines carry entry 9 under VT but miss the month or the period, so neither counts and
// numbering starts at 1.
TEST_F(NumeroAsiento, SinLineasEmpiezaEnUno) {
    diario(9, QStringLiteral("VT"), 4);     // another month
    diario(9, QStringLiteral("VT"), 3, 2);  // another period
    EXPECT_EQ(n.ObtieneProximoNroAsiento(3, 1, QStringLiteral("VT")), 1);
}

TEST_F(NumeroAsiento, SinSubdiarioCuentanJuntosElCodigoGeneralYElVacio) {
    diario(4, kGeneral);
    diario(6, QStringLiteral(""));
    diario(5, QStringLiteral("    "));
    diario(30, QStringLiteral("VT"));
    // The highest of 4, 6 and 5 gives 7; the VT entry 30 stays out. An omitted subledger and one
    // of four blanks give the same answer.
    EXPECT_EQ(n.ObtieneProximoNroAsiento(3, 1), 7);
    EXPECT_EQ(n.ObtieneProximoNroAsiento(3, 1, QStringLiteral("    ")), 7);
    EXPECT_EQ(n.ObtieneProximoNroAsiento(3, 1, QStringLiteral(" VT ")), 31);
}

TEST_F(NumeroAsiento, ConsultaFallidaDaCero) {
    // Without the table the query fails. The caller gets 0, a value outside the numbering, which
    // starts at 1, and the failure is shown as a dialog instead of thrown.
    e.ejecutar(QStringLiteral("DROP TABLE MV_ASIENTOSCCOSTO"));
    EXPECT_EQ(n.ObtieneProximoNroAsiento(3, 1, QStringLiteral("VT")), 0);
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes().first().titulo, QStringLiteral("Trelvada - ObtieneProximoNroAsiento"));
}

TEST_F(NumeroAsiento, SubdiarioDelTipoDeComprobante) {
    e.ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOS (CODIGO) VALUES ('VT')"));
    // TC is stored padded on the left to four characters, yet the lookups below pass CB with other
    // blanks or ZZ with none. ZZ points to QQ, which has no row in MA_SUBDIARIOS.
    e.ejecutar(
        QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, Subdiario) VALUES ('  CB', 'VT'), "
                       "('  ZZ', 'QQ')"));
    EXPECT_EQ(n.ObtieneTipoRegCont(QStringLiteral(" CB ")), QStringLiteral("VT"));
    EXPECT_EQ(n.ObtieneTipoRegCont(QStringLiteral("ZZ")), QStringLiteral("    "));  // subledger missing
    EXPECT_EQ(n.ObtieneTipoRegCont(QStringLiteral("NN")), QStringLiteral("    "));  // type without row
    // A missing subledger or type is an ordinary result, four blanks, and raises no dialog.
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
}

// A row with a NULL subledger is treated as a failure, unlike a type without a row: the result is
// empty instead of four blanks, and one dialog appears.
TEST_F(NumeroAsiento, SubdiarioNuloVaAlDialogoYDevuelveVacio) {
    e.ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, Subdiario) VALUES ('  CB', NULL)"));
    EXPECT_EQ(n.ObtieneTipoRegCont(QStringLiteral("CB")), QString());
    // ASSERT and not EXPECT, because first() on an empty list is invalid.
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes().first().titulo, QStringLiteral("Trelvada - ObtieneTipoRegCont$"));
}

}  // namespace
}  // namespace trelvada::prueba
