// The store's statements of the balancing entry, on the embedded engine and through ODBC (the
// SQLite ODBC driver on the same file and schema).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <functional>

#include "platform/ClsUtilidades.h"
#include "platform/DialogosGuionados.h"
#include "platform/Error.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "support/Entorno.h"

namespace trelvada::prueba {
namespace {

using Linea = conciliacion::AlmacenConciliacion::LineaAsiento;

enum class Motor { Embebido, Odbc };

// The SQLite3 ODBC driver registered with unixODBC, or why not.
QString sinOdbc() {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        return QStringLiteral("sin controlador QODBC");
    QFile ini(QStringLiteral("/etc/odbcinst.ini"));
    if (!ini.open(QIODevice::ReadOnly)) return QStringLiteral("sin unixODBC");
    if (!ini.readAll().contains("[SQLite3]")) return QStringLiteral("sin el controlador ODBC de SQLite3");
    return {};
}

// A balancing entry's line of reconciliation 7.
Linea linea() {
    return {ClsUtilidades::CodigoAncho(QStringLiteral("7"), 15),
            QStringLiteral("1101"),
            1,
            3,
            12,
            5,
            QStringLiteral("    "),
            QDate(2024, 3, 14),
            QDate(),
            QStringLiteral("CBCR"),
            QStringLiteral("000100000100X"),
            QStringLiteral("00012345"),
            Moneda::desdeTexto(QStringLiteral("-1234.5678"), QLocale::c()),
            QStringLiteral("Conciliacion manual")};
}

class AlmacenAsiento : public ::testing::TestWithParam<Motor> {
  protected:
    void SetUp() override {
        if (GetParam() == Motor::Embebido) {
            sesion_ = &e.sesion();
            return;
        }
        if (const QString motivo = sinOdbc(); !motivo.isEmpty()) GTEST_SKIP() << motivo.toStdString();
        odbc_ = std::make_unique<core::Sesion>(dialogos_, e.reloj, e.escritorio);
        ASSERT_TRUE(
            odbc_->datos.ConectarOdbc(QStringLiteral("DRIVER=SQLite3;Database=%1").arg(e.archivoBase()),
                                      ClsAccesoDatos::Dialecto::Sqlite));
        sesion_ = odbc_.get();
    }

    ClsAccesoDatos& datos() { return sesion_->datos; }
    conciliacion::AlmacenConciliacion almacen() { return conciliacion::AlmacenConciliacion(*sesion_); }

