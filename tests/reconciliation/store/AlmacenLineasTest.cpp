// The store's ledger-line statements, each run on the embedded engine and through ODBC (the SQLite
// ODBC driver on the same schema file): one text for both roads.

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>

#include "reconciliation/store/AlmacenConciliacion.h"
#include "support/Entorno.h"

namespace trelvada::conciliacion::prueba {
namespace {

using ::trelvada::prueba::EntornoPrueba;
using ::trelvada::prueba::importe;
using Almacen = AlmacenConciliacion;

enum class Via { Embebida, Odbc };

const QString kNumero = QStringLiteral("              7");

class AlmacenLineas : public ::testing::TestWithParam<Via> {
  protected:
    void SetUp() override {
        if (GetParam() != Via::Odbc) return;
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            GTEST_SKIP() << "sin controlador QODBC";
        QFile ini(QStringLiteral("/etc/odbcinst.ini"));
        if (!ini.open(QIODevice::ReadOnly) || !ini.readAll().contains("[SQLite3]"))
            GTEST_SKIP() << "sin el controlador ODBC de SQLite3";
        ASSERT_TRUE(e.datos().ConectarOdbc(QStringLiteral("DRIVER=SQLite3;Database=%1").arg(e.archivoBase()),
                                           ClsAccesoDatos::Dialecto::Sqlite));
    }

    void mayor(int secuencia, const char* fecha, const char* dh, const char* monto, QVariant letra = "A",
               QVariant nroBanco = QVariant(), QVariant tc = "FC") {
        e.ejecutar(
            "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, Vencimiento, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], "
            "IMPORTE, Detalle, NroComprobanteBancario, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, "
            "TIPO_REG) VALUES ('1110', ?, '2024-02-10', ?, '0001', '00000123', ?, ?, ?, 'Detalle', ?, ?, 1, "
            "10, "
            "2024, 'A')",
            {QString::fromLatin1(fecha), tc, letra, QString::fromLatin1(dh), importe(monto), nroBanco,
             secuencia});
    }

    Almacen::AltaLineas alta(Lado lado, const char* dh, bool banco) {
        Almacen::AltaLineas a;
        a.lado = lado;
        a.numero = kNumero;
        a.cuentaCaja = QStringLiteral("1110");
        a.periodo = {QStringLiteral("1110"), QDate(2024, 1, 1), QDate(2024, 1, 31), QString::fromLatin1(dh)};
        a.banco = banco;
        a.conIdConcAux = lado == Lado::Izquierda;
        a.conConciliado = lado == Lado::Izquierda;
        return a;
    }

    EntornoPrueba e;
    Almacen almacen{e.sesion()};
};

// The set insert: the period's lines of the side, each key once, in ledger order, none that a
// stored row (of any number) holds; the rows come back typed as stored.
TEST_P(AlmacenLineas, AgregaLasLineasDelPeriodoQueNadieRetiene) {
    mayor(3, "2024-01-20", "D", "30.5");
    mayor(1, "2024-01-10 08:30:00", "D", "10", QVariant());  // a Null voucher part, a time of day
    mayor(2, "2024-01-15", "D", "20");
    mayor(2, "2024-01-16", "D", "21");  // the same key again: the first in ledger order counts
    mayor(4, "2024-01-18", "H", "40");  // the other side
    mayor(5, "2024-02-01", "D", "50");  // after the period
    mayor(6, "2024-01-19", "D", "60");
    e.ejecutar(
        "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], "
        "PERIODO, "
        "TIPO_REG) VALUES ('              3', '1110', 6, 1, 10, 2024, 'a')");

    const auto filas = almacen.agregarLineasDelMayor(alta(Lado::Izquierda, "D", false));
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].clave.secuencia(), 1);
    EXPECT_EQ(filas[1].clave.secuencia(), 2);
    EXPECT_EQ(filas[2].clave.secuencia(), 3);
    EXPECT_LT(filas[0].id, filas[1].id);
    EXPECT_EQ(filas[0].fecha, QDate(2024, 1, 10));
    EXPECT_EQ(filas[0].vencimiento, QDate(2024, 2, 10));
    EXPECT_EQ(filas[0].idComprobante, "");
    EXPECT_EQ(filas[1].idComprobante, "000100000123A");
    EXPECT_EQ(filas[1].importe, Moneda::desdeTexto("20"));
    EXPECT_EQ(filas[2].importe, Moneda::desdeTexto("30.5"));
    EXPECT_EQ(filas[1].tc, "FC");
    EXPECT_EQ(filas[1].concepto, "Detalle");
    EXPECT_EQ(filas[1].clave.tipoReg, "A");
    EXPECT_EQ(filas[1].vinculo, "");
    EXPECT_EQ(filas[1].conciliado.toInt(), 0);
    EXPECT_EQ(e.contar("MV_CONCILIACION", "IDCONCILIACION = ? AND IDCONCAUX IS NULL", {kNumero}), 3);
    EXPECT_EQ(e.valor("SELECT FECHAMOV FROM MV_CONCILIACION WHERE SECUENCIA = 1").toString(), "2024-01-10");

