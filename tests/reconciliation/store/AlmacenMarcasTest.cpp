/*
 * Runs the reconciliation store's mark, unlink, delete, link-pair and header calls against a small
 * seeded schema, once per engine. SetUp picks the engine and then inserts linked rows on both
 * sides, plus one row under another number that most calls must leave alone. A test calls almacen
 * and reads the tables back through entorno, whose data layer also counts the statements sent.
 * That count is how the tests prove that a batch goes out as one statement and an empty list as
 * none.
 */
#include <gtest/gtest.h>

#include "reconciliation/store/AlmacenConciliacion.h"
#include "support/Entorno.h"

namespace trelvada::conciliacion {
namespace {

enum class Motor { Embebido, Odbc };

// The store's check and link statements on the schema, through the embedded engine and through
// ODBC (the SQLite ODBC driver on the same database file).
class AlmacenMarcas : public ::testing::TestWithParam<Motor> {
  protected:
    // The engine is switched before the seed rows go in. A skip or a failed assertion here also
    // keeps the test body from running.
    void SetUp() override {
        if (GetParam() == Motor::Odbc) {
            if (const std::string sin = prueba::sinOdbcSqlite(); !sin.empty()) GTEST_SKIP() << sin;
            ASSERT_TRUE(prueba::conectarPorOdbc(entorno));
        }
        // Row 1 carries "|41|", row 2 "|42|" and row 3 "|43|": link texts wrap the partner's id in
        // bars.
        for (int id : {1, 2, 3})
            entorno.ejecutar(
                "INSERT INTO MV_CONCILIACION (ID, IDCONCILIACION, CONCILIADO, CONCILIADOCON) VALUES (?, ?, "
                "1, ?)",
                {id, kNumero, QStringLiteral("|4%1|").arg(id)});
        // Row 9 belongs to the other number, so it shows whether a call that filters by number
        // stays within it.
        entorno.ejecutar(
            "INSERT INTO MV_CONCILIACION (ID, IDCONCILIACION, CONCILIADO, CONCILIADOCON) VALUES (9, ?, 1, "
            "'|40|')",
            {kOtroNumero});
        // The mirror of the left rows: 41 - 40 gives "|1|", so row 41 points back to row 1.
        for (int id : {41, 42, 43})
            entorno.ejecutar(
                "INSERT INTO MV_CONCILIACION_AUX (ID, IdConciliacion, CONCILIADO, CONCILIA) VALUES (?, ?, 1, "
                "?)",
                {id, kNumero, QStringLiteral("|%1|").arg(id - 40)});
        // Pair (9, 43) crosses numbers on purpose of the seed: 43 is paired with 9 here while its
        // text names 3, so pair rows and texts can be checked separately.
        entorno.ejecutar(
            "INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (1, 41), (2, 42), (9, 43)");
    }

    // A running total that includes the seed statements, so tests compare two readings and not the
    // value itself.
    qint64 enviadas() { return entorno.datos().sentenciasEnviadas(); }
    // Table and column names can't be bound as parameters, so they are put into the text; the id
    // is bound.
    QVariant campo(const char* tabla, const char* columna, int id) {
        return entorno.valor(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?")
                                 .arg(QLatin1String(columna), QLatin1String(tabla)),
                             {id});
    }
    // Sorted by both columns, so comparisons don't depend on the order of insertion.
    QList<QPair<qint64, qint64>> pares() {
        QList<QPair<qint64, qint64>> r;
        Recordset rs = entorno.datos().AbrirConsulta(QStringLiteral(
            "SELECT IdCpte, IdCpteAux FROM MV_CONCILIACION_Cpte_AUX ORDER BY IdCpte, IdCpteAux"));
        for (; !rs.Eof(); rs.MoveNext())
            r.append({rs.Entero(QStringLiteral("IdCpte")), rs.Entero(QStringLiteral("IdCpteAux"))});
        return r;
    }

