// The store's header, number, lock, finalization, deletion and report statements, each run on the
// embedded engine and through ODBC (the SQLite ODBC driver on the same schema file).

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>
#include <memory>

#include "platform/ClsEquipo.h"
#include "platform/ClsUtilidades.h"
#include "platform/DialogosGuionados.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/store/Mensajes.h"
#include "reconciliation/window/AperturaConciliacion.h"
#include "support/Entorno.h"

namespace trelvada::conciliacion {
namespace {

using ::trelvada::prueba::importe;

// Picks the session a test's store works on: Embebido uses the environment's own, Odbc a second
// one opened on the same database file. Fixture rows are written and counted through `e` in both
// runs, so under Odbc the store must find what another connection wrote, and its own writes must
// be visible there.
enum class Motor { Embebido, Odbc };

// Two things must be present: Qt's QODBC plugin, and a [SQLite3] section in odbcinst.ini, because
// the connection string names the driver by that section. An ini file that can't be opened counts
// as not available, so the ODBC runs are skipped instead of failing.
bool odbcDisponible() {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) return false;
    QFile ini(QStringLiteral("/etc/odbcinst.ini"));
    return ini.open(QIODevice::ReadOnly) && ini.readAll().contains("[SQLite3]");
}

// Pads a number to the 15 places used by the header, line and open-mark tables. Lock rows don't
// use this form: they hold eight digits filled with zeros, such as 00000007.
QString n15(const QString& numero) {
    return ClsUtilidades::CodigoAncho(numero, 15);
}

class Almacen : public ::testing::TestWithParam<Motor> {
  protected:
    // GTEST_SKIP and a failed ASSERT_TRUE both return from here, and the test body then doesn't
    // run, so no ODBC case falls back on a half-opened session.
    void SetUp() override {
        if (GetParam() == Motor::Odbc) {
            if (!odbcDisponible()) GTEST_SKIP() << "sin el controlador ODBC de SQLite3";
            odbc_ = std::make_unique<core::Sesion>(dialogos_, e.reloj, e.escritorio);
            ASSERT_TRUE(
                odbc_->datos.ConectarOdbc(QStringLiteral("DRIVER=SQLite3;Database=%1").arg(e.archivoBase()),
                                          ClsAccesoDatos::Dialecto::Sqlite))
                << (odbc_->datos.Errores().isEmpty()
                        ? std::string()
                        : odbc_->datos.Errores().first().descripcion.toStdString());
        }
        // Must come after odbc_ is set: sesion() switches to the ODBC session once that exists,
        // and the user has to be on the session the store will read.
        sesion().UsuarioActual = QStringLiteral("ANA");
    }

    core::Sesion& sesion() { return odbc_ ? *odbc_ : e.sesion(); }
    // Each call builds a new store on the same session, so a lock taken by one object is confirmed
    // or released by another; the tests rely only on what the session and the tables keep.
    AlmacenConciliacion almacen() { return AlmacenConciliacion(sesion()); }
    // Lock owners are "machine|user". Changing UsuarioActual is therefore enough to act as a
    // different owner on the same machine.
    QString dueno(const QString& usuario) { return ClsEquipo::NombreEquipo() + QLatin1Char('|') + usuario; }

