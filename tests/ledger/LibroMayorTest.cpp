// The ledger store's statements on the schema, through the embedded engine and through ODBC (the
// SQLite ODBC driver on the same database file).
#include <gtest/gtest.h>

#include "ledger/LibroMayor.h"
#include "support/Entorno.h"

namespace trelvada::mayor {
namespace {

// Runs the ledger store against a real schema and checks its results, once per engine, so that a
// statement which only one of them accepts or orders differently shows up. Each test starts from
// the fixture's own environment, puts in journal lines through one insert helper and then calls
// the store's methods or runs the SQL pieces it hands out. Expected values come from those few
// lines and can be worked out by hand. Tests with several steps build on the rows their earlier
// steps left, so the order of the statements inside a test matters.
enum class Motor { Embebido, Odbc };

// One journal line with defaults for what a test does not care about. Tests fill it by position,
// so reordering fields or adding one in the middle silently shifts the values of the calls below.
struct Linea {
    QString cuenta;
    QDate fecha;
    QString dh;
    double importe;
    int secuencia;
    int asiento;
    QString tc = QStringLiteral("FC");
    QString numero = QStringLiteral("00000123");
    QString tipoReg = QStringLiteral("VT");
    int mes = 3;
    QString nroBanco = QString();
    // Zero leaves the line pending; the pending-date test passes 1 to have a reconciled one.
    QVariant conciliado = 0;
};

class LibroMayorMotores : public ::testing::TestWithParam<Motor> {
  protected:
    // A skip or a failed assertion here keeps the test body from running, so a machine without the
    // driver reports the ODBC variants as skipped rather than failed.
    void SetUp() override {
        if (GetParam() == Motor::Odbc) {
            if (const std::string sin = prueba::sinOdbcSqlite(); !sin.empty()) GTEST_SKIP() << sin;
            ASSERT_TRUE(prueba::conectarPorOdbc(entorno));
        }
    }

    // Branch '0001', letter 'A' and period 2024 are fixed in the statement, so a line dated 2023
    // still carries period 2024. The bound values follow the column list, not the order of the
    // fields in Linea.
    void linea(const Linea& l) {
        entorno.ejecutar(
            "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, "
            "NroComprobanteBancario, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, "
            "conciliado) "
            "VALUES (?, ?, ?, '0001', ?, 'A', ?, ?, ?, ?, ?, ?, 2024, ?, ?)",
            {l.cuenta, l.fecha, l.tc, l.numero, l.dh, prueba::importe(l.importe), l.nroBanco, l.secuencia,
             l.mes, l.asiento, l.tipoReg, l.conciliado});
    }

    // The first column of every row, as text.
    static QStringList columna(Recordset& rs, const QString& nombre) {
        // Reads from the current row to the end and leaves the recordset there, so a second call
        // on the same one would return an empty list. That is why the tests open a new one for
        // each column they compare.
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) r << rs.Texto(nombre);
        return r;
    }

    // Has to be declared before the store, which is built from its data access; members are
    // initialised in the order of declaration.
    prueba::EntornoPrueba entorno;
    LibroMayor libro{entorno.datos()};
};

const QString k1110 = QStringLiteral("1110");
const QDate kEnero(2024, 1, 1), kFinEnero(2024, 1, 31);

TEST_P(LibroMayorMotores, LeeLasLineasYElSaldoDelPeriodo) {
    // Dated on the last day of the period and inserted before the earlier line, so that both the
    // upper bound and the sorting are put to the test.
    linea({k1110, QDate(2024, 1, 31), "D", 100, 2, 7, "FC", "00000123", "VT", 3, "B2"});
    linea({k1110, QDate(2024, 1, 10), "H", 30, 1, 7, "FC", "00000123", "VT", 3, "B1"});
    linea({k1110, QDate(2023, 12, 31), "D", 55.5, 1, 6});  // before the period
    linea({k1110, QDate(2024, 2, 1), "D", 1, 1, 8});       // after it
    linea({QStringLiteral("2220"), QDate(2024, 1, 15), "D", 9, 1, 9});

    // The load's filter: the last day whole, the account's condition of the store.
    const QString condicion = QStringLiteral("FECHA >= ? AND FECHA < ? AND ") + LibroMayor::condicionCuenta();
    // The values stand in the order of the placeholders: the two dates, then the account for the
    // store's own condition. The upper bound is exclusive, so 31 January becomes "before 1
    // February".
    const QVariantList valores{kEnero, kFinEnero.addDays(1), k1110};
    {
        // An empty side means debits and credits alike: the lines of 10 and 31 January come back,
        // while the other dates and account 2220 stay out.
        Recordset rs = libro.lineasDelPeriodo(condicion, valores, false, QString());
        EXPECT_EQ(rs.cantidadCampos(), 10);
        EXPECT_EQ(columna(rs, "FECHA").size(), 2);
    }
    {
        // The flag widens the row from 10 to 14 columns, NUMERO among them, and "D" leaves just
        // the debit of 31 January, sequence 2.
        Recordset rs = libro.lineasDelPeriodo(condicion, valores, true, QStringLiteral("D"));
        EXPECT_EQ(rs.cantidadCampos(), 14);
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Texto("NUMERO"), "00000123");
        EXPECT_EQ(rs.Entero("SECUENCIA"), 2);
        rs.MoveNext();
        EXPECT_TRUE(rs.Eof());
    }
    {
        Recordset rs = libro.lineasDelPeriodo(condicion, valores, false, QString());
        EXPECT_EQ(columna(rs, "SECUENCIA"), QStringList({"1", "2"}));  // by date
    }