    // Held now: a second insert adds nothing; the right side has its own table.
    EXPECT_TRUE(almacen.agregarLineasDelMayor(alta(Lado::Izquierda, "D", false)).empty());
    const auto derecha = almacen.agregarLineasDelMayor(alta(Lado::Derecha, "H", false));
    ASSERT_EQ(derecha.size(), 1u);
    EXPECT_EQ(derecha[0].clave.secuencia(), 4);
    EXPECT_EQ(e.contar("MV_CONCILIACION_AUX", "CONCILIADO = 0"), 1);
}

// One ledger line of a case: its concept names it; a part left Null stays Null.
struct LineaCaso {
    const char* nombre;
    QVariant fecha;
    QVariant secuencia = 1;
    QVariant tipoReg = QStringLiteral("A");
    QVariant nroBanco = QVariant();
    const char* dh = "D";
    QVariant letra = QStringLiteral("A");
    const char* cuenta = nullptr;  // the case's account when not given
};

struct CasoPrimeras {
    const char* caso;
    std::vector<LineaCaso> lineas;
    std::vector<int> retenidas;  // SECUENCIAs another reconciliation holds (TIPO_REG "A")
    bool banco = false;
    bool conComprobante = false;
    bool sinFechas = false;  // both period boxes empty: the account alone
    // The stored lines' names in ID order.
    std::vector<const char*> guardadas;
};

