// Statement files that cannot be taken for a whole statement, through the "Importar" command on
// the program's own readers: each gives its message and the stored statement stays as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "import/ImportacionExtracto.h"
#include "import/OrigenArchivo.h"
#include "import/fuentes/ArchivosPrueba.h"
#include "import/fuentes/LectorCsv.h"
#include "import/fuentes/LectorDbf.h"
#include "platform/Carpetas.h"
#include "support/Entorno.h"

namespace trelvada::importacion {
namespace {

using conciliacion::Lado;
using conciliacion::ListaConciliacion;
namespace der = conciliacion::der;
namespace izq = conciliacion::izq;

const QString kNumero = QStringLiteral("              7");

enum class Via { Generica, Datanet };

struct CasoArchivo {
    const char* nombre;
    const char* archivo;
    std::function<QByteArray()> contenido;
    const char* mensaje;  // what the last message says besides the file's name
};

void PrintTo(const CasoArchivo& c, std::ostream* os) {
    *os << c.nombre;
}

// --- files ----------------------------------------------------------------------------------------

QByteArray csvEntero() {
    return "Fecha;Importe;Concepto\r\n"
           "01/03/2024;100.50;\"Deposito \"\"ACME\"\"\"\r\n"
           "02/03/2024;-20;\"Cheque 42\"\r\n"
           "03/03/2024;7;\"Transferencia recibida\"\r\n";
}

// The CSV cut `n` bytes before its end, inside its last quoted field.
std::function<QByteArray()> csvCortado(int n) {
    return [n] { return csvEntero().chopped(n); };
}

QByteArray dbfEntero() {
    std::vector<archivos::RegistroDbf> r;
    for (int i = 1; i <= 5; ++i)
        r.push_back({{"0" + QByteArray::number(i) + "/03/2024", "    " + QByteArray::number(i) + ".00"}});
    return archivos::tablaDbf({{"FECHA", 'C', 10}, {"IMPORTE", 'N', 8, 2}}, r);
}

std::function<QByteArray()> dbfCortado(qsizetype quitar) {
    return [quitar] { return dbfEntero().chopped(quitar); };
}

archivos::Hoja hoja() {
    archivos::Hoja h{QStringLiteral("Hoja1"), {{QStringLiteral("Fecha"), QStringLiteral("Importe")}}};
    for (int i = 1; i <= 40; ++i) h.celdas.push_back({QStringLiteral("%1/03/2024").arg(i % 28 + 1), i + 0.5});
    return h;
}

// The workbook whose stream stops at a point: `donde` 0 inside the globals, 1 right after them (the
// sheet missing), 2 inside the sheet.
std::function<QByteArray()> xlsCortado(int donde) {
    return [donde] {
        std::vector<qsizetype> inicios;
        const QByteArray flujo = archivos::flujoXls({hoja()}, &inicios);
        const qsizetype corte = donde == 0 ? 30 : donde == 1 ? inicios[0] : (inicios[0] + flujo.size()) / 2;
        return archivos::libroXls({hoja()}, corte);
    };
}

QByteArray xlsArchivoCortado() {
    return archivos::libroXls({hoja()}).left(1536 + 700);
}

const std::vector<CasoArchivo> kGenericos{
    {"csvVacio", "extracto.csv", [] { return QByteArray(); }, "no contiene ningún movimiento legible"},
    {"csvSoloEncabezado", "extracto.csv", [] { return QByteArray("Fecha;Importe;Concepto\r\n"); },
     "no contiene ningún movimiento legible"},
    {"csvSinFechas", "extracto.csv",
     [] { return QByteArray("Fecha;Importe;Concepto\r\n;10;x\r\n  ;20;y\r\n"); },
     "no contiene ningún movimiento legible"},
    {"csvCortadoAlAbrirLaComilla", "extracto.csv", csvCortado(25),
     "último campo entre comillas no se cierra"},
    {"csvCortadoEnMedioDelCampo", "extracto.csv", csvCortado(10), "último campo entre comillas no se cierra"},
    {"csvCortadoAntesDeCerrar", "extracto.csv", csvCortado(3), "último campo entre comillas no se cierra"},
    {"dbfSinRegistros", "movim.dbf",
     [] {
         return archivos::tablaDbf({{"FECHA", 'C', 10}, {"IMPORTE", 'N', 8, 2}}, {});
     },
     "no contiene ningún movimiento legible"},
    {"dbfCortadoEnUnRegistro", "movim.dbf", dbfCortado(10), "declara 5 registros y contiene 4"},
    {"dbfCortadoEnElSegundo", "movim.dbf", dbfCortado(1 + 19 * 3 + 5), "declara 5 registros y contiene 1"},
    {"dbfSinRegistrosDeclarados5", "movim.dbf", dbfCortado(1 + 19 * 5), "declara 5 registros y contiene 0"},
    {"dbfCortadoEnElEncabezado", "movim.dbf", [] { return dbfEntero().left(70); }, "encabezado"},
    {"xlsCortadoEnLosDatosGenerales", "extracto.xls", xlsCortado(0), "está incompleto"},
    {"xlsSinLaHoja", "extracto.xls", xlsCortado(1), "falta la hoja Hoja1"},
    {"xlsCortadoEnLaHoja", "extracto.xls", xlsCortado(2), "falta el final de la hoja Hoja1"},
    {"xlsArchivoCortado", "extracto.xls", xlsArchivoCortado, "el archivo termina antes que el libro"},
    {"xlsHojaSinFilas", "extracto.xls",
     [] {
         return archivos::libroXls(
             {{QStringLiteral("Hoja1"), {{QStringLiteral("Fecha"), QStringLiteral("Importe")}}}});
     },
     "no contiene ningún movimiento legible"},
};

QString lineaDatanet(const QString& codigo, const QString& concepto) {
    return QStringLiteral("M") + codigo.leftJustified(5) + QStringLiteral("20240315") +
           QString(8, QLatin1Char(' ')) + QStringLiteral("C") + QStringLiteral("00000000000010000") +
           QStringLiteral("000000000001") + QStringLiteral("DEP") + QString(11, QLatin1Char(' ')) +
           concepto.leftJustified(25);
}

const std::vector<CasoArchivo> kDatanet{
    {"vacio", "extracto.DAT", [] { return QByteArray(); }, "no contiene ningún movimiento legible"},
    {"basura", "extracto.DAT",
     [] {
         QByteArray b;
         for (int i = 0; i < 4000; ++i) b.append(static_cast<char>((i * 7919 + 13) % 251 + 1));
         return b.replace('M', 'x').replace('m', 'x');
     },
     "no contiene ningún movimiento legible"},
    {"soloOtraCuenta", "extracto.DAT",
     [] {
         return (lineaDatanet(QStringLiteral("02200"), QStringLiteral("AJENO")) + QStringLiteral("\r\n"))
             .toLatin1();
     },
     "no contiene ningún movimiento legible"},
    {"fechasIlegibles", "extracto.DAT",
     [] {
         return (lineaDatanet(QStringLiteral("AB107"), QStringLiteral("X"))
                     .replace(6, 8, QStringLiteral("20241399")) +
                 QStringLiteral("\r\n"))
             .toLatin1();
     },
     "línea 1 (fecha)"},
};

// --- the command ----------------------------------------------------------------------------------

class ImportacionDeArchivo : public ::testing::Test, public SeguimientoImportacion {
  protected:
    void CargarConciliacionDerecha() override { ++recargas; }
    void MostrarListas() override {}