    // Debits less credits before the date; nothing when the account has no line before it.
    EXPECT_EQ(libro.saldoAnterior(k1110, QDate(2024, 2, 1)), Moneda::desdeVariant(prueba::importe(125.5)));
    // The date itself is excluded. Before 1 February the sum is 55.5 + 100 - 30 = 125.5; before 10
    // January the credit of that day does not count yet and 55.5 remains.
    EXPECT_EQ(libro.saldoAnterior(k1110, QDate(2024, 1, 10)), Moneda::desdeVariant(prueba::importe(55.5)));
    // An account without earlier lines gives no value at all, which callers can tell apart from a
    // balance of zero.
    EXPECT_EQ(libro.saldoAnterior(k1110, QDate(2023, 1, 1)), std::nullopt);

    // The keys of one side, the dates' conditions in front.
    Recordset claves = libro.clavesDelLado(QStringLiteral("Fecha >= ? AND Fecha <= ? AND "),
                                           {kEnero, kFinEnero, k1110, QStringLiteral("H")});
    // The single January credit belongs to entry 7 with sequence 1: the first column is the entry
    // number and the fifth the sequence.
    ASSERT_FALSE(claves.Eof());
    EXPECT_EQ(claves.Campo(0).toInt(), 7);
    EXPECT_EQ(claves.Campo(4).toInt(), 1);
    claves.MoveNext();
    EXPECT_TRUE(claves.Eof());
}

// DATEADD and GETDATE are the server's; the embedded engine supplies them, the SQLite ODBC driver
// does not, so this statement runs on the embedded path only.
class LibroMayorEmbebido : public LibroMayorMotores {};

// The dates are relative to today because the statement takes the current date from the engine. Of
// the four lines, the one 100 days old is outside the window and the one 20 days old is
// reconciled, so the earliest left is 10 days old.
TEST_P(LibroMayorEmbebido, PrimeraFechaPendienteDeLosUltimosSesentaDias) {
    const QDate hoy = QDate::currentDate();
    linea({k1110, hoy.addDays(-100), "D", 1, 1, 1});
    linea({k1110, hoy.addDays(-20), "D", 1, 1, 2, "FC", "1", "VT", 3, "", 1});  // reconciled
    linea({k1110, hoy.addDays(-10), "D", 1, 1, 3});
    linea({k1110, hoy.addDays(-5), "D", 1, 1, 4});
    Recordset rs = libro.primeraFechaPendiente(k1110);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fecha("FECHA"), hoy.addDays(-10));
    rs.Cerrar();
    Recordset ninguna = libro.primeraFechaPendiente(QStringLiteral("9999"));
    EXPECT_TRUE(ninguna.Eof());
}

