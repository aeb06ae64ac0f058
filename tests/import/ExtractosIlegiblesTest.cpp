// Statement files that cannot be taken for a whole statement, through the "Importar" command on
// the program's own readers: each gives its message and the stored statement stays as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <clocale>
#include <string>

#include "core/Configuracion.h"
#include "import/ImportacionExtracto.h"
#include "import/Mensajes.h"
#include "import/OrigenArchivo.h"
#include "import/fuentes/ArchivosPrueba.h"
#include "import/fuentes/LectorCsv.h"
#include "import/fuentes/LectorDbf.h"
#include "import/fuentes/LimitesImportacion.h"
#include "platform/Carpetas.h"
#include "support/Entorno.h"

namespace trelvada::importacion {
namespace {

using conciliacion::Lado;
using conciliacion::ListaConciliacion;
namespace der = conciliacion::der;
namespace izq = conciliacion::izq;

// The rows the fixture inserts carry the number padded on the left with blanks, while
// conc.idConciliacion holds a plain "7". The two are different texts, so a query in these tests
// has to use the padded one to find those rows.
const QString kNumero = QStringLiteral("              7");

// Chooses the road through the import command. Generica fills the source window with a path, a
// table and a SELECT; Datanet answers a file dialog and uses neither a table nor a list of
// columns.
enum class Via { Generica, Datanet };

// One file and the text its import must end with. The bytes come from a function, so they are
// built when the test runs and not when the tables below are initialised. ExtractoLegible reuses
// the struct with another meaning for `mensaje`.
struct CasoArchivo {
    const char* nombre;
    const char* archivo;
    std::function<QByteArray()> contenido;
    QString mensaje;  // what the last message says besides the file's name
};

// googletest finds this overload through the argument's namespace and prints the case by name;
// without it a failure would show the struct's raw bytes.
void PrintTo(const CasoArchivo& c, std::ostream* os) {
    *os << c.nombre;
}

// --- files ----------------------------------------------------------------------------------------

QByteArray csvEntero() {
    // Three movements, the first with doubled quotes inside a quoted field. The cuts of csvCortado
    // are counted back from the end of the last line, so changing the text after its opening quote
    // shifts what those cuts leave.
    return "Fecha;Importe;Concepto\r\n"
           "01/03/2024;100.50;\"Deposito \"\"ACME\"\"\"\r\n"
           "02/03/2024;-20;\"Cheque 42\"\r\n"
           "03/03/2024;7;\"Transferencia recibida\"\r\n";
}

// The CSV cut `n` bytes before its end, inside its last quoted field.
std::function<QByteArray()> csvCortado(int n) {
    // The last line ends in a 22-character quoted text, its closing quote and CR LF. Cutting 3
    // bytes takes the quote and the line end; 10 takes seven letters more and leaves
    // "Transferencia r; 25 takes the whole text and leaves just the opening quote. In the three
    // cases the quote stays open.
    return [n] { return csvEntero().chopped(n); };
}

// A table of two fields and five records. A record takes 19 bytes: one for the deletion mark, 10
// for FECHA and 8 for IMPORTE. The cut cases depend on that width and on the five records declared
// in the header.
QByteArray dbfEntero() {
    std::vector<archivos::RegistroDbf> r;
    for (int i = 1; i <= 5; ++i)
        r.push_back({{"0" + QByteArray::number(i) + "/03/2024", "    " + QByteArray::number(i) + ".00"}});
    // FECHA is a text field here, so it may hold dd/MM/yyyy; the cases with a 'D' field further
    // down follow the dBase form instead.
    return archivos::tablaDbf({{"FECHA", 'C', 10}, {"IMPORTE", 'N', 8, 2}}, r);
}

// Bytes are taken from the end, where one end-of-file byte follows the records. Taking 10 removes
// it and 9 bytes of the fifth record, leaving 4 whole. Taking 1 + 19 * 3 + 5 = 63 removes three
// records and 5 bytes of the second, leaving 1. Taking 1 + 19 * 5 = 96 leaves the header alone,
// with 0.
std::function<QByteArray()> dbfCortado(qsizetype quitar) {
    return [quitar] { return dbfEntero().chopped(quitar); };
}

// A header row and forty movements. The sheet is long enough for a cut halfway through its part of
// the stream to fall among its rows.
archivos::Hoja hoja() {
    archivos::Hoja h{QStringLiteral("Hoja1"), {{QStringLiteral("Fecha"), QStringLiteral("Importe")}}};
    // The day is i % 28 + 1, which stays between 1 and 28 and so is a real March date for each of
    // the forty rows: i = 27 gives 28 and i = 28 goes back to 1. The amounts are numbers, not
    // texts.
    for (int i = 1; i <= 40; ++i) h.celdas.push_back({QStringLiteral("%1/03/2024").arg(i % 28 + 1), i + 0.5});
    return h;
}

// The workbook whose stream stops at a point: `donde` 0 inside the globals, 1 right after them (the
// sheet missing), 2 inside the sheet.
std::function<QByteArray()> xlsCortado(int donde) {
    // The stream is built once to learn where the sheet begins and how long the stream is, and the
    // workbook is then built from the same sheet with the cut applied. Both calls must get an
    // equal hoja(), or the offset would belong to another stream.
    return [donde] {
        std::vector<qsizetype> inicios;
        const QByteArray flujo = archivos::flujoXls({hoja()}, &inicios);
        // Position 30 is meant to fall in the globals, inicios[0] is the sheet's first byte, so
        // nothing of the sheet is left, and the midpoint between that byte and the end of the
        // stream falls inside the sheet.
        const qsizetype corte = donde == 0 ? 30 : donde == 1 ? inicios[0] : (inicios[0] + flujo.size()) / 2;
        return archivos::libroXls({hoja()}, corte);
    };
}

QByteArray xlsArchivoCortado() {
    // Here the finished file is cut, keeping its first 2236 bytes, whereas xlsCortado shortens the
    // stream inside a workbook. The two kinds of damage have different messages, kLibroCortado
    // being the one for this case.
    return archivos::libroXls({hoja()}).left(1536 + 700);
}

// Files for the generic road, read with the default columns Fecha and Importe. `mensaje` is a
// fragment looked for in the last message. Rows with a blank date count as no movement:
// csvSinFechas has two rows with amounts and still ends as a file with nothing legible in it.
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
         // A whole table that declares no records. It must end as an empty statement, not as a cut
         // one, which is the message for dbfSinRegistrosDeclarados5, where the header promises
         // five records and none follows.
         return archivos::tablaDbf({{"FECHA", 'C', 10}, {"IMPORTE", 'N', 8, 2}}, {});
     },
     "no contiene ningún movimiento legible"},
    {"dbfCortadoEnUnRegistro", "movim.dbf", dbfCortado(10), "declara 5 registros y contiene 4"},
    {"dbfCortadoEnElSegundo", "movim.dbf", dbfCortado(1 + 19 * 3 + 5), "declara 5 registros y contiene 1"},
    {"dbfSinRegistrosDeclarados5", "movim.dbf", dbfCortado(1 + 19 * 5), "declara 5 registros y contiene 0"},
    {"dbfCortadoEnElEncabezado", "movim.dbf", [] { return dbfEntero().left(70); }, "encabezado"},
    {"xlsCortadoEnLosDatosGenerales", "extracto.xls", xlsCortado(0), "está incompleto"},
    {"xlsSinLaHoja", "extracto.xls", xlsCortado(1), mensajes::faltaHoja(QStringLiteral("Hoja1"))},
    {"xlsCortadoEnLaHoja", "extracto.xls", xlsCortado(2), mensajes::faltaFinDeHoja(QStringLiteral("Hoja1"))},
    {"xlsArchivoCortado", "extracto.xls", xlsArchivoCortado, mensajes::kLibroCortado},
    {"xlsHojaSinFilas", "extracto.xls",
     [] {
         return archivos::libroXls(
             {{QStringLiteral("Hoja1"), {{QStringLiteral("Fecha"), QStringLiteral("Importe")}}}});
     },
     "no contiene ningún movimiento legible"},
};