    void SetUp() override {
        izquierda.reiniciar(conciliacion::columnasIzquierda(QStringLiteral("BCO")));
        derecha.reiniciar(conciliacion::columnasDerecha());
        e.ejecutar(QStringLiteral(
            "INSERT INTO MA_CUENTAS (Codigo, CodTarjeta_ConcAuto) VALUES ('1110101', 'ab107')"));
        conc.idConciliacion = QStringLiteral("7");
        conc.cuenta = QStringLiteral("1110101");
        conc.abierta = true;

        // The statement stored before: one movement linked to one ledger line.
        e.ejecutar(
            QStringLiteral("INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Concepto) VALUES (?, "
                           "'2024-03-01', 'VIEJO')"),
            {kNumero});
        const qint64 viejo = e.valor(QStringLiteral("SELECT MAX(ID) FROM MV_CONCILIACION_AUX")).toLongLong();
        e.ejecutar(QStringLiteral("INSERT INTO MV_CONCILIACION (IDCONCILIACION, IDCONCAUX, CONCILIADO, "
                                  "CONCILIADOCON) VALUES (?, ?, 1, ?)"),
                   {kNumero, viejo, QStringLiteral("|%1|").arg(viejo)});
        const qint64 izq = e.valor(QStringLiteral("SELECT MAX(ID) FROM MV_CONCILIACION")).toLongLong();
        e.ejecutar(QStringLiteral("INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (?, ?)"),
                   {izq, viejo});
        conciliacion::FilaLista fi;
        fi.marcada = true;
        fi.vinculo = QStringLiteral("|%1|").arg(viejo);
        izquierda.agregar(fi);
        conciliacion::FilaLista fd;
        fd.marcada = true;
        fd.id = viejo;
        fd.concepto = QStringLiteral("VIEJO");
        derecha.agregar(fd);
    }