    // Inserts straight into the table, without the store's existence check, so a test can give one
    // number several headers.
    void cabecera(const QString& numero, const QString& tipo,
                  const QString& fecha = QStringLiteral("2024-03-01"), int finalizada = 0) {
        e.ejecutar(
            "INSERT INTO MV_CONCILIACION_CAB (Idconciliacion, TIPO, Cuenta, FECHA, observaciones, "
            "fechadesde, "
            "fechahasta, Finalizada) VALUES (?, ?, '1110', ?, 'nota', '2024-02-01', '2024-02-29', ?)",
            {n15(numero), tipo, fecha, finalizada});
    }
    // The blanks around the voucher and the concept are there for the report test, which expects
    // them trimmed. MAX(ID) is the new row's id because the rows are added one at a time.
    qint64 linea(const QString& numero, const char* fecha, const char* monto, int conciliado = 0) {
        e.ejecutar(
            "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, FECHAMOV, TC, COMPROBANTE, CONCEPTO, "
            "IMPORTE, "
            "CONCILIADO) VALUES (?, '1110', ?, 'FC', ' 0001-1 ', ' Pago ', ?, ?)",
            {n15(numero), fecha, importe(monto), conciliado});
        return e.valor("SELECT MAX(ID) FROM MV_CONCILIACION").toLongLong();
    }
    qint64 movimiento(const QString& numero, const char* fecha, const char* monto, int conciliado = 0) {
        e.ejecutar(
            "INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, CUENTA, FechaMov, Tc, Comprobante, Concepto, "
            "Importe, CONCILIADO) VALUES (?, '1110', ?, 'EX', '77', 'Deposito', ?, ?)",
            {n15(numero), fecha, importe(monto), conciliado});
        return e.valor("SELECT MAX(ID) FROM MV_CONCILIACION_AUX").toLongLong();
    }
    // A link is written with the two row ids and no reconciliation number, so tests can tell whose
    // link is left only through the line's id.
    void vinculo(qint64 idLinea, qint64 idMovimiento) {
        e.ejecutar("INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (?, ?)",
                   {idLinea, idMovimiento});
    }
    // TIPO is 'BCO' for every mark, even when the number's header is of another type. An `estado`
    // of 1 is an open mark, 0 a closed one.
    void marcaAbierta(const QString& numero, int estado, const QString& motivo = QStringLiteral("revisar")) {
        e.ejecutar(
            "INSERT INTO MV_CONCILIACION_OPEN (IdConciliacion, TIPO, ESTADO, Motivo, Usuario, fecha) VALUES "
            "(?, "
            "'BCO', ?, ?, 'LUIS', '2024-03-02 09:15:00')",
            {n15(numero), estado, motivo});
    }
    // `numero8` must already be the eight-digit form. Letter X is a lock in force; T marks one
    // that was taken over.
    void bloqueo(const QString& numero8, const QString& usuario, const QString& letra = QStringLiteral("X")) {
        e.ejecutar(
            "INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA, USUARIO) VALUES ('TRVD', '0001', ?, "
            "?, ?)",
            {numero8, letra, usuario});
    }
    // The lock rows of a number as "owner/letter", in stored order.
    QStringList filasBloqueo(const QString& numero8) {
        QStringList r;
        QSqlQuery q(e.datos().base());
        q.prepare(
            QStringLiteral("SELECT USUARIO, LETRA FROM V_MV_CTROL_CPTE WHERE TC = 'TRVD' AND NUMERO = ? "
                           "ORDER BY rowid"));
        q.addBindValue(numero8);
        q.exec();
        while (q.next()) r << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
        return r;
    }
    // A trigger that makes every `operacion` on `tabla` fail (created apart: it holds its own ";").
    void rechazar(const char* operacion, const char* tabla) {
        // The trigger lives in the database file, so it also fires for the ODBC connection.
        // RAISE(ABORT) undoes only the failing statement and leaves the transaction open, so
        // earlier writes disappear only if the store rolls back. The trigger's name is fixed: one
        // refusal per test.
        QSqlQuery q(e.datos().base());
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER RECHAZO BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, "
                                          "'rechazado'); END")
                               .arg(QLatin1String(operacion), QLatin1String(tabla))));
    }

    ::trelvada::prueba::EntornoPrueba e;

  private:
    // Declared before odbc_, and both after `e`: members are destroyed in reverse order, so the
    // ODBC session goes first, then the dialogs it was built with, then the environment.
    DialogosGuionados dialogos_;
    std::unique_ptr<core::Sesion> odbc_;
};