// The pieces the reconciliation store builds its period statements from.
TEST_P(LibroMayorMotores, PiezasDelPeriodoParaElAlmacen) {
    linea({k1110, QDate(2024, 1, 5), "D", 10, 1, 7, "FC", "00000123", "VT", 3, "B1"});
    linea({k1110, QDate(2024, 1, 6), "D", 10, 1, 7, "FC", "00000123", "VT", 3, "B2"});  // same key
    linea({k1110, QDate(2024, 1, 7), "H", 20, 2, 7});
    linea({k1110, QDate(2024, 2, 7), "D", 20, 3, 7, "FC", "00000124"});  // after the period

    // The conditions can be written for either of two sets of columns; both must bind the same
    // values and pick the same lines.
    for (const bool deLaLinea : {false, true}) {
        QStringList condiciones;
        QVariantList valores;
        LibroMayor::condicionesPeriodo(kEnero, kFinEnero, k1110, QStringLiteral("D"), deLaLinea, condiciones,
                                       valores);
        // The end date is passed as 31 January and comes out as 1 February, the exclusive bound;
        // the side is appended last.
        EXPECT_EQ(valores, QVariantList({kEnero, QDate(2024, 2, 1), k1110, QStringLiteral("D")}));
        Recordset rs = entorno.datos().AbrirConsulta(
            LibroMayor::lineasNumeradas(LibroMayor::origenPeriodo(), condiciones.join(" AND "), true) +
                QStringLiteral(" ORDER BY A.FECHA"),
            valores);
        // The two debits share one key, so the numbering within the key tells them apart as 1 and
        // 2. The credit and the February line are filtered out before they could be counted.
        EXPECT_EQ(columna(rs, "TRV_ORDEN"), QStringList({"1", "2"})) << deLaLinea;
    }

    // A bound key set finds its lines, with the voucher and by the key index alike.
    QStringList condiciones;
    QVariantList valores;
    // With an empty side no value is appended for it, so three values remain: two dates and the
    // account.
    LibroMayor::condicionesPeriodo(kEnero, kFinEnero, k1110, QString(), true, condiciones, valores);
    FilasLigadas claves;
    // Each key is sequence, month, entry, period, register type, voucher type and the voucher as
    // branch, number and letter run together: "0001" + "00000123" + "A". The first key fits the
    // line of sequence 2 except for its voucher, which is the branch alone, so it must find
    // nothing.
    claves.filas = {
        {2, 3, 7, 2024, QStringLiteral("VT"), QStringLiteral("FC"), QStringLiteral("0001")},
        {1, 3, 7, 2024, QStringLiteral("VT"), QStringLiteral("FC"), QStringLiteral("000100000123A")}};
    // The whole key set travels as one bound value and goes first, because the source that uses it
    // stands before the conditions in the statement.
    valores.prepend(QVariant::fromValue(claves));
    for (const bool porIndice : {false, true}) {
        Recordset rs = entorno.datos().AbrirConsulta(
            LibroMayor::lineasNumeradas(LibroMayor::origenPorClaves(true, porIndice),
                                        condiciones.join(" AND "), true) +
                QStringLiteral(" ORDER BY A.FECHA"),
            valores);
        // One key brings back both lines that share it, B1 and B2, whichever way the lookup is
        // done.
        EXPECT_EQ(columna(rs, "NroComprobanteBancario"), QStringList({"B1", "B2"})) << porIndice;
    }

    // The rows of a reconciliation whose line left the period.
    entorno.ejecutar(
        "INSERT INTO MV_CONCILIACION (ID, IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO "
        "ASIENTO], "
        "PERIODO, TIPO_REG) VALUES (1, 'N', '1110', 1, 3, 7, 2024, 'VT'), (2, 'N', '1110', 3, 3, 7, 2024, "
        "'VT')");
    QStringList filtro, filtroLinea;
    QVariantList delPeriodo, deLaLinea;
    LibroMayor::condicionesPeriodo(kEnero, kFinEnero, k1110, QString(), false, filtro, delPeriodo);
    LibroMayor::condicionesPeriodo(kEnero, kFinEnero, k1110, QString(), true, filtroLinea, deLaLinea);
    QVariantList ligados{QStringLiteral("N")};
    // The statement uses the period filter twice with the line's filter in between, so the values
    // are repeated in that same order after the reconciliation's number.
    ligados << delPeriodo << deLaLinea << delPeriodo;
    Recordset ids = entorno.datos().AbrirConsulta(
        LibroMayor::desaparecidas("MV_CONCILIACION", filtro.join(" AND "), filtroLinea.join(" AND ")),
        ligados);
    // Row 1 still has lines of sequence 1 in January. Row 2 points to sequence 3, whose line is
    // dated 7 February, so it is the one reported.
    EXPECT_EQ(columna(ids, "ID"), QStringList({"2"}));

    const SentenciaSql borrado = LibroMayor::borradoComprobante("FC", "0001", "00000123", "A");
    ASSERT_TRUE(entorno.datos().EjecutarSQL(borrado.sql, borrado.valores));
    // Three of the four lines carry voucher 00000123 and go; the one with 00000124 stays.
    EXPECT_EQ(entorno.contar("MV_ASIENTOS"), 1);
}