    const QString kNumero = QString(14, QLatin1Char(' ')) + QLatin1Char('7');
    const QString kOtroNumero = QString(14, QLatin1Char(' ')) + QLatin1Char('8');
    prueba::EntornoPrueba entorno;
    // Must stay declared after entorno: members are built in declaration order and this one needs
    // its session.
    AlmacenConciliacion almacen{entorno.sesion()};
};

TEST_P(AlmacenMarcas, GrabaMarcasDeMuchasFilasEnUnaSentencia) {
    // A link text of a large group is longer than any short text column type.
    QString largo = QStringLiteral("|");
    // 1500 numbers of four digits with a bar each, plus the opening bar, give 7501 characters.
    for (int i = 1000; i < 2500; ++i) largo += QString::number(i) + QLatin1Char('|');
    const qint64 antes = enviadas();
    // Mixes clearing, a very long text and id 77, which no row has. The table must still hold four
    // rows afterwards, so an unknown id is not inserted.
    ASSERT_NO_THROW(almacen.grabarMarcas(Lado::Izquierda, {{.id = 1, .marcada = false, .vinculo = QString()},
                                                           {.id = 3, .marcada = true, .vinculo = largo},
                                                           {.id = 77, .marcada = true, .vinculo = "|1|"}}));
    ASSERT_NO_THROW(
        almacen.grabarMarcas(Lado::Derecha, {{.id = 42, .marcada = false, .vinculo = QString()}}));
    EXPECT_EQ(enviadas() - antes, 2);
    EXPECT_EQ(campo("MV_CONCILIACION", "CONCILIADO", 1).toInt(), 0);
    EXPECT_EQ(campo("MV_CONCILIACION", "CONCILIADOCON", 1).toString(), "");
    // IDCONCAUX ends up equal to the row's own id, whether the row was unmarked (1) or marked (3),
    // and stays null in the unnamed row 2.
    EXPECT_EQ(campo("MV_CONCILIACION", "IDCONCAUX", 1).toInt(), 1);
    EXPECT_EQ(campo("MV_CONCILIACION", "CONCILIADOCON", 3).toString(), largo);
    EXPECT_EQ(campo("MV_CONCILIACION", "IDCONCAUX", 3).toInt(), 3);
    // A row not named stays as it was.
    EXPECT_EQ(campo("MV_CONCILIACION", "CONCILIADOCON", 2).toString(), "|42|");
    EXPECT_TRUE(campo("MV_CONCILIACION", "IDCONCAUX", 2).isNull());
    EXPECT_EQ(entorno.contar("MV_CONCILIACION"), 4);
    EXPECT_EQ(campo("MV_CONCILIACION_AUX", "CONCILIADO", 42).toInt(), 0);
    EXPECT_EQ(campo("MV_CONCILIACION_AUX", "CONCILIA", 42).toString(), "");
    EXPECT_EQ(campo("MV_CONCILIACION_AUX", "CONCILIA", 41).toString(), "|1|");

    // Nothing to write sends nothing.
    const qint64 vacio = enviadas();
    EXPECT_NO_THROW(almacen.grabarMarcas(Lado::Izquierda, {}));
    EXPECT_NO_THROW(almacen.desvincularFilas(Lado::Derecha, {}));
    EXPECT_NO_THROW(almacen.borrarFilas(Lado::Izquierda, {}));
    EXPECT_NO_THROW(almacen.borrarVinculos(Lado::Derecha, {}));
    EXPECT_NO_THROW(almacen.insertarVinculos({}));
    EXPECT_EQ(enviadas(), vacio);
}

TEST_P(AlmacenMarcas, LeeDesvinculaYBorraFilasDeUnLado) {
    // Read to the end: in strict mode the next statement may run at once.
    std::vector<qint64> ids;
    for (const auto& v : almacen.filasVinculadas(Lado::Derecha, kNumero)) ids.push_back(v.id);
    EXPECT_EQ(ids, (std::vector<qint64>{41, 42, 43}));
    // Row 2 keeps CONCILIADO = 1 but loses its link text, which is enough for filasVinculadas to
    // drop it. Rows 1 and 3 remain, so index 1 is row 3.
    entorno.ejecutar("UPDATE MV_CONCILIACION SET CONCILIADOCON = '' WHERE ID = 2");
    const auto izquierdas = almacen.filasVinculadas(Lado::Izquierda, kNumero);
    ASSERT_EQ(izquierdas.size(), 2u);
    EXPECT_EQ(izquierdas[1].id, 3);
    EXPECT_EQ(izquierdas[1].vinculo, "|43|");

    ASSERT_NO_THROW(almacen.desvincularFilas(Lado::Izquierda, {1, 3}));
    ASSERT_NO_THROW(almacen.desvincularFilas(Lado::Derecha, {43}));
    // Counts rows 1 and 3. Row 2 also has an empty text but is still marked, so it falls outside
    // the condition.
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "CONCILIADO = 0 AND CONCILIADOCON = ''"), 2);
    EXPECT_EQ(campo("MV_CONCILIACION", "CONCILIADO", 2).toInt(), 1);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_AUX", "CONCILIADO = 0 AND CONCILIA = ''"), 1);
    EXPECT_EQ(campo("MV_CONCILIACION", "CONCILIADOCON", 9).toString(), "|40|");

