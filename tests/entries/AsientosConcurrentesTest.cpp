// Eight workstations posting balancing entries at once on one database file: none is refused,
// every voucher number is issued once, every entry has its two lines, its own entry number, its
// control row, its line in the reconciliation and its link.
#include <QStringList>
#include <atomic>
#include <mutex>
#include <thread>

#include "VentanaAsiento.h"
#include "entries/AsientoDiferencia.h"
#include "entries/Mensajes.h"
#include "platform/DialogosGuionados.h"
#include "platform/Mensajes.h"

namespace trelvada::prueba {
namespace {

// One workstation: its own session and connection on the shared file, its own lists and its own
// reconciliation (a number has one owner at a time). The match links the new line to the right
// list's movement, joining the entry's transaction.
class Estacion : public asientos::AccionesAsiento {
  public:
    Estacion(const QString& archivo, int numero) : numero_(numero) {
        sesion_.UsuarioActual = QStringLiteral("ana");
        sesion_.CajaActual = QStringLiteral("1");
        sesion_.datos.NombreServidor = QStringLiteral("sqlite");
        sesion_.datos.NombreBase = archivo;
        sesion_.datos.CrearSiFalta = false;
        conectada = sesion_.datos.Conectar();
        izquierda_.reiniciar(conciliacion::columnasIzquierda(QStringLiteral("BCO")));
    }

    // Posts one entry for the movement `movimiento`; true when it was posted.
    bool asentar(qint64 movimiento) {
        izquierda_.vaciar();
        derecha_.vaciar();
        conciliacion::FilaLista fila;
        fila.id = movimiento;
        fila.marcada = true;
        fila.importe = Moneda::desdeEntero(100 + numero_);
        derecha_.agregar(fila);
        movimiento_ = movimiento;
        const Moneda d = *fila.importe;
        const asientos::PrincipalAsiento p{izquierda_,
                                           derecha_,
                                           d,
                                           Moneda(),
                                           -d,
                                           QString::number(7 + numero_),
                                           QStringLiteral("1101"),
                                           QStringLiteral("15/03/2024"),
                                           QStringLiteral("14/03/2024")};
        return asientos::CargarAsientoDiferencia(sesion_, numeracion_, p, *this).has_value();
    }

    QStringList mensajes() const { return dialogos_.textos(); }
    bool conectada = false;
    // The same file through the SQLite ODBC driver, waiting for no lock.
    bool porOdbc(const QString& archivo) {
        sesion_.datos.Desconectar();
        conectada =
            sesion_.datos.ConectarOdbc(QStringLiteral("DRIVER=SQLite3;Database=%1;Timeout=1").arg(archivo),
                                       ClsAccesoDatos::Dialecto::Sqlite);
        sesion_.datos.FijarTiempoEspera(0);
        return conectada;
    }

    void mostrarVentana(asientos::ModeloFrmConciliacion& v) override {
        v.TxtFields.fijarTexto(asientos::ModeloFrmConciliacion::kCuentaContra, QStringLiteral("4101"));
        v.EjecutarAccion(QStringLiteral("GRABAR"));
    }
    void calcularTotales() override {}
    bool conciliar(QString&) override {
        Transaccion t(sesion_.datos);
        const qint64 nueva = izquierda_.id(izquierda_.cantidadMostradas() - 1);
        if (!sesion_.datos.EjecutarSQL(
                QStringLiteral("INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (?, ?)"),
                {nueva, movimiento_}))
            return false;
        return t.confirmar();
    }

  private:
    int numero_;
    qint64 movimiento_ = 0;
    DialogosGuionados dialogos_;
    RelojFijo reloj_{QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0))};
    EscritorioRegistrado escritorio_;
    core::Sesion sesion_{dialogos_, reloj_, escritorio_};
    asientos::Numeracion numeracion_{sesion_};
    conciliacion::ListaConciliacion izquierda_{conciliacion::Lado::Izquierda};
    conciliacion::ListaConciliacion derecha_{conciliacion::Lado::Derecha};
};

