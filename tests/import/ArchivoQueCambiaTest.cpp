// Statement files another process changes while the import reads them, and statement files that are
// the open database itself: through the "Importar" command and the source window, with a real
// second process (trelvada_hijo_importacion) that writes the file or works on the database. How
// fresh a file is and when the wait for it ends are told by a clock only the test moves, and the
// writer acts at a step the test picks: the machine's load changes no verdict.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

#include "core/Configuracion.h"
#include "import/ComandosImportacion.h"
#include "import/Mensajes.h"
#include "import/OrigenArchivo.h"
#include "import/fuentes/ArchivoLeido.h"
#include "import/fuentes/ArchivosPrueba.h"
#include "platform/Carpetas.h"
#include "support/Entorno.h"

namespace trelvada::importacion {
namespace {

using conciliacion::ModeloTrelvada;
namespace ctl = conciliacion::ctl;

const QString kNumero = QStringLiteral("              7");

// The other process: started on a file or a database, it runs one command per line and answers.
class Hijo {
  public:
    Hijo(const char* modo, const QString& ruta) {
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.start(QStringLiteral(TRELVADA_HIJO_IMPORTACION), {QString::fromLatin1(modo), ruta});
        listo_ = linea() == "LISTO";
    }
    ~Hijo() {
        p_.closeWriteChannel();
        if (!p_.waitForFinished(30000)) p_.kill();
    }
    bool listo() const { return listo_; }
    // True when the command was carried out.
    bool orden(const QByteArray& orden) {
        p_.write(orden + "\n");
        p_.waitForBytesWritten(30000);
        return linea() == "HECHO";
    }

  private:
    QByteArray linea() {
        while (!p_.canReadLine())
            if (!p_.waitForReadyRead(30000)) return {};
        return p_.readLine().trimmed();
    }
    QProcess p_;
    bool listo_ = false;
};

QString lineaDatanet(int i) {
    return QStringLiteral("MAB10720240315        C%1%2DEP           %3")
        .arg(i * 100 + 25, 17, 10, QLatin1Char('0'))
        .arg(i, 12, 10, QLatin1Char('0'))
        .arg(QStringLiteral("DEPOSITO %1").arg(i).leftJustified(25));
}

// One workstation on reconciliation 7 of account 1110101, whose stored statement holds one
// movement linked to one ledger line; the import command as the toolbar runs it.
class Puesto : public ::testing::Test, public VistaImportacion {
  protected:
    // How far the file clock moves at each step of a wait for a fresh file.
    static constexpr qint64 kPasoMs = 100;

    void SetUp() override {
        FijarRelojArchivos(&relojArchivos);
        // Each step of the import's wait (its notice) runs the test's action, then moves the file
        // clock on: the wait ends by these steps alone.
        display.procesarEventos = [this] {
            if (display.linea(0) != mensajes::kEsperandoArchivo) return;
            ++esperas_;
            if (alEsperar_) alEsperar_();
            relojArchivos.fijar(relojArchivos.ahora().addMSecs(kPasoMs));
        };
        m.TxtFields.fijarTexto(QStringLiteral("IdConciliacion"), QStringLiteral("7"));
        m.TxtFields.fijarTexto(QStringLiteral("CUENTA"), QStringLiteral("1110101"));
        m.habilitar(ctl::TabConfiguracion, true);
        e.ejecutar(QStringLiteral(
            "INSERT INTO MA_CUENTAS (Codigo, CodTarjeta_ConcAuto) VALUES ('1110101', 'ab107')"));
        e.ejecutar(
            QStringLiteral("INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Concepto) VALUES (?, "
                           "'2024-03-01', 'VIEJO')"),
            {kNumero});
        const qint64 viejo = e.valor(QStringLiteral("SELECT MAX(ID) FROM MV_CONCILIACION_AUX")).toLongLong();
        e.ejecutar(QStringLiteral("INSERT INTO MV_CONCILIACION (IDCONCILIACION, IDCONCAUX, CONCILIADO, "
                                  "CONCILIADOCON) VALUES (?, ?, 1, ?)"),
                   {kNumero, viejo, QStringLiteral("|%1|").arg(viejo)});
    }
    void TearDown() override {
        FijarAlLeerArchivo({});
        FijarRelojArchivos(nullptr);
    }