TEST_P(Almacen, LaCabeceraSeGrabaSeLeeYSeReabre) {
    e.ejecutar("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES ('1110', 'Banco Uno', 0)");
    EXPECT_FALSE(almacen().leerCabecera(n15("4")).has_value());

    // The last two dates are the second period. An empty QDate() is a given value and is stored as
    // Null, unlike an optional that was reset, which leaves the stored date alone. The
    // observations carry a quote and outer blanks: they must come back as o'k.
    AlmacenConciliacion::CabeceraNueva c{n15("4"),
                                         QStringLiteral("BCO"),
                                         QStringLiteral("1110"),
                                         QStringLiteral(" o'k "),
                                         QDate(2024, 3, 15),
                                         QDate(2024, 2, 1),
                                         QDate(2024, 2, 29),
                                         QDate(),
                                         QDate()};
    // The second argument tells the store whether to update or insert; it is false here, as the
    // number has no header yet, and true on the next save.
    ASSERT_NO_THROW(almacen().grabarCabecera(c, almacen().existeCabecera(c.numero)));
    auto leida = almacen().leerCabecera(n15("4"));
    ASSERT_TRUE(leida.has_value());
    EXPECT_EQ(leida->tipo, "BCO");
    EXPECT_EQ(leida->cuenta, "1110");
    EXPECT_EQ(leida->descripcionCuenta, "Banco Uno");
    EXPECT_EQ(leida->observaciones, "o'k");
    EXPECT_EQ(fechaDeVariant(leida->fecha), QDate(2024, 3, 15));
    EXPECT_EQ(fechaDeVariant(leida->fechaHasta), QDate(2024, 2, 29));
    EXPECT_TRUE(leida->fechaDesde2.isNull());
    EXPECT_FALSE(leida->finalizada);

    // A second save updates the one header (finalized or not: a save leaves it open).
    e.ejecutar("UPDATE MV_CONCILIACION_CAB SET Finalizada = 1");
    c.observaciones = QStringLiteral("otra");
    c.fechaDesde2 = QDate(2024, 2, 5);
    ASSERT_NO_THROW(almacen().grabarCabecera(c, almacen().existeCabecera(c.numero)));
    EXPECT_EQ(e.contar("MV_CONCILIACION_CAB"), 1);
    leida = almacen().leerCabecera(n15("4"));
    EXPECT_EQ(leida->observaciones, "otra");
    EXPECT_EQ(fechaDeVariant(leida->fechaDesde2), QDate(2024, 2, 5));
    EXPECT_FALSE(leida->finalizada);

    // A date left out keeps the stored one; "NULL" stores Null.
    c.fechaDesde2.reset();
    // The lower-case word is stored as a real Null, not as text, and reads back as an empty
    // string; the two checks below tell these apart.
    c.observaciones = QStringLiteral("null");
    ASSERT_NO_THROW(almacen().grabarCabecera(c, true));
    leida = almacen().leerCabecera(n15("4"));
    EXPECT_EQ(fechaDeVariant(leida->fechaDesde2), QDate(2024, 2, 5));
    EXPECT_EQ(leida->observaciones, "");
    EXPECT_EQ(e.contar("MV_CONCILIACION_CAB", "observaciones IS NULL"), 1);
}

TEST_P(Almacen, DeVariasCabecerasDelNumeroSeLeeLaMasReciente) {
    cabecera("6", "CTA", "2024-01-10", 1);
    cabecera("6", "BCO", "2024-03-10");
    const auto leida = almacen().leerCabecera(n15("6"));
    ASSERT_TRUE(leida.has_value());
    EXPECT_EQ(leida->tipo, "BCO");
    EXPECT_EQ(leida->descripcionCuenta, "");  // the account is missing
    // Two rows match and one is wanted, so the read must not leave its result pending on the
    // session.
    EXPECT_EQ(sesion().datos.resultadosPendientes(), 0);
}

TEST_P(Almacen, ElNumeroPropuestoPasaElMayorPorValorYLosNumerosEnUso) {
    EXPECT_EQ(almacen().proximoNumero(), 1);
    linea("9", "2024-02-01", "1");
    linea("10", "2024-02-01", "1");
    EXPECT_EQ(almacen().proximoNumero(), 11);  // "9" does not pass "10"
    cabecera("11", "BCO");
    bloqueo("00000012", dueno("LUIS"));
    movimiento("13", "2024-02-01", "1");
    cabecera("20", "BCO");  // a header far ahead is skipped only when met
    // The highest line number is 10, so the search starts at 11 and steps over the header 11, the
    // lock 12 and the movement 13. Had headers counted towards the maximum, 20 would have given
    // 21.
    EXPECT_EQ(almacen().proximoNumero(), 14);
}

