// The outside-source window's model: connecting to each kind of source, the table list, the
// preview and the road of "Buscar >>>".
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>

#include "ArchivosPrueba.h"
#include "import/ConciliacionAbierta.h"
#include "import/fuentes/Mensajes.h"
#include "import/fuentes/ModeloArchivo.h"
#include "support/Entorno.h"

namespace trelvada::importacion {
namespace {

using archivos::escribir;

// A box as the fixture lists them: its title, then its text.
QString aviso(const QString& titulo, const QString& texto) {
    return titulo + QStringLiteral(": ") + texto;
}

class ModeloArchivoTest : public ::testing::Test {
  protected:
    // The function supplies the account, "1110", under which the tests later look up the accepted
    // statement. The model is built from the environment's session and the connection, so both
    // have to exist before it.
    ModeloArchivoTest() : modelo(entorno.sesion(), conexion, [] { return QStringLiteral("1110"); }) {}

    // Rewrites the same file at the same path on each call, so a test may call it again just to
    // get the path. It has two sheets, and the second amount row has an empty detail.
    QString xls() {
        const QString ruta = entorno.ruta(QStringLiteral("extracto.xls"));
        escribir(ruta, archivos::libroXls(
                           {{QStringLiteral("Hoja1"),
                             {{QStringLiteral("Fecha"), QStringLiteral("Monto"), QStringLiteral("Detalle")},
                              {QStringLiteral("2024-03-01"), 1500.25, QStringLiteral("Depósito")},
                              {QStringLiteral("2024-03-02"), -20.0, QVariant()}}},
                            {QStringLiteral("Mis datos"), {{QStringLiteral("A")}, {1.0}}}}));
        return ruta;
    }
    QString csv(const QString& nombre, const QByteArray& contenido) {
        const QString ruta = entorno.ruta(nombre);
        escribir(ruta, contenido);
        return ruta;
    }
    // Row f and column c, counted from 0, hold f * 10 + c: the fourth row starts with 40, 41, 42.
    // Col1 is thus ten times the row number, which the conditions in the tests rely on.
    QString csvDeFilas(int filas, int columnas = 3) {
        QByteArray t;
        for (int c = 0; c < columnas; ++c)
            t += (c ? "," : "") + QByteArray("Col") + QByteArray::number(c + 1);
        t += "\n";
        for (int f = 1; f <= filas; ++f) {
            for (int c = 0; c < columnas; ++c) t += (c ? "," : "") + QByteArray::number(f * 10 + c);
            t += "\n";
        }
        return csv(QStringLiteral("filas.csv"), t);
    }
    QString dbf() {
        const QString ruta = entorno.ruta(QStringLiteral("movim.dbf"));
        escribir(ruta, archivos::tablaDbf({{"FECHA", 'D', 8}, {"IMPORTE", 'N', 10, 2}},
                                          {{{"20240301", "    150.00"}}}));
        return ruta;
    }
    // Has a table and a view, since both must be offered as something to read from. The database
    // is closed before the path is returned, so the model opens a finished file.
    QString baseSqlite() {
        const QString ruta = entorno.ruta(QStringLiteral("origen.db"));
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(ruta).constData(), &db);
        sqlite3_exec(db, "CREATE TABLE Movimientos (Fecha, Importe); CREATE VIEW Positivos AS SELECT 1 AS x;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return ruta;
    }
    // Shares its name with the namespace of the texts. That works because before "::" the compiler
    // considers only namespaces, types and templates, so mensajes::kTituloConexion still finds the
    // constant inside a test.
    QStringList mensajes() const {
        QStringList r;
        for (const auto& m : entorno.dialogos.mensajes()) r << aviso(m.titulo, m.texto);
        return r;
    }