TEST_F(BaseAsiento, OchoEstacionesALaVezAsientanTodoSinRepetirNumeros) {
    configurar(e, QStringLiteral("EQU_CYB_CreditoCaja"), QStringLiteral("CBCR"));
    constexpr int kEstaciones = 8, kAsientos = 5;
    std::atomic<int> asentados{0};
    std::mutex mutex;
    QStringList mensajes;
    std::vector<std::thread> hilos;
    for (int n = 0; n < kEstaciones; ++n)
        hilos.emplace_back([&, n] {
            Estacion estacion(e.archivoBase(), n);
            if (!estacion.conectada) return;
            for (int k = 0; k < kAsientos; ++k)
                if (estacion.asentar(1000 * (n + 1) + k)) ++asentados;
            const std::lock_guard<std::mutex> candado(mutex);
            mensajes += estacion.mensajes();
        });
    for (std::thread& h : hilos) h.join();

    // A number taken by another workstation is renumbered and said so; no entry is refused while
    // numbers are free, and nothing else is shown.
    for (const QString& m : mensajes)
        EXPECT_TRUE(m.startsWith(asientos::mensajes::numeroAsignado({}))) << m.toStdString();
    EXPECT_EQ(asentados.load(), kEstaciones * kAsientos);

    const auto cuenta = [&](const char* sql) { return e.valor(QLatin1String(sql)).toLongLong(); };
    // Each voucher once, with its two lines (one entry number, sequences 1 and 2).
    EXPECT_EQ(cuenta("SELECT COUNT(DISTINCT NUMERO) FROM MV_ASIENTOS"), asentados.load());
    EXPECT_EQ(
        cuenta("SELECT COUNT(*) FROM (SELECT NUMERO FROM MV_ASIENTOS GROUP BY NUMERO HAVING COUNT(*) <> 2 "
               "OR COUNT(DISTINCT [NUMERO ASIENTO]) <> 1 OR MIN(SECUENCIA) <> 1 OR MAX(SECUENCIA) <> 2)"),
        0);
    // No two entries share an entry number.
    EXPECT_EQ(cuenta("SELECT COUNT(DISTINCT [NUMERO ASIENTO]) FROM MV_ASIENTOS"), asentados.load());
    // One control row per posted voucher and none besides (the number's lock row is the
    // reconciliation's own).
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE TC <> 'TRVD'"), asentados.load());
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CTROL_CPTE c WHERE TC <> 'TRVD' AND NOT EXISTS (SELECT 1 "
                     "FROM MV_ASIENTOS a WHERE a.TC = c.TC AND a.SUCURSAL = c.SUCURSAL AND a.NUMERO = "
                     "c.NUMERO AND a.LETRA = "
                     "c.LETRA)"),
              0);
    // The counter stands past the last issued number.
    EXPECT_EQ(cuenta("SELECT X_ULTIMO_NRO FROM V_TA_CPTE"),
              cuenta("SELECT MAX(CAST(NUMERO AS INTEGER)) + 1 FROM "
                     "MV_ASIENTOS"));
    // Each entry's line in the reconciliation, linked once.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM MV_CONCILIACION"), asentados.load());
    EXPECT_EQ(cuenta("SELECT COUNT(DISTINCT IDCOMPROBANTE) FROM MV_CONCILIACION"), asentados.load());
    EXPECT_EQ(
        cuenta("SELECT COUNT(*) FROM MV_CONCILIACION_Cpte_AUX x JOIN MV_CONCILIACION c ON c.ID = x.IdCpte"),
        asentados.load());
}

// A workstation through ODBC posts while another holds the write lock past the wait: nothing is
// posted, and the box says in Spanish that the database is busy, not with the driver's line alone.
TEST_F(BaseAsiento, UnAsientoPorOdbcConLaBaseOcupadaLoDiceEnCastellano) {
    if (const std::string sin = sinOdbcSqlite(); !sin.empty()) GTEST_SKIP() << sin;
    configurar(e, QStringLiteral("EQU_CYB_CreditoCaja"), QStringLiteral("CBCR"));
    Estacion estacion(e.archivoBase(), 1);
    ASSERT_TRUE(estacion.porOdbc(e.archivoBase()));
    ClsAccesoDatos otra;
    otra.NombreServidor = QStringLiteral("sqlite");
    otra.NombreBase = e.archivoBase();
    otra.CrearSiFalta = false;
    ASSERT_TRUE(otra.Conectar());
    ASSERT_TRUE(otra.EjecutarSQL(QStringLiteral("BEGIN IMMEDIATE")));
    EXPECT_FALSE(estacion.asentar(1000));
    otra.EjecutarSQL(QStringLiteral("ROLLBACK"));
    const QStringList mensajes = estacion.mensajes();
    ASSERT_FALSE(mensajes.isEmpty());
    for (const QString& m : mensajes) {
        EXPECT_TRUE(m.contains(trelvada::mensajes::kBaseOcupada)) << m.toStdString();
        EXPECT_FALSE(m.startsWith(QStringLiteral("[SQLite]"))) << m.toStdString();
    }
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS")), 0);
    EXPECT_EQ(e.contar(QStringLiteral("V_MV_CTROL_CPTE")), 0);
}

}  // namespace
}  // namespace trelvada::prueba