    // Row 9 has another number and is deleted all the same: borrarFilas goes by id alone.
    ASSERT_NO_THROW(almacen.borrarFilas(Lado::Izquierda, {1, 9}));
    ASSERT_NO_THROW(almacen.borrarFilas(Lado::Derecha, {42}));
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "ID IN (2, 3)"), 2);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION"), 2);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_AUX"), 2);
}

TEST_P(AlmacenMarcas, BorraEInsertaFilasDeVinculo) {
    // The side decides the column matched: left ids against IdCpte, right ids against IdCpteAux.
    // Id 5 has no pair and is ignored.
    ASSERT_NO_THROW(almacen.borrarVinculos(Lado::Izquierda, {1, 5}));
    EXPECT_EQ(pares(), (QList<QPair<qint64, qint64>>{{2, 42}, {9, 43}}));
    ASSERT_NO_THROW(almacen.borrarVinculos(Lado::Derecha, {42}));
    EXPECT_EQ(pares(), (QList<QPair<qint64, qint64>>{{9, 43}}));
    const qint64 antes = enviadas();
    // Ids repeat on both sides, 1 with two partners and 41 with two, since links are many to many.
    ASSERT_NO_THROW(almacen.insertarVinculos({{1, 41}, {1, 42}, {3, 41}}));
    EXPECT_EQ(enviadas() - antes, 1);
    EXPECT_EQ(pares(), (QList<QPair<qint64, qint64>>{{1, 41}, {1, 42}, {3, 41}, {9, 43}}));
}

TEST_P(AlmacenMarcas, CabeceraSeInsertaYLuegoSeActualiza) {
    AlmacenConciliacion::CabeceraNueva c;
    c.numero = kNumero;
    c.cuenta = QStringLiteral("1110");
    c.observaciones = QStringLiteral("con 'comillas'");
    EXPECT_FALSE(almacen.existeCabecera(kNumero));
    // The flag says whether the header already exists: false inserts it, true updates it, which is
    // why the count stays at 1 below.
    ASSERT_NO_THROW(almacen.grabarCabecera(c, false));
    EXPECT_TRUE(almacen.existeCabecera(kNumero));
    EXPECT_FALSE(almacen.existeCabecera(kOtroNumero));
    EXPECT_EQ(entorno.valor("SELECT observaciones FROM MV_CONCILIACION_CAB").toString(), "con 'comillas'");

    c.observaciones = QStringLiteral("segunda");
    ASSERT_NO_THROW(almacen.grabarCabecera(c, true));
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB"), 1);
    EXPECT_EQ(entorno.valor("SELECT observaciones FROM MV_CONCILIACION_CAB").toString(), "segunda");
    EXPECT_EQ(entorno.valor("SELECT Cuenta FROM MV_CONCILIACION_CAB").toString(), "1110");
}

// The lambda turns the parameter into the suffix of the test name, which must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Motores, AlmacenMarcas, ::testing::Values(Motor::Embebido, Motor::Odbc),
                         [](const auto& info) {
                             return std::string(info.param == Motor::Embebido ? "Embebido" : "Odbc");
                         });

}  // namespace
}  // namespace trelvada::conciliacion