    // The order of these three matters: members are built in the order of their declaration and
    // destroyed in reverse, so the model goes before the connection and the session it was given.
    trelvada::prueba::EntornoPrueba entorno;
    ConexionOrigen conexion;
    ModeloArchivo modelo;
};

// --- connection ---------------------------------------------------------------------------------

TEST_F(ModeloArchivoTest, CadaTipoDeOrigenConectaListaSusTablasYCierra) {
    struct Caso {
        QString ruta;
        QString cadena;
        QStringList tablas;
        QStringList mensajes;
    };
    // The upper-case extension in "banco.CSV" checks that case does not matter. That file connects
    // without a box even though the notice is on, while the other three kinds show it.
    const std::vector<Caso> casos{
        {csv(QStringLiteral("banco.CSV"), "Fecha,Importe\n2024-03-01,1\n"),
         cadena::kTexto,
         {QStringLiteral("banco")},
         {}},
        {xls(),
         cadena::kXls,
         {QStringLiteral("Hoja1$"), QStringLiteral("Mis datos$")},
         {aviso(mensajes::kTituloConexion, mensajes::kConectadoConExito)}},
        {baseSqlite(),
         cadena::kSqlite,
         {QStringLiteral("Movimientos"), QStringLiteral("Positivos")},
         {aviso(mensajes::kTituloConexion, mensajes::kConectadoConExito)}},
        // A dBase table is added to the list as it stands.
        {dbf(),
         cadena::kDbf,
         {QStringLiteral("vieja"), QStringLiteral("movim")},
         {aviso(mensajes::kTituloConexion, mensajes::kConectadoConExito)}},
    };
    // All the rounds share one model and one connection, so each must set every value it depends
    // on and clear the boxes of the round before.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ruta.toStdString());
        entorno.dialogos.limpiar();
        modelo.Tabla = c.ruta;
        modelo.ODBC = QStringLiteral(" ");
        // "vieja" tells the two behaviours apart: the other kinds replace the list and it
        // disappears, while the dBase table is added after it. "Hoja2$" exists in none of the
        // sources.
        modelo.cmbTabla = {QStringLiteral("Hoja2$"), {QStringLiteral("vieja")}};
        modelo.AvisarConexion = true;
        modelo.ConectarProveedor();
        EXPECT_EQ(modelo.ODBC, c.cadena);
        EXPECT_EQ(modelo.cmbTabla.lista, c.tablas);
        EXPECT_EQ(mensajes(), c.mensajes);
        EXPECT_FALSE(conexion.abierta());
        // A dBase file holds a single table, so the statement names that one, whatever the table
        // box says. For the other kinds it is built from the text of the box.
        if (c.cadena == cadena::kDbf) {
            EXPECT_EQ(modelo.SqlPrevio, QStringLiteral("Select * from [movim]"));
        } else {
            // The table box keeps its text even when the source has no such table.
            EXPECT_EQ(modelo.cmbTabla.texto, QStringLiteral("Hoja2$"));
            EXPECT_EQ(modelo.SqlPrevio, QStringLiteral("SELECT * FROM [Hoja2$]"));
        }
    }
}

// A path with only blanks counts as no path. The previous connection text stays, and no dialog of
// any kind is recorded, even with the notice turned on.
TEST_F(ModeloArchivoTest, SinArchivoNoAbreNadaNiAvisa) {
    for (const QString& ruta : {QString(), QStringLiteral("   ")}) {
        modelo.Tabla = ruta;
        modelo.ODBC = QStringLiteral("anterior");
        modelo.AvisarConexion = true;
        modelo.ConectarProveedor(true);
        EXPECT_FALSE(conexion.abierta());
        EXPECT_EQ(modelo.ODBC, QStringLiteral("anterior"));
    }
    EXPECT_TRUE(entorno.dialogos.registros().isEmpty());
}

TEST_F(ModeloArchivoTest, ArchivoIlegibleMuestraLaDescripcionConTituloEIconoYNoCambiaNada) {
    modelo.Tabla = csv(QStringLiteral("roto.xls"), "no es un libro");
    modelo.ODBC = QStringLiteral("anterior");
    // Filled beforehand so that the checks below can show that a failed connection leaves both the
    // list and the connection text as they were.
    modelo.cmbTabla.lista = {QStringLiteral("Hoja1$")};
    modelo.ConectarProveedor(true);
    ASSERT_EQ(entorno.dialogos.mensajes().size(), 1);
    const auto m = entorno.dialogos.mensajes().first();
    EXPECT_TRUE(m.texto.contains(QStringLiteral("roto.xls")));
    EXPECT_EQ(m.titulo, TituloAplicacion());
    EXPECT_EQ(m.estilo, estilo::kSoloAceptar | estilo::kCritico);
    EXPECT_EQ(modelo.ODBC, QStringLiteral("anterior"));
    EXPECT_EQ(modelo.cmbTabla.lista, QStringList{QStringLiteral("Hoja1$")});
    EXPECT_FALSE(conexion.abierta());
}

// The data row has three fields under two headings. The source is still accepted, and here a text
// file does show the connection box, unlike the regular "banco.CSV" above.
TEST_F(ModeloArchivoTest, TextoConAdvertenciasSeAceptaYLoDice) {
    modelo.Tabla = csv(QStringLiteral("irregular.txt"), "A;B\n1;2;3\n");
    modelo.AvisarConexion = true;
    modelo.ConectarProveedor();
    EXPECT_EQ(modelo.ODBC, cadena::kTexto);
    EXPECT_EQ(mensajes(), QStringList{aviso(mensajes::kTituloConexion, mensajes::kConectadoConExito)});
}

TEST_F(ModeloArchivoTest, NoCerrarDejaLaConexionAbiertaParaLaImportacion) {
    modelo.Tabla = xls();
    // The false in second place keeps the connection open; with the default the other tests find
    // it closed after connecting.
    modelo.ConectarProveedor(true, false);
    ASSERT_EQ(conexion.State(), 1);
    // The recordset is already on its first row, so the amount can be read without moving. Being
    // local, it is gone before the fixture's connection is destroyed.
    RecordsetOrigen rs = conexion.AbrirRecordset(QStringLiteral("SELECT Monto FROM [Hoja1$]"));
    EXPECT_DOUBLE_EQ(rs.Campo(0).toDouble(), 1500.25);
    EXPECT_TRUE(entorno.dialogos.registros().isEmpty());
}

// A dBase table is added without looking for an equal name, so the list grows by one entry per
// connection. A change that removes duplicates or clears the list would break this.
TEST_F(ModeloArchivoTest, UnDbaseConectadoTresVecesSeListaTresVeces) {
    modelo.Tabla = dbf();
    for (int i = 0; i < 3; ++i) modelo.ConectarProveedor();
    EXPECT_EQ(modelo.cmbTabla.lista, QStringList(3, QStringLiteral("movim")));
}

TEST_F(ModeloArchivoTest, OtraOpcionAlternaLasDosFormasDelLibro) {
    modelo.Tabla = xls();
    modelo.CmdBuscar_Click();  // no file queued: the dialog is cancelled and nothing changes
    EXPECT_EQ(modelo.Tabla, xls());
    modelo.ConectarProveedor();
    EXPECT_EQ(modelo.ODBC, cadena::kXls);
    // Each click switches to the form not in use: first kXlsOtra, then kXls again.
    modelo.CmdCambiarODBC_Click();
    EXPECT_EQ(modelo.ODBC, cadena::kXlsOtra);
    modelo.CmdCambiarODBC_Click();
    EXPECT_EQ(modelo.ODBC, cadena::kXls);
    // Leaves the second form in place, so that the connection that follows has something to undo.
    modelo.CmdCambiarODBC_Click();
    modelo.ConectarProveedor(true);  // the preview and the import rebuild the first form
    EXPECT_EQ(modelo.ODBC, cadena::kXls);
    // Connecting twice has not doubled the names: for a workbook the list is replaced, unlike that
    // of a dBase file.
    EXPECT_EQ(modelo.cmbTabla.lista, (QStringList{QStringLiteral("Hoja1$"), QStringLiteral("Mis datos$")}));
}

struct CasoFiltro {
    const char* nombre;
    OutsideSource::Tipo tipo;
    QStringList entrada;
    QStringList salida;
};

class FiltroTablas : public ::testing::TestWithParam<CasoFiltro> {};

TEST_P(FiltroTablas, ListaSoloLoQueElTipoMuestra) {
    EXPECT_EQ(filtrarTablas(GetParam().tipo, GetParam().entrada), GetParam().salida);
}

// A workbook keeps only the names that end in "$", also when the name is in quotes, so "Rango" is
// left out. For Access the names starting with "MSys" are dropped in any case of letters. SQLite
// keeps everything and only loses the surrounding blanks, so " MSysX " becomes "MSysX".
INSTANTIATE_TEST_SUITE_P(
    Casos, FiltroTablas,
    ::testing::Values(
        CasoFiltro{"libroSoloHojas",
                   OutsideSource::Tipo::Xls,
                   {QStringLiteral("Hoja1$"), QStringLiteral("'Mis datos$'"), QStringLiteral("Rango")},
                   {QStringLiteral("Hoja1$"), QStringLiteral("'Mis datos$'")}},
        CasoFiltro{"accessSinSistema",
                   OutsideSource::Tipo::Mdb,
                   {QStringLiteral("MSysObjects"), QStringLiteral("msysACEs"), QStringLiteral("Movimientos")},
                   {QStringLiteral("Movimientos")}},
        CasoFiltro{"sqliteTodo",
                   OutsideSource::Tipo::Sqlite,
                   {QStringLiteral(" MSysX "), QStringLiteral("sqlite_sequence")},
                   {QStringLiteral("MSysX"), QStringLiteral("sqlite_sequence")}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// --- preview ------------------------------------------------------------------------------------

TEST_F(ModeloArchivoTest, LaVistaPreviaMuestra199RegistrosYUnaFilaVacia) {
    modelo.Tabla = csvDeFilas(500);
    modelo.cmbTabla.texto = QStringLiteral("filas");
    int eventos = 0;
    // Counts how often the model hands control back during the filling. The 199 expected below is
    // one call per record shown, with none for the empty row.
    modelo.procesarEventos = [&] { ++eventos; };
    modelo.CmdProbarLectura_Click();
    // 199 records and one empty row make 200, although the file has 500. The size is asserted
    // first because the following lines index up to 199.
    ASSERT_EQ(modelo.vistaFilas.size(), 200);
    // The first cell is the record number, counted from 1, and the values follow, so a row has one
    // cell more than the table has columns.
    EXPECT_EQ(modelo.vistaFilas[0], (QStringList{QStringLiteral("1"), QStringLiteral("10"),
                                                 QStringLiteral("11"), QStringLiteral("12")}));
    EXPECT_EQ(modelo.vistaFilas[198][0], QStringLiteral("199"));
    // Four empty cells: the number column and the three of the table.
    EXPECT_EQ(modelo.vistaFilas[199], QStringList(4));
    EXPECT_EQ(eventos, 199);
    // The heading over the record numbers is empty, which keeps the headings in line with the
    // cells below.
    EXPECT_EQ(modelo.vistaEncabezados, (QStringList{QString(), QStringLiteral("Col1"), QStringLiteral("Col2"),
                                                    QStringLiteral("Col3")}));
    EXPECT_FALSE(conexion.abierta());
}

TEST_F(ModeloArchivoTest, CadaCajaDeCamposListaSeleccionarYLasColumnasYRecuperaLoGrabado) {
    modelo.Tabla = csvDeFilas(2, 12);
    modelo.cmbTabla.texto = QStringLiteral("filas");
    // Col5 is saved and then replaced in the box by Col6 without saving. The preview refills the
    // boxes from the saved configuration, so Col5 has to come back.
    modelo.CmbCampos[4].texto = QStringLiteral("Col5");
    modelo.GrabarConfig();
    modelo.CmbCampos[4].texto = QStringLiteral("Col6");  // changed and not accepted
    modelo.CmdProbarLectura_Click();
    for (const auto& caja : modelo.CmbCampos) {
        // "Seleccionar" plus the twelve columns make 13 entries, the same in every box.
        ASSERT_EQ(caja.lista.size(), 13);
        EXPECT_EQ(caja.lista.first(), QStringLiteral("Seleccionar"));
        EXPECT_EQ(caja.lista.last(), QStringLiteral("Col12"));
    }
    EXPECT_EQ(modelo.CmbCampos[4].texto, QStringLiteral("Col5"));
    EXPECT_EQ(modelo.CmbCampos[0].texto, QString());
    // Two records and the closing empty row.
    EXPECT_EQ(modelo.vistaFilas.size(), 3);
}

TEST_F(ModeloArchivoTest, TablaVaciaConservaLaVistaYLasCajas) {
    modelo.Tabla = csvDeFilas(3);
    modelo.cmbTabla.texto = QStringLiteral("filas");
    modelo.CmdProbarLectura_Click();
    const auto filas = modelo.vistaFilas;
    const auto cajas = modelo.CmbCampos;
    // Col1 only reaches 30 in a file of three rows, so this statement is valid but returns
    // nothing. The earlier preview and the lists of the boxes must then stay, with no message.
    modelo.SqlPrevio = QStringLiteral("SELECT * FROM [filas] WHERE Col1 > 1000");
    modelo.CmdProbarLectura_Click();
    EXPECT_EQ(modelo.vistaFilas, filas);
    EXPECT_EQ(modelo.CmbCampos[3].lista, cajas[3].lista);
    EXPECT_TRUE(entorno.dialogos.registros().isEmpty());
}

TEST_F(ModeloArchivoTest, SentenciaPreviaEscritaAManoSeLeeUnaVezYLuegoVuelveALaDeLaTabla) {
    modelo.Tabla = csvDeFilas(5);
    modelo.cmbTabla.texto = QStringLiteral("filas");
    // Col1 runs from 10 to 50, so the condition leaves 40 and 50: two records, and three rows with
    // the empty one. Only one column is asked for, which shows that the written statement was the
    // one run.
    modelo.SqlPrevio = QStringLiteral("SELECT Col1 FROM filas WHERE Col1 >= 40");
    modelo.CmdProbarLectura_Click();
    EXPECT_EQ(modelo.vistaEncabezados, (QStringList{QString(), QStringLiteral("Col1")}));
    EXPECT_EQ(modelo.vistaFilas.size(), 3);
    // After the reading, the statement is built again from the table box, so a second preview
    // would show the whole table.
    EXPECT_EQ(modelo.SqlPrevio, QStringLiteral("SELECT * FROM [filas]"));
}

TEST_F(ModeloArchivoTest, SinTablaPideElNombreYNoHaceNadaMas) {
    modelo.Tabla = csvDeFilas(3);
    // A blank name counts as no table. The check comes before anything else is touched: the
    // statement stays "x" and the preview stays empty.
    modelo.cmbTabla.texto = QStringLiteral(" ");
    modelo.SqlPrevio = QStringLiteral("x");
    modelo.CmdProbarLectura_Click();
    EXPECT_EQ(mensajes(), QStringList{aviso(mensajes::kTituloAvisoOperador, mensajes::kFaltaTablaALeer)});
    EXPECT_EQ(entorno.dialogos.mensajes().first().estilo, estilo::kInformacion);
    EXPECT_EQ(modelo.SqlPrevio, QStringLiteral("x"));
    EXPECT_TRUE(modelo.vistaFilas.isEmpty());
}

TEST_F(ModeloArchivoTest, UnaSentenciaQueEscribeSeInformaPorElDialogoDeError) {
    modelo.Tabla = csvDeFilas(3);
    modelo.cmbTabla.texto = QStringLiteral("filas");
    modelo.SqlPrevio = QStringLiteral("DELETE FROM filas");
    // The answer has to be queued before the click, because the error dialog asks for it while the
    // click is still being handled.
    entorno.dialogos.responder(respuesta::kIgnorar);
    modelo.CmdProbarLectura_Click();
    ASSERT_EQ(entorno.dialogos.mensajes().size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes().first().texto.contains(mensajes::kSoloSentenciasDeLectura));
    EXPECT_TRUE(modelo.vistaFilas.isEmpty());
    // The connection has to be closed on the way out of an error too, not only after a successful
    // reading.
    EXPECT_FALSE(conexion.abierta());
}

// --- "Buscar >>>" -------------------------------------------------------------------------------

TEST_F(ModeloArchivoTest, PrimerUsoDeUnLibroConectaProponeYPideLaTabla) {
    modelo.Cargar();
    // Queues the file that the dialog will return; without it the dialog counts as cancelled.
    entorno.dialogos.responderArchivo(xls());
    modelo.CmdBuscar_Click();
    EXPECT_EQ(entorno.dialogos.registros().first().tipo, QStringLiteral("abrir"));
    EXPECT_EQ(entorno.dialogos.registros().first().titulo, QStringLiteral("Selección del Archivo "));
    // The order shows the steps of one click: the file is connected first, then the statement is
    // attempted and stops for lack of a table.
    EXPECT_EQ(mensajes(), (QStringList{aviso(mensajes::kTituloConexion, mensajes::kConectadoConExito),
                                       aviso(mensajes::kTituloAvisoOperador, mensajes::kFaltaTablaALeer)}));
    EXPECT_EQ(modelo.Sentencia, QString());  // no statement before a table is chosen
    // The notice is for this connection only. Left on, it would appear again at each later
    // preview.
    EXPECT_FALSE(modelo.AvisarConexion);
    EXPECT_FALSE(conexion.abierta());

    modelo.cmbTabla.texto = QStringLiteral("Hoja1$");
    // Setting the text of the box does not run its handler, so the test calls it as the window
    // would after a choice.
    modelo.cmbTabla_Click();
    EXPECT_EQ(modelo.SqlPrevio, QStringLiteral("SELECT * FROM [Hoja1$]"));
    modelo.CmdProbarLectura_Click();
    EXPECT_EQ(modelo.vistaFilas.first(),
              (QStringList{QStringLiteral("1"), QStringLiteral("2024-03-01"), QStringLiteral("1500.25"),
                           QStringLiteral("Depósito")}));
    EXPECT_EQ(modelo.CmbCampos[0].lista, (QStringList{QStringLiteral("Seleccionar"), QStringLiteral("Fecha"),
                                                      QStringLiteral("Monto"), QStringLiteral("Detalle")}));

    // The position of the box decides the part of the statement: box 0 gives the plain field, box
    // 4 adds "as importe". The fields are joined with a comma and a carriage return.
    modelo.CmbCampos[0].texto = QStringLiteral("Fecha");
    modelo.CmbCampos[4].texto = QStringLiteral("Monto");
    modelo.CmdGenerarSQL_Click();
    EXPECT_EQ(modelo.Sentencia, QStringLiteral(" Select [Fecha],\r[Monto] as importe from [Hoja1$]"));
    // What is stored lacks the leading blank that the window shows, hence the two different
    // expected texts.
    modelo.CmdAceptar_Click();
    EXPECT_EQ(SentenciaDeCuenta(entorno.sesion(), QStringLiteral("1110")),
              QStringLiteral("Select [Fecha],\r[Monto] as importe from [Hoja1$]"));
}

// "Aceptar" keeps what the window shows now: a generated statement follows the table and fields
// chosen after it was generated, a hand-written one is kept, and without a table nothing is accepted.
TEST_F(ModeloArchivoTest, AceptarNuncaGuardaUnaSentenciaAnteriorALaEleccion) {
    modelo.Cargar();
    entorno.dialogos.responderArchivo(xls());
    modelo.CmdBuscar_Click();
    // There is a file but no table, so accepting must fail: the model is not marked as accepted,
    // the operator is asked for the table, and nothing is stored for the account.
    modelo.CmdAceptar_Click();
    EXPECT_FALSE(modelo.aceptado());
    EXPECT_EQ(mensajes().last(), aviso(mensajes::kTituloAvisoOperador, mensajes::kFaltaTablaALeer));
    EXPECT_EQ(SentenciaDeCuenta(entorno.sesion(), QStringLiteral("1110")), QString());

    modelo.cmbTabla.texto = QStringLiteral("Hoja1$");
    modelo.cmbTabla_Click();
    modelo.CmbCampos[0].texto = QStringLiteral("Fecha");
    // Generated with the date alone, before the amount is chosen on the next line. The stored
    // statement must nevertheless contain both fields, so accepting has to build it again.
    modelo.CmdGenerarSQL_Click();
    modelo.CmbCampos[4].texto = QStringLiteral("Monto");
    modelo.Sentencia.replace(QLatin1Char('\r'), QLatin1Char('\n'));  // as the text box gives it back
    modelo.CmdAceptar_Click();
    EXPECT_TRUE(modelo.aceptado());
    EXPECT_EQ(SentenciaDeCuenta(entorno.sesion(), QStringLiteral("1110")),
              QStringLiteral("Select [Fecha],\r[Monto] as importe from [Hoja1$]"));

    // The condition makes this a statement that the window could not have generated. The field
    // chosen afterwards in box 5 must therefore not cause it to be replaced.
    modelo.Sentencia = QStringLiteral("SELECT [Fecha], [Monto] AS importe FROM [Hoja1$] WHERE [Monto] > 0");
    modelo.CmbCampos[5].texto = QStringLiteral("Detalle");
    modelo.CmdAceptar_Click();
    EXPECT_EQ(SentenciaDeCuenta(entorno.sesion(), QStringLiteral("1110")), modelo.Sentencia);
}

TEST_F(ModeloArchivoTest, CancelarLaEleccionNoCambiaNada) {
    // Every value is set beforehand, so that one cleared or rebuilt by the cancelled dialog would
    // show up below.
    modelo.Tabla = QStringLiteral("/antes/banco.csv");
    modelo.ODBC = cadena::kTexto;
    modelo.cmbTabla.texto = QStringLiteral("banco");
    modelo.SqlPrevio = QStringLiteral("SELECT * FROM [banco]");
    modelo.Sentencia = QStringLiteral("Select [Fecha] from [banco]");
    // An empty optional stands for closing the file dialog without choosing.
    entorno.dialogos.responderArchivo(std::nullopt);
    modelo.CmdBuscar_Click();
    EXPECT_EQ(modelo.Tabla, QStringLiteral("/antes/banco.csv"));
    EXPECT_EQ(modelo.ODBC, cadena::kTexto);
    EXPECT_EQ(modelo.cmbTabla.texto, QStringLiteral("banco"));
    EXPECT_EQ(modelo.SqlPrevio, QStringLiteral("SELECT * FROM [banco]"));
    EXPECT_EQ(modelo.Sentencia, QStringLiteral("Select [Fecha] from [banco]"));
    EXPECT_TRUE(entorno.dialogos.mensajes().isEmpty());
    EXPECT_NE(conexion.State(), 1);
    // The notice must not stay on after a cancelled choice, or the next connection would show a
    // box nobody asked for.
    EXPECT_FALSE(modelo.AvisarConexion);
}

}  // namespace
}  // namespace trelvada::importacion