    void importar(Via via, const QString& ruta, const QString& tabla) {
        if (via == Via::Datanet) {
            e.dialogos.responder(respuesta::kSi);
            e.dialogos.responderArchivo(ruta);
            imp.cmdImportar(conc, {false, true});
            return;
        }
        llenarOrigen = [&](ModeloArchivo& a) {
            a.Tabla = ruta;
            a.cmbTabla.texto = tabla;
            a.Sentencia = QStringLiteral("SELECT Fecha, Importe FROM ") + nombreCitado(tabla);
            a.CmdAceptar_Click();
        };
        e.dialogos.responder(respuesta::kSi);  // the old statement may be cleared
        imp.cmdImportar(conc, {true, false});
    }

    prueba::EntornoPrueba e;
    sesion::Dll_Display display;
    ListaConciliacion izquierda{Lado::Izquierda};
    ListaConciliacion derecha{Lado::Derecha};
    ConexionOrigen conexion;
    std::function<void(ModeloArchivo&)> llenarOrigen = [](ModeloArchivo&) {};
    OrigenArchivo origen{e.sesion(), conexion, [] { return QStringLiteral("1110101"); },
                         [this](ModeloArchivo& a) { llenarOrigen(a); }};
    ImportacionExtracto imp{e.sesion(), display, izquierda, derecha, origen, *this};
    ConciliacionAbierta conc;
    int recargas = 0;
};

class ExtractoIlegible : public ImportacionDeArchivo,
                         public ::testing::WithParamInterface<std::tuple<Via, CasoArchivo>> {
  protected:
    void importar(const QString& ruta, const QString& tabla) {
        ImportacionDeArchivo::importar(std::get<0>(GetParam()), ruta, tabla);
    }
};

TEST_P(ExtractoIlegible, DaSuMensajeYElExtractoGuardadoQuedaIgual) {
    const CasoArchivo& c = std::get<1>(GetParam());
    const QString ruta = e.ruta(QString::fromUtf8(c.archivo));
    archivos::escribir(ruta, c.contenido());
    const QString tabla = ruta.endsWith(QLatin1String(".xls"))   ? QStringLiteral("Hoja1$")
                          : ruta.endsWith(QLatin1String(".dbf")) ? LectorDbf::nombreTabla(ruta)
                                                                 : LectorCsv::nombreTabla(ruta);
    importar(ruta, tabla);

    const QStringList textos = e.dialogos.textos();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_TRUE(textos.last().contains(QString::fromUtf8(c.mensaje)))
        << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.last().contains(ruta)) << textos.last().toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("Importación Finalizada!!!")));

    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("Concepto = 'VIEJO'")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("CONCILIADO = 1")), 1);
    ASSERT_EQ(derecha.filas(), 1);
    EXPECT_EQ(derecha.texto(0, der::kConcepto), QStringLiteral("VIEJO"));
    EXPECT_TRUE(izquierda.fila(0).marcada);
    EXPECT_EQ(recargas, 0);
    EXPECT_EQ(display.estado(), sesion::Dll_Display::Estado::Cerrado);
}