// A full load (no named keys) stores one line per key: the first in ledger order (date, then the
// bank's voucher number, Null first; a full tie by the order the lines were written), none a stored
// row holds, and only lines of the period, account and side decide which is first. Null key parts
// are grouped as the numbering of each key's lines groups them.
TEST_P(AlmacenLineas, PrimeraLineaDeCadaClave) {
    const QVariant nulo;
    const std::vector<CasoPrimeras> casos{
        {"una por clave, en orden del mayor",
         {{"s3", "2024-01-20", 3}, {"s1", "2024-01-10", 1}, {"s2", "2024-01-15", 2}},
         {},
         false,
         false,
         false,
         {"s1", "s2", "s3"}},
        {"la primera por fecha, la escrita despues",
         {{"tarde", "2024-01-16"}, {"temprano", "2024-01-15"}, {"otra", "2024-01-15", 2}},
         {},
         false,
         false,
         false,
         {"temprano", "otra"}},
        {"misma fecha: el numero del banco, Null primero",
         {{"B", "2024-01-10", 1, "A", "B"},
          {"A", "2024-01-10", 1, "A", "A"},
          {"nulo", "2024-01-10", 1, "A", nulo},
          {"hora", "2024-01-10 08:00:00", 1, "A", "0"}},
         {},
         false,
         false,
         false,
         {"nulo"}},
        {"empate completo: la escrita primero",
         {{"primera", "2024-01-10"}, {"segunda", "2024-01-10"}, {"tercera", "2024-01-10"}},
         {},
         false,
         false,
         false,
         {"primera"}},
        {"empate entre claves distintas: en el orden escrito",
         {{"c5", "2024-01-10", 5}, {"c2", "2024-01-10", 2}, {"c9", "2024-01-10", 9}, {"c1", "2024-01-09", 1}},
         {},
         false,
         false,
         false,
         {"c1", "c5", "c2", "c9"}},
        {"partes Null agrupadas como por la numeracion",
         {{"sec nula tarde", "2024-01-12", nulo},
          {"sec nula", "2024-01-11", nulo},
          {"tipo nulo", "2024-01-10", 2, nulo},
          {"tipo vacio", "2024-01-09", 2, ""},
          {"tipo minuscula", "2024-01-08", 3, "a"},
          {"tipo mayuscula", "2024-01-09", 3, "A"}},
         {},
         false,
         false,
         false,
         {"tipo minuscula", "tipo vacio", "tipo nulo", "sec nula"}},
        {"retenida: ninguna linea de su clave",
         {{"retenida", "2024-01-10"}, {"retenida otra vez", "2024-01-11"}, {"libre", "2024-01-12", 2}},
         {1},
         false,
         false,
         false,
         {"libre"}},
        {"fuera del periodo, de otro lado o de otra cuenta no cuenta como anterior",
         {{"antes del periodo", "2023-12-31"},
          {"del haber", "2024-01-02", 1, "A", nulo, "H"},
          {"de otra cuenta", "2024-01-03", 1, "A", nulo, "D", "A", "OTRA"},
          {"en el periodo", "2024-01-04"},
          {"despues del periodo", "2024-02-01", 2},
          {"la segunda", "2024-01-05", 2}},
         {},
         false,
         false,
         false,
         {"en el periodo", "la segunda"}},
        {"banco: debe y haber son una clave",
         {{"haber", "2024-01-11", 1, "A", nulo, "H"},
          {"debe", "2024-01-10"},
          {"otra", "2024-01-12", 2, "A", nulo, "H"}},
         {},
         true,
         false,
         false,
         {"debe", "otra"}},
        {"banco con comprobante: otro comprobante es otra clave",
         {{"B", "2024-01-11", 1, "A", nulo, "D", "B"},
          {"A tarde", "2024-01-12"},
          {"A", "2024-01-10"},
          {"sin letra", "2024-01-13", 1, "A", nulo, "H", nulo},
          {"sin letra antes", "2024-01-09", 1, "A", nulo, "D", nulo}},
         {},
         true,
         true,
         false,
         {"sin letra antes", "A", "B"}},
        {"sin fechas: la fecha Null primero",
         {{"fechada", "2023-05-01"},
          {"sin fecha", nulo},
          {"otra sin fecha", nulo, 2},
          {"otra", "2023-01-01", 2}},
         {},
         false,
         false,
         true,
         {"sin fecha", "otra sin fecha"}},
    };

    int n = 0;
    for (const CasoPrimeras& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case on its own account and number: the held test looks at the account's rows.
        const QString cuenta = QStringLiteral("C%1").arg(++n);
        const QString numero = QStringLiteral("%1").arg(100 + n, 15);
        for (const LineaCaso& l : c.lineas)
            e.ejecutar(
                "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, "
                "Detalle, NroComprobanteBancario, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, "
                "TIPO_REG) VALUES (?, ?, 'FC', '0001', '00000123', ?, ?, ?, ?, ?, ?, 1, 10, 2024, ?)",
                {l.cuenta ? QString::fromLatin1(l.cuenta) : cuenta, l.fecha, l.letra,
                 QString::fromLatin1(l.dh), importe("10"), QString::fromUtf8(l.nombre), l.nroBanco,
                 l.secuencia, l.tipoReg});
        for (const int s : c.retenidas)
            e.ejecutar(
                "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO "
                "ASIENTO], PERIODO, TIPO_REG, TC, IDCOMPROBANTE) VALUES ('              3', ?, ?, 1, 10, "
                "2024, 'A', 'FC', '000100000123A')",
                {cuenta, s});

        auto a = alta(Lado::Izquierda, c.banco ? "" : "D", c.banco);
        a.numero = numero;
        a.cuentaCaja = cuenta;
        a.periodo.cuenta = cuenta;
        a.conComprobante = c.conComprobante;
        if (c.sinFechas) a.periodo.desde = a.periodo.hasta = QDate();
        std::vector<QString> guardadas;
        for (const auto& f : almacen.agregarLineasDelMayor(a)) guardadas.push_back(f.concepto);
        std::vector<QString> esperadas(c.guardadas.begin(), c.guardadas.end());
        EXPECT_EQ(guardadas, esperadas);
        // What was read back is what the table holds for the number, in ID order.
        std::vector<QString> enTabla;
        for (const auto& f : almacen.lineasDeConciliacion(Lado::Izquierda, numero))
            enTabla.push_back(f.concepto);
        EXPECT_EQ(enTabla, esperadas);
        // Stored now: a second insert adds nothing.
        EXPECT_TRUE(almacen.agregarLineasDelMayor(a).empty());
    }
}