    // How long a statement file must have stood still before it is read.
    void fijarReposo(const char* segundos) {
        QFile ajustes(QDir(Carpetas::configuracion()).filePath(QStringLiteral("conexiones.ini")));
        ASSERT_TRUE(ajustes.open(QIODevice::WriteOnly));
        ajustes.write(QByteArray("[Importacion]\nSegundosSinCambios=") + segundos + "\n");
    }
    // Gives the file the modification time `hace` milliseconds before the file clock's now.
    void fechar(const QString& ruta, qint64 hace) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(relojArchivos.ahora().addMSecs(-hace), QFileDevice::FileModificationTime));
    }
    // Every step of a wait of the import under its notice runs `f`; true once the notice said it waits.
    bool esperoElArchivo() const { return esperas_ > 0; }
    void alEsperar(std::function<void()> f) { alEsperar_ = std::move(f); }

    void mostrarDatosManual(DatosManual&) override {}
    qint64 filaSeleccionada(conciliacion::Lado) override { return -1; }

    // "Importar" with the DATANET box: the person confirms and picks the file.
    void importarDatanet(const QString& ruta) {
        m.configuracion.ChkDatanet = true;
        m.configuracion.chkExcel = false;
        e.dialogos.responder(respuesta::kSi);
        e.dialogos.responderArchivo(ruta);
        c.cmdImportar_Click();
    }
    // "Importar" with the generic box: the person types the file and its SELECT into the source
    // window, accepts it, and agrees to replace the stored statement.
    void importarGenerico(const QString& ruta, const QString& select) {
        m.configuracion.ChkDatanet = false;
        m.configuracion.chkExcel = true;
        alMostrar = [=, this](ModeloArchivo& a) {
            a.Tabla = ruta;
            a.cmbTabla.texto = QStringLiteral("x");
            a.Sentencia = select;
            a.CmdAceptar_Click();
        };
        e.dialogos.responder(respuesta::kSi);
        c.cmdImportar_Click();
    }

    void extractoIntacto() {
        EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
        EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("Concepto = 'VIEJO'")), 1);
        EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("CONCILIADO = 1")), 1);
        EXPECT_FALSE(e.dialogos.textos().contains(mensajes::kImportacionFinalizada));
    }

    prueba::EntornoPrueba e;
    ModeloTrelvada m{e.sesion()};
    sesion::Dll_Display display;
    ConexionOrigen conexion;
    RelojFijo relojArchivos{QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0))};
    std::function<void(ModeloArchivo&)> alMostrar = [](ModeloArchivo&) {};
    OrigenArchivo origen{e.sesion(), conexion, [] { return QStringLiteral("1110101"); },
                         [this](ModeloArchivo& a) { alMostrar(a); }};
    conciliacion::PuertasComando puertas{m, [] { return false; }};
    ComandosImportacion c{m, display, origen, *this, puertas};

  private:
    int esperas_ = 0;
    std::function<void()> alEsperar_;
};

// --- a file that changes while it is read -------------------------------------------------------

enum class Via { Generica, Datanet };

struct CasoCambio {
    const char* nombre;
    const char* archivo;
    Via via;
    std::function<QByteArray()> contenido;  // empty: a SQLite database the test builds
    QByteArray orden;                       // what the other process does to it mid-read
    int movimientos;                        // what a whole read of the file stores
};

void PrintTo(const CasoCambio& c, std::ostream* os) {
    *os << c.nombre;
}

QByteArray csv() {
    QByteArray b = "Fecha;Importe;Concepto\r\n";
    for (int i = 1; i <= 2000; ++i)
        b += "01/03/2024;" + QByteArray::number(i) + ".75;Deposito " + QByteArray::number(i) + "\r\n";
    return b;
}

QByteArray datanet() {
    QByteArray b;
    for (int i = 1; i <= 2000; ++i) b += lineaDatanet(i).toLatin1() + "\r\n";
    return b;
}

