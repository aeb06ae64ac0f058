// A workstation killed (SIGKILL) in the middle of a first load, a save and a balancing entry with
// its match: the database file opens again whole, with no half-written work in it.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <vector>

#include "platform/ClsUtilidades.h"
#include "support/Entorno.h"

namespace trelvada::prueba {
namespace {

constexpr int kLineas = 1500;

// The company and the account's ledger: a bank account with a month of lines, three statement
// movements of reconciliation 7, the balancing entry's voucher type and accounts.
void prepararBase(EntornoPrueba& e) {
    e.ejecutar(
        QStringLiteral("INSERT INTO VT_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA) VALUES ('CBCR', "
                       "'Credito bancario', 'Contable')"));
    e.ejecutar(
        QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, Externo, Sistema, X_SUC_DEFAULT, "
                       "X_ULTIMO_NRO, X_NRO_DESDE, "
                       "X_NRO_HASTA, A_SUC_DEFAULT, Letras) VALUES ('CBCR', 1, NULL, 'Contable', 1, 100, 1, "
                       "99999999, 1, 'X')"));
    for (const auto& [clave, valor] :
         {std::pair{"FECHAOPERDESDE", "01/01/2024"}, std::pair{"FECHAOPERHASTA", "31/12/2024"},
          std::pair{"EQU_CYB_CreditoCaja", "CBCR"}, std::pair{"ToleranciaRedondeo", "0.05"}})
        e.ejecutar(
            QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', ?, ?)"),
            {QString::fromLatin1(clave), QString::fromLatin1(valor)});
    e.ejecutar(
        QStringLiteral("INSERT INTO MV_EJERCICIOS (Periodo, [FECHA DESDE], [FECHA HASTA]) VALUES (5, "
                       "'2024-01-01', '2024-12-31')"));
    e.ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (Nombre, UNegocio) VALUES ('ana', '   1')"));
    e.ejecutar(QStringLiteral(
        "INSERT INTO V_TA_UnidadNegocio (Codigo, Descripcion) VALUES ('   1', 'Casa central')"));
    e.ejecutar(
        QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, MedioDePago) VALUES ('1110', "
                       "'Banco', 0, 'DB'), "
                       "('4101', 'Gastos bancarios', 0, NULL)"));