// Bank mode: the amount signed by DEBE-HABER, the cheque after the first "-"; a pass that took only
// some lines names their keys, and the eight-field key tells a changed voucher apart.
TEST_P(AlmacenLineas, BancoConClavesNombradasYDeOchoCampos) {
    mayor(1, "2024-01-10", "H", "250", "A", "CH-000123");
    mayor(2, "2024-01-11", "D", "12.3456", "A", "A-B-C");
    mayor(3, "2024-01-12", "D", "7", "A", QVariant(), QVariant());
    e.ejecutar(
        "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], "
        "PERIODO, "
        "TIPO_REG, TC, IDCOMPROBANTE) VALUES ('              3', '1110', 2, 1, 10, 2024, 'A', 'FC', "
        "'000100000123B')");

    auto a = alta(Lado::Izquierda, "", true);
    a.conComprobante = true;
    a.soloClaves = std::vector<QVariantList>{{1, 1, 10, 2024, "A", "FC", "000100000123A"},
                                             {2, 1, 10, 2024, "A", "FC", "000100000123A"}};
    const auto filas = almacen.agregarLineasDelMayor(a);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].importe, Moneda::desdeTexto("-250"));
    EXPECT_EQ(filas[0].comprobante, "000123");
    EXPECT_EQ(filas[1].importe, Moneda::desdeTexto("12.3456"));
    EXPECT_EQ(filas[1].comprobante, "B-C");

    // Line 3 (Null TC) by its key with the Null part as empty text.
    a.soloClaves = std::vector<QVariantList>{{3, 1, 10, 2024, "A", "", "000100000123A"}};
    const auto tercera = almacen.agregarLineasDelMayor(a);
    ASSERT_EQ(tercera.size(), 1u);
    EXPECT_EQ(tercera[0].tc, "");
    EXPECT_EQ(tercera[0].comprobante, "");
    EXPECT_TRUE(almacen.agregarLineasDelMayor(a).empty());
}