TEST_P(LibroMayorMotores, LineasYNumerosDelAsiento) {
    // The type is stored padded on the left to four characters here and as plain "FC" in the third
    // line, so the lookups below meet both forms. Sequence 2 goes in first to show that the store
    // sorts.
    linea({k1110, kEnero, "H", 10, 2, 7, "  FC"});
    linea({k1110, kEnero, "D", 10, 1, 7, "  FC"});
    linea({k1110, kEnero, "D", 10, 1, 8, "FC", "00000140"});

    Recordset rs = libro.lineasDeComprobante("  FC", "0001", "00000123", "A");
    EXPECT_EQ(columna(rs, "SECUENCIA"), QStringList({"1", "2"}));

    // The type right-justified or as typed, of an account or of any.
    for (const bool sinBloqueo : {false, true}) {
        // Both forms of the type are passed and a line stored under either one is accepted. The
        // result must be the same with and without the lock option.
        const auto hallado =
            libro.asientoDeComprobante("  FC", "FC", "0001", "00000123", "A", QString(), sinBloqueo);
        ASSERT_TRUE(hallado);
        EXPECT_EQ(hallado->mes.toInt(), 3);
        EXPECT_EQ(hallado->numero.toInt(), 7);
    }
    // The voucher exists, but none of its lines is in account 2220, so naming that account gives
    // no result.
    EXPECT_FALSE(libro.asientoDeComprobante("  FC", "FC", "0001", "00000123", "A", "2220", true));
    EXPECT_FALSE(libro.asientoDeComprobante("  FC", "FC", "0001", "00000999", "A", QString(), true));

    // The highest number is taken over both forms of the type: 00000123 is stored under the padded
    // one and 00000140 under the plain one. It comes back as text with its leading zeros.
    EXPECT_EQ(libro.ultimoNumeroComprobante("  FC", "FC", "0001", "A"), "00000140");
    EXPECT_EQ(libro.ultimoNumeroComprobante("  FC", "FC", "0002", "A"), std::nullopt);

    // A control row stays while a line carries its voucher.
    entorno.ejecutar(
        "INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('FC', '0001', '00000123', 'A'), "
        "('FC', '0001', '00000999', 'A')");
    // Returns true although nothing is deleted: the result says that the statement ran, not that a
    // row went. The counts below show which of the two rows was removed. The control row has "FC"
    // and its ledger line "  FC", so both forms count as the same voucher.
    EXPECT_TRUE(libro.borrarControlSinAsiento("  FC", "FC", "0001", "00000123", "A"));
    EXPECT_TRUE(libro.borrarControlSinAsiento("  FC", "FC", "0001", "00000999", "A"));
    EXPECT_EQ(entorno.contar("V_MV_CTROL_CPTE"), 1);
    EXPECT_EQ(entorno.contar("V_MV_CTROL_CPTE", "NUMERO = '00000123'"), 1);
}

TEST_P(LibroMayorMotores, NumeroDeAsientoDelDiarioYDeLosCentros) {
    // This register type and a blank one are both looked up through an empty type, as the numbers
    // 4 and 6 below show.
    const QString general = QString(QChar(0xFF)) + QStringLiteral("RS");
    linea({k1110, kEnero, "D", 1, 1, 4, "FC", "1", general});
    linea({k1110, kEnero, "D", 1, 1, 6, "FC", "2", QStringLiteral("   ")});
    linea({k1110, kEnero, "D", 1, 1, 30, "FC", "3", QStringLiteral("VT")});
    linea({k1110, kEnero, "D", 1, 1, 50, "FC", "4", QStringLiteral("VT"), 4});  // another month
    entorno.ejecutar(
        "INSERT INTO MV_ASIENTOSCCOSTO (MES_OPERATIVO, PERIODO, Tipo_Reg, [NUMERO ASIENTO]) VALUES (3, 2024, "
        "'VT', 31), (3, 2024, 'VT', 33)");

    ASSERT_TRUE(entorno.datos().EjecutarSQL("BEGIN TRANSACTION"));
    // An empty type covers entries 4 and 6 but not the "VT" ones, hence 6. For " VT " the
    // surrounding blanks are ignored and the answer is 30: 50 belongs to month 4, and the split
    // table's 33 is not looked at.
    EXPECT_EQ(libro.ultimoNumeroAsiento(3, 2024, QString()), 6);
    EXPECT_EQ(libro.ultimoNumeroAsiento(3, 2024, QStringLiteral(" VT ")), 30);
    EXPECT_EQ(libro.ultimoNumeroAsiento(5, 2024, QStringLiteral("VT")), std::nullopt);
    ASSERT_TRUE(entorno.datos().EjecutarSQL("COMMIT TRANSACTION"));

    EXPECT_TRUE(libro.numeroEnCentros(3, 2024, QStringLiteral("VT"), 31));
    EXPECT_FALSE(libro.numeroEnCentros(3, 2024, QStringLiteral("VT"), 32));
    // Unlike a blank type in the journal, an empty type here does not reach the "VT" rows, so
    // number 31 counts as free and the last number below has no value.
    EXPECT_FALSE(libro.numeroEnCentros(3, 2024, QString(), 31));
    EXPECT_EQ(libro.ultimoNumeroAsientoCentros(3, 2024, QStringLiteral("VT")), 33);
    EXPECT_EQ(libro.ultimoNumeroAsientoCentros(3, 2024, QString()), std::nullopt);
}