QByteArray dbf() {
    std::vector<archivos::RegistroDbf> r;
    for (int i = 1; i <= 500; ++i)
        r.push_back({{"20240301", QByteArray::number(i).rightJustified(8) + ".00"}});
    return archivos::tablaDbf({{"FECHA", 'C', 8}, {"IMPORTE", 'N', 11, 2}}, r);
}

QByteArray xls() {
    archivos::Hoja h{QStringLiteral("x"), {{QStringLiteral("Fecha"), QStringLiteral("Importe")}}};
    for (int i = 1; i <= 300; ++i) h.celdas.push_back({QStringLiteral("2024-03-01"), i + 0.5});
    return archivos::libroXls({h});
}

const std::vector<CasoCambio> kCambios{
    {"csvQueSigueCreciendo", "x.csv", Via::Generica, csv, "AGREGAR 30/03/2024;44250.75;Ultimo", 2000},
    {"csvReescritoEnSuLugar", "x.csv", Via::Generica, csv, "REESCRIBIR", 2000},
    {"datanetQueSigueCreciendo", "x.DAT", Via::Datanet, datanet, "AGREGAR " + lineaDatanet(2001).toLatin1(),
     2000},
    {"datanetReescritoEnSuLugar", "x.DAT", Via::Datanet, datanet, "REESCRIBIR", 2000},
    {"dbaseReescritoEnSuLugar", "x.dbf", Via::Generica, dbf, "REESCRIBIR", 500},
    {"libroReescritoEnSuLugar", "x.xls", Via::Generica, xls, "REESCRIBIR", 300},
    {"sqliteAlQueOtroProgramaAgrega", "x.db", Via::Generica, nullptr,
     "SQL INSERT INTO x SELECT Fecha, Importe + 1 FROM x", 1000},
};

class ArchivoQueCambia : public Puesto, public ::testing::WithParamInterface<CasoCambio> {
  protected:
    QString preparar() {
        const CasoCambio& c = GetParam();
        const QString ruta = e.ruta(QString::fromLatin1(c.archivo));
        if (c.contenido) {
            archivos::escribir(ruta, c.contenido());
        } else {
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(ruta).constData(), &db);
            sqlite3_exec(db,
                         "CREATE TABLE x (Fecha, Importe); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
                         "i + 1 FROM n WHERE i < 1000) INSERT INTO x SELECT '2024-03-01', i FROM n",
                         nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        // Written long ago: a change now gets another modification time whatever the clock's step.
        fechar(ruta, 3600 * 1000);
        return ruta;
    }
    void importar(const QString& ruta) {
        if (GetParam().via == Via::Datanet)
            importarDatanet(ruta);
        else
            importarGenerico(ruta, QStringLiteral("SELECT Fecha, Importe FROM [%1]")
                                       .arg(ruta.endsWith(QLatin1String(".xls")) ? QStringLiteral("x$")
                                                                                 : QStringLiteral("x")));
    }
};

TEST_P(ArchivoQueCambia, SeRehusaPorSuNombreYElExtractoQuedaIgual) {
    const QString ruta = preparar();
    Hijo escritor("archivo", ruta);
    ASSERT_TRUE(escritor.listo());
    // The writer changes the file once the read has begun, and the read goes on after it.
    int lecturas = 0;
    FijarAlLeerArchivo([&](const QString& leido) {
        if (leido == ruta && lecturas++ == 0) {
            EXPECT_TRUE(escritor.orden(GetParam().orden));
        }
    });
    importar(ruta);
    EXPECT_EQ(lecturas, 1);
    const QStringList textos = e.dialogos.textos();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_TRUE(textos.last().contains(mensajes::archivoCambiadoAlLeerlo(ruta)))
        << textos.last().toStdString();
    extractoIntacto();
}

// The same file read while nobody writes it is read once and stored whole.
TEST_P(ArchivoQueCambia, SinCambiosSeLeeUnaVezYSeGuardaEntero) {
    // A file that stood still long before the import is taken at once, however long the wait.
    fijarReposo("30");
    alEsperar({});
    const QString ruta = preparar();
    int lecturas = 0;
    FijarAlLeerArchivo([&](const QString& leido) { lecturas += leido == ruta; });
    importar(ruta);
    EXPECT_EQ(lecturas, 1);
    EXPECT_FALSE(esperoElArchivo());
    const int esperados = GetParam().movimientos + (GetParam().via == Via::Datanet ? 1 : 0);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), esperados)
        << e.dialogos.textos().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ArchivoQueCambia, ::testing::ValuesIn(kCambios),
                         [](const auto& info) { return std::string(info.param.nombre); });