// Named keys: complete ones are looked up by the key alone, yet a key still finds only a line of
// the period and with its text fields as stored (another case is another line); a key with an empty
// field finds the line whose field is Null, beside complete keys of the same set.
TEST_P(AlmacenLineas, ClavesNombradasCompletasYConCampoVacio) {
    mayor(1, "2024-01-10", "D", "10");
    mayor(2, "2024-02-10", "D", "20");  // after the period
    const char* sinTipo =
        "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, [DEBE-HABER], IMPORTE, SECUENCIA, MES_OPERATIVO, "
        "[NUMERO ASIENTO], PERIODO, TIPO_REG) VALUES ('1110', '2024-01-16', 'D', ?, ?, 1, 10, 2024, ?)";
    e.ejecutar(sinTipo, {importe("30"), 3, QVariant()});
    e.ejecutar(sinTipo, {importe("40"), 4, QStringLiteral("a")});

    auto a = alta(Lado::Izquierda, "D", false);
    a.soloClaves =
        std::vector<QVariantList>{{1, 1, 10, 2024, "A"}, {2, 1, 10, 2024, "A"}, {4, 1, 10, 2024, "A"}};
    const auto completas = almacen.agregarLineasDelMayor(a);
    ASSERT_EQ(completas.size(), 1u);
    EXPECT_EQ(completas[0].clave.secuencia(), 1);

    a.soloClaves = std::vector<QVariantList>{{3, 1, 10, 2024, ""}, {4, 1, 10, 2024, "a"}};
    const auto conVacio = almacen.agregarLineasDelMayor(a);
    ASSERT_EQ(conVacio.size(), 2u);
    EXPECT_EQ(conVacio[0].clave.secuencia(), 3);
    EXPECT_EQ(conVacio[0].clave.tipoReg, "");
    EXPECT_EQ(conVacio[1].clave.secuencia(), 4);
    EXPECT_EQ(conVacio[1].clave.tipoReg, "a");
}

// A refresh's two reads: the period's lines that differ from the stored rows (none held, or held
// by a row storing another amount; the voucher's row first in bank mode), and the number's stored
// rows whose line left the period (a Null key part matching the stored empty text).
TEST_P(AlmacenLineas, DiferenciasYLineasDesaparecidasDelPeriodo) {
    auto guardar = [&](int secuencia, QVariant monto, const char* comprobante = "000100000123A",
                       const QString& numero = kNumero, const char* tipoReg = "A") {
        e.ejecutar(
            "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO "
            "ASIENTO], "
            "PERIODO, TIPO_REG, TC, IDCOMPROBANTE, IMPORTE) VALUES (?, '1110', ?, 1, 10, 2024, ?, 'FC', ?, "
            "?)",
            {numero, secuencia, QString::fromLatin1(tipoReg), QString::fromLatin1(comprobante),
             monto.isNull() ? monto : importe(monto.toString())});
        return e.valor("SELECT MAX(ID) FROM MV_CONCILIACION").toLongLong();
    };
    mayor(1, "2024-01-10", "D", "10");
    guardar(1, "10");  // unchanged
    mayor(2, "2024-01-11", "H", "20");
    guardar(2, "-20");  // unchanged once signed
    mayor(3, "2024-01-12", "D", "30");
    const qint64 cambiada = guardar(3, "31");
    mayor(4, "2024-01-13", "D", "40");  // nobody holds it
    mayor(5, "2024-01-14", "D", "50");
    guardar(5, QVariant());  // a Null stored amount is no difference
    mayor(6, "2024-01-15", "D", "60");
    guardar(6, "60", "OTRO");  // the first by ID, another voucher
    const qint64 conComprobante = guardar(6, "61");
    const qint64 sinLinea = guardar(7, "70");
    mayor(8, "2024-02-05", "D", "80");  // moved out of the period
    const qint64 fuera = guardar(8, "80");
    guardar(9, "90", "000100000123A", QStringLiteral("              3"));  // another number
    e.ejecutar(
        "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, [DEBE-HABER], IMPORTE, SECUENCIA, MES_OPERATIVO, "
        "[NUMERO ASIENTO], PERIODO, TIPO_REG) VALUES ('1110', '2024-01-16', 'D', ?, 10, 1, 10, 2024, NULL)",
        {importe("100")});
    guardar(10, "100", "", kNumero, "");  // stored from a line with a Null TIPO_REG

    const Almacen::PeriodoMayor enero{QStringLiteral("1110"), QDate(2024, 1, 1), QDate(2024, 1, 31),
                                      QString()};
    const auto banco = almacen.diferenciasDelMayor(Lado::Izquierda, enero, true);
    ASSERT_EQ(banco.size(), 3u);
    EXPECT_EQ(banco[0].linea.secuencia.toInt(), 3);
    EXPECT_EQ(banco[0].idGuardada, cambiada);
    EXPECT_EQ(banco[0].importeGuardado, Moneda::desdeTexto("31"));
    EXPECT_EQ(banco[1].linea.secuencia.toInt(), 4);
    EXPECT_EQ(banco[1].idGuardada, 0);
    EXPECT_FALSE(banco[1].importeGuardado);
    EXPECT_EQ(banco[2].idGuardada, conComprobante);
    EXPECT_EQ(banco[2].linea.importeExacto(), Moneda::desdeTexto("60"));

    // The account's credit side: the amount as stored, unsigned.
    auto haber = enero;
    haber.debeHaber = QStringLiteral("H");
    const auto cuenta = almacen.diferenciasDelMayor(Lado::Izquierda, haber, false);
    ASSERT_EQ(cuenta.size(), 1u);
    EXPECT_EQ(cuenta[0].importeGuardado, Moneda::desdeTexto("-20"));

    EXPECT_EQ(almacen.lineasDesaparecidas(Lado::Izquierda, kNumero, enero),
              (std::vector<qint64>{sinLinea, fuera}));
    // A period without any line is far more often a wrong period: nothing vanished.
    const Almacen::PeriodoMayor marzo{QStringLiteral("1110"), QDate(2024, 3, 1), QDate(2024, 3, 31),
                                      QString()};
    EXPECT_TRUE(almacen.lineasDesaparecidas(Lado::Izquierda, kNumero, marzo).empty());
}