TEST_P(LibroMayorMotores, LineasDeLaCorreccionSeLeenYSeGraban) {
    entorno.ejecutar(
        "INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('1110', 'Caja'), ('2220', 'Banco')");
    linea({k1110, kEnero, "D", 100, 1, 7});
    linea({QStringLiteral("2220"), kEnero, "H", 60, 2, 7});
    linea({QStringLiteral("2220"), kEnero, "H", 40.25, 3, 7});
    // The grid joins the accounts and so counts three lines, while the sums include this one: 100
    // + 5 = 105 in debits, 60 + 40.25 = 100.25 in credits.
    linea({QStringLiteral("3330"), kEnero, "D", 5, 1, 9, "FC", "00000124"});  // no account: not in the grid

    EXPECT_EQ(libro.contarLineas(QString(), {}), 3);
    // The column needs the store's prefix because the filter is set into a statement that also
    // reads the accounts table.
    const QString filtro = LibroMayor::prefijoColumnas() + QStringLiteral("CUENTA = ?");
    EXPECT_EQ(libro.contarLineas(filtro, {"2220"}), 2);
    {
        Recordset rs = libro.lineas(QString(), {});
        EXPECT_EQ(rs.cantidadCampos(), 25);
        EXPECT_EQ(columna(rs, "DESCRIPCION"), QStringList({"Caja", "Banco", "Banco"}));
    }
    // The sums take no account join.
    const auto [debe, haber] = libro.sumasDebeHaber(QString(), {});
    EXPECT_EQ(debe, Moneda::desdeVariant(prueba::importe(105)));
    EXPECT_EQ(haber, Moneda::desdeVariant(prueba::importe(100.25)));
    // Account 1110 has no credits; the missing side comes back as zero money, not as an absent
    // value.
    EXPECT_EQ(libro.sumasDebeHaber(filtro, {"1110"}).second, Moneda());

    SentenciaPreparada principal =
        entorno.datos().Preparar(QString::fromLatin1(LibroMayor::sentenciaCuentaPrincipal()));
    ASSERT_TRUE(principal.Ejecutar({"FC", "0001", "00000123", "A", 3, 7}));
    ASSERT_TRUE(principal.Siguiente());
    EXPECT_EQ(principal.Campo(0).toString(), k1110);
    // Reads the remaining rows to the end, so the query is finished before the updates that
    // follow.
    while (principal.Siguiente()) {
    }

    // A line in a card presentation keeps its account.
    const QString clave = QStringLiteral("CUENTA = ? AND SECUENCIA = ?");
    entorno.ejecutar("UPDATE MV_ASIENTOS SET tj_presentacion = 12 WHERE SECUENCIA = 3");
    // Starts at -1, a value no update reports, so the counts checked below must have been set by
    // the calls.
    qint64 filas = -1;
    ASSERT_TRUE(libro.grabarCuentaLinea("4440", "1", clave, {"2220", 2}, &filas));
    EXPECT_EQ(filas, 1);
    EXPECT_EQ(entorno.valor("SELECT TJ_Observaciones FROM MV_ASIENTOS WHERE SECUENCIA = 2").toString(), "1");
    // Sequence 3 is in presentation 12, so the update matches no row yet still returns true. Only
    // the count tells a caller that the account was kept, and the presentation can then be read to
    // say why.
    ASSERT_TRUE(libro.grabarCuentaLinea("4440", "", clave, {"2220", 3}, &filas));
    EXPECT_EQ(filas, 0);
    EXPECT_EQ(libro.presentacionLinea(clave, {"2220", 3}), "12");
    // Sequence 2 now has account 4440 and no presentation. That gives the same empty answer as the
    // line below, where no such line exists.
    EXPECT_EQ(libro.presentacionLinea(clave, {"4440", 2}), std::nullopt);
    EXPECT_EQ(libro.presentacionLinea(clave, {"9999", 2}), std::nullopt);

    SentenciaPreparada importe = libro.prepararImporteLinea(clave);
    // The new amount is bound first and the key's values after it. The key must name 4440, the
    // account written above, or no line would match.
    ASSERT_TRUE(importe.Ejecutar({prueba::importe(61), "4440", 2}));
    EXPECT_EQ(importe.filasAfectadas(), 1);
    EXPECT_EQ(prueba::leido(entorno.valor("SELECT IMPORTE FROM MV_ASIENTOS WHERE SECUENCIA = 2")),
              Moneda::desdeVariant(prueba::importe(61)));

    // Unlike the single-line update, this replacement also changes a line in a presentation:
    // sequence 3 moves from 2220 to 5550.
    const SentenciaSql reemplazo =
        LibroMayor::reemplazoCuenta(QStringLiteral("SECUENCIA = ?"), {3}, "2220", "5550");
    ASSERT_TRUE(entorno.datos().EjecutarSQL(reemplazo.sql, reemplazo.valores, &filas));
    EXPECT_EQ(filas, 1);
    EXPECT_EQ(entorno.contar("MV_ASIENTOS", "CUENTA = '5550'"), 1);
    // Without a condition it applies to every line of the old account, which at this point is just
    // the one moved above.
    const SentenciaSql todas = LibroMayor::reemplazoCuenta(QString(), {}, "5550", "1110");
    ASSERT_TRUE(entorno.datos().EjecutarSQL(todas.sql, todas.valores, &filas));
    EXPECT_EQ(filas, 1);
}