// Builds a 91-character line of fixed positions: "M" at 0, the account code at 1 to 5, the date at
// 6 to 13, blanks at 14 to 21, the mark "C" at 22, 17 digits of amount at 23 to 39, then a number,
// "DEP", blanks and the concept from 66. leftJustified pads but does not cut, so a code longer
// than five characters would push everything after it out of place.
QString lineaDatanet(const QString& codigo, const QString& concepto) {
    return QStringLiteral("M") + codigo.leftJustified(5) + QStringLiteral("20240315") +
           QString(8, QLatin1Char(' ')) + QStringLiteral("C") + QStringLiteral("00000000000010000") +
           QStringLiteral("000000000001") + QStringLiteral("DEP") + QString(11, QLatin1Char(' ')) +
           concepto.leftJustified(25);
}

// Files for the DATANET road. They range from one with no bytes to one whose single line belongs
// to the right account but has an unreadable date, so the refusal comes at a different point of
// the reading.
const std::vector<CasoArchivo> kDatanet{
    {"vacio", "extracto.DAT", [] { return QByteArray(); }, "no contiene ningún movimiento legible"},
    {"basura", "extracto.DAT",
     [] {
         // Fixed noise, the same on each run: the formula gives values from 1 to 251, so no zero
         // byte appears. Both cases of the letter M are then replaced, because a line that
         // happened to begin with one could be taken for a movement.
         QByteArray b;
         for (int i = 0; i < 4000; ++i) b.append(static_cast<char>((i * 7919 + 13) % 251 + 1));
         return b.replace('M', 'x').replace('m', 'x');
     },
     "no contiene ningún movimiento legible"},
    {"soloOtraCuenta", "extracto.DAT",
     [] {
         // A well-formed line for the code 02200, while the fixture's account has ab107. The
         // reading works, and what the message has to explain is that no line belongs to the
         // account.
         return (lineaDatanet(QStringLiteral("02200"), QStringLiteral("AJENO")) + QStringLiteral("\r\n"))
             .toLatin1();
     },
     "Ninguna línea del archivo"},
    {"fechasIlegibles", "extracto.DAT",
     [] {
         return (lineaDatanet(QStringLiteral("AB107"), QStringLiteral("X"))
                     .replace(6, 8, QStringLiteral("20241399")) +
                 QStringLiteral("\r\n"))
             .toLatin1();
     },
     mensajes::lineaOmitida(1, mensajes::fechaIlegible(QStringLiteral("20241399")))},
};

// --- the command ----------------------------------------------------------------------------------

// One workstation: a reconciliation whose stored statement holds one movement linked to one
// ledger line, and the import command over it.
class Puesto : public SeguimientoImportacion {
  public:
    // Leaves the stored movement, its ledger line and the link between them both in the database
    // and in the two lists. A refused import must leave both sides alone, so the tests compare the
    // two. The code is stored in lower case while the DATANET lines carry AB107: the lines are
    // still expected to match.
    Puesto() {
        izquierda.reiniciar(conciliacion::columnasIzquierda(QStringLiteral("BCO")));
        derecha.reiniciar(conciliacion::columnasDerecha());
        e.ejecutar(QStringLiteral(
            "INSERT INTO MA_CUENTAS (Codigo, CodTarjeta_ConcAuto) VALUES ('1110101', 'ab107')"));
        // The reconciliation is opened under the plain number, while the rows below are inserted
        // under kNumero, its padded form.
        conc.idConciliacion = QStringLiteral("7");
        conc.cuenta = QStringLiteral("1110101");

        // The concept VIEJO is the sign by which later checks recognise the movement that was
        // there before the import.
        e.ejecutar(
            QStringLiteral("INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Concepto) VALUES (?, "
                           "'2024-03-01', 'VIEJO')"),
            {kNumero});
        // The database gives the identifier, so it is read back as the highest one right after the
        // insert, before any other row can be added. The ledger line's identifier is obtained in
        // the same way.
        const qint64 viejo = e.valor(QStringLiteral("SELECT MAX(ID) FROM MV_CONCILIACION_AUX")).toLongLong();
        e.ejecutar(QStringLiteral("INSERT INTO MV_CONCILIACION (IDCONCILIACION, IDCONCAUX, CONCILIADO, "
                                  "CONCILIADOCON) VALUES (?, ?, 1, ?)"),
                   {kNumero, viejo, QStringLiteral("|%1|").arg(viejo)});
        // This local hides the namespace alias of the same name for the rest of the constructor;
        // the column names under izq:: are not used here.
        const qint64 izq = e.valor(QStringLiteral("SELECT MAX(ID) FROM MV_CONCILIACION")).toLongLong();
        e.ejecutar(QStringLiteral("INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (?, ?)"),
                   {izq, viejo});
        // The rows of the lists are written by hand and must agree with the inserts above: the
        // ledger row carries the movement's identifier between bars, as CONCILIADOCON does, and
        // the statement row has it as its id.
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

    // A fixed answer, as there is no window behind this class. The tests look at izquierda and
    // derecha directly, so MostrarListas has nothing to do.
    bool PuertaSinGrabar() override { return true; }
    void MostrarListas() override {}

    // `columnas` are what the generic source's SELECT reads.
    void importar(Via via, const QString& ruta, const QString& tabla,
                  const QString& columnas = QStringLiteral("Fecha, Importe")) {
        // On this road `tabla` and `columnas` are ignored. The answers are queued before the
        // command runs, because the command shows its dialogs and returns within a single call.
        if (via == Via::Datanet) {
            e.dialogos.responder(respuesta::kSi);
            e.dialogos.responderArchivo(ruta);
            imp.cmdImportar(conc, {false, true});
            return;
        }
        // The window's callback is replaced before the command runs. It captures the path, table
        // and columns by copy, as the function object stays in the member after this call returns
        // and its parameters are gone.
        llenarOrigen = [=, this](ModeloArchivo& a) {
            a.Tabla = ruta;
            a.cmbTabla.texto = tabla;
            a.Sentencia =
                QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM ") + nombreCitado(tabla);
            // Accepting stores the source's settings. despuesDeAceptar runs after that and still
            // inside the window's callback, which is the point between saved settings and the
            // reading of the file; a test uses it to fill the disk there.
            a.CmdAceptar_Click();
            despuesDeAceptar();
        };
        // Queued before the command for the same reason as above. An import that is refused early
        // may end without using this answer.
        e.dialogos.responder(respuesta::kSi);  // the old statement may be cleared
        imp.cmdImportar(conc, {true, false});
    }

    // The order of these members matters. origen and imp are given references to members declared
    // above them, so those must be constructed first, and being destroyed last they outlive their
    // users.
    prueba::EntornoPrueba e;
    sesion::Dll_Display display;
    ListaConciliacion izquierda{Lado::Izquierda};
    ListaConciliacion derecha{Lado::Derecha};
    ConexionOrigen conexion;
    // origen is given a lambda that looks this member up when the window opens, so importar can
    // replace it after the fixture is built. The defaults do nothing.
    std::function<void(ModeloArchivo&)> llenarOrigen = [](ModeloArchivo&) {};
    std::function<void()> despuesDeAceptar = [] {};
    OrigenArchivo origen{e.sesion(), conexion, [] { return QStringLiteral("1110101"); },
                         [this](ModeloArchivo& a) { llenarOrigen(a); }};
    // The last argument is this object as SeguimientoImportacion. That base is complete before any
    // member is constructed, so the reference can be passed here.
    ImportacionExtracto imp{e.sesion(), display, izquierda, derecha, origen, *this};
    ConciliacionAbierta conc;
};

// Each test gets a new Puesto, so the stored movement, the queued answers and the messages of one
// test do not reach the next.
class ImportacionDeArchivo : public ::testing::Test, public Puesto {};

// Crosses a road with a file. googletest hands the pair over as a tuple: element 0 is the road and
// element 1 the case.
class ExtractoIlegible : public ImportacionDeArchivo,
                         public ::testing::WithParamInterface<std::tuple<Via, CasoArchivo>> {
  protected:
    // Takes the road from the parameter. This overload hides the inherited one of the same name,
    // so the call has to name the base class.
    void importar(const QString& ruta, const QString& tabla) {
        ImportacionDeArchivo::importar(std::get<0>(GetParam()), ruta, tabla);
    }
};

// Runs one unreadable file through the command and then checks three places in turn: the messages,
// the database and the lists in memory. A failure that had cleared just one of them would show up
// here.
TEST_P(ExtractoIlegible, DaSuMensajeYElExtractoGuardadoQuedaIgual) {
    const CasoArchivo& c = std::get<1>(GetParam());
    const QString ruta = e.ruta(QString::fromUtf8(c.archivo));
    archivos::escribir(ruta, c.contenido());
    // The table name follows from the kind of file: a sheet takes its name with "$" added, while
    // dBase and text files get theirs from their reader. A DATANET file ends in the last branch,
    // and its name is not used on that road.
    const QString tabla = ruta.endsWith(QLatin1String(".xls"))   ? QStringLiteral("Hoja1$")
                          : ruta.endsWith(QLatin1String(".dbf")) ? LectorDbf::nombreTabla(ruta)
                                                                 : LectorCsv::nombreTabla(ruta);
    importar(ruta, tabla);

    // The reason is looked for in the last message because questions may come before it. It must
    // also name the file, and the message of a finished import must not appear.
    const QStringList textos = e.dialogos.textos();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_TRUE(textos.last().contains(c.mensaje)) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.last().contains(ruta)) << textos.last().toStdString();
    EXPECT_FALSE(textos.contains(mensajes::kImportacionFinalizada));