std::string nombreCaso(const ::testing::TestParamInfo<std::tuple<Via, CasoArchivo>>& info) {
    return std::string(std::get<0>(info.param) == Via::Datanet ? "datanet_" : "generico_") +
           std::get<1>(info.param).nombre;
}

INSTANTIATE_TEST_SUITE_P(Genericos, ExtractoIlegible,
                         ::testing::Combine(::testing::Values(Via::Generica),
                                            ::testing::ValuesIn(kGenericos)),
                         nombreCaso);
INSTANTIATE_TEST_SUITE_P(Datanet, ExtractoIlegible,
                         ::testing::Combine(::testing::Values(Via::Datanet), ::testing::ValuesIn(kDatanet)),
                         nombreCaso);

// --- the same road with files that are whole ------------------------------------------------------

class ExtractoLegible : public ExtractoIlegible {};

TEST_P(ExtractoLegible, ReemplazaElExtractoGuardado) {
    const CasoArchivo& c = std::get<1>(GetParam());
    const QString ruta = e.ruta(QString::fromUtf8(c.archivo));
    archivos::escribir(ruta, c.contenido());
    importar(ruta, QString::fromUtf8(c.mensaje));
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("Concepto = 'VIEJO'")), 0);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 3);
    EXPECT_EQ(derecha.filas(), 3);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX")), 0);
}

// Here `mensaje` names the table the SELECT reads.
INSTANTIATE_TEST_SUITE_P(
    Casos, ExtractoLegible,
    ::testing::Combine(
        ::testing::Values(Via::Generica),
        ::testing::Values(CasoArchivo{"csv", "extracto.csv", csvEntero, "extracto"},
                          CasoArchivo{"nombreConCorchete", "banco]2024.csv", csvEntero, "banco]2024"},
                          CasoArchivo{"nombreConCorcheteYComillas", "a]\"b.csv", csvEntero, "a]\"b"})),
    nombreCaso);

// --- limits -----------------------------------------------------------------------------------------

TEST_F(ImportacionDeArchivo, UnArchivoMasGrandeQueElLimiteSeRechazaAntesDeLeerlo) {
    QFile ajustes(QDir(Carpetas::configuracion()).filePath(QStringLiteral("conexiones.ini")));
    ASSERT_TRUE(ajustes.open(QIODevice::WriteOnly));
    ajustes.write("[Importacion]\nTamanoMaximoMB=1\n");
    ajustes.close();
    QByteArray grande = "Fecha;Importe;Concepto\r\n";
    while (grande.size() < 1536 * 1024) grande += "01/03/2024;1.50;Deposito en efectivo por caja\r\n";
    const QString ruta = e.ruta(QStringLiteral("grande.csv"));
    archivos::escribir(ruta, grande);
    importar(Via::Generica, ruta, QStringLiteral("grande"));
    const QStringList textos = e.dialogos.textos();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_TRUE(textos.last().contains(ruta));
    EXPECT_TRUE(textos.last().contains(QStringLiteral("ocupa 2 MB y supera el máximo de 1 MB")))
        << textos.last().toStdString();
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("Concepto = 'VIEJO'")), 1);
    EXPECT_EQ(derecha.filas(), 1);
}

}  // namespace
}  // namespace trelvada::importacion
