// What the source window does with the file a person picks: a kind the program does not read, and a
// second file whose columns are not the first one's; through the "Importar" command.
#include <gtest/gtest.h>

#include <QFile>

#include "core/Configuracion.h"
#include "import/ComandosImportacion.h"
#include "import/Mensajes.h"
#include "import/OrigenArchivo.h"
#include "import/fuentes/ArchivosPrueba.h"
#include "support/Entorno.h"

namespace trelvada::importacion {
namespace {

using conciliacion::ModeloTrelvada;
namespace ctl = conciliacion::ctl;

const QString kCuenta = QStringLiteral("1110101");

class Eleccion : public ::testing::Test, public VistaImportacion {
  protected:
    void SetUp() override {
        m.TxtFields.fijarTexto(QStringLiteral("IdConciliacion"), QStringLiteral("7"));
        m.TxtFields.fijarTexto(QStringLiteral("CUENTA"), kCuenta);
        m.habilitar(ctl::TabConfiguracion, true);
        m.configuracion.chkExcel = true;
    }
    void mostrarDatosManual(DatosManual&) override {}
    qint64 filaSeleccionada(conciliacion::Lado) override { return -1; }

    QString archivo(const char* nombre, const QByteArray& contenido) {
        const QString ruta = e.ruta(QString::fromLatin1(nombre));
        archivos::escribir(ruta, contenido);
        return ruta;
    }
    QString guardado(const QString& sufijoClave) {
        return core::Cfg(e.sesion(), claveOrigen(kCuenta, sufijoClave));
    }
    // The person picks `ruta` with "Buscar >>>" and presses "Aceptar"; the window's messages are
    // answered as they come ("Sí" to clearing the stored statement).
    void elegirYAceptar(const QString& ruta) {
        alMostrar = [=, this](ModeloArchivo& a) {
            e.dialogos.responderArchivo(ruta);
            a.CmdBuscar_Click();
            a.CmdAceptar_Click();
        };
        e.dialogos.responder(respuesta::kSi);
        c.cmdImportar_Click();
    }