    // Counting one row is not enough, as a new movement could have replaced the old one; the
    // concept shows that it is the same movement. The link table and the CONCILIADO mark are
    // checked apart because they are stored apart.
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("Concepto = 'VIEJO'")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("CONCILIADO = 1")), 1);
    // The fatal check protects the next one: texto(0, ...) needs a row to read.
    ASSERT_EQ(derecha.cantidadMostradas(), 1);
    EXPECT_EQ(derecha.texto(0, der::kConcepto), QStringLiteral("VIEJO"));
    EXPECT_TRUE(izquierda.fila(0).marcada);
    // The display must be closed after a failure as well as after a success, or it would stay up
    // behind the message.
    EXPECT_EQ(display.estado(), sesion::Dll_Display::Estado::Cerrado);
}

// googletest wants names that are unique in the suite and made of letters, digits and underscores,
// so both tables keep to those and the prefix tells the roads apart.
std::string nombreCaso(const ::testing::TestParamInfo<std::tuple<Via, CasoArchivo>>& info) {
    return std::string(std::get<0>(info.param) == Via::Datanet ? "datanet_" : "generico_") +
           std::get<1>(info.param).nombre;
}

// Each table is combined with a single road, since a generic file has no meaning on the DATANET
// road and the other way round.
INSTANTIATE_TEST_SUITE_P(Genericos, ExtractoIlegible,
                         ::testing::Combine(::testing::Values(Via::Generica),
                                            ::testing::ValuesIn(kGenericos)),
                         nombreCaso);
INSTANTIATE_TEST_SUITE_P(Datanet, ExtractoIlegible,
                         ::testing::Combine(::testing::Values(Via::Datanet), ::testing::ValuesIn(kDatanet)),
                         nombreCaso);

// --- the same road with files that are whole ------------------------------------------------------

class ExtractoLegible : public ExtractoIlegible {};

// The counterpart of the refusals: with the same steps a whole file removes VIEJO and its link and
// leaves the three movements of csvEntero in both the table and the list. Two of the cases have
// "]" and a double quote in the file name, so they also depend on nombreCitado quoting the table
// in the SELECT.
TEST_P(ExtractoLegible, ReemplazaElExtractoGuardado) {
    const CasoArchivo& c = std::get<1>(GetParam());
    const QString ruta = e.ruta(QString::fromUtf8(c.archivo));
    archivos::escribir(ruta, c.contenido());
    importar(ruta, c.mensaje);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("Concepto = 'VIEJO'")), 0);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 3);
    EXPECT_EQ(derecha.cantidadMostradas(), 3);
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

// --- the same files on two workstations ---------------------------------------------------------

// The workstation's locale, the C library's and Qt's default alike, for the life of the object.
class LocalePuesto {
  public:
    // The result of setlocale points to storage that the next call may change, so it is copied
    // into a string before the locale is set. The members are initialised in the order they are
    // declared, both before the body runs.
    explicit LocalePuesto(const char* nombre)
        : anterior_(QLocale()), anteriorC_(std::setlocale(LC_ALL, nullptr)) {
        // A locale that is not installed makes setlocale return null and leave the old one in
        // place. That is recorded and not raised; importarEn checks it, as otherwise a run under
        // the wrong locale could pass.
        instalado_ = std::setlocale(LC_ALL, nombre) != nullptr;
        QLocale::setDefault(QLocale(QString::fromLatin1(nombre)));
    }
    // Both settings belong to the whole process, so leaving them changed would reach the tests
    // that run afterwards.
    ~LocalePuesto() {
        std::setlocale(LC_ALL, anteriorC_.c_str());
        QLocale::setDefault(anterior_);
    }
    bool instalado() const { return instalado_; }

  private:
    QLocale anterior_;
    std::string anteriorC_;
    bool instalado_ = false;
};

// The two differ in what they take for a decimal separator: "." in C and "," in Spanish. Code that
// reads or writes numbers through the locale would give different amounts under each.
const char* const kLocales[] = {"C", "es_ES.UTF-8"};

// One import with its expected messages and amounts. The cases fill it by position, so a new field
// has to go at the end with a default value, or the lists below would shift. An empty `importes`
// means a refusal, not an import of no amounts to check.
struct CasoPuesto {
    std::string nombre;
    Via via;
    const char* archivo;
    std::function<QByteArray()> contenido;
    QStringList mensajes;  // what the messages say besides the file's name, in the order shown
    // The stored amounts (ten-thousandths, "NULL") of the new movements in their order; none: the
    // stored statement stays as it was.
    QStringList importes;
    QString columnas = QStringLiteral("Fecha, Importe");
    // Runs on the workstation once it is built and before the file is written and imported; a case
    // uses it to change the database it starts from.
    std::function<void(Puesto&)> preparar = [](Puesto&) {};
};

// Keeps failure reports to the case's name, as for CasoArchivo.
void PrintTo(const CasoPuesto& c, std::ostream* os) {
    *os << c.nombre;
}

// Chooses the table name by the same rule as the test of unreadable files; the three spellings of
// the extension are compared as lower case.
QString tablaDe(const QString& ruta) {
    return ruta.endsWith(QLatin1String(".xls"))   ? QStringLiteral("Hoja1$")
           : ruta.endsWith(QLatin1String(".dbf")) ? LectorDbf::nombreTabla(ruta)
                                                  : LectorCsv::nombreTabla(ruta);
}

// Amount texts of a file that writes its decimals with ",", and of one that writes them with ".":
// each column is read as its values show, whatever the workstation.
QByteArray csvImportesConComa() {
    // In ten-thousandths, 1.234,56 is 12345600. Record 4 has a fifth decimal, record 5 is no
    // number and record 11 has a group of two digits, so they are left out. Record 8 would be
    // 9223372036854775808, one more than a signed 64-bit integer holds. In record 10, 12.500 is
    // twelve thousand five hundred, because other values of the column show the comma as the
    // decimal mark.
    return "Fecha;Importe;Concepto\r\n"
           "01/03/2024;1.234,56;a\r\n"
           "02/03/2024;12,5;b\r\n"
           "03/03/2024;-0;c\r\n"
           "04/03/2024;0,00001;d\r\n"
           "05/03/2024;abc;e\r\n"
           "06/03/2024;1.234.567;f\r\n"
           "07/03/2024;-1.234.567,8901;g\r\n"
           "08/03/2024;922337203685477,5808;h\r\n"
           "09/03/2024; 3,00 ;i\r\n"
           "10/03/2024;12.500;j\r\n"
           "11/03/2024;1.23,45;k\r\n";
}