TEST_P(Almacen, LasMarcasAbiertasSonLasDelModoConCabecera) {
    cabecera("1", "BCO");
    cabecera("2", "CTA");
    marcaAbierta("1", 1, QStringLiteral("faltaba un cheque"));
    marcaAbierta("1", 0);
    marcaAbierta("2", 1);
    marcaAbierta("3", 1);  // no header
    const auto marcas = almacen().marcasAbiertas(QStringLiteral("BCO"));
    ASSERT_EQ(marcas.size(), 1u);
    EXPECT_EQ(marcas[0].numero.trimmed(), "1");
    EXPECT_EQ(marcas[0].motivo, "faltaba un cheque");
    EXPECT_EQ(marcas[0].usuario, "LUIS");
    EXPECT_EQ(fechaHoraDeVariant(marcas[0].fecha), QDateTime(QDate(2024, 3, 2), QTime(9, 15)));
    // Number 2's mark has TIPO 'BCO' but is listed under CTA: the header's type decides, not the
    // mark's.
    EXPECT_EQ(almacen().marcasAbiertas(QStringLiteral("CTA")).size(), 1u);
}

TEST_P(Almacen, ElPedidoDeConciliacionesListaLasDelModoDeMayorAMenor) {
    cabecera("2", "BCO");
    cabecera("9", "BCO");
    cabecera("5", "CTA");
    // Written without a TIPO, this header is still expected in the BCO list.
    e.ejecutar("INSERT INTO MV_CONCILIACION_CAB (Idconciliacion, Cuenta) VALUES (?, '1110')", {n15("7")});
    const PedidoLista p = almacen().pedidoConciliaciones(QStringLiteral("BCO"));
    QStringList numeros;
    // The store only builds the statement and its values; running them here checks that they fit
    // together and that columnaClave names a column of the result.
    Recordset rs = sesion().datos.AbrirConsulta(p.sentencia, p.valores);
    for (; !rs.Eof(); rs.MoveNext()) numeros << rs.Texto(p.columnaClave).trimmed();
    EXPECT_EQ(numeros, (QStringList{"9", "7", "2"}));
}

// The lock through its whole life: taken, refused to another user, taken over, released.
TEST_P(Almacen, ElBloqueoSeTomaSeNiegaSeFuerzaYSeLibera) {
    auto& s = sesion();
    // An empty answer means the lock is held by the caller; otherwise the answer is the owner in
    // the way. "007" and "7" are the same lock, 00000007.
    EXPECT_EQ(almacen().tomarBloqueo(QStringLiteral("007")), "");
    EXPECT_EQ(almacen().tomarBloqueo(QStringLiteral("7")), "");  // held already: nothing more
    EXPECT_EQ(filasBloqueo("00000007"), QStringList{dueno("ANA") + "/X"});
    EXPECT_TRUE(almacen().confirmarBloqueo(QStringLiteral("7")));

    s.UsuarioActual = QStringLiteral("LUIS");
    EXPECT_EQ(almacen().bloqueoAjeno(QStringLiteral("7")), dueno("ANA"));
    EXPECT_EQ(almacen().tomarBloqueo(QStringLiteral("7")), dueno("ANA"));
    EXPECT_FALSE(almacen().confirmarBloqueo(QStringLiteral("7")));
    EXPECT_EQ(filasBloqueo("00000007").size(), 1);

    // Forcing keeps the former owner's row, changing its X to T, and adds the new owner's X row.
    almacen().forzarBloqueo(QStringLiteral("7"));
    EXPECT_EQ(filasBloqueo("00000007"), (QStringList{dueno("ANA") + "/T", dueno("LUIS") + "/X"}));
    EXPECT_TRUE(almacen().confirmarBloqueo(QStringLiteral("7")));

    s.UsuarioActual = QStringLiteral("ana");  // owners compare without case
    EXPECT_EQ(almacen().bloqueoAjeno(QStringLiteral("7")), dueno("LUIS"));
    EXPECT_EQ(almacen().tomarBloqueo(QStringLiteral("7")), dueno("LUIS"));
    EXPECT_FALSE(almacen().confirmarBloqueo(QStringLiteral("7")));
    s.UsuarioActual = QStringLiteral("LUIS");
    // Removes only the caller's row: LUIS's X goes and ANA's T stays.
    almacen().liberarBloqueo(QStringLiteral("7"));
    s.UsuarioActual = QStringLiteral("ANA");
    // Once the administrator left, the taken-over owner is still told (its row stays taken over).
    EXPECT_EQ(almacen().bloqueoAjeno(QStringLiteral("7")), mensajes::kUnAdministrador);
    EXPECT_FALSE(almacen().confirmarBloqueo(QStringLiteral("7")));
    almacen().liberarBloqueo(QStringLiteral("7"));
    EXPECT_TRUE(filasBloqueo("00000007").isEmpty());

    // A box that is not a number locks, tests and releases nothing.
    EXPECT_EQ(almacen().tomarBloqueo(QStringLiteral("abc")), "");
    // True here means that nobody stands in the way, not that a lock row exists.
    EXPECT_TRUE(almacen().confirmarBloqueo(QStringLiteral("")));
    EXPECT_EQ(e.contar("V_MV_CTROL_CPTE"), 0);
}