// The row that holds each line of the period: the first by ID with the account and the whole key (a
// Null part of the line as the empty text stored, text parts in any case, a row of any number); in
// bank mode the first that also has the line's TC and voucher, else the first of the key. Every
// stored amount differs from its line's, so each line comes back with its holder.
TEST_P(AlmacenLineas, LaFilaQueRetieneCadaLineaDelPeriodo) {
    const QVariant nulo;
    const QString cpte = QStringLiteral("000100000123A");  // the voucher of a line without a Null part
    struct Guardada {
        QVariant secuencia, tipoReg;
        QString tc, idComprobante;
        QString cuenta = QStringLiteral("1110");
        QString numero = kNumero;
    };
    struct Caso {
        const char* que;  // the line's Detalle
        QVariant secuencia, tipoReg, tc, letra;
        std::vector<Guardada> guardadas;  // stored in this order, so by ascending ID
        int enBanco, enCuenta;            // the holder among `guardadas`; -1 for none
    };
    const std::vector<Caso> casos{
        {"comprobante de la segunda",
         1,
         "A",
         "FC",
         "A",
         {{1, "A", "FC", "OTRO", "1110", QStringLiteral("              3")},
          {1, "A", "FC", cpte},
          {1, "A", "FC", cpte}},
         1,
         0},
        {"ninguna con su comprobante",
         2,
         "A",
         "FC",
         "A",
         {{2, "A", "FC", "OTRO"}, {2, "A", "ND", cpte}},
         0,
         0},
        {"TIPO_REG nulo", 3, nulo, "FC", "A", {{3, "A", "FC", cpte}, {3, "", "FC", "OTRO"}}, 1, 1},
        {"TIPO_REG en minuscula", 4, "a", "FC", "A", {{4, "A", "FC", cpte}}, 0, 0},
        {"SECUENCIA nula", nulo, "A", "FC", "A", {{5, "A", "FC", cpte}, {"", "A", "FC", cpte}}, 1, 1},
        {"LETRA nula", 6, "A", "FC", nulo, {{6, "A", "FC", "000100000123"}, {6, "A", "FC", ""}}, 1, 0},
        {"TC nulo", 7, "A", nulo, "A", {{7, "A", "FC", cpte}, {7, "A", "", cpte}}, 1, 0},
        {"de otra cuenta", 8, "A", "FC", "A", {{8, "A", "FC", cpte, "9999"}}, -1, -1},
        {"sin filas", 9, "A", "FC", "A", {}, -1, -1},
    };
    std::vector<std::vector<qint64>> ids(casos.size());
    for (size_t k = 0; k < casos.size(); ++k) {
        const Caso& c = casos[k];
        e.ejecutar(
            "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, "
            "Detalle, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG) VALUES ('1110', ?, ?, "
            "'0001', '00000123', ?, 'D', ?, ?, ?, 1, 10, 2024, ?)",
            {QDate(2024, 1, 10).addDays(static_cast<int>(k)), c.tc, c.letra, importe("10"),
             QString::fromLatin1(c.que), c.secuencia, c.tipoReg});
        for (const Guardada& g : c.guardadas) {
            e.ejecutar(
                "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO "
                "ASIENTO], PERIODO, TIPO_REG, TC, IDCOMPROBANTE, IMPORTE) VALUES (?, ?, ?, 1, 10, 2024, ?, "
                "?, "
                "?, ?)",
                {g.numero, g.cuenta, g.secuencia, g.tipoReg, g.tc, g.idComprobante,
                 importe(static_cast<double>(100 + ids[k].size()))});
            ids[k].push_back(e.valor("SELECT MAX(ID) FROM MV_CONCILIACION").toLongLong());
        }
    }

    const Almacen::PeriodoMayor enero{QStringLiteral("1110"), QDate(2024, 1, 1), QDate(2024, 1, 31),
                                      QString()};
    for (const bool banco : {true, false}) {
        const auto r = almacen.diferenciasDelMayor(Lado::Izquierda, enero, banco);
        ASSERT_EQ(r.size(), casos.size());
        for (size_t k = 0; k < casos.size(); ++k) {
            const Caso& c = casos[k];
            SCOPED_TRACE(std::string(c.que) + (banco ? " (banco)" : " (cuenta)"));
            EXPECT_EQ(r[k].linea.detalle.toString(), QString::fromLatin1(c.que));
            const int cual = banco ? c.enBanco : c.enCuenta;
            if (cual < 0) {
                EXPECT_EQ(r[k].idGuardada, 0);
                EXPECT_FALSE(r[k].importeGuardado);
            } else {
                EXPECT_EQ(r[k].idGuardada, ids[k][static_cast<size_t>(cual)]);
                EXPECT_EQ(r[k].importeGuardado, Moneda::desdeTexto(QString::number(100 + cual)));
            }
        }
    }
}