// --- a file still moving when the import comes to it, and one changed after the preview -----------

// Another program writes the file in pieces, or rewrites or cuts it, in the second before the import
// reads it: a read between two writes would take a prefix, half the file or two versions mixed. The
// import waits for the fresh file under its notice, and the writer moves it meanwhile.
struct CasoMovil {
    const char* nombre;
    const char* archivo;
    Via via;
    std::function<QByteArray()> contenido;
    QByteArray orden;  // what the other process does to the file while the import waits
    int movimientos;   // what the whole file stores
};

void PrintTo(const CasoMovil& c, std::ostream* os) {
    *os << c.nombre;
}

const std::vector<CasoMovil> kMoviles{
    {"csvQueSigueCreciendo", "x.csv", Via::Generica, csv, "AGREGAR 30/03/2024;44250.75;Ultimo", 2000},
    {"csvReescritoEnSuLugar", "x.csv", Via::Generica, csv, "REESCRIBIR", 2000},
    {"csvCortado", "x.csv", Via::Generica, csv, "CORTAR", 2000},
    {"datanetQueSigueCreciendo", "x.DAT", Via::Datanet, datanet, "AGREGAR " + lineaDatanet(2001).toLatin1(),
     2000},
    {"datanetReescritoEnSuLugar", "x.DAT", Via::Datanet, datanet, "REESCRIBIR", 2000},
    {"datanetCortado", "x.DAT", Via::Datanet, datanet, "CORTAR", 2000},
    {"dbaseReescritoEnSuLugar", "x.dbf", Via::Generica, dbf, "REESCRIBIR", 500},
    {"dbaseCortado", "x.dbf", Via::Generica, dbf, "CORTAR", 500},
};

class ArchivoEnMovimiento : public Puesto, public ::testing::WithParamInterface<CasoMovil> {
  protected:
    static constexpr qint64 kReposoMs = 500;
    static constexpr qint64 kEdadMs = 100;

    // The file as its writer just left it: modified a tenth of a second ago on the file clock, within
    // the wait.
    QString preparar() {
        fijarReposo("0.5");
        const QString ruta = e.ruta(QString::fromLatin1(GetParam().archivo));
        archivos::escribir(ruta, GetParam().contenido());
        fechar(ruta, kEdadMs);
        return ruta;
    }
    void importar(const QString& ruta) {
        if (GetParam().via == Via::Datanet)
            importarDatanet(ruta);
        else
            importarGenerico(ruta, QStringLiteral("SELECT Fecha, Importe FROM [x]"));
    }
};

TEST_P(ArchivoEnMovimiento, SeEsperaYSiSigueCambiandoSeRehusaPorSuNombre) {
    const QString ruta = preparar();
    Hijo escritor("archivo", ruta);
    ASSERT_TRUE(escritor.listo());
    bool movido = false;
    alEsperar([&] {
        if (!movido) movido = escritor.orden(GetParam().orden);
    });
    importar(ruta);
    EXPECT_TRUE(movido);
    const QStringList textos = e.dialogos.textos();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_TRUE(textos.last().contains(mensajes::archivoQueSigueCambiando(ruta)))
        << textos.last().toStdString();
    extractoIntacto();
}

// Nobody writes it: the fresh file is waited for under the notice, then imported whole.
class ArchivoRecienteQuieto : public ArchivoEnMovimiento {};