TEST_P(Almacen, LaFinalizacionMarcaLaCabeceraYCierraSusMarcasJuntas) {
    cabecera("3", "BCO");
    marcaAbierta("3", 1);
    marcaAbierta("4", 1);
    // The result is the number of headers marked, so 0 tells the caller that the number has no
    // header.
    EXPECT_EQ(almacen().finalizarConciliacion(n15("3")), 1);
    EXPECT_EQ(e.valor("SELECT Finalizada FROM MV_CONCILIACION_CAB").toInt(), 1);
    EXPECT_EQ(e.contar("MV_CONCILIACION_OPEN", "ESTADO = 1"), 1);  // number 4's stays open

    // No header: nothing changes, the open mark included.
    EXPECT_EQ(almacen().finalizarConciliacion(n15("4")), 0);
    EXPECT_EQ(e.contar("MV_CONCILIACION_OPEN", "ESTADO = 1"), 1);
}

TEST_P(Almacen, UnaFinalizacionQueFallaNoDejaNadaEscrito) {
    cabecera("3", "BCO");
    marcaAbierta("3", 1);
    rechazar("UPDATE", "MV_CONCILIACION_OPEN");
    EXPECT_THROW(almacen().finalizarConciliacion(n15("3")), ErrorTrelvada);
    EXPECT_EQ(e.valor("SELECT Finalizada FROM MV_CONCILIACION_CAB").toInt(), 0);
    EXPECT_EQ(e.contar("MV_CONCILIACION_OPEN", "ESTADO = 1"), 1);
    // A transaction left open after the throw would take in the session's next writes.
    EXPECT_FALSE(sesion().datos.enTransaccion());
}

TEST_P(Almacen, ElBorradoQuitaTodoLoDelNumeroYNadaMas) {
    cabecera("3", "BCO");
    cabecera("4", "BCO");
    const qint64 l3 = linea("3", "2024-02-01", "1", 1);
    const qint64 m3 = movimiento("3", "2024-02-01", "1", 1);
    const qint64 l4 = linea("4", "2024-02-01", "1", 1);
    const qint64 m4 = movimiento("4", "2024-02-01", "1", 1);
    vinculo(l3, m3);
    vinculo(l4, m4);
    marcaAbierta("3", 1);
    marcaAbierta("4", 1);

    ASSERT_NO_THROW(almacen().borrarConciliacion(n15("3"), QStringLiteral("Trelvada")));
    for (const char* tabla :
         {"MV_CONCILIACION_CAB", "MV_CONCILIACION", "MV_CONCILIACION_AUX", "MV_CONCILIACION_OPEN"}) {
        // One spelling serves all four tables, since SQLite compares column names without case.
        const QString columna = QStringLiteral("IDCONCILIACION");
        EXPECT_EQ(e.contar(QLatin1String(tabla), columna + " = ?", {n15("3")}), 0) << tabla;
        EXPECT_EQ(e.contar(QLatin1String(tabla), columna + " = ?", {n15("4")}), 1) << tabla;
    }
    EXPECT_EQ(e.contar("MV_CONCILIACION_Cpte_AUX"), 1);
    EXPECT_EQ(e.contar("MV_CONCILIACION_Cpte_AUX", "IdCpte = ?", {l4}), 1);
}