// Reading back, the held keys, and the refresh's writes on both sides.
TEST_P(AlmacenLineas, LeeYEscribeLasLineasGuardadas) {
    for (int s = 1; s <= 3; ++s) mayor(s, "2024-01-10", "D", "10");
    for (int s = 4; s <= 5; ++s) mayor(s, "2024-01-10", "H", "10");
    const auto izq = almacen.agregarLineasDelMayor(alta(Lado::Izquierda, "D", false));
    const auto der = almacen.agregarLineasDelMayor(alta(Lado::Derecha, "H", false));
    ASSERT_EQ(izq.size(), 3u);
    ASSERT_EQ(der.size(), 2u);
    e.ejecutar("UPDATE MV_CONCILIACION SET CONCILIADO = 1, CONCILIADOCON = ?", {QStringLiteral("|x|")});
    e.ejecutar("UPDATE MV_CONCILIACION_AUX SET CONCILIADO = 1, CONCILIA = ?", {QStringLiteral("|y|")});

    almacen.actualizarImportes(Lado::Izquierda, {{izq[0].id, Moneda::desdeTexto("11.5")}});
    almacen.actualizarImportes(Lado::Derecha, {{der[0].id, Moneda::desdeTexto("-3")}});
    almacen.liberarLineas(Lado::Izquierda, {izq[1].id});
    almacen.liberarLineas(Lado::Derecha, {der[1].id});
    almacen.borrarLineas(Lado::Izquierda, {izq[2].id});

    const auto l = almacen.lineasDeConciliacion(Lado::Izquierda, kNumero);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].importe, Moneda::desdeTexto("11.5"));
    EXPECT_EQ(l[0].conciliado.toInt(), 0);
    EXPECT_EQ(l[0].vinculo, "");
    EXPECT_EQ(e.valor("SELECT IDCONCAUX FROM MV_CONCILIACION WHERE ID = ?", {izq[0].id}).toLongLong(),
              izq[0].id);
    EXPECT_EQ(l[1].conciliado.toInt(), 0);
    EXPECT_EQ(l[1].vinculo, "");
    EXPECT_EQ(l[1].importe, Moneda::desdeTexto("10"));
    const auto r = almacen.lineasDeConciliacion(Lado::Derecha, kNumero);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].importe, Moneda::desdeTexto("-3"));
    EXPECT_EQ(r[0].vinculo, "");
    EXPECT_EQ(r[1].vinculo, "");

    const auto seis = almacen.lineasRetenidas(Lado::Izquierda, QStringLiteral("1110"), false);
    ASSERT_EQ(seis.size(), 2u);
    EXPECT_EQ(seis[0].id, izq[0].id);
    EXPECT_EQ(seis[0].importe, Moneda::desdeTexto("11.5"));
    EXPECT_EQ(seis[0].clave.size(), 6);
    EXPECT_EQ(almacen.lineasRetenidas(Lado::Derecha, QStringLiteral("1110"), true).at(0).clave.size(), 8);
}