QByteArray csvImportesConPunto() {
    // The same text 12.500 is twelve and a half here, stored as 125000, because 1,234.56 and 12.5
    // show the point as the decimal mark; 1,500 is then fifteen hundred. 1.50000 is accepted, as
    // its decimals past the fourth are zeros. 12,34.5 has a group of two digits and is left out.
    return "Fecha;Importe;Concepto\r\n"
           "01/03/2024;1,234.56;a\r\n"
           "02/03/2024;12.5;b\r\n"
           "03/03/2024;1.50000;c\r\n"
           "04/03/2024;1,234,567;d\r\n"
           "05/03/2024;12.500;e\r\n"
           "06/03/2024;1,500;f\r\n"
           "07/03/2024;12,34.5;g\r\n";
}

// Each line, the last included, ends in CR LF. Latin-1 gives one byte per character, so the
// positions counted in lineaDatanet are also byte positions in the file.
QByteArray datanet(const QStringList& lineas) {
    return (lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// Replaces 18 characters from position 22: the mark and the 17 digits of the amount. The
// replacement must be 18 characters long too, or what follows moves.
QString conImporte(QString linea, const QString& marcaEImporte) {
    return linea.replace(22, 18, marcaEImporte);
}

// The list is built anew for each suite that uses it, once for the two locales and once for ODBC,
// so both hold the same files to the same results. Names must be unique across the whole list; the
// prefixes keep the reused cases apart from those added here.
std::vector<CasoPuesto> casosPuesto() {
    std::vector<CasoPuesto> r;
    // What the tests above already hold, with the message each gives.
    for (const CasoArchivo& c : kGenericos)
        r.push_back(
            {std::string("generico_") + c.nombre, Via::Generica, c.archivo, c.contenido, {c.mensaje}, {}});
    // These cases expect an empty list of amounts, so comprobar also requires that the old
    // statement is still stored.
    for (const CasoArchivo& c : kDatanet)
        r.push_back(
            {std::string("datanet_") + c.nombre, Via::Datanet, c.archivo, c.contenido, {c.mensaje}, {}});

    // The digits of the amount are hundredths: 00000000000010000 is 100.00, stored as 1000000
    // ten-thousandths. It is positive because the mark is "C"; with "D" the amount is stored
    // negative.
    const QString buena = lineaDatanet(QStringLiteral("AB107"), QStringLiteral("BUENA"));
    // Eleven records, of which 4, 5, 8 and 11 are left out and named, each with its own reason.
    // The seven amounts are those of the remaining records in file order.
    r.push_back(
        {"csvImportesConComa",
         Via::Generica,
         "extracto.csv",
         csvImportesConComa,
         {QStringLiteral("No se importaron 4 movimientos del archivo"),
          mensajes::registroOmitido(
              4, mensajes::importeIlegible(QStringLiteral("0,00001"), mensajes::kConMasDeCuatroDecimales)),
          mensajes::registroOmitido(5, mensajes::importeIlegible(QStringLiteral("abc"))),
          mensajes::registroOmitido(8, mensajes::importeFueraDeRango(QStringLiteral("922337203685477,5808"))),
          mensajes::registroOmitido(11, mensajes::importeIlegible(QStringLiteral("1.23,45")))},
         {"12345600", "125000", "0", "12345670000", "-12345678901", "30000", "125000000"},
         QStringLiteral("Fecha, Importe, Concepto")});
    // Record 7 is the one left out. Read together with the case before it, this shows that the
    // notation comes from the column's values and not from the workstation.
    r.push_back({"csvImportesConPunto",
                 Via::Generica,
                 "extracto.csv",
                 csvImportesConPunto,
                 {mensajes::registroOmitido(7, mensajes::importeIlegible(QStringLiteral("12,34.5")))},
                 {"12345600", "125000", "15000", "12345670000", "125000", "15000000"},
                 QStringLiteral("Fecha, Importe, Concepto")});
    // One record with two decimals is stored and one with five is named. Rounding 0.00001 to four
    // decimals would have stored a zero with nobody told.
    r.push_back(
        {"csvNumerosConMasDeCuatroDecimales",
         Via::Generica,
         "extracto.csv",
         [] { return QByteArray("Fecha;Importe\r\n01/03/2024;10.25\r\n02/03/2024;0.00001\r\n"); },
         {mensajes::registroOmitido(
             2, mensajes::importeIlegible(QStringLiteral("0.00001"), mensajes::kConMasDeCuatroDecimales))},
         {"102500"}});
    // Two columns make up one amount: Debe is stored negative and Haber positive. 1.234,50 under
    // Debe becomes -12345000, and 2,75 under Haber becomes 27500.
    r.push_back({"csvDebeYHaberDeTexto",
                 Via::Generica,
                 "extracto.csv",
                 [] {
                     // The empty cell of each record is no fault, as the other column has the
                     // amount. In the third record the one filled cell is "x", so the record is
                     // named.
                     return QByteArray(
                         "Fecha;Debe;Haber\r\n01/03/2024;1.234,50;\r\n02/03/2024;;2,75\r\n"
                         "03/03/2024;x;\r\n");
                 },
                 {mensajes::registroOmitido(3, mensajes::importeIlegible(QStringLiteral("x")))},
                 {"-12345000", "27500"},
                 QStringLiteral("Fecha, Debe, Haber")});
    // The blank passed as columns leaves nothing between SELECT and FROM, so the statement cannot
    // be run. The command has to report this as a file it could not read and keep the old
    // statement.
    r.push_back({"csvSentenciaInvalida",
                 Via::Generica,
                 "extracto.csv",
                 [] { return QByteArray("\x01\x02garbage;;\r\n;;\r\n"); },
                 {QStringLiteral("No se pudo leer el archivo")},
                 {},
                 QStringLiteral(" ")});
    // The damaged text takes the ten characters of the field, so the message has to carry it
    // whole, symbols included. The good record before it is still stored.
    r.push_back({"dbfHaberDanado",
                 Via::Generica,
                 "movim.dbf",
                 [] {
                     return archivos::tablaDbf(
                         {{"FECHA", 'C', 10}, {"HABER", 'N', 10, 2}},
                         {{{"01/03/2024", "     12.50"}}, {{"02/03/2024", "ABC$%^&*()"}}});
                 },
                 {mensajes::registroOmitido(2, mensajes::importeIlegible(QStringLiteral("ABC$%^&*()")))},
                 {"125000"},
                 QStringLiteral("FECHA, HABER")});
    r.push_back({"datanetImporteConLetra",
                 Via::Datanet,
                 "extracto.DAT",
                 [=] {
                     return datanet({buena, conImporte(buena, QStringLiteral("C0000000000001x000"))});
                 },
                 {mensajes::lineaOmitida(2, mensajes::importeIlegible(QStringLiteral("0000000000001x000"))),
                  mensajes::kImportacionFinalizada},
                 {"1000000"}});
    // A minus sign takes the place of the first digit, so the field keeps its 17 characters. The
    // sign of a DATANET amount is given by its mark, and a sign among the digits makes it
    // unreadable.
    r.push_back({"datanetImporteConSigno",
                 Via::Datanet,
                 "extracto.DAT",
                 [=] {
                     return datanet({conImporte(buena, QStringLiteral("C-0000000000001000")), buena});
                 },
                 {mensajes::lineaOmitida(1, mensajes::importeIlegible(QStringLiteral("-0000000000001000"))),
                  mensajes::kImportacionFinalizada},
                 {"1000000"}});
    r.push_back({"datanetCortadoEnLaUltimaLinea",
                 Via::Datanet,
                 "extracto.DAT",
                 [=] { return (buena + QStringLiteral("\r\n") + buena.left(39)).toLatin1(); },
                 {mensajes::archivoDatanetIncompleto(QStringLiteral("<archivo>"), 2, 39, 40)},
                 {}});
    // The line would match if the account had its code. With the code set to null, the message
    // must give that as the reason and not just say that no line belongs to the account.
    r.push_back({"datanetCuentaSinCodigo",
                 Via::Datanet,
                 "extracto.DAT",
                 [=] { return datanet({buena}); },
                 {QStringLiteral("Ninguna línea del archivo"),
                  QStringLiteral("pertenece a la cuenta 1110101: la cuenta no tiene configurado el código")},
                 {},
                 QStringLiteral("Fecha, Importe"),
                 [](Puesto& p) {
                     p.e.ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET CodTarjeta_ConcAuto = NULL"));
                 }});

    // Amounts as the file writes them: each column's notation is read from all its values.
    const auto texto = [](const char* t) { return [t] { return QByteArray(t); }; };
    // The notice expected when points or commas were read as thousands: column, example as written
    // and the number it became. The path is written as <archivo>, the mark importarEn puts in
    // place of the real one.
    const auto enMiles = [](const char* columna, const char* ejemplo, const char* importe) {
        return mensajes::leidoConMiles(QStringLiteral("<archivo>"), QString::fromLatin1(columna),
                                       QString::fromLatin1(ejemplo), QString::fromLatin1(importe));
    };
    // The refusal of a column whose values contradict each other. It names two records and their
    // texts, so the person can find both in the file.
    const auto dosManeras = [](const char* columna, qint64 r1, const char* t1, qint64 r2, const char* t2) {
        return mensajes::importesDeDosManeras(QStringLiteral("<archivo>"), QString::fromLatin1(columna), r1,
                                              QString::fromLatin1(t1), r2, QString::fromLatin1(t2));
    };
    // No value has decimals that would settle what the point means, and each point is followed by
    // three digits. They are read as thousands, 12.500 becoming 125000000 ten-thousandths, and the
    // person is told because the file alone does not prove it.
    r.push_back({"csvEnterosConPuntoDeMiles",
                 Via::Generica,
                 "extracto.csv",
                 texto("Fecha;Importe\r\n01/03/2024;12.500\r\n02/03/2024;3.200\r\n03/03/2024;-2.000\r\n"
                       "04/03/2024;500\r\n"),
                 {enMiles("Importe", "12.500", "12500.00")},
                 {"125000000", "32000000", "-20000000", "5000000"}});
    // The same doubt with the comma. "2,000" is quoted in the file, and the quotes are no part of
    // the value.
    r.push_back({"csvEnterosConComaDeMiles",
                 Via::Generica,
                 "extracto.csv",
                 texto("Fecha;Importe\r\n01/03/2024;1,500\r\n02/03/2024;\"2,000\"\r\n03/03/2024;-250\r\n"),
                 {enMiles("Importe", "1,500", "1500.00")},
                 {"15000000", "20000000", "-2500000"}});
    // 8.430,75 and 27.350,40 show in each column that the comma is the decimal mark, so the points
    // of 12.500 and 4.100 are certainly thousands and no notice is expected.
    r.push_back({"csvDebeYHaberEnterosEntreDecimales",
                 Via::Generica,
                 "extracto.csv",
                 texto("Fecha;Debe;Haber\r\n01/03/2024;;12.500\r\n02/03/2024;8.430,75;\r\n"
                       "03/03/2024;;27.350,40\r\n04/03/2024;4.100;\r\n"),
                 {},
                 {"125000000", "-84307500", "273504000", "-41000000"},
                 QStringLiteral("Fecha, Debe, Haber")});
    // Without those decimals both columns are in doubt, and one message holds both notices with a
    // blank line between them. Haber comes first: its value is in record 1 and that of Debe in
    // record 2, although the SELECT names Debe first.
    r.push_back({"csvDebeYHaberEnteros",
                 Via::Generica,
                 "extracto.csv",
                 texto("Fecha;Debe;Haber\r\n01/03/2024;;12.500\r\n02/03/2024;8.430;\r\n03/03/2024;;900\r\n"),
                 {enMiles("Haber", "12.500", "12500.00") + QStringLiteral("\n\n") +
                  enMiles("Debe", "8.430", "8430.00")},
                 {"125000000", "-84300000", "9000000"},
                 QStringLiteral("Fecha, Debe, Haber")});
    // 10,00 needs the comma as decimal mark and 1,234.56 needs the point. No single notation reads
    // both, so the file is refused with the two records named; the 7 between them fits either and
    // is not mentioned.
    r.push_back({"csvDecimalesConComaYConPunto",
                 Via::Generica,
                 "extracto.csv",
                 texto("Fecha;Importe\r\n01/03/2024;10,00\r\n02/03/2024;7\r\n03/03/2024;1,234.56\r\n"
                       "04/03/2024;1.234,56\r\n"),
                 {dosManeras("Importe", 1, "10,00", 3, "1,234.56")},
                 {}});
    // Alone, each value would be read as thousands. Together they use two different marks for it,
    // so one of them could be a decimal, and the file is refused instead of choosing.
    r.push_back({"csvMilesConPuntoYConComa",
                 Via::Generica,
                 "extracto.csv",
                 texto("Fecha;Haber\r\n01/03/2024;12.500\r\n02/03/2024;1,500\r\n"),
                 {dosManeras("Haber", 1, "12.500", 2, "1,500")},
                 {},
                 QStringLiteral("Fecha, Haber")});
    // The field declares two decimals, so 1,500 with three digits after the comma cannot be a
    // decimal and is read as 1500.00, with a notice. 12.50 fits the declaration and stays 12.50.
    r.push_back({"dbfNumeroConMarcas",
                 Via::Generica,
                 "movim.dbf",
                 [] {
                     return archivos::tablaDbf(
                         {{"FECHA", 'C', 10}, {"IMPORTE", 'N', 12, 2}},
                         {{{"01/03/2024", "       1,500"}}, {{"02/03/2024", "       12.50"}}});
                 },
                 {enMiles("IMPORTE", "1,500", "1500.00")},
                 {"15000000", "125000"},
                 QStringLiteral("FECHA, IMPORTE")});
    // With no decimals declared, the comma before three digits can only separate thousands; the
    // notice is still given.
    r.push_back({"dbfEnterosConComaDeMiles",
                 Via::Generica,
                 "movim.dbf",
                 [] {
                     return archivos::tablaDbf(
                         {{"FECHA", 'C', 10}, {"IMPORTE", 'N', 10, 0}},
                         {{{"01/03/2024", "     1,500"}}, {{"02/03/2024", "       250"}}});
                 },
                 {enMiles("IMPORTE", "1,500", "1500.00")},
                 {"15000000", "2500000"},
                 QStringLiteral("FECHA, IMPORTE")});
    // dBase writes its decimal point as "." with the field's decimals: three of them are no thousands.
    r.push_back({"dbfTresDecimales",
                 Via::Generica,
                 "movim.dbf",
                 [] {
                     return archivos::tablaDbf(
                         {{"FECHA", 'C', 10}, {"IMPORTE", 'N', 10, 3}},
                         {{{"01/03/2024", "     1.500"}}, {{"02/03/2024", "    -2.000"}}});
                 },
                 {},
                 {"15000", "-20000"},
                 QStringLiteral("FECHA, IMPORTE")});

    // A number field is read by the decimals its header declares, whatever its other records hold: a
    // record that contradicts the header is named and left out, and only that one.
    const auto dbfImportes = [](int largo, int decimales, std::vector<QByteArray> importes) {
        // Each amount becomes one record, aligned to the right of the field. The date is made from
        // the index as 0%1, which fits the ten characters for up to nine records. rightJustified
        // pads but does not cut, so a text must not be longer than `largo`.
        return [=] {
            std::vector<archivos::RegistroDbf> r;
            for (size_t i = 0; i < importes.size(); ++i)
                r.push_back({{QStringLiteral("0%1/03/2024").arg(i + 1).toLatin1(),
                              importes[i].rightJustified(largo)}});
            return archivos::tablaDbf({{"FECHA", 'C', 10}, {"IMPORTE", 'N', largo, decimales}}, r);
        };
    };
    // With three decimals declared, 12.500 is 12.5 and is stored as 125000. The third record has
    // two points that fit no reading and is left out without changing how the other two are read.
    r.push_back({"dbfTresDecimalesYUnRegistroDanado",
                 Via::Generica,
                 "movim.dbf",
                 dbfImportes(14, 3, {"12.500", "3.250", "1.2.300"}),
                 {mensajes::registroOmitido(3, mensajes::importeIlegible(QStringLiteral("1.2.300")))},
                 {"125000", "32500"},
                 QStringLiteral("FECHA, IMPORTE")});
    // A comma in one record does not start the refusal that a text column with two notations gets:
    // 1,5 is read as 1.5 beside values written with a point.
    r.push_back({"dbfTresDecimalesYUnaComa",
                 Via::Generica,
                 "movim.dbf",
                 dbfImportes(14, 3, {"12.500", "1,5", "-3.250"}),
                 {},
                 {"125000", "15000", "-32500"},
                 QStringLiteral("FECHA, IMPORTE")});
    // The comma is the decimal mark in 12,500 and the last mark in 1.234,500, which gives 1234.5
    // or 12345000. Three decimals are what the header declares, so no notice of thousands is
    // expected.
    r.push_back({"dbfTresDecimalesConComa",
                 Via::Generica,
                 "movim.dbf",
                 dbfImportes(14, 3, {"12,500", "1.234,500", "7"}),
                 {},
                 {"125000", "12345000", "70000"},
                 QStringLiteral("FECHA, IMPORTE")});
    // No decimals are declared, so a mark is accepted as a separator of groups of three: 12.500
    // and 1.234.567. In 12.5 and 1,5 one digit follows the mark, which fits neither a group nor
    // the header, and both records are named.
    r.push_back({"dbfSinDecimalesConPuntoDeMiles",
                 Via::Generica,
                 "movim.dbf",
                 dbfImportes(10, 0, {"12.500", "12.5", "1.234.567", "1,5"}),
                 {mensajes::registroOmitido(2, mensajes::importeIlegible(QStringLiteral("12.5"))),
                  mensajes::registroOmitido(4, mensajes::importeIlegible(QStringLiteral("1,5"))),
                  enMiles("IMPORTE", "12.500", "12500.00")},
                 {"125000000", "12345670000"},
                 QStringLiteral("FECHA, IMPORTE")});
    // With two decimals declared, 1.500 has one digit too many for a decimal and is read as 1500,
    // while 2.5 stays 2.5. In 1.234.56 the last group is short, and in 1.234,567 the comma would
    // leave three decimals, so both are named.
    r.push_back({"dbfDosDecimalesYMilesSinDecimales",
                 Via::Generica,
                 "movim.dbf",
                 dbfImportes(12, 2, {"1.500", "2.5", "1.234.56", "1.234,567"}),
                 {mensajes::registroOmitido(3, mensajes::importeIlegible(QStringLiteral("1.234.56"))),
                  mensajes::registroOmitido(4, mensajes::importeIlegible(QStringLiteral("1.234,567"))),
                  enMiles("IMPORTE", "1.500", "1500.00")},
                 {"15000000", "25000"},
                 QStringLiteral("FECHA, IMPORTE")});
    // A date field holds yyyyMMdd: the forms a text file may use are damaged dates here.
    r.push_back({"dbfFechasEnOtrasFormas",
                 Via::Generica,
                 "movim.dbf",
                 [] {
                     // The four texts fill the field's eight characters. 01032024 is a good date
                     // as ddMMyyyy, but here its month would be 20. The third is named with its
                     // two trailing blanks, as the file holds it.
                     return archivos::tablaDbf({{"FECHA", 'D', 8}, {"IMPORTE", 'N', 10, 2}},
                                               {{{"01032024", "     10.00"}},
                                                {{"15/03/24", "     20.00"}},
                                                {{"240315  ", "     30.00"}},
                                                {{"20240315", "     40.00"}}});
                 },
                 {QStringLiteral("No se importaron 3 movimientos del archivo"),
                  mensajes::registroOmitido(1, mensajes::fechaIlegible(QStringLiteral("01032024"))),
                  mensajes::registroOmitido(2, mensajes::fechaIlegible(QStringLiteral("15/03/24"))),
                  mensajes::registroOmitido(3, mensajes::fechaIlegible(QStringLiteral("240315  ")))},
                 {"400000"},
                 QStringLiteral("FECHA, IMPORTE")});
    // A "+" is the sign it is, and a value is named as the file holds it.
    r.push_back({"csvDebeYHaberConSignoMas",
                 Via::Generica,
                 "extracto.csv",
                 texto("Fecha;Debe;Haber\r\n01/03/2024;+150;\r\n02/03/2024;;+2,50\r\n03/03/2024;+1.2.3;\r\n"
                       "04/03/2024;-7;\r\n"),
                 {mensajes::registroOmitido(3, mensajes::importeIlegible(QStringLiteral("+1.2.3")))},
                 {"-1500000", "25000", "-70000"},
                 QStringLiteral("Fecha, Debe, Haber")});
    // Dates in a form no reader takes: each record named, and the forms that are read said.
    r.push_back({"csvFechasConGuiones",
                 Via::Generica,
                 "extracto.csv",
                 texto("Fecha;Importe\r\n15-03-2024;10\r\n16-03-2024;20\r\n"),
                 {mensajes::registroOmitido(1, mensajes::fechaIlegible(QStringLiteral("15-03-2024"))),
                  mensajes::registroOmitido(2, mensajes::fechaIlegible(QStringLiteral("16-03-2024"))),
                  mensajes::kFormasDeFecha},
                 {}});
    // A read form holding no date is named alone: the forms are not the reason.
    r.push_back({"csvFechasImposiblesEnFormasLeidas",
                 Via::Generica,
                 "extracto.csv",
                 texto("Fecha;Importe\r\n31/02/2024;10\r\n2024-02-30;20\r\n30022024;30\r\n"
                       "01/03/2024;5\r\n"),
                 {QStringLiteral("No se importaron 3 movimientos del archivo"),
                  mensajes::registroOmitido(1, mensajes::fechaIlegible(QStringLiteral("31/02/2024"))),
                  mensajes::registroOmitido(2, mensajes::fechaIlegible(QStringLiteral("2024-02-30"))),
                  mensajes::registroOmitido(3, mensajes::fechaIlegible(QStringLiteral("30022024")))},
                 {"50000"}});

    // Damaged dBase records are named like any other; only a blank date is skipped in silence.
    r.push_back({"dbfFechasDanadas",
                 Via::Generica,
                 "movim.dbf",
                 [] {
                     // The zero bytes need the explicit length 8, as a plain C string would end at
                     // the first one. The literal is split before "01" because "\001" would be
                     // read as a single octal escape. Record 5, all blanks, is not named, while
                     // record 6, all zero bytes, is; zero bytes appear in the messages as <00>.
                     return archivos::tablaDbf({{"FECHA", 'D', 8}, {"IMPORTE", 'N', 10, 2}},
                                               {{{"20240301", "     10.00"}},
                                                {{"2024AB01", "     20.00"}},
                                                {{"20240231", "     30.00"}},
                                                {{QByteArray("2024\0\0"
                                                             "01",
                                                             8),
                                                  "     40.00"}},
                                                {{"        ", "     50.00"}},
                                                {{QByteArray(8, '\0'), "     60.00"}}});
                 },
                 {QStringLiteral("No se importaron 4 movimientos del archivo"),
                  QStringLiteral("registro 2 (fecha \"2024AB01\")"),
                  QStringLiteral("registro 3 (fecha \"20240231\")"),
                  QStringLiteral("registro 4 (fecha \"2024<00><00>01\")"),
                  QStringLiteral("registro 6 (fecha \"<00><00><00><00><00><00><00><00>\")")},
                 {"100000"},
                 QStringLiteral("FECHA, IMPORTE")});
    // A date field declared of another width than yyyyMMdd's eight: each record named, none skipped.
    r.push_back({"dbfCampoFechaDeOtroAncho",
                 Via::Generica,
                 "movim.dbf",
                 [] {
                     // The first value begins with a good date followed by two blanks, and it is
                     // still refused: the eight digits are not picked out of a wider field. With
                     // no record left, the file ends as one without legible movements.
                     return archivos::tablaDbf({{"FECHA", 'D', 10}, {"IMPORTE", 'N', 10, 2}},
                                               {{{"20240315  ", "     10.00"}},
                                                {{"          ", "     20.00"}},
                                                {{"2024031601", "     30.00"}}});
                 },
                 {QStringLiteral("no contiene ningún movimiento legible"),
                  mensajes::registroOmitido(1, mensajes::fechaIlegible(QStringLiteral("20240315  "))),
                  mensajes::registroOmitido(3, mensajes::fechaIlegible(QStringLiteral("2024031601")))},
                 {}});
    // Decimals past the fourth other than zero would be lost: named as the file holds them, as a text
    // file's are.
    r.push_back(
        {"dbfMasDeCuatroDecimales",
         Via::Generica,
         "movim.dbf",
         dbfImportes(10, 5, {"1.23456", "0,00001", "1.50000", "-2.12340"}),
         {QStringLiteral("No se importaron 2 movimientos del archivo"),
          mensajes::registroOmitido(
              1, mensajes::importeIlegible(QStringLiteral("1.23456"), mensajes::kConMasDeCuatroDecimales)),
          mensajes::registroOmitido(
              2, mensajes::importeIlegible(QStringLiteral("0,00001"), mensajes::kConMasDeCuatroDecimales))},
         {"15000", "-21234"},
         QStringLiteral("FECHA, IMPORTE")});
    // "nan" and "-inf" are texts that the C library's number functions accept. They must be named
    // as unreadable and not become an amount.
    r.push_back({"dbfImportesQueNoSonNumeros",
                 Via::Generica,
                 "movim.dbf",
                 [] {
                     return archivos::tablaDbf({{"FECHA", 'C', 10}, {"IMPORTE", 'N', 10, 2}},
                                               {{{"01/03/2024", "       nan"}},
                                                {{"02/03/2024", "      -inf"}},
                                                {{"03/03/2024", "     10.00"}}});
                 },
                 {QStringLiteral("No se importaron 2 movimientos del archivo"),
                  mensajes::registroOmitido(1, mensajes::importeIlegible(QStringLiteral("nan"))),
                  mensajes::registroOmitido(2, mensajes::importeIlegible(QStringLiteral("-inf")))},
                 {"100000"},
                 QStringLiteral("FECHA, IMPORTE")});

    // DATANET lines whose trailing blanks were trimmed, and short lines of other accounts and kinds.
    r.push_back({"datanetLineasSinBlancosFinales",
                 Via::Datanet,
                 "extracto.DAT",
                 [=] {
                     // Blanks at the end of a line may be missing as long as the amount is whole:
                     // the third line ends after "DEP", and the last has exactly the 40 characters
                     // up to the amount. The two short lines that are not this account's movements
                     // are passed over, although they would be too short for one. The mark "D"
                     // makes the last amount negative.
                     return datanet({QStringLiteral("H0000120240301"), buena.trimmed(),
                                     conImporte(lineaDatanet(QStringLiteral("AB107"), QString()),
                                                QStringLiteral("C00000000000020000"))
                                         .trimmed(),
                                     QStringLiteral("M02200202403"),
                                     conImporte(buena, QStringLiteral("D00000000000030000")).left(40)});
                 },
                 {mensajes::kImportacionFinalizada},
                 {"1000000", "2000000", "-3000000"}});
    return r;
}

// What a workstation ends with: the stored statement and every message, the file's path put aside.
struct Resultado {
    // One line per stored movement in the order of its ID, as concept, date and amount separated
    // by bars, with NULL for an amount that is missing.
    QString filas;
    QStringList mensajes;
};

// `odbc`: the workstation reaches its database through ODBC.
Resultado importarEn(const char* locale, const CasoPuesto& c, bool odbc = false) {
    // Declared before the workstation so that the locale holds while it is built, used and
    // destroyed; locals are destroyed in reverse order.
    LocalePuesto l(locale);
    EXPECT_TRUE(l.instalado()) << "the locale " << locale << " is missing: generate it (scripts/setup does)";
    Puesto p;
    // The empty result does not pass for a good one: comprobar looks for amounts or for the VIEJO
    // row, and finds neither in it.
    if (odbc && !prueba::conectarPorOdbc(p.e)) return {};
    c.preparar(p);
    const QString ruta = p.e.ruta(QString::fromUtf8(c.archivo));
    archivos::escribir(ruta, c.contenido());
    p.importar(c.via, ruta, tablaDe(ruta), c.columnas);

    Resultado r;
    // The subquery puts the rows in order before group_concat joins them. The nulls are replaced
    // because joining text with a null gives null, and group_concat would then leave that row out.
    r.filas =
        p.e.valor(QStringLiteral("SELECT group_concat(ifnull(Concepto, '') || '|' || FechaMov || '|' || "
                                 "ifnull(Importe, 'NULL'), char(10)) FROM (SELECT * FROM "
                                 "MV_CONCILIACION_AUX ORDER BY ID)"))
            .toString();
    for (const auto& m : p.e.dialogos.mensajes()) {
        // Every message has the program's title and an icon; only a plain question may go without.
        if (m.estilo % 16 != estilo::kSiNo) {
            // The low four bits of the style give the buttons, and the bits of 0x70 give the icon.
            // Questions with just the yes and no buttons are not checked.
            EXPECT_FALSE(m.titulo.isEmpty()) << m.texto.toStdString();
            EXPECT_NE(m.estilo & 0x70, 0) << m.texto.toStdString();
        }
        // With the path replaced by a fixed mark, the messages of two runs can be compared text by
        // text, and the cases can write their expected messages before any path exists.
        r.mensajes << QString(m.texto).replace(ruta, QStringLiteral("<archivo>"));
    }
    // A refusal names its file.
    if (c.importes.isEmpty() && !r.mensajes.isEmpty()) {
        // Checked on the last message, and only for cases that expect no amounts. The path has
        // already been replaced, so finding the mark proves that it was there.
        EXPECT_TRUE(r.mensajes.last().contains(QStringLiteral("<archivo>")))
            << r.mensajes.last().toStdString();
    }
    return r;
}

class ExtractoEnDosPuestos : public ::testing::TestWithParam<CasoPuesto> {};

// The case's messages in their order, its stored amounts, or the stored statement kept.
void comprobar(const CasoPuesto& c, const Resultado& r) {
    const QString todos = r.mensajes.join(QLatin1Char('\n'));
    // The search for a message starts where the one before it was found, which enforces the order.
    // It does not skip the text found, so two fragments may overlap. A missing fragment leaves the
    // position as it was, and the remaining ones are still checked.
    qsizetype desde = 0;
    for (const QString& m : c.mensajes) {
        const qsizetype en = todos.indexOf(m, desde);
        EXPECT_GE(en, 0) << m.toStdString() << " in:\n" << todos.toStdString();
        if (en >= 0) desde = en;
    }
    // How a column was read is told where a case expects it, and nowhere else.
    const QString nota = QStringLiteral("se leyeron como separadores de miles");
    // Compares presence with presence, so a case that says nothing about thousands also fails if
    // the notice appears.
    EXPECT_EQ(todos.contains(nota), c.mensajes.join(QLatin1Char('\n')).contains(nota)) << todos.toStdString();
    // So are the date forms that are read.
    EXPECT_EQ(todos.contains(mensajes::kFormasDeFecha), c.mensajes.contains(mensajes::kFormasDeFecha))
        << todos.toStdString();
    QStringList importes;
    // The row VIEJO is set aside by the start of its line, and the amount is what follows the
    // second bar. This holds while the concepts in the cases contain neither a bar nor a line
    // break.
    for (const QString& f : r.filas.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!f.startsWith(QLatin1String("VIEJO|"))) importes << f.section(QLatin1Char('|'), 2);
    EXPECT_EQ(importes, c.importes) << r.filas.toStdString();
    if (c.importes.isEmpty()) {
        // A refusal has no new amounts, which an emptied table would satisfy too; requiring the
        // old row tells the two apart.
        EXPECT_TRUE(r.filas.startsWith(QLatin1String("VIEJO|"))) << r.filas.toStdString();
    }
}

// The two runs have separate workstations and databases. Once their rows and messages are found
// equal, checking one of them against the case is enough for both.
TEST_P(ExtractoEnDosPuestos, GuardaYDiceLoMismoEnCadaLocale) {
    const CasoPuesto& c = GetParam();
    const Resultado c1 = importarEn(kLocales[0], c);
    const Resultado es = importarEn(kLocales[1], c);
    EXPECT_EQ(c1.filas, es.filas);
    EXPECT_EQ(c1.mensajes, es.mensajes);
    comprobar(c, c1);
}

INSTANTIATE_TEST_SUITE_P(Casos, ExtractoEnDosPuestos, ::testing::ValuesIn(casosPuesto()),
                         [](const auto& info) { return info.param.nombre; });

// The same files on a workstation that reaches its database through ODBC (the SQLite ODBC driver on
// the same file).
class ExtractoPorOdbc : public ::testing::TestWithParam<CasoPuesto> {};

TEST_P(ExtractoPorOdbc, GuardaYDiceLoMismoQueElMotorPropio) {
    // Without the driver the test is skipped with the reason that sinOdbcSqlite gives, so a
    // missing installation does not look like a broken import.
    if (const std::string sin = prueba::sinOdbcSqlite(); !sin.empty()) GTEST_SKIP() << sin;
    // Runs in the Spanish locale alone, where a decimal written or read through the locale would
    // use a comma, and is held to the same expectations as the program's own engine.
    comprobar(GetParam(), importarEn(kLocales[1], GetParam(), true));
}

INSTANTIATE_TEST_SUITE_P(Casos, ExtractoPorOdbc, ::testing::ValuesIn(casosPuesto()),
                         [](const auto& info) { return info.param.nombre; });

// --- a full disk ----------------------------------------------------------------------------------

QByteArray csvGrande() {
    // Three thousand movements, as a few rows might still fit in pages the database already has
    // and the full disk would go unnoticed.
    QByteArray b = "Fecha;Importe;Concepto\r\n";
    for (int i = 1; i <= 3000; ++i)
        b += "01/03/2024;" + QByteArray::number(i) + ".25;Deposito numero " + QByteArray::number(i) + "\r\n";
    return b;
}

// What a failed write must leave behind, in the database and in the lists. A failed ASSERT returns
// from this function alone and not from the test that called it, so the tests call it as their
// last step.
void extractoIntacto(Puesto& p) {
    EXPECT_EQ(p.e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    EXPECT_EQ(p.e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("Concepto = 'VIEJO'")), 1);
    EXPECT_EQ(p.e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX")), 1);
    EXPECT_EQ(p.e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("CONCILIADO = 1")), 1);
    ASSERT_EQ(p.derecha.cantidadMostradas(), 1);
    EXPECT_TRUE(p.izquierda.fila(0).marcada);
    EXPECT_FALSE(p.e.dialogos.textos().contains(mensajes::kImportacionFinalizada));
}

TEST_F(ImportacionDeArchivo, EnUnDiscoLlenoLaImportacionLoDiceYElExtractoQuedaIgual) {
    const QString ruta = e.ruta(QStringLiteral("extracto.csv"));
    archivos::escribir(ruta, csvGrande());
    // The disk fills up after the window has stored its settings, so the failure comes while the
    // movements are being stored. Filling it earlier would give the failure of the next test.
    despuesDeAceptar = [this] { e.llenarBase(); };
    importar(Via::Generica, ruta, QStringLiteral("extracto"));
    const auto mensajes = e.dialogos.mensajes();
    ASSERT_FALSE(mensajes.isEmpty());
    const auto& m = mensajes.last();
    EXPECT_TRUE(m.texto.contains(QStringLiteral("el disco de la base de datos está lleno")))
        << m.texto.toStdString();
    EXPECT_TRUE(m.texto.contains(ruta)) << m.texto.toStdString();
    EXPECT_EQ(m.titulo, TituloAplicacion());
    EXPECT_EQ(m.estilo & estilo::kCritico, estilo::kCritico);
    extractoIntacto(*this);
}

TEST_F(ImportacionDeArchivo, EnUnDiscoLlenoLaConfiguracionDelOrigenLoDiceYNoSeImporta) {
    const QString ruta = e.ruta(QStringLiteral("extracto.csv"));
    archivos::escribir(ruta, csvGrande());
    // Filled before the command this time, so the settings themselves cannot be stored and the
    // import must stop there.
    e.llenarBase();
    // The settings' own page may still have room: its writes fail as the engine fails them then.
    QSqlQuery q(e.datos().base());
    // Saving a setting may add its row or change it, so both operations get a trigger. It aborts
    // with the text SQLite uses for a full disk, and the program has to turn that into its own
    // words.
    for (const char* cuando : {"INSERT", "UPDATE"})
        ASSERT_TRUE(
            q.exec(QStringLiteral("CREATE TRIGGER lleno_%1 BEFORE %1 ON TA_CONFIGURACION BEGIN SELECT "
                                  "RAISE(ABORT, 'database or disk is full'); END")
                       .arg(QString::fromLatin1(cuando))));
    importar(Via::Generica, ruta, QStringLiteral("extracto"));
    const QStringList textos = e.dialogos.textos();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_TRUE(textos.last().startsWith(mensajes::noSePudoGuardarLaConfiguracion(
        QStringLiteral("1110101"), QStringLiteral("el disco de la base de datos está lleno"))))
        << textos.last().toStdString();
    // The account then has no stored statement, but telling the person so would hide the real
    // cause; one explanation must be enough.
    EXPECT_FALSE(textos.join(QLatin1Char('|')).contains(QStringLiteral("no tiene una sentencia")));
    EXPECT_EQ(core::Cfg(e.sesion(), QStringLiteral("Trelvada_1110101_Arch")).trimmed(), QString());
    extractoIntacto(*this);
}

TEST_F(ImportacionDeArchivo, EnUnDiscoLlenoDatanetLoDiceYNoGuardaNada) {
    QStringList lineas;
    for (int i = 1; i <= 3000; ++i)
        lineas << lineaDatanet(QStringLiteral("AB107"), QStringLiteral("DEPOSITO %1").arg(i));
    const QString ruta = e.ruta(QStringLiteral("extracto.DAT"));
    archivos::escribir(ruta, datanet(lineas));
    // This road does not pass through the source window, so the disk can be filled beforehand and
    // the failure still comes from storing the movements.
    e.llenarBase();
    importar(Via::Datanet, ruta, QString());
    const QStringList textos = e.dialogos.textos();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_TRUE(textos.last().contains(QStringLiteral("el disco de la base de datos está lleno")))
        << textos.last().toStdString();
    EXPECT_TRUE(textos.last().contains(ruta));
    extractoIntacto(*this);
}

// A movement without an amount shows an empty cell, as its stored Null shows after a reload.
TEST_F(ImportacionDeArchivo, UnMovimientoSinImporteSeMuestraVacio) {
    const QString ruta = e.ruta(QStringLiteral("extracto.csv"));
    // An empty amount and a zero are different things: the first is stored as Null and shown as an
    // empty cell, the second is stored as 0 and shown as 0.00. The list is checked right after the
    // import, without a reload.
    archivos::escribir(ruta, "Fecha;Importe;Concepto\r\n01/03/2024;;SIN IMPORTE\r\n02/03/2024;0;CERO\r\n");
    importar(Via::Generica, ruta, QStringLiteral("extracto"), QStringLiteral("Fecha, Importe, Concepto"));
    ASSERT_EQ(derecha.cantidadMostradas(), 2);
    EXPECT_FALSE(derecha.fila(0).importe);
    EXPECT_EQ(derecha.texto(0, der::kImporte).trimmed(), QString());
    EXPECT_TRUE(
        e.valor(QStringLiteral("SELECT Importe FROM MV_CONCILIACION_AUX WHERE Concepto = 'SIN IMPORTE'"))
            .isNull());
    EXPECT_EQ(derecha.texto(1, der::kImporte).trimmed(), QStringLiteral("0.00"));
}

// --- limits -----------------------------------------------------------------------------------------

TEST_F(ImportacionDeArchivo, UnArchivoMasGrandeQueElLimiteSeRechazaAntesDeLeerlo) {
    // The setting has to be written and the file closed before the import runs, or the limit could
    // still be in the write buffer when it is read.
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
    // The file stops growing at a little over 1.5 MB, and the message gives it as 2 against a
    // limit of 1: the size is rounded up, so it cannot be shown as equal to the limit it exceeds.
    EXPECT_TRUE(textos.last().contains(mensajes::archivoDemasiadoGrande(ruta, 2, 1, ajuste::kTamanoMaximo)))
        << textos.last().toStdString();
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("Concepto = 'VIEJO'")), 1);
    EXPECT_EQ(derecha.cantidadMostradas(), 1);
}

}  // namespace
}  // namespace trelvada::importacion