TEST_P(LibroMayorMotores, DistribucionDeCentrosDeUnaLinea) {
    entorno.ejecutar(
        "INSERT INTO MV_ASIENTOSCCOSTO (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], CUENTA, TIPO_REG, "
        "SECUENCIA, "
        "CCosto) VALUES (2024, 3, 7, '1110', 'VT', 2, 'A'), (2024, 3, 7, '1110', 'VT', 2, 'B'), "
        "(2024, 3, 7, '1110', 'VT', 5, 'C')");
    // The key in the order the store binds it: period (as text), month, entry, account and
    // register type. The sequence is passed apart because it may be dropped.
    const QVariantList clave{QStringLiteral("2024"), 3, 7, k1110, QStringLiteral("VT")};
    struct Caso {
        int secuencia;
        bool sinSecuencia;
        QStringList centros;
    };
    // The flag is a fallback, not a wider search. Sequence 9 has no rows, so it gives nothing
    // without the flag and all three centres with it; sequence 5 has its own row and gives only
    // "C" even with the flag set.
    for (const Caso& c : {Caso{2, false, {"A", "B"}}, Caso{9, false, {}}, Caso{9, true, {"A", "B", "C"}},
                          Caso{5, true, {"C"}}}) {
        Recordset rs = libro.distribucionDeLinea(clave, c.secuencia, c.sinSecuencia);
        QStringList centros = columna(rs, "CCosto");
        // Sorted here so that the comparison does not depend on the order in which an engine
        // returns the rows.
        centros.sort();
        EXPECT_EQ(centros, c.centros) << c.secuencia << c.sinSecuencia;
    }
    // The script's row start names the split table.
    EXPECT_TRUE(
        LibroMayor::cabezaInsertCentros().startsWith("INSERT INTO " + LibroMayor::tablaCentros() + " ("));
}

// The name function ends each test's name in the engine instead of an index, so a failure shows at
// once which path broke.
INSTANTIATE_TEST_SUITE_P(Motores, LibroMayorMotores, ::testing::Values(Motor::Embebido, Motor::Odbc),
                         [](const ::testing::TestParamInfo<Motor>& info) {
                             return std::string(info.param == Motor::Embebido ? "Embebido" : "Odbc");
                         });
// The derived fixture is a suite of its own, which lets its test be instantiated for the embedded
// engine alone.
INSTANTIATE_TEST_SUITE_P(Motores, LibroMayorEmbebido, ::testing::Values(Motor::Embebido));

}  // namespace
}  // namespace trelvada::mayor