// The header: written once; the latest second period of the account; the release of lines without
// a link of finalized reconciliations.
TEST_P(AlmacenLineas, CabeceraYLiberacionDeFinalizadas) {
    Almacen::CabeceraNueva c;
    c.numero = kNumero;
    c.tipo = QStringLiteral("BCO");
    c.cuenta = QStringLiteral("1110");
    c.fechaHasta2 = QDate(2024, 2, 29);
    const auto siFalta = [&] {
        if (!almacen.existeCabecera(c.numero)) almacen.grabarCabecera(c, false);
    };
    siFalta();
    c.tipo = QStringLiteral("CTA");
    siFalta();
    EXPECT_EQ(e.contar("MV_CONCILIACION_CAB", "TIPO = 'BCO'"), 1);
    EXPECT_EQ(e.contar("MV_CONCILIACION_CAB"), 1);
    EXPECT_EQ(fechaDeVariant(almacen.ultimaFechaHasta2(QStringLiteral("1110"))), QDate(2024, 2, 29));
    EXPECT_FALSE(almacen.ultimaFechaHasta2(QStringLiteral("9999")).isValid());

    e.ejecutar("UPDATE MV_CONCILIACION_CAB SET Finalizada = 1");
    for (const char* vinculo : {"|5|", "  ", ""})
        e.ejecutar(
            "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, CONCILIADOCON) VALUES (?, '1110', ?)",
            {kNumero, QString::fromLatin1(vinculo)});
    e.ejecutar("INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA) VALUES (?, '1110')", {kNumero});
    EXPECT_NO_THROW(almacen.liberarSinVinculoDeFinalizadas());
    EXPECT_EQ(e.contar("MV_CONCILIACION"), 1);
}

INSTANTIATE_TEST_SUITE_P(Vias, AlmacenLineas, ::testing::Values(Via::Embebida, Via::Odbc),
                         [](const auto& info) { return info.param == Via::Embebida ? "embebida" : "odbc"; });

}  // namespace
}  // namespace trelvada::conciliacion::prueba