TEST_P(ArchivoRecienteQuieto, SeEsperaYSeImporta) {
    const QString ruta = preparar();
    const QDateTime escrito = relojArchivos.ahora().addMSecs(-kEdadMs);
    std::optional<QDateTime> leido;
    FijarAlLeerArchivo([&](const QString& archivo) {
        if (archivo == ruta && !leido) leido = relojArchivos.ahora();
    });
    importar(ruta);
    EXPECT_TRUE(esperoElArchivo());
    // Read as soon as it had stood still the whole setting, and not before.
    ASSERT_TRUE(leido.has_value());
    EXPECT_GE(escrito.msecsTo(*leido), kReposoMs);
    EXPECT_LT(escrito.msecsTo(*leido), kReposoMs + kPasoMs);
    const int esperados = GetParam().movimientos + (GetParam().via == Via::Datanet ? 1 : 0);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), esperados)
        << e.dialogos.textos().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ArchivoEnMovimiento, ::testing::ValuesIn(kMoviles),
                         [](const auto& info) { return std::string(info.param.nombre); });
INSTANTIATE_TEST_SUITE_P(Casos, ArchivoRecienteQuieto,
                         ::testing::Values(CasoMovil{"csv", "x.csv", Via::Generica, csv, {}, 2000},
                                           CasoMovil{"datanet", "x.DAT", Via::Datanet, datanet, {}, 2000},
                                           CasoMovil{"dbase", "x.dbf", Via::Generica, dbf, {}, 500}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The person looks at the file in the source window ("Probar Conexion"), another program changes
// it, the person accepts: the import takes only the file the person looked at.
struct CasoVisto {
    const char* nombre;
    const char* archivo;
    std::function<QByteArray()> contenido;
    QByteArray orden;  // what the other process does between the preview and "Aceptar"; empty: nothing
    int movimientos;   // stored when nothing changed
    // The path is a symbolic link to the file (a shared folder's link): what the engine writes
    // beside a database goes beside the file the link leads to.
    bool porEnlace = false;
};

void PrintTo(const CasoVisto& c, std::ostream* os) {
    *os << c.nombre;
}

// A SQLite database in WAL mode, as a program that keeps it open leaves it: the log holds what it
// adds, the file keeps its size and time.
QByteArray sqliteEnModoWal() {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("x.db"));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(ruta).constData(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; CREATE TABLE x (Fecha, Importe); WITH RECURSIVE n(i) AS (SELECT 1 "
                 "UNION ALL SELECT i + 1 FROM n WHERE i < 200) INSERT INTO x SELECT '2024-03-01', i FROM n",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ArchivoVisto : public Puesto, public ::testing::WithParamInterface<CasoVisto> {};

TEST_P(ArchivoVisto, SeImportaSoloComoSeLoVio) {
    const CasoVisto& caso = GetParam();
    const QString ruta = e.ruta(QString::fromLatin1(caso.archivo));
    const QString archivo =
        caso.porEnlace ? e.ruta(QStringLiteral("enlazado-") + QString::fromLatin1(caso.archivo)) : ruta;
    archivos::escribir(archivo, caso.contenido());
    if (caso.porEnlace) {
        ASSERT_TRUE(QFile::link(archivo, ruta));
    }
    fechar(archivo, 3600 * 1000);
    Hijo escritor("archivo", ruta);
    ASSERT_TRUE(escritor.listo());
    m.configuracion.ChkDatanet = false;
    m.configuracion.chkExcel = true;
    alMostrar = [&](ModeloArchivo& a) {
        a.Tabla = ruta;
        a.cmbTabla.texto = QStringLiteral("x");
        a.CmdProbarLectura_Click();
        EXPECT_GT(a.vistaFilas.size(), 1);
        if (!caso.orden.isEmpty()) {
            EXPECT_TRUE(escritor.orden(caso.orden));
        }
        a.Sentencia = QStringLiteral("SELECT Fecha, Importe FROM [x]");
        a.CmdAceptar_Click();
    };
    e.dialogos.responder(respuesta::kSi);
    c.cmdImportar_Click();
    const QStringList textos = e.dialogos.textos();
    if (caso.orden.isEmpty()) {
        EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), caso.movimientos)
            << textos.join(QLatin1Char('|')).toStdString();
        return;
    }
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_TRUE(textos.last().contains(mensajes::archivoCambiadoDesdeLaVista(ruta)))
        << textos.last().toStdString();
    extractoIntacto();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ArchivoVisto,
    ::testing::Values(
        CasoVisto{"csvCortadoTrasVerlo", "x.csv", csv, "CORTAR", 0},
        CasoVisto{"csvQueCrecioTrasVerlo", "x.csv", csv, "AGREGAR 30/03/2024;1.00;Otro", 0},
        CasoVisto{"dbaseReescritoTrasVerlo", "x.dbf", dbf, "REESCRIBIR", 0},
        CasoVisto{"dbaseCortadoTrasVerlo", "x.dbf", dbf, "CORTAR", 0},
        CasoVisto{"csvReescritoConSuFechaTrasVerlo", "x.csv", csv, "REESCRIBIR_CON_SU_FECHA", 0},
        CasoVisto{"dbaseReescritoConSuFechaTrasVerlo", "x.dbf", dbf, "REESCRIBIR_CON_SU_FECHA", 0},
        CasoVisto{"sqliteEnModoWalQueCrecioTrasVerlo", "x.db", sqliteEnModoWal,
                  "ABIERTA INSERT INTO x VALUES ('2024-03-02', 7)", 0},
        CasoVisto{"sqliteEnModoWalPorUnEnlaceQueCrecioTrasVerlo", "x.db", sqliteEnModoWal,
                  "ABIERTA INSERT INTO x VALUES ('2024-03-02', 7)", 0, true},
        CasoVisto{"csvSinCambios", "x.csv", csv, "", 2000},
        CasoVisto{"dbaseSinCambios", "x.dbf", dbf, "", 500},
        CasoVisto{"sqliteEnModoWalSinCambios", "x.db", sqliteEnModoWal, "", 200}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The source window is closed when the person reads the refusal: its steps start again from the
// toolbar, and taken as it says they import the file as it is now.
TEST_F(Puesto, UnArchivoCambiadoTrasVerloSeImportaConLosPasosDelAviso) {
    const QString ruta = e.ruta(QStringLiteral("x.csv"));
    archivos::escribir(ruta, csv());
    fechar(ruta, 3600 * 1000);
    Hijo escritor("archivo", ruta);
    ASSERT_TRUE(escritor.listo());
    m.configuracion.ChkDatanet = false;
    m.configuracion.chkExcel = true;
    alMostrar = [&](ModeloArchivo& a) {
        a.Tabla = ruta;
        a.cmbTabla.texto = QStringLiteral("x");
        a.CmdProbarLectura_Click();
        EXPECT_TRUE(escritor.orden("AGREGAR 30/03/2024;1.00;Otro"));
        a.Sentencia = QStringLiteral("SELECT Fecha, Importe FROM [x]");
        a.CmdAceptar_Click();
    };
    e.dialogos.responder(respuesta::kSi);
    c.cmdImportar_Click();
    ASSERT_FALSE(e.dialogos.textos().isEmpty());
    const QString aviso = e.dialogos.textos().last();
    ASSERT_TRUE(aviso.contains(mensajes::archivoCambiadoDesdeLaVista(ruta))) << aviso.toStdString();
    extractoIntacto();
    // The steps it names, in their order.
    qsizetype desde = 0;
    for (const char* paso : {"\"Importar\"", "\"Vista Previa\"", "\"Probar Conexion\"", "\"Aceptar\""}) {
        const qsizetype en = aviso.indexOf(QString::fromUtf8(paso), desde);
        EXPECT_GE(en, desde) << paso << " in " << aviso.toStdString();
        desde = std::max(en, desde);
    }

    // "Importar" again: the window comes back with what was accepted; the preview, then "Aceptar".
    alMostrar = [&](ModeloArchivo& a) {
        EXPECT_EQ(a.Tabla, ruta);
        a.CmdProbarLectura_Click();
        a.CmdAceptar_Click();
    };
    e.dialogos.responder(respuesta::kSi);
    c.cmdImportar_Click();
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 2001)
        << e.dialogos.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("Concepto = 'VIEJO'")), 0);
}

// The wait's setting as a workstation writes it: a Spanish one writes its fraction with a comma.
TEST(EsperaDelArchivo, SegundosSinCambiosComoLosEscribeElPuesto) {
    prueba::EntornoPrueba e;
    const struct {
        QByteArray texto;
        qint64 ms;
    } casos[] = {{"0", 0},          {"0.25", 250},  {"0,5", 500}, {" 2 ", 2000}, {"1,25", 1250},
                 {"3600", 3600000}, {"3601", 1000}, {"-1", 1000}, {"abc", 1000}, {"1,2,3", 1000},
                 {"1.5,0", 1000},   {"nan", 1000},  {"", 1000}};
    int vuelta = 0;
    for (const auto& c : casos) {
        QFile f(QDir(Carpetas::configuracion()).filePath(QStringLiteral("conexiones.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Importacion]\nSegundosSinCambios=" + c.texto + "\n");
        f.flush();
        // Each version its own time, so that no cached reading of the file stands for it.
        f.setFileTime(QDateTime::currentDateTime().addSecs(-10000 + 17 * vuelta++),
                      QFileDevice::FileModificationTime);
        f.close();
        EXPECT_EQ(LimitesImportacion::Leer().reposo.count(), c.ms) << c.texto.toStdString();
    }
}

// The program's own clock: a file just written is read only once it has stood still the setting by
// the system's time (a busy machine only makes the read later).
TEST(EsperaDelArchivo, ConElRelojDelSistemaSeLeeTrasReposar) {
    prueba::EntornoPrueba e;
    const QString ruta = e.ruta(QStringLiteral("x.csv"));
    archivos::escribir(ruta, csv());
    const auto escrito = HuellaDe(ruta);
    ASSERT_TRUE(escrito.has_value());
    LimitesImportacion limites = archivos::sinEspera();
    limites.reposo = std::chrono::milliseconds(300);
    qint64 leidoNs = 0;
    FijarAlLeerArchivo([&](const QString&) { leidoNs = QDateTime::currentMSecsSinceEpoch() * 1'000'000; });
    EXPECT_EQ(LeerArchivoEntero(ruta, limites).size(), csv().size());
    FijarAlLeerArchivo({});
    EXPECT_GE(leidoNs - escrito->ultimaEscritura(), 300'000'000);
}

// --- the open database given as a statement file -------------------------------------------------

enum class Camino { Datanet, Generica, Buscar, Probar };

struct CasoBase {
    const char* nombre;
    Camino camino;
    const char* sufijo;  // the database file itself, its -wal or its -shm
};

void PrintTo(const CasoBase& c, std::ostream* os) {
    *os << c.nombre;
}

class BaseAbierta : public Puesto, public ::testing::WithParamInterface<CasoBase> {
  protected:
    // The road a person takes with the file name.
    void tomar(const QString& ruta) {
        switch (GetParam().camino) {
            case Camino::Datanet:
                importarDatanet(ruta);
                break;
            case Camino::Generica:
                importarGenerico(ruta, QStringLiteral("SELECT * FROM [MV_CONCILIACION_AUX]"));
                break;
            case Camino::Buscar: {
                ModeloArchivo ventana(e.sesion(), conexion, [] { return QStringLiteral("1110101"); });
                ventana.Cargar();
                e.dialogos.responderArchivo(ruta);
                ventana.CmdBuscar_Click();
                ventana.CmdAceptar_Click();
                break;
            }
            case Camino::Probar: {
                ModeloArchivo ventana(e.sesion(), conexion, [] { return QStringLiteral("1110101"); });
                ventana.Cargar();
                ventana.Tabla = ruta;
                ventana.cmbTabla.texto = QStringLiteral("MV_CONCILIACION_AUX");
                ventana.CmdProbarLectura_Click();
                break;
            }
        }
    }
};

TEST_P(BaseAbierta, SeRehusaSinAbrirlaYNoSeGuardaNada) {
    const QString base = e.archivoBase();
    const QString ruta = base + QString::fromLatin1(GetParam().sufijo);
    ASSERT_TRUE(QFile::exists(ruta)) << ruta.toStdString();
    const QString clave = claveOrigen(QStringLiteral("1110101"), sufijo::kArchivo);
    core::GrabaDfg(e.sesion(), clave, QStringLiteral("/antes/extracto.csv"));
    // The source connection an earlier import left open does not stand for the refused file.
    const QString anterior = e.ruta(QStringLiteral("anterior.csv"));
    archivos::escribir(anterior, "Fecha;Importe\r\n01/03/2024;1\r\n");
    const bool datanet = GetParam().camino == Camino::Datanet;
    if (!datanet) {
        ASSERT_TRUE(conexion.Open(anterior));
    }
    tomar(ruta);
    const QString textos = e.dialogos.textos().join(QLatin1Char('|'));
    EXPECT_EQ(textos.count(mensajes::archivoDeLaBaseAbierta(ruta, base)), 1) << textos.toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("Conectado con exito")));
    // The source connection never holds it; the connection step itself closes what it held.
    EXPECT_FALSE(conexion.abierta() && conexion.ruta() == ruta);
    if (GetParam().camino == Camino::Probar) {
        EXPECT_FALSE(conexion.abierta());
    }
    extractoIntacto();
    // Nothing is stored for it, and what was stored stays.
    EXPECT_EQ(core::Cfg(e.sesion(), clave), QStringLiteral("/antes/extracto.csv"));
}

// Another workstation works on the database while this one is given the database as its statement:
// it never takes itself for the last one (which would delete the log under this connection), and
// every update of both stays.
class OtraEstacion : public BaseAbierta {};

TEST_P(OtraEstacion, NoPierdeNadaDeLoQueConfirma) {
    const QString base = e.archivoBase();
    const QString wal = base + QStringLiteral("-wal");
    Hijo otra("estacion", base);
    ASSERT_TRUE(otra.listo());
    ASSERT_TRUE(otra.orden("ABRIR"));
    tomar(base);
    const auto insertar = [](const char* concepto) {
        return QByteArray(
                   "SQL INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Concepto) VALUES "
                   "('             99', '2024-03-01', '") +
               concepto + "')";
    };
    ASSERT_TRUE(otra.orden(insertar("B1")));
    ASSERT_TRUE(otra.orden("CERRAR"));
    EXPECT_TRUE(QFile::exists(wal)) << "the other workstation deleted the log under this connection";
    e.ejecutar(QStringLiteral(
        "INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Concepto) VALUES ('             99', "
        "'2024-03-01', 'A1')"));
    ASSERT_TRUE(otra.orden("ABRIR"));
    ASSERT_TRUE(otra.orden(insertar("B2")));
    ASSERT_TRUE(otra.orden("CERRAR"));
    e.datos().Desconectar();
    ASSERT_TRUE(e.datos().Conectar());
    EXPECT_EQ(
        e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("IdConciliacion = '             99'")),
        3);
}

INSTANTIATE_TEST_SUITE_P(Caminos, BaseAbierta,
                         ::testing::Values(CasoBase{"datanetBase", Camino::Datanet, ""},
                                           CasoBase{"datanetWal", Camino::Datanet, "-wal"},
                                           CasoBase{"datanetShm", Camino::Datanet, "-shm"},
                                           CasoBase{"genericaBase", Camino::Generica, ""},
                                           CasoBase{"genericaWal", Camino::Generica, "-wal"},
                                           CasoBase{"buscarBase", Camino::Buscar, ""},
                                           CasoBase{"buscarShm", Camino::Buscar, "-shm"},
                                           CasoBase{"probarBase", Camino::Probar, ""},
                                           CasoBase{"probarWal", Camino::Probar, "-wal"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

INSTANTIATE_TEST_SUITE_P(Caminos, OtraEstacion,
                         ::testing::Values(CasoBase{"datanet", Camino::Datanet, ""},
                                           CasoBase{"generica", Camino::Generica, ""},
                                           CasoBase{"buscar", Camino::Buscar, ""},
                                           CasoBase{"probar", Camino::Probar, ""}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace trelvada::importacion