    prueba::EntornoPrueba e;
    ModeloTrelvada m{e.sesion()};
    sesion::Dll_Display display;
    ConexionOrigen conexion;
    std::function<void(ModeloArchivo&)> alMostrar = [](ModeloArchivo& a) { a.CmdAceptar_Click(); };
    OrigenArchivo origen{e.sesion(), conexion, [] { return kCuenta; },
                         [this](ModeloArchivo& a) { alMostrar(a); }};
    conciliacion::PuertasComando puertas{m, [] { return false; }};
    ComandosImportacion c{m, display, origen, *this, puertas};
};

// --- a kind the program does not read ----------------------------------------------------------

struct CasoTipo {
    const char* nombre;
    const char* archivo;
    bool datanet;  // the message also says how DATANET files are imported
};

class TipoNoLeido : public Eleccion, public ::testing::WithParamInterface<CasoTipo> {
  protected:
    QString esperado(const QString& ruta) const {
        return mensajes::tipoNoLeido(ruta) +
               (GetParam().datanet ? mensajes::kDatanetSeImportaAparte : QString());
    }
};

// Picked in the window: said in words, nothing of it stored; the account's file stays and is the
// one the import reads.
TEST_P(TipoNoLeido, ElegidoSeDiceQueTiposSeLeenYNoSeGuardaNada) {
    const QString csv = archivo("banco.csv", "Fecha;Importe\r\n01/03/2024;10.50\r\n");
    core::GrabaDfg(e.sesion(), claveOrigen(kCuenta, sufijo::kArchivo), csv);
    core::GrabaDfg(e.sesion(), claveOrigen(kCuenta, sufijo::kTabla), QStringLiteral("banco"));
    core::GrabaDfg(e.sesion(), claveOrigen(kCuenta, sufijo::kCampos[0]), QStringLiteral("Fecha"));
    core::GrabaDfg(e.sesion(), claveOrigen(kCuenta, sufijo::kCampos[4]), QStringLiteral("Importe"));
    const QString otro = archivo(GetParam().archivo, "M017020240315");
    elegirYAceptar(otro);
    const QStringList textos = e.dialogos.textos();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_EQ(textos.first(), esperado(otro));
    EXPECT_FALSE(textos.join(QLatin1Char('|')).contains(QStringLiteral("cerrada")));
    EXPECT_EQ(guardado(sufijo::kArchivo), csv);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
}

// Stored by an earlier version: "Aceptar" says it and stores nothing, deletes nothing; the import
// does not end in silence.
TEST_P(TipoNoLeido, GuardadoDeAntesSeDiceAlAceptarYNoSeBorraNada) {
    const QString otro = archivo(GetParam().archivo, "M017020240315");
    core::GrabaDfg(e.sesion(), claveOrigen(kCuenta, sufijo::kArchivo), otro);
    core::GrabaDfg(e.sesion(), claveOrigen(kCuenta, sufijo::kSql), QString(),
                   QStringLiteral("SELECT * FROM [x]"));
    e.dialogos.responder(respuesta::kSi);
    c.cmdImportar_Click();
    EXPECT_EQ(e.dialogos.textos(), QStringList{esperado(otro)});
    EXPECT_EQ(guardado(sufijo::kArchivo), otro);
    EXPECT_EQ(SentenciaDeCuenta(e.sesion(), kCuenta), QStringLiteral("SELECT * FROM [x]"));
}

INSTANTIATE_TEST_SUITE_P(Casos, TipoNoLeido,
                         ::testing::Values(CasoTipo{"datanet", "extracto.DAT", true},
                                           CasoTipo{"libroNuevo", "extracto.xlsx", false}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// --- a second file, of other columns ------------------------------------------------------------

struct CasoColumnas {
    const char* nombre;
    QByteArray segundo;         // the second file's text
    const char* concepto;       // what the CONCEPTO box proposes for it
    QString aviso;              // the line of the missing column
    const char* conceptoLeido;  // the concept the import stores
};

class OtroArchivo : public Eleccion, public ::testing::WithParamInterface<CasoColumnas> {};

TEST_P(OtroArchivo, ProponeSusColumnasYDiceCualFalta) {
    const auto& caso = GetParam();
    // The account's first file, its columns chosen and accepted.
    const QString primero = archivo("enero.csv", "Fecha;Importe;Referencia\r\n01/03/2024;10.50;REF 1\r\n");
    alMostrar = [=, this](ModeloArchivo& a) {
        e.dialogos.responderArchivo(primero);
        a.CmdBuscar_Click();
        a.CmbCampos[0].texto = QStringLiteral("Fecha");
        a.CmbCampos[4].texto = QStringLiteral("Importe");
        a.CmbCampos[5].texto = QStringLiteral("Referencia");
        a.CmdAceptar_Click();
    };
    c.cmdImportar_Click();
    ASSERT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("Concepto = 'REF 1'")), 1)
        << e.dialogos.textos().join(QLatin1Char('|')).toStdString();
    e.dialogos.limpiar();

    // The next month's file, of other columns: picked, looked at, accepted.
    const QString segundo = archivo("febrero.csv", caso.segundo);
    std::array<QString, kCamposOrigen> cajas;
    alMostrar = [&](ModeloArchivo& a) {
        e.dialogos.responderArchivo(segundo);
        a.CmdBuscar_Click();
        for (int i = 0; i < kCamposOrigen; ++i) cajas[i] = a.CmbCampos[i].texto;
        a.CmdAceptar_Click();
    };
    e.dialogos.responder(respuesta::kAceptar);  // the missing column, told
    e.dialogos.responder(respuesta::kSi);       // the stored statement replaced
    c.cmdImportar_Click();
    const QStringList textos = e.dialogos.textos();
    EXPECT_TRUE(textos.contains(mensajes::columnasQueFaltan(segundo, caso.aviso)))
        << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(textos.join(QLatin1Char('|')).contains(QStringLiteral("no such")));
    EXPECT_EQ(cajas[0], QStringLiteral("Fecha"));
    EXPECT_EQ(cajas[5], QString::fromLatin1(caso.concepto));
    EXPECT_EQ(guardado(sufijo::kCampos[5]), QString::fromLatin1(caso.concepto));
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("IFNULL(Concepto, '') = ?"),
                       {QString::fromLatin1(caso.conceptoLeido)}),
              1);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, OtroArchivo,
    ::testing::Values(
        CasoColumnas{"conLaColumnaDelCampo", "fecha;importe;Concepto;Detalle\r\n02/03/2024;20;DEP 2;otro\r\n",
                     "Concepto", mensajes::columnaQueFalta("CONCEPTO", "Referencia", "Concepto"), "DEP 2"},
        CasoColumnas{"sinColumnaParecida", "Fecha;Importe;Detalle\r\n02/03/2024;20;DEP 2\r\n", "Seleccionar",
                     mensajes::columnaQueFalta("CONCEPTO", "Referencia", QString()), ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A statement written by hand that names a column the file lacks: the import says it in Spanish.
TEST_F(Eleccion, UnaSentenciaConUnaColumnaQueElArchivoNoTieneSeDiceEnCastellano) {
    const QString ruta = archivo("febrero.csv", "Fecha;Importe;Detalle\r\n02/03/2024;20;DEP 2\r\n");
    alMostrar = [=, this](ModeloArchivo& a) {
        a.Tabla = ruta;
        a.cmbTabla.texto = QStringLiteral("febrero");
        a.Sentencia = QStringLiteral("SELECT Fecha, Importe, Referencia AS concepto FROM [febrero]");
        a.CmdAceptar_Click();
    };
    e.dialogos.responder(respuesta::kAnular);
    c.cmdImportar_Click();
    const QString textos = e.dialogos.textos().join(QLatin1Char('|'));
    EXPECT_TRUE(textos.contains(mensajes::columnaInexistente(QStringLiteral("Referencia"))))
        << textos.toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("no such")));
}

}  // namespace
}  // namespace trelvada::importacion