    auto& d = e.datos();
    Transaccion t(d);
    SentenciaPreparada linea =
        d.Preparar(QStringLiteral("INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, "
                                  "[DEBE-HABER], IMPORTE, Detalle, "
                                  "SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG) VALUES "
                                  "('1110', ?, 'FC', '0001', ?, 'A', "
                                  "?, ?, 'Linea', 1, 1, ?, 5, 'A')"));
    for (int i = 1; i <= kLineas; ++i)
        ASSERT_TRUE(linea.Ejecutar({QStringLiteral("2024-01-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                                    QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')),
                                    i % 3 ? QStringLiteral("D") : QStringLiteral("H"),
                                    Moneda::desdeEntero(10 + i % 97).aVariant(), i}));
    SentenciaPreparada movimiento =
        d.Preparar(QStringLiteral("INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Importe, "
                                  "Concepto, CONCILIADO) VALUES (?, "
                                  "'2024-01-31', ?, 'Extracto', 0)"));
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(movimiento.Ejecutar(
            {ClsUtilidades::CodigoAncho(QStringLiteral("7"), 15), Moneda::desdeEntero(500 * i).aVariant()}));
    ASSERT_TRUE(t.confirmar());
}

enum class Trabajo { Carga, Grabar, Asiento, Refresco };
const char* nombre(Trabajo t) {
    switch (t) {
        case Trabajo::Carga:
            return "carga";
        case Trabajo::Grabar:
            return "grabar";
        case Trabajo::Asiento:
            return "asiento";
        case Trabajo::Refresco:
            return "refresco";
    }
    return "";
}

// Starts the child on the file; kills it `demoraMs` after it says it begins the routine (never,
// when negative). Returns the time from that word to its end (or to the kill), in ms.
qint64 correrHijo(const QString& archivo, Trabajo trabajo, int demoraMs, bool& terminado) {
    QProcess hijo;
    hijo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    hijo.start(QStringLiteral(TRELVADA_HIJO_INTEGRIDAD), {QString::fromLatin1(nombre(trabajo)), archivo});
    EXPECT_TRUE(hijo.waitForStarted(10000));
    QByteArray salida;
    while (!salida.contains("LISTO\n") && hijo.state() == QProcess::Running) {
        hijo.waitForReadyRead(100);
        salida += hijo.readAllStandardOutput();
    }
    QElapsedTimer reloj;
    reloj.start();
    if (demoraMs >= 0 && !hijo.waitForFinished(demoraMs))
        ::kill(static_cast<pid_t>(hijo.processId()), SIGKILL);
    if (hijo.state() != QProcess::NotRunning) {
        EXPECT_TRUE(hijo.waitForFinished(60000));
    }
    salida += hijo.readAllStandardOutput();
    terminado = salida.contains("FIN\n");
    if (demoraMs < 0) {
        EXPECT_EQ(hijo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(hijo.exitCode(), 0) << salida.toStdString();
    }
    return reloj.elapsed();
}

qint64 numeroDe(ClsAccesoDatos& d, const QString& sql) {
    Recordset rs = d.AbrirConsulta(sql);
    return rs.Eof() ? -1 : rs.Campo(0).toLongLong();
}

// Opens the file again and checks what a kill must never leave behind.
void comprobar(const QString& archivo, Trabajo trabajo, const std::string& momento) {
    SCOPED_TRACE(std::string(nombre(trabajo)) + " " + momento);
    ClsAccesoDatos d;
    d.NombreServidor = QStringLiteral("sqlite");
    d.NombreBase = archivo;
    d.CrearSiFalta = false;
    ASSERT_TRUE(d.Conectar());
    {
        QSqlQuery q(d.base());
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("ok"));
    }
    const auto cero = [&](const char* que, const char* sql) {
        EXPECT_EQ(numeroDe(d, QLatin1String(sql)), 0) << que;
    };
    cero("vínculos huérfanos",
         "SELECT COUNT(*) FROM MV_CONCILIACION_Cpte_AUX x WHERE NOT EXISTS (SELECT 1 FROM MV_CONCILIACION c "
         "WHERE c.ID = x.IdCpte) OR NOT EXISTS (SELECT 1 FROM MV_CONCILIACION_AUX a WHERE a.ID = "
         "x.IdCpteAux)");
    cero("líneas guardadas dos veces",
         "SELECT COUNT(*) FROM (SELECT 1 FROM MV_CONCILIACION GROUP BY CUENTA, SECUENCIA, MES_OPERATIVO, "
         "[NUMERO ASIENTO], PERIODO, TIPO_REG HAVING COUNT(*) > 1)");
    cero("números de comprobante sin su asiento",
         "SELECT COUNT(*) FROM V_MV_CTROL_CPTE c WHERE USUARIO IS NULL AND NOT EXISTS (SELECT 1 FROM "
         "MV_ASIENTOS a WHERE a.TC = c.TC AND a.SUCURSAL = c.SUCURSAL AND a.NUMERO = c.NUMERO AND a.LETRA = "
         "c.LETRA)");
    cero("asientos sin sus dos líneas",
         "SELECT COUNT(*) FROM (SELECT 1 FROM MV_ASIENTOS WHERE TC = 'CBCR' GROUP BY NUMERO HAVING COUNT(*) "
         "<> 2)");

    if (trabajo == Trabajo::Carga) {
        // The first load: its header with its lines, or neither.
        cero("cabecera sin sus líneas",
             "SELECT COUNT(*) FROM MV_CONCILIACION_CAB c WHERE NOT EXISTS (SELECT 1 FROM MV_CONCILIACION l "
             "WHERE l.IDCONCILIACION = c.IDCONCILIACION)");
    }
    if (trabajo == Trabajo::Grabar) {
        // One save: every check state and the header's remark, or none of them.
        const qint64 marcadas =
            numeroDe(d, QStringLiteral("SELECT COUNT(*) FROM MV_CONCILIACION WHERE CONCILIADO = 1")) +
            numeroDe(d, QStringLiteral("SELECT COUNT(*) FROM MV_CONCILIACION_AUX WHERE CONCILIADO = 1"));
        const qint64 filas = numeroDe(d, QStringLiteral("SELECT COUNT(*) FROM MV_CONCILIACION")) +
                             numeroDe(d, QStringLiteral("SELECT COUNT(*) FROM MV_CONCILIACION_AUX"));
        const bool grabada =
            numeroDe(d, QStringLiteral(
                            "SELECT COUNT(*) FROM MV_CONCILIACION_CAB WHERE observaciones = 'grabada'")) > 0;
        EXPECT_EQ(marcadas, grabada ? filas : 0) << "grabada: " << grabada;
    }
    if (trabajo == Trabajo::Asiento) {
        // The entry with its line, or nothing; the link and the statement row it reconciles only
        // with them (the match follows the entry's commit).
        const qint64 asientos =
            numeroDe(d, QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'CBCR'"));
        const qint64 linea =
            numeroDe(d, QStringLiteral("SELECT COUNT(*) FROM MV_CONCILIACION WHERE TC = 'CBCR'"));
        const qint64 vinculos = numeroDe(d, QStringLiteral("SELECT COUNT(*) FROM MV_CONCILIACION_Cpte_AUX"));
        const qint64 conciliados =
            numeroDe(d, QStringLiteral("SELECT COUNT(*) FROM MV_CONCILIACION_AUX WHERE CONCILIADO = 1"));
        const bool conciliado = vinculos == 1 && conciliados == 1;
        const bool sinConciliar = vinculos == 0 && conciliados == 0;
        const bool entero = asientos == 2 && linea == 1 && (conciliado || sinConciliar);
        const bool nada = asientos == 0 && linea == 0 && sinConciliar;
        EXPECT_TRUE(entero || nada) << asientos << " líneas de asiento, " << linea << " en la conciliación, "
                                    << vinculos << " vínculos, " << conciliados << " conciliados";
        cero("movimientos conciliados sin pareja",
             "SELECT COUNT(*) FROM MV_CONCILIACION_AUX a WHERE CONCILIADO = 1 AND NOT EXISTS (SELECT 1 FROM "
             "MV_CONCILIACION_Cpte_AUX x WHERE x.IdCpteAux = a.ID)");
    }
    if (trabajo == Trabajo::Refresco) {
        // The reconciled pair whose ledger line changed: both rows released, or both as they were.
        const qint64 izquierda = numeroDe(
            d, QStringLiteral("SELECT CONCILIADO FROM MV_CONCILIACION WHERE ID = (SELECT MIN(ID) FROM "
                              "MV_CONCILIACION)"));
        const qint64 derecha = numeroDe(
            d, QStringLiteral("SELECT CONCILIADO FROM MV_CONCILIACION_AUX WHERE ID = (SELECT MIN(ID) FROM "
                              "MV_CONCILIACION_AUX)"));
        EXPECT_EQ(izquierda, derecha) << "la línea del mayor " << (izquierda ? "conciliada" : "liberada")
                                      << ", el movimiento " << (derecha ? "conciliado" : "liberado");
    }
}

// Starts the child on the file to run until it dies at its `commit`-th commit or ends; true when it
// ended.
bool correrHastaElCommit(const QString& archivo, int commit) {
    QProcess hijo;
    hijo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    hijo.start(QStringLiteral(TRELVADA_HIJO_INTEGRIDAD),
               {QString::fromLatin1(nombre(Trabajo::Refresco)), archivo, QString::number(commit)});
    EXPECT_TRUE(hijo.waitForStarted(10000));
    EXPECT_TRUE(hijo.waitForFinished(120000));
    const QByteArray salida = hijo.readAllStandardOutput();
    EXPECT_TRUE(salida.contains("LISTO\n")) << salida.toStdString();
    const bool terminado = salida.contains("FIN\n");
    if (terminado) {
        EXPECT_EQ(hijo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(hijo.exitCode(), 0);
    } else {
        EXPECT_EQ(hijo.exitStatus(), QProcess::CrashExit);
    }
    return terminado;
}

// The files every run starts from, made once: the company with its ledger, and the same with
// reconciliation 7 loaded whole by the child (which also times the load).
class MuerteDelProceso : public ::testing::TestWithParam<Trabajo> {
  protected:
    static void SetUpTestSuite() {
        carpeta_ = new QTemporaryDir;
        EntornoPrueba e;
        prepararBase(e);
        if (::testing::Test::HasFatalFailure()) return;
        e.datos().Desconectar();
        ASSERT_TRUE(QFile::copy(e.archivoBase(), inicial(Trabajo::Carga)));
        bool terminado = false;
        duracionCarga_ = correrHijo(e.archivoBase(), Trabajo::Carga, -1, terminado);
        ASSERT_TRUE(terminado);
        comprobar(e.archivoBase(), Trabajo::Carga, "sin interrupción");
        // A whole file, without the write-ahead log beside it.
        ClsAccesoDatos d;
        d.NombreServidor = QStringLiteral("sqlite");
        d.NombreBase = e.archivoBase();
        d.CrearSiFalta = false;
        ASSERT_TRUE(d.Conectar());
        ASSERT_TRUE(d.EjecutarSQL(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        d.Desconectar();
        ASSERT_TRUE(QFile::copy(e.archivoBase(), carpeta_->filePath(QStringLiteral("cargada.db"))));
    }
    static void TearDownTestSuite() {
        delete carpeta_;
        carpeta_ = nullptr;
    }

    static QString inicial(Trabajo t) {
        return carpeta_->filePath(t == Trabajo::Carga ? QStringLiteral("empresa.db")
                                                      : QStringLiteral("cargada.db"));
    }
    // A fresh copy of the starting file for one run.
    QString copia(Trabajo t, int n) {
        const QString archivo =
            carpeta_->filePath(QStringLiteral("%1-%2.db").arg(QLatin1String(nombre(t))).arg(n));
        EXPECT_TRUE(QFile::copy(inicial(t), archivo));
        return archivo;
    }

    static QTemporaryDir* carpeta_;
    static qint64 duracionCarga_;
};
QTemporaryDir* MuerteDelProceso::carpeta_ = nullptr;
qint64 MuerteDelProceso::duracionCarga_ = 0;

TEST_P(MuerteDelProceso, ElArchivoQuedaEnteroYSinTrabajoAMedias) {
    const Trabajo trabajo = GetParam();
    qint64 duracion = duracionCarga_;
    bool terminado = false;
    if (trabajo != Trabajo::Carga) {
        // A whole run first: how long the routine takes, and that the checks hold when nothing breaks.
        const QString entero = copia(trabajo, 0);
        duracion = correrHijo(entero, trabajo, -1, terminado);
        EXPECT_TRUE(terminado);
        comprobar(entero, trabajo, "sin interrupción");
    }
    // Then kills spread over that time.
    for (int parte : {1, 3, 5}) {
        const int demora = static_cast<int>(duracion * parte / 8);
        const QString archivo = copia(trabajo, parte);
        correrHijo(archivo, trabajo, demora, terminado);
        comprobar(archivo, trabajo, "muerto a los " + std::to_string(demora) + " ms");
    }
}

// Four workstations, each its own process, posting balancing entries at once on one file: none is
// refused while numbers are free, and no voucher or entry number is issued twice.
TEST(VariasEstaciones, AsientanALaVezSinRechazosNiNumerosRepetidos) {
    constexpr int kEstaciones = 4, kAsientos = 6;
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("estaciones.db"));
    {
        EntornoPrueba e;
        prepararBase(e);
        if (HasFatalFailure()) return;
        e.datos().Desconectar();
        ASSERT_TRUE(QFile::copy(e.archivoBase(), archivo));
    }
    std::vector<std::unique_ptr<QProcess>> hijos;
    for (int n = 0; n < kEstaciones; ++n) {
        auto& hijo = hijos.emplace_back(std::make_unique<QProcess>());
        hijo->start(QStringLiteral(TRELVADA_HIJO_INTEGRIDAD),
                    {QStringLiteral("asientos"), archivo, QString::number(kAsientos)});
        ASSERT_TRUE(hijo->waitForStarted(10000));
    }
    // Every workstation ready, then all start together.
    for (auto& hijo : hijos) {
        QByteArray salida;
        while (!salida.contains("LISTO\n") && hijo->state() == QProcess::Running) {
            hijo->waitForReadyRead(100);
            salida += hijo->readAllStandardOutput();
        }
        ASSERT_TRUE(salida.contains("LISTO\n")) << hijo->readAllStandardError().toStdString();
    }
    for (auto& hijo : hijos) {
        hijo->write("\n");
        hijo->waitForBytesWritten(10000);
    }
    for (auto& hijo : hijos) {
        ASSERT_TRUE(hijo->waitForFinished(240000));
        EXPECT_EQ(hijo->exitStatus(), QProcess::NormalExit);
        // 8: an entry refused; 9: a message other than a renumbered voucher.
        EXPECT_EQ(hijo->exitCode(), 0) << hijo->readAllStandardError().toStdString();
    }

    ClsAccesoDatos d;
    d.NombreServidor = QStringLiteral("sqlite");
    d.NombreBase = archivo;
    d.CrearSiFalta = false;
    ASSERT_TRUE(d.Conectar());
    const auto cuenta = [&](const char* sql) { return numeroDe(d, QLatin1String(sql)); };
    constexpr qint64 kTotal = kEstaciones * kAsientos;
    EXPECT_EQ(cuenta("SELECT COUNT(DISTINCT NUMERO) FROM MV_ASIENTOS WHERE TC = 'CBCR'"), kTotal);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'CBCR'"), 2 * kTotal);
    EXPECT_EQ(cuenta("SELECT COUNT(DISTINCT [NUMERO ASIENTO]) FROM MV_ASIENTOS WHERE TC = 'CBCR'"), kTotal);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM (SELECT 1 FROM MV_ASIENTOS WHERE TC = 'CBCR' GROUP BY NUMERO "
                     "HAVING COUNT(DISTINCT [NUMERO ASIENTO]) <> 1)"),
              0);
    // One control row per voucher; the number's lock row (TRVD) is the reconciliation's own.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE TC <> 'TRVD'"), kTotal);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM MV_CONCILIACION WHERE TC = 'CBCR'"), kTotal);
    d.Desconectar();
}

// The refresh that follows a correction: the correction window wrote a new amount into the ledger
// line of a reconciled pair, and "Actualizar" releases both rows of the pair. A workstation killed at
// any of the refresh's commits leaves the pair whole, reconciled or released, never half of it; the
// run that reaches its end has released both.
TEST_F(MuerteDelProceso, ElRefrescoTrasUnaCorreccionNoDejaMedioVinculo) {
    const QString cargada = inicial(Trabajo::Grabar);
    {
        // The first left row and the first statement movement, reconciled together.
        ClsAccesoDatos d;
        d.NombreServidor = QStringLiteral("sqlite");
        d.NombreBase = cargada;
        d.CrearSiFalta = false;
        ASSERT_TRUE(d.Conectar());
        const qint64 izquierda = numeroDe(d, QStringLiteral("SELECT MIN(ID) FROM MV_CONCILIACION"));
        const qint64 derecha = numeroDe(d, QStringLiteral("SELECT MIN(ID) FROM MV_CONCILIACION_AUX"));
        ASSERT_TRUE(d.EjecutarSQL(
            QStringLiteral("UPDATE MV_CONCILIACION SET CONCILIADO = 1, CONCILIADOCON = ? WHERE ID = ?"),
            {QStringLiteral("|%1|").arg(derecha), izquierda}));
        ASSERT_TRUE(d.EjecutarSQL(
            QStringLiteral("UPDATE MV_CONCILIACION_AUX SET CONCILIADO = 1, CONCILIA = ? WHERE ID = ?"),
            {QStringLiteral("|%1|").arg(izquierda), derecha}));
        ASSERT_TRUE(d.EjecutarSQL(
            QStringLiteral("INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (?, ?)"),
            {izquierda, derecha}));
        ASSERT_TRUE(d.EjecutarSQL(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        d.Desconectar();
    }
    bool terminado = false;
    for (int commit = 1; commit <= 20 && !terminado; ++commit) {
        const QString archivo = carpeta_->filePath(QStringLiteral("refresco-%1.db").arg(commit));
        ASSERT_TRUE(QFile::copy(cargada, archivo));
        terminado = correrHastaElCommit(archivo, commit);
        comprobar(
            archivo, Trabajo::Refresco,
            terminado ? std::string("sin interrupción") : "muerto en el commit " + std::to_string(commit));
        if (terminado) {
            ClsAccesoDatos d;
            d.NombreServidor = QStringLiteral("sqlite");
            d.NombreBase = archivo;
            d.CrearSiFalta = false;
            ASSERT_TRUE(d.Conectar());
            EXPECT_EQ(
                numeroDe(d, QStringLiteral("SELECT COUNT(*) FROM MV_CONCILIACION WHERE CONCILIADO = 1")), 0);
            EXPECT_EQ(
                numeroDe(d, QStringLiteral("SELECT COUNT(*) FROM MV_CONCILIACION_AUX WHERE CONCILIADO = 1")),
                0);
        }
    }
    EXPECT_TRUE(terminado);
}

INSTANTIATE_TEST_SUITE_P(Trabajos, MuerteDelProceso,
                         ::testing::Values(Trabajo::Carga, Trabajo::Grabar, Trabajo::Asiento),
                         [](const auto& info) { return std::string(nombre(info.param)); });

}  // namespace
}  // namespace trelvada::prueba