TEST_P(Almacen, UnBorradoQueFallaDejaLaConciliacionEnteraYDiceElMotivo) {
    cabecera("3", "BCO");
    vinculo(linea("3", "2024-02-01", "1", 1), movimiento("3", "2024-02-01", "1", 1));
    rechazar("DELETE", "MV_CONCILIACION_CAB");
    EXPECT_THROW(almacen().borrarConciliacion(n15("3"), QStringLiteral("Trelvada")), ErrorTrelvada);
    // The error list must survive the rollback, because the reason is read from it after the
    // exception.
    ASSERT_FALSE(sesion().datos.Errores().isEmpty());
    EXPECT_TRUE(sesion().datos.Errores().first().descripcion.contains(QStringLiteral("rechazado")));
    for (const char* tabla :
         {"MV_CONCILIACION_CAB", "MV_CONCILIACION", "MV_CONCILIACION_AUX", "MV_CONCILIACION_Cpte_AUX"})
        EXPECT_EQ(e.contar(QLatin1String(tabla)), 1) << tabla;
}

TEST_P(Almacen, BorrarYFinalizarEnvianLasMismasSentenciasConPocasOMuchasFilas) {
    qint64 enviadas[2][2] = {};
    const int filas[2] = {10, 200};
    for (int k = 0; k < 2; ++k) {
        const QString numero = QString::number(k + 1);
        cabecera(numero, "BCO");
        for (int i = 0; i < filas[k]; ++i) {
            // The two arguments may be evaluated in either order; each helper reads the MAX(ID) of
            // its own table, so the ids stay right.
            vinculo(linea(numero, "2024-02-01", "1", 1), movimiento(numero, "2024-02-01", "1", 1));
            marcaAbierta(numero, 1);
        }
        auto& datos = sesion().datos;
        // Taken after the rows are written: in the embedded run the fixture shares this session,
        // and its inserts would be counted too.
        qint64 antes = datos.sentenciasEnviadas();
        ASSERT_EQ(almacen().finalizarConciliacion(n15(numero)), 1);
        enviadas[k][0] = datos.sentenciasEnviadas() - antes;
        antes = datos.sentenciasEnviadas();
        ASSERT_NO_THROW(almacen().borrarConciliacion(n15(numero), QStringLiteral("Trelvada")));
        enviadas[k][1] = datos.sentenciasEnviadas() - antes;
    }
    // Equal counts for 10 and 200 rows show that the statements work on whole sets, not row by
    // row.
    EXPECT_EQ(enviadas[0][0], enviadas[1][0]);
    EXPECT_EQ(enviadas[0][1], enviadas[1][1]);
    EXPECT_EQ(e.contar("MV_CONCILIACION") + e.contar("MV_CONCILIACION_Cpte_AUX"), 0);
}

TEST_P(Almacen, ElTestigoLeeLasLineasDeCadaLadoPorFechaEId) {
    linea("3", "2024-02-05", "-12.5", 1);
    // The largest amount that fits in 64 bits as ten-thousandths, 9223372036854775807; a trip
    // through a double would lose its last digits. It is inserted second but dated earlier, so it
    // must come back first.
    linea("3", "2024-02-01", "922337203685477.5807");
    linea("4", "2024-02-01", "1");
    movimiento("3", "2024-02-03", "7");
    const auto izquierda = almacen().lineasReporte(n15("3"), Lado::Izquierda);
    ASSERT_EQ(izquierda.size(), 2u);
    EXPECT_EQ(fechaDeVariant(izquierda[0].fecha), QDate(2024, 2, 1));
    EXPECT_EQ(izquierda[0].importe, Moneda::desdeDiezmilesimos(Moneda::kMaximo));
    EXPECT_FALSE(izquierda[0].conciliada);
    EXPECT_EQ(izquierda[1].importe, Moneda::desdeDiezmilesimos(-125000));
    EXPECT_TRUE(izquierda[1].conciliada);
    EXPECT_EQ(izquierda[1].comprobante, "0001-1");
    EXPECT_EQ(izquierda[1].concepto, "Pago");
    const auto derecha = almacen().lineasReporte(n15("3"), Lado::Derecha);
    ASSERT_EQ(derecha.size(), 1u);
    EXPECT_EQ(derecha[0].tc, "EX");
    EXPECT_EQ(derecha[0].importe, Moneda::desdeEntero(7));
}

// Runs every test once per engine. The generated suffix may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Motores, Almacen, ::testing::Values(Motor::Embebido, Motor::Odbc),
                         [](const ::testing::TestParamInfo<Motor>& i) {
                             return i.param == Motor::Embebido ? std::string("embebido")
                                                               : std::string("odbc");
                         });

}  // namespace
}  // namespace trelvada::conciliacion
