/*
 * Checks how statement movements are inserted, read, cleared and deleted by the store, and how a
 * refused write leaves the tables. The parameterised tests write through datos(), which is either
 * the embedded session or a second ODBC session on the same file, while rows are mostly prepared
 * and counted through the embedded session e. Triggers added to the database force failures part
 * way, so the tests can see that nothing is half written. A separate test, on the embedded engine,
 * covers a set one row too large for a single statement.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <optional>

#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/FilaDeLinea.h"
#include "support/Entorno.h"

namespace trelvada::conciliacion {
namespace {

using Movimiento = AlmacenConciliacion::MovimientoExtracto;

// The leading spaces are part of the key: the reads below compare the stored number with this
// padded text.
const QString kNumero = QStringLiteral("              7");
const QString kOtro = QStringLiteral("              8");

// The error a call raises; nothing when it raises none.
std::optional<ErrorInfo> errorLanzado(const std::function<void()>& llamada) {
    // Catches just ErrorTrelvada; another exception type passes through and fails the test. The
    // error information is returned by value, so it outlives the exception.
    try {
        llamada();
    } catch (const ErrorTrelvada& e) {
        return e.info();
    }
    return std::nullopt;
}

enum class Motor { Embebido, Odbc };

// Each statement of the movements' store, on the embedded engine and through ODBC (the SQLite3
// ODBC driver on the same database file), with strict result sets on.
class AlmacenMovimientos : public ::testing::TestWithParam<Motor> {
  protected:
    void SetUp() override {
        // Set before the early return, so the embedded session is strict in both variants; the
        // ODBC session gets its own setting below.
        e.datos().Estricto = true;
        if (GetParam() == Motor::Embebido) return;
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            GTEST_SKIP() << "sin controlador QODBC";
        // Looks for the driver's section before connecting, so a machine without it skips the
        // test, while a driver that is registered but can't connect fails it.
        QFile ini(QStringLiteral("/etc/odbcinst.ini"));
        if (!ini.open(QIODevice::ReadOnly) || !ini.readAll().contains("[SQLite3]"))
            GTEST_SKIP() << "sin el controlador ODBC de SQLite3";
        // A second session that borrows the dialogs, clock and desktop of e. Both sessions point
        // at the same database file, so what one commits the other can read.
        odbc = std::make_unique<core::Sesion>(e.dialogos, e.reloj, e.escritorio);
        odbc->datos.Estricto = true;
        ASSERT_TRUE(
            odbc->datos.ConectarOdbc(QStringLiteral("DRIVER=SQLite3;Database=%1").arg(e.archivoBase()),
                                     ClsAccesoDatos::Dialecto::Sqlite))
            << (odbc->datos.Errores().isEmpty() ? std::string()
                                                : odbc->datos.Errores().first().descripcion.toStdString());
    }

    // odbc stays null on the embedded engine, so a null pointer here means the session of e.
    core::Sesion& sesion() { return odbc ? *odbc : e.sesion(); }
    ClsAccesoDatos& datos() { return sesion().datos; }

    // A trigger of the test database (statements the data layer would split at their ";").
    void disparador(const QString& sql) {
        QSqlQuery q(e.datos().base());
        ASSERT_TRUE(q.exec(sql));
    }

    // Adds a marked left line tied to movement idAux in three places: IDCONCAUX, the link text (5
    // gives "|5|") and a pair row. Returns the new line's id.
    qint64 lineaIzquierda(const QString& numero, qint64 idAux) {
        e.ejecutar(QStringLiteral("INSERT INTO MV_CONCILIACION (IDCONCILIACION, TC, IDCONCAUX, CONCILIADO, "
                                  "CONCILIADOCON) VALUES (?, 'AJ', ?, 1, ?)"),
                   {numero, idAux, QStringLiteral("|%1|").arg(idAux)});
        // Takes the highest id as the one just inserted, which holds while ids grow and nothing
        // else inserts lines in between.
        const qint64 id = e.valor(QStringLiteral("SELECT MAX(ID) FROM MV_CONCILIACION")).toLongLong();
        e.ejecutar(QStringLiteral("INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (?, ?)"),
                   {id, idAux});
        return id;
    }

    // Inserts one movement through the store under test and returns its id. If the call throws,
    // the failure is recorded and 0 comes back, but the test goes on.
    qint64 movimiento(const QString& numero, const QString& concepto) {
        qint64 id = 0;
        EXPECT_NO_THROW(id = almacen().insertarMovimiento(numero, {QDate(2024, 3, 1),
                                                                   {},
                                                                   QStringLiteral("  CH"),
                                                                   QStringLiteral("1"),
                                                                   Moneda::desdeEntero(10),
                                                                   concepto}));
        return id;
    }

    // Builds a new store on the active session for every call, so nothing kept inside a store
    // object carries over between calls.
    AlmacenConciliacion almacen() { return AlmacenConciliacion(sesion()); }

    prueba::EntornoPrueba e;
    // Declared after e so that it is destroyed first, while the dialogs, clock and desktop it
    // refers to still exist.
    std::unique_ptr<core::Sesion> odbc;
};

TEST_P(AlmacenMovimientos, InsertaUnConjuntoEnUnaSentenciaYLoLeeEnOrden) {
    // The largest amount Moneda names, to show that neither the statement text nor the driver
    // rounds it.
    const Moneda extremo = Moneda::desdeDiezmilesimos(Moneda::kMaximo);
    // The values are chosen to break a badly built statement: both kinds of quotes, a backslash,
    // non-ASCII letters, leading and trailing spaces, missing values and the amount -0.0001. The
    // dates run 15, 16, 14, so an order by date would not pass for the list order.
    const std::vector<Movimiento> movimientos{
        {QDate(2024, 3, 15), QDate(2024, 3, 20), QStringLiteral("   1"), QStringLiteral("0001-42  "), extremo,
         QStringLiteral("O'Brien \"y\" \\ ñandú  ")},
        {QDate(2024, 3, 16), std::nullopt, QStringLiteral("  CH"), QString(), std::nullopt,
         QStringLiteral("SIN")},
        {QDate(2024, 3, 14), std::nullopt, QStringLiteral(" DEP"), QStringLiteral("9"),
         Moneda::desdeDiezmilesimos(-1), QStringLiteral("UNO")}};
    // This movement of another number takes an id first, yet ultimoIdMovimiento(kNumero) must
    // still give 0, its answer for a number with no movements.
    movimiento(kOtro, QStringLiteral("OTRA"));
    auto a = almacen();
    ASSERT_NO_THROW(a.probarEscrituraMovimientos());
    const qint64 desde = a.ultimoIdMovimiento(kNumero);
    EXPECT_EQ(desde, 0);
    // Read after the write probe and the id lookup, so the difference covers the insert alone.
    const qint64 antes = datos().sentenciasEnviadas();
    ASSERT_NO_THROW(a.insertarMovimientos(kNumero, movimientos))
        << datos().Errores().value(0).descripcion.toStdString();
    EXPECT_EQ(datos().sentenciasEnviadas() - antes, 1);
    EXPECT_NO_THROW(a.insertarMovimientos(kNumero, {}));

    // The lower bound is exclusive: starting from 0 gives the three new rows, and starting from
    // the last id gives none. A caller can note the last id, insert, and then fetch just what was
    // added.
    const auto nuevos = a.movimientosDesde(kNumero, desde);
    ASSERT_EQ(nuevos.size(), 3u);
    EXPECT_LT(nuevos[0].id, nuevos[1].id);
    EXPECT_LT(nuevos[1].id, nuevos[2].id);
    // New movements start unmarked and without a link text.
    for (const auto& n : nuevos) {
        EXPECT_FALSE(MarcaDeConciliado(n.conciliado));
        EXPECT_TRUE(n.vinculo.isEmpty());
    }

    EXPECT_EQ(a.ultimoIdMovimiento(kNumero), nuevos[2].id);
    EXPECT_TRUE(a.movimientosDesde(kNumero, nuevos[2].id).empty());

    // Stored in list order, each value as bound alone would store it.
    Recordset rs = datos().AbrirConsulta(
        QStringLiteral(
            "SELECT IdConciliacion, FechaMov, Vencimiento, Tc, Comprobante, Importe, Concepto FROM "
            "MV_CONCILIACION_AUX WHERE IdConciliacion = ? ORDER BY ID"),
        {kNumero});
    // Walks the list and the result set in step. The check for Eof at the top catches a missing
    // row, and the one after the loop an extra row.
    for (const auto& m : movimientos) {
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Texto(QStringLiteral("IdConciliacion")), kNumero);
        // Dates are stored as ISO text, so the first row reads "2024-03-15".
        EXPECT_EQ(rs.Texto(QStringLiteral("FechaMov")), m.fecha.toString(Qt::ISODate));
        // Compares null with absent in both directions: a missing date must be stored as NULL, and
        // a given one must not be.
        EXPECT_EQ(rs.EsNulo(QStringLiteral("Vencimiento")), !m.vencimiento);
        if (m.vencimiento) {
            EXPECT_EQ(rs.Fecha(QStringLiteral("Vencimiento")), *m.vencimiento);
        }
        EXPECT_EQ(rs.Texto(QStringLiteral("Tc")), m.tc);
        // A null QString must become NULL in the table. The text comparison that follows can't
        // tell, because QString treats null and empty as equal.
        EXPECT_EQ(rs.EsNulo(QStringLiteral("Comprobante")), m.comprobante.isNull());
        EXPECT_EQ(rs.Texto(QStringLiteral("Comprobante")), m.comprobante);
        EXPECT_EQ(rs.EsNulo(QStringLiteral("Importe")), !m.importe);
        if (m.importe) {
            EXPECT_EQ(rs.Importe(QStringLiteral("Importe")), *m.importe);
        }
        EXPECT_EQ(rs.Texto(QStringLiteral("Concepto")), m.concepto);
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.Eof());
}

TEST_P(AlmacenMovimientos, UnConjuntoRechazadoNoGuardaNingunaFila) {
    // Refuses a row by its concept, so a test can pick which row of a set fails.
    disparador(
        QStringLiteral("CREATE TRIGGER rechazo BEFORE INSERT ON MV_CONCILIACION_AUX WHEN NEW.Concepto = "
                       "'MALO' BEGIN SELECT RAISE(ABORT, 'movimiento rechazado'); END"));
    std::vector<Movimiento> movimientos(
        3, Movimiento{QDate(2024, 3, 1), {}, QStringLiteral("   1"), {}, {}, QStringLiteral("BUENO")});
    // The bad row is the last of three, so the two good rows ahead of it must disappear with it
    // for the count to be 0.
    movimientos[2].concepto = QStringLiteral("MALO");
    auto a = almacen();
    EXPECT_THROW(a.insertarMovimientos(kNumero, movimientos), ErrorTrelvada);
    ASSERT_FALSE(datos().Errores().isEmpty());
    EXPECT_TRUE(datos().Errores().first().descripcion.contains(QStringLiteral("movimiento rechazado")));
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 0);
    // The single insert meets the same refusal, and the good row after it shows that the session
    // still accepts writes once a statement has failed.
    EXPECT_THROW(a.insertarMovimiento(kNumero, movimientos[2]), ErrorTrelvada);
    EXPECT_NO_THROW(a.insertarMovimiento(kNumero, movimientos[0]));
}

TEST_P(AlmacenMovimientos, LeeLosGuardadosDeSuNumeroParaElDuplicado) {
    auto a = almacen();
    EXPECT_FALSE(a.hayMovimientos(kNumero));
    // Movements of another number don't count, so hayMovimientos must still answer false for
    // kNumero.
    movimiento(kOtro, QStringLiteral("OTRA"));
    EXPECT_FALSE(a.hayMovimientos(kNumero));
    // The trailing spaces in "55 " and "DEPOSITO " and the leading one in " DEP" must come back as
    // stored, since a trimmed value would no longer equal the original.
    ASSERT_NO_THROW(a.insertarMovimientos(kNumero, {{QDate(2024, 3, 15),
                                                     {},
                                                     QStringLiteral(" DEP"),
                                                     QStringLiteral("55 "),
                                                     Moneda::desdeDiezmilesimos(1000040),
                                                     QStringLiteral("DEPOSITO ")}}));
    EXPECT_TRUE(a.hayMovimientos(kNumero));
    const auto guardados = a.movimientosGuardados(kNumero);
    ASSERT_EQ(guardados.size(), 1u);
    // The date comes back as a variant and is converted before comparing. The amount further down
    // is 1000040 ten-thousandths, that is 100.0040, so all four decimals matter.
    EXPECT_EQ(fechaDeVariant(guardados[0].fechaMov), QDate(2024, 3, 15));
    EXPECT_EQ(guardados[0].tc, QStringLiteral(" DEP"));
    EXPECT_EQ(guardados[0].comprobante, QStringLiteral("55 "));
    EXPECT_EQ(guardados[0].concepto, QStringLiteral("DEPOSITO "));
    EXPECT_EQ(guardados[0].importe, Moneda::desdeDiezmilesimos(1000040));
    // The reads leave no result set open: a write follows at once.
    EXPECT_EQ(datos().resultadosPendientes(), 0);
}

TEST_P(AlmacenMovimientos, LimpiarElExtractoDejaIntactoOtroNumero) {
    const qint64 propio = movimiento(kNumero, QStringLiteral("PROPIO"));
    const qint64 ajeno = movimiento(kOtro, QStringLiteral("AJENO"));
    // Gives both numbers the same shape, one movement and one line linked to it, so every count
    // below separates what was cleared from what was kept.
    lineaIzquierda(kNumero, propio);
    lineaIzquierda(kOtro, ajeno);
    {
        // The clearing touches several tables, so it runs in a transaction that is confirmed
        // before the checks. Through ODBC those checks use another connection, which sees
        // committed rows only.
        Transaccion t(datos());
        ASSERT_NO_THROW(almacen().limpiarLadoExtracto(kNumero));
        ASSERT_TRUE(t.confirmar());
    }
    EXPECT_EQ(
        e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("IdConciliacion = ?"), {kNumero}), 0);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX")), 1);
    // The line itself survives the clearing, but unlinked: IDCONCAUX is NULL, the mark is 0 and
    // the text is empty. The one line still marked belongs to the other number.
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"),
                       QStringLiteral("IDCONCILIACION = ? AND IDCONCAUX IS NULL AND CONCILIADO = 0 AND "
                                      "CONCILIADOCON = ''"),
                       {kNumero}),
              1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("CONCILIADO = 1")), 1);
}

TEST_P(AlmacenMovimientos, BorrarUnMovimientoLlevaSusVinculos) {
    const qint64 borrado = movimiento(kNumero, QStringLiteral("UNO"));
    const qint64 queda = movimiento(kNumero, QStringLiteral("DOS"));
    // Two movements of the same number, each with its own line, so the deletion has to go by
    // movement and not by number.
    lineaIzquierda(kNumero, borrado);
    lineaIzquierda(kNumero, queda);
    EXPECT_NO_THROW(almacen().borrarMovimiento(borrado));
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("ID = ?"), {borrado}), 0);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    // The pair of the remaining movement is looked up by id first; the total of 1 then proves that
    // the deleted movement's pair is gone.
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX"), QStringLiteral("IdCpteAux = ?"), {queda}),
              1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX")), 1);
}

TEST_P(AlmacenMovimientos, BorrarUnaLineaLlevaSuAsientoEnteroOFallaSinBorrarNada) {
    const qint64 aux = movimiento(kNumero, QStringLiteral("UNO"));
    const qint64 linea = lineaIzquierda(kNumero, aux);
    // A second line on the same movement: deleting the first line must not take the pair row of
    // this one.
    const qint64 otra = lineaIzquierda(kNumero, aux);
    // One entry made of two rows that differ in account, both under number 00000042, since the
    // whole entry has to go and not just one account.
    for (const char* cuenta : {"1110101", "4110101"})
        e.ejecutar(
            QStringLiteral("INSERT INTO MV_ASIENTOS (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE) VALUES "
                           "(?, 'AJ', '0001', '00000042', 'X', ?)"),
            {QString::fromLatin1(cuenta), prueba::importe("10")});
    // Same account, type, branch and letter as above but number 00000043, so it survives only if
    // the deletion also compares the number.
    e.ejecutar(QStringLiteral("INSERT INTO MV_ASIENTOS (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE) VALUES "
                              "('1110101', 'AJ', '0001', '00000043', 'X', ?)"),
               {prueba::importe("10")});

    // A refusal part way leaves every row where it was.
    disparador(
        QStringLiteral("CREATE TRIGGER rechazo BEFORE DELETE ON MV_ASIENTOS BEGIN SELECT RAISE(ABORT, "
                       "'asiento bloqueado'); END"));
    // The trigger stops the deletion of the entry. The counts that follow must still be 2 lines, 2
    // pairs and 3 entry rows, whichever table the store deletes from first.
    const auto error = errorLanzado([&] {
        almacen().borrarLineaConAsiento(linea, QStringLiteral("AJ"), QStringLiteral("0001"),
                                        QStringLiteral("00000042"), QStringLiteral("X"));
    });
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->descripcion.contains(QStringLiteral("asiento bloqueado")));
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION")), 2);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX")), 2);
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS")), 3);

    // With the trigger gone the same call goes through. It removes one line, its pair and the two
    // rows of entry 00000042, leaving one row in each table.
    e.ejecutar(QStringLiteral("DROP TRIGGER rechazo"));
    EXPECT_NO_THROW(almacen().borrarLineaConAsiento(linea, QStringLiteral("AJ"), QStringLiteral("0001"),
                                                    QStringLiteral("00000042"), QStringLiteral("X")));
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("ID = ?"), {otra}), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX"), QStringLiteral("IdCpte = ?"), {otra}), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("NUMERO = '00000043'")), 1);
}

TEST_P(AlmacenMovimientos, UnaBaseQueNoAceptaEscriturasSeSabeAntesDeEscribir) {
    // query_only applies to a single connection, so it has to be set on the one the store writes
    // through, not on that of e.
    QSqlQuery q(datos().base());
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA query_only = 1")));
    // The probe alone must raise the error, before any movement is sent. The word looked for comes
    // from SQLite's own message about writing to a readonly database.
    const auto error = errorLanzado([&] { almacen().probarEscrituraMovimientos(); });
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->descripcion.contains(QStringLiteral("readonly"))) << error->descripcion.toStdString();
}

// A set larger than one statement takes (on the embedded engine only: the set is the same text
// through ODBC, and a test of that size through the driver takes minutes).
TEST(AlmacenMovimientosGrande, UnConjuntoMasGrandeQueUnaSentenciaVaEnPocasYEnOrden) {
    prueba::EntornoPrueba e;
    AlmacenConciliacion a(e.sesion());
    ClsAccesoDatos& datos = e.datos();
    // One row over the limit, the smallest set that needs a second statement: the first carries
    // kMovimientosPorSentencia rows and the second carries one.
    const std::size_t n = AlmacenConciliacion::kMovimientosPorSentencia + 1;
    std::vector<Movimiento> movimientos;
    movimientos.reserve(n);
    // The voucher number is the position in the list, so a stored row tells where it came from.
    for (std::size_t i = 0; i < n; ++i)
        movimientos.push_back({QDate(2024, 3, 1),
                               {},
                               QStringLiteral("   1"),
                               QString::number(i),
                               Moneda::desdeEntero(static_cast<qint64>(i)),
                               QStringLiteral("X")});
    const qint64 antes = datos.sentenciasEnviadas();
    ASSERT_NO_THROW(a.insertarMovimientos(kNumero, movimientos));
    EXPECT_EQ(datos.sentenciasEnviadas() - antes, 2);
    const auto nuevos = a.movimientosDesde(kNumero, 0);
    ASSERT_EQ(nuevos.size(), n);
    const qint64 primero = nuevos.front().id;
    // Ids must be consecutive across both statements: with n rows the last id is the first plus n
    // - 1, which leaves no room for a gap or a row out of place.
    EXPECT_EQ(nuevos.back().id, primero + static_cast<qint64>(n) - 1);
    // Checks the first row and the two on either side of the split: n - 2 is the last row of the
    // first statement and n - 1 the single row of the second.
    for (const std::size_t i : {std::size_t{0}, n - 2, n - 1})
        EXPECT_EQ(e.valor(QStringLiteral("SELECT Comprobante FROM MV_CONCILIACION_AUX WHERE ID = ?"),
                          {nuevos[i].id})
                      .toString(),
                  QString::number(i));
}

// Runs the parameterised tests once for each engine; the suffix in the test name tells which one
// failed.
INSTANTIATE_TEST_SUITE_P(Motores, AlmacenMovimientos, ::testing::Values(Motor::Embebido, Motor::Odbc),
                         [](const auto& info) {
                             return std::string(info.param == Motor::Embebido ? "Embebido" : "Odbc");
                         });

}  // namespace
}  // namespace trelvada::conciliacion