    EntornoPrueba e;
    DialogosGuionados dialogos_;
    std::unique_ptr<core::Sesion> odbc_;
    core::Sesion* sesion_ = nullptr;
};

TEST_P(AlmacenAsiento, LaLineaSeGuardaSinMarcaNiVinculoConSusValoresExactos) {
    Linea l = linea();
    qint64 id = 0;
    ASSERT_NO_THROW(id = almacen().agregarLineaAsiento(l))
        << (datos().Errores().isEmpty() ? std::string()
                                        : datos().Errores().first().descripcion.toStdString());
    l.secuencia = QVariant();
    l.importe = Moneda::desdeDiezmilesimos(Moneda::kMaximo);
    qint64 otra = 0;
    ASSERT_NO_THROW(otra = almacen().agregarLineaAsiento(l));
    EXPECT_NE(otra, id);

    Recordset rs = datos().AbrirConsulta(QStringLiteral("SELECT * FROM MV_CONCILIACION ORDER BY ID"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Entero(QStringLiteral("ID")), id);
    EXPECT_EQ(rs.Texto(QStringLiteral("IDCONCILIACION")), QStringLiteral("              7"));
    EXPECT_EQ(rs.Texto(QStringLiteral("CUENTA")), QStringLiteral("1101"));
    EXPECT_EQ(rs.Entero(QStringLiteral("SECUENCIA")), 1);
    EXPECT_EQ(rs.Entero(QStringLiteral("MES_OPERATIVO")), 3);
    EXPECT_EQ(rs.Entero(QStringLiteral("NUMERO ASIENTO")), 12);
    EXPECT_EQ(rs.Entero(QStringLiteral("PERIODO")), 5);
    EXPECT_EQ(rs.Texto(QStringLiteral("TIPO_REG")), QStringLiteral("    "));
    EXPECT_EQ(rs.Texto(QStringLiteral("FECHAMOV")), QStringLiteral("2024-03-14"));
    EXPECT_TRUE(rs.EsNulo(QStringLiteral("VENCIMIENTO")));
    EXPECT_EQ(rs.Texto(QStringLiteral("TC")), QStringLiteral("CBCR"));
    EXPECT_EQ(rs.Texto(QStringLiteral("IDCOMPROBANTE")), QStringLiteral("000100000100X"));
    EXPECT_EQ(rs.Texto(QStringLiteral("COMPROBANTE")), QStringLiteral("00012345"));
    EXPECT_EQ(rs.Importe(QStringLiteral("IMPORTE")),
              Moneda::desdeTexto(QStringLiteral("-1234.5678"), QLocale::c()));
    EXPECT_EQ(rs.Texto(QStringLiteral("CONCEPTO")), QStringLiteral("Conciliacion manual"));
    EXPECT_TRUE(rs.EsNulo(QStringLiteral("IDCONCAUX")));
    EXPECT_EQ(rs.Entero(QStringLiteral("CONCILIADO")), 0);
    rs.MoveNext();
    ASSERT_FALSE(rs.Eof());
    EXPECT_TRUE(rs.EsNulo(QStringLiteral("SECUENCIA")));
    EXPECT_EQ(rs.Importe(QStringLiteral("IMPORTE")), Moneda::desdeDiezmilesimos(Moneda::kMaximo));
}

TEST_P(AlmacenAsiento, ElVinculoSeLeeDeLaFilaGuardada) {
    qint64 id = 0;
    ASSERT_NO_THROW(id = almacen().agregarLineaAsiento(linea()));
    const auto vinculo = [&](qint64 cual) {
        const auto l = almacen().lineaPorId(conciliacion::Lado::Izquierda, cual);
        return l ? std::optional<QString>(l->vinculo) : std::nullopt;
    };
    EXPECT_EQ(vinculo(id), QString());
    ASSERT_TRUE(
        datos().EjecutarSQL(QStringLiteral("UPDATE MV_CONCILIACION SET CONCILIADOCON = ? WHERE ID = ?"),
                            {QStringLiteral("|40|41|"), id}));
    EXPECT_EQ(vinculo(id), QStringLiteral("|40|41|"));
    EXPECT_EQ(vinculo(id + 100), std::nullopt);
    // Nothing of the read is left open on the connection.
    EXPECT_EQ(datos().resultadosPendientes(), 0);
}

TEST_P(AlmacenAsiento, LaLineaVaEnLaTransaccionDeQuienLlama) {
    {
        Transaccion t(datos());
        ASSERT_NO_THROW(almacen().agregarLineaAsiento(linea()));
    }
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION")), 0);
    Transaccion t(datos());
    ASSERT_NO_THROW(almacen().agregarLineaAsiento(linea()));
    ASSERT_TRUE(t.confirmar());
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION")), 1);
}

// The lines the window stored for a reconciliation are told from any other line of it: each
// carries the audit row of its voucher's issue naming that reconciliation. A line loaded from the
// ledger (the same type, or the same voucher number under another type), and one whose voucher the
// window posted for another reconciliation, are not among them.
TEST_P(AlmacenAsiento, LasLineasDeAjusteSonLasQueLaVentanaGuardoParaEsaConciliacion) {
    const auto guardar = [&](const char* numero, const char* tc, const char* comprobante) {
        Linea l = linea();
        l.idConciliacion = ClsUtilidades::CodigoAncho(QString::fromLatin1(numero), 15);
        l.tc = QString::fromLatin1(tc);
        l.idComprobante = QString::fromLatin1(comprobante);
        qint64 id = 0;
        EXPECT_NO_THROW(id = almacen().agregarLineaAsiento(l));
        return id;
    };
    const auto cargada = [&](const char* numero, const char* tc, const char* comprobante) {
        EXPECT_TRUE(datos().EjecutarSQL(
            QStringLiteral(
                "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, TC, IDCOMPROBANTE, "
                "IMPORTE, CONCILIADO) VALUES (?, '1101', 1, ?, ?, 0, 0)"),
            {ClsUtilidades::CodigoAncho(QString::fromLatin1(numero), 15), QString::fromLatin1(tc),
             QString::fromLatin1(comprobante)}));
    };
    const qint64 primera = guardar("7", "CBCR", "000100000100X");
    cargada("7", "CBCR", "000100000200X");
    cargada("7", "RC", "000100000100X");
    const qint64 deOtra = guardar("8", "CBCR", "000100000101X");
    cargada("7", "CBCR", "000100000101X");
    const qint64 segunda = guardar("7", "CBDB", "000100000007X");

    // "ID TC voucher" of each, joined.
    const auto ajustes = [&](const char* numero) {
        QStringList r;
        for (const auto& a :
             almacen().lineasDeAjuste(ClsUtilidades::CodigoAncho(QString::fromLatin1(numero), 15)))
            r << QStringLiteral("%1 %2 %3").arg(a.id).arg(a.tc, a.idComprobante);
        return r.join(QStringLiteral(", ")).toStdString();
    };
    EXPECT_EQ(ajustes("7"), QStringLiteral("%1 CBCR 000100000100X, %2 CBDB 000100000007X")
                                .arg(primera)
                                .arg(segunda)
                                .toStdString());
    EXPECT_EQ(ajustes("8"), QStringLiteral("%1 CBCR 000100000101X").arg(deOtra).toStdString());

    // The record is the suite's audit row of the voucher's issue, as other programs read it.
    Recordset rs = datos().AbrirConsulta(QStringLiteral(
        "SELECT TC, IdComprobante, IdComplemento, Tipo_accion, SYSTEMUSER, Cuenta FROM V_MV_CPTEACCIONES "
        "ORDER BY ID"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Texto(QStringLiteral("TC")), QStringLiteral("CBCR"));
    EXPECT_EQ(rs.Texto(QStringLiteral("IdComprobante")), QStringLiteral("000100000100X"));
    EXPECT_EQ(rs.Entero(QStringLiteral("IdComplemento")), 0);
    EXPECT_EQ(rs.Texto(QStringLiteral("Tipo_accion")), QStringLiteral("A"));
    EXPECT_EQ(rs.Texto(QStringLiteral("SYSTEMUSER")),
              QStringLiteral("Asiento de ajuste de la conciliación 7"));
    EXPECT_EQ(rs.Texto(QStringLiteral("Cuenta")), QStringLiteral("1101"));
}

// The line and its record stand together: a refused record leaves no line either.
TEST_P(AlmacenAsiento, SinSuRegistroLaLineaNoSeGuarda) {
    ASSERT_TRUE(datos().EjecutarSQL(QStringLiteral("DROP TABLE V_MV_CPTEACCIONES")));
    EXPECT_THROW(almacen().agregarLineaAsiento(linea()), ErrorTrelvada);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION")), 0);
}

// The steps of the embedded engine's virtual machine in the statements on the audit trail that
// `leer` runs: the work of a read, whatever plan the engine chose for it.
qint64 pasosSobreAcciones(ClsAccesoDatos& datos, const std::function<void()>& leer) {
    const QVariant h = datos.base().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) {
        ADD_FAILURE() << "la conexión no es del motor embebido";
        return -1;
    }
    sqlite3* db = *static_cast<sqlite3* const*>(h.constData());
    qint64 pasos = 0;
    const auto alTerminar = [](unsigned, void* contexto, void* sentencia, void*) {
        auto* s = static_cast<sqlite3_stmt*>(sentencia);
        if (QByteArray(sqlite3_sql(s)).contains("V_MV_CPTEACCIONES"))
            *static_cast<qint64*>(contexto) += sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 0);
        return 0;
    };
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, alTerminar, &pasos);
    leer();
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    return pasos;
}

// The audit trail is the whole suite's: every voucher any program issued, changed or voided. The
// read of the reconciliation's own entries does the same work whatever the trail holds besides
// them, the other actions on the same vouchers included.
TEST(LineasDeAjuste, LaLecturaNoCreceConElRegistroDeAccionesDeLaSuite) {
    EntornoPrueba e;
    conciliacion::AlmacenConciliacion almacen(e.sesion());
    const QString numero = ClsUtilidades::CodigoAncho(QStringLiteral("7"), 15);
    // The reconciliation's lines from the ledger, each voucher issued by another program.
    e.ejecutar(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
            "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, TC, IDCOMPROBANTE, IMPORTE, "
            "CONCILIADO) SELECT ?, '1101', 1, 'FC', printf('%012dX', i), 0, 0 FROM n"),
        {numero});
    for (const char* comprobante : {"000100000100X", "000100000101X"}) {
        Linea l = linea();
        l.idComprobante = QString::fromLatin1(comprobante);
        ASSERT_NO_THROW(almacen.agregarLineaAsiento(l));
    }
    // `cuantas` actions of other programs: issues, changes and voids of the lines' vouchers.
    const auto otrasAcciones = [&](int cuantas) {
        e.ejecutar(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO V_MV_CPTEACCIONES (TC, IdComprobante, IdComplemento, Tipo_accion, "
                           "SYSTEMUSER, Cuenta) SELECT 'FC  ', printf('%012dX', i % 100 + 1), 0, "
                           "substr('AMB', i % 3 + 1, 1), 'usuario ' || (i % 7), '1101' FROM n"),
            {cuantas});
    };
    otrasAcciones(1000);

    std::vector<conciliacion::AlmacenConciliacion::LineaDeAjuste> antes, despues;
    const qint64 pasosAntes = pasosSobreAcciones(e.datos(), [&] { antes = almacen.lineasDeAjuste(numero); });
    otrasAcciones(20000);
    const qint64 pasosDespues =
        pasosSobreAcciones(e.datos(), [&] { despues = almacen.lineasDeAjuste(numero); });

    ASSERT_EQ(antes.size(), 2U);
    ASSERT_EQ(despues.size(), 2U);
    for (size_t i = 0; i < antes.size(); ++i) EXPECT_EQ(despues[i].id, antes[i].id);
    EXPECT_GT(pasosAntes, 0);
    EXPECT_LT(pasosDespues, 2 * pasosAntes) << "antes " << pasosAntes << ", despues " << pasosDespues;
}

INSTANTIATE_TEST_SUITE_P(Motores, AlmacenAsiento, ::testing::Values(Motor::Embebido, Motor::Odbc),
                         [](const auto& info) {
                             return std::string(info.param == Motor::Embebido ? "embebido" : "odbc");
                         });

}  // namespace
}  // namespace trelvada::prueba
