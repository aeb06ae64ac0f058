/*
 * Checks how a bank statement becomes stored movements, either from a fixed-width DATANET file or
 * from the rows of an outside source. Most tests go through ImportacionExtracto::cmdImportar on a
 * SQLite test database, with the dialog answers queued before the call and OrigenFalso scripted as
 * the outside source. Afterwards they compare what has to agree: the tables, the two lists on
 * screen and the messages shown. A smaller group calls LeerRegistroOrigen directly to settle
 * signs, number formats and skipped records. Much of the rest is about failure: reads that break,
 * refused inserts and a database that takes no writes.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <map>
#include <new>
#include <stdexcept>

#include "core/Configuracion.h"
#include "import/ImportacionExtracto.h"
#include "import/Mensajes.h"
#include "import/fuentes/LimitesImportacion.h"
#include "platform/Carpetas.h"
#include "support/Entorno.h"

namespace trelvada::importacion {
namespace {

using conciliacion::Lado;
using conciliacion::ListaConciliacion;
namespace der = conciliacion::der;
namespace izq = conciliacion::izq;

// The reconciliation number as the tables hold it, padded with blanks on the left to 15
// characters. The tests open the reconciliation as plain "7" and expect this form in the stored
// rows, so rows inserted by hand must use it too.
const QString kNumero = QStringLiteral("              7");

// Builds one movement line of 91 characters: the M, code 5, date 8, due date 8, D or C 1, amount
// 17, voucher 12, type 3, 11 blanks and concept 25. An amount of "100" becomes "10000" and then
// 00000000000010000, which is 100.00, while one already 17 digits long goes in as it is.
// leftJustified pads but does not cut, so a value longer than its field would shift the fields
// after it.
QString lineaDatanet(const QString& codigo, const QString& fecha, const QString& vto, const QString& dh,
                     const QString& importe, const QString& comprobante, const QString& tc,
                     const QString& concepto) {
    // A short amount is whole units, written as the field holds it: 17 digits, the last two cents.
    const QString campo =
        importe.size() < 17 ? (importe + QStringLiteral("00")).rightJustified(17, QLatin1Char('0')) : importe;
    return QStringLiteral("M") + codigo.leftJustified(5) + fecha.leftJustified(8) + vto.leftJustified(8) +
           dh.leftJustified(1) + campo + comprobante.leftJustified(12) + tc.leftJustified(3) +
           QString(11, QLatin1Char(' ')) + concepto.leftJustified(25);
}

// The rows a scripted source gives, read one at a time; it fails at row `fallaEnFila` (1-based)
// when that is set.
struct RegistrosFalsos {
    QStringList columnas;
    std::vector<QVariantList> filas;
    int fallaEnFila = 0;
    // Runs in place of giving the chosen row, and is expected to throw. FallaAlLeer swaps it to
    // try other kinds of exception.
    std::function<void()> alFallar = [] {
        throw ErrorTrelvada(3001, QStringLiteral("Error al leer el origen: disk I/O error"),
                            QStringLiteral("Origen externo"));
    };
};

// Hands out its own copy of the rows, so a second Leer starts again at the first row and later
// changes to OrigenFalso::registros do not touch a read under way.
class LecturaFalsa : public LecturaOrigen {
  public:
    explicit LecturaFalsa(RegistrosFalsos r) : r_(std::move(r)) {}
    QStringList columnas() const override { return r_.columnas; }
    bool siguiente(QVariantList& fila) override {
        // i_ counts the rows already given, so with fallaEnFila = 2 the first call gives a row and
        // the second one fails. The default 0 never matches, because i_ + 1 starts at 1. Failing
        // is tested before the end of the rows, so size + 1 makes the read break after its last
        // row.
        if (r_.fallaEnFila == static_cast<int>(i_) + 1) r_.alFallar();
        if (i_ >= r_.filas.size()) return false;
        fila = r_.filas[i_++];
        return true;
    }
    QString archivo() const override { return QStringLiteral("/datos/extracto.xls"); }

  private:
    RegistrosFalsos r_;
    size_t i_ = 0;
};

// Outside source whose steps can each be made to fail: the window is cancelled with aceptar, the
// connection refused with conecta, and the read broken at its start with falla or at a given row
// through registros.fallaEnFila. The counters let a test prove that a step was not reached.
class OrigenFalso : public OrigenExterno {
  public:
    bool aceptar = true;
    bool conecta = true;
    RegistrosFalsos registros;
    bool falla = false;
    QString selectLeido;
    int ventanas = 0;
    int lecturas = 0;

    bool MostrarVentana() override {
        ++ventanas;
        return aceptar;
    }
    bool ConectarProveedor() override { return conecta; }
    std::unique_ptr<LecturaOrigen> Leer(const QString& select) override {
        // Counted before the possible throw, so a read that fails at once still counts as a read.
        ++lecturas;
        selectLeido = select;
        if (falla)
            throw ErrorTrelvada(3001, QStringLiteral("no such table: Hoja1"), QStringLiteral("origen"));
        return std::make_unique<LecturaFalsa>(registros);
    }
    void Descargar() override {}
};

// Fixture with the importer and what it works on, and at the same time the SeguimientoImportacion
// that the importer is given. It opens reconciliation 7 of account 1110101 with both lists empty
// and no stored movements; tests that need older data add it themselves.
class Importacion : public ::testing::Test, public SeguimientoImportacion {
  protected:
    bool PuertaSinGrabar() override { return true; }
    void MostrarListas() override {}

    void SetUp() override {
        izquierda.reiniciar(conciliacion::columnasIzquierda(QStringLiteral("BCO")));
        derecha.reiniciar(conciliacion::columnasDerecha());
        // The account's DATANET code is stored in lower case while the test lines mostly carry
        // AB107, so any DATANET test that stores a line also proves that the match ignores case.
        e.ejecutar(QStringLiteral(
            "INSERT INTO MA_CUENTAS (Codigo, CodTarjeta_ConcAuto) VALUES ('1110101', 'ab107')"));
        conc.idConciliacion = QStringLiteral("7");
        conc.cuenta = QStringLiteral("1110101");
    }

    // Writes the lines as a statement file and gives its path. Latin-1 keeps one byte for each
    // character, which the fixed columns depend on. The name is the same each time, so a second
    // call in one test replaces the first file. The ending can be changed because files ending
    // lines with CR LF, LF or CR alone must all be read.
    QString archivo(const QStringList& lineas, const char* fin = "\r\n") {
        const QString ruta = e.ruta(QStringLiteral("extracto.DAT"));
        QFile f(ruta);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const QString& l : lineas) {
            f.write(l.toLatin1());
            f.write(fin);
        }
        return ruta;
    }

    // Queues the answers in the order the import asks for them, the confirmation first and then
    // the file, since both dialogs open inside cmdImportar. The second flag alone chooses DATANET;
    // with both flags or neither, the import goes to the outside source.
    void importarDatanet(const QString& ruta) {
        e.dialogos.responder(respuesta::kSi);
        e.dialogos.responderArchivo(ruta);
        imp.cmdImportar(conc, {false, true});
    }

    // Sets up a left-hand row reconciled with the stored movement idAux, in the places that must
    // stay in step: the columns of MV_CONCILIACION, the link table and the list on screen. For
    // movement 5 the link text is "|5|". The movement has to exist first, so callers pass the ID
    // given by movimientoGuardado.
    void filaIzquierdaVinculada(qint64 idAux) {
        e.ejecutar(QStringLiteral(
                       "INSERT INTO MV_CONCILIACION (IDCONCILIACION, IDCONCAUX, CONCILIADO, CONCILIADOCON) "
                       "VALUES (?, ?, 1, ?)"),
                   {kNumero, idAux, QStringLiteral("|%1|").arg(idAux)});
        // The row just inserted has the highest ID, as nothing else writes to this table
        // meanwhile.
        const qint64 idIzq = e.valor(QStringLiteral("SELECT MAX(ID) FROM MV_CONCILIACION")).toLongLong();
        e.ejecutar(QStringLiteral("INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (?, ?)"),
                   {idIzq, idAux});
        conciliacion::FilaLista f;
        f.marcada = true;
        f.icono = 3;
        f.id = idIzq;
        f.vinculo = QStringLiteral("|%1|").arg(idAux);
        izquierda.agregar(f);
    }

    // The database refuses the movement whose concept is DEPOSITO.
    void rechazarDepositos() {
        // rtrim is needed because DATANET concepts are stored padded to 25 characters.
        // RAISE(ABORT) undoes the INSERT statement that brought the row and leaves the surrounding
        // transaction open, so whoever sent it can still go on or roll back.
        QSqlQuery q(e.datos().base());
        ASSERT_TRUE(
            q.exec(QStringLiteral("CREATE TRIGGER rechazo BEFORE INSERT ON MV_CONCILIACION_AUX WHEN "
                                  "rtrim(NEW.Concepto) = 'DEPOSITO' BEGIN SELECT RAISE(ABORT, 'movimiento "
                                  "rechazado'); END")));
    }

    // The database refuses every write of this connection.
    void soloLectura() {
        // Reading still works under query_only, so the counts after the import are valid. Rows a
        // test needs beforehand must be inserted before this call.
        QSqlQuery q(e.datos().base());
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA query_only = 1")));
    }

    // The database refuses every new movement.
    void rechazarTodo() {
        QSqlQuery q(e.datos().base());
        ASSERT_TRUE(
            q.exec(QStringLiteral("CREATE TRIGGER rechazo BEFORE INSERT ON MV_CONCILIACION_AUX BEGIN "
                                  "SELECT RAISE(ABORT, 'disco lleno'); END")));
    }

    // The installation's settings file.
    void ajustes(const QByteArray& contenido) {
        QFile f(QDir(Carpetas::configuracion()).filePath(QStringLiteral("conexiones.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    }

    // Stores a movement of 10.00 from before the import and returns its ID. It goes to the table
    // but not to the right-hand list, so a test that wants it on screen adds that row itself.
    qint64 movimientoGuardado(const QString& concepto) {
        e.ejecutar(
            QStringLiteral("INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Importe, Concepto) "
                           "VALUES (?, '2024-03-01', ?, ?)"),
            {kNumero, prueba::importe("10"), concepto});
        return e.valor(QStringLiteral("SELECT MAX(ID) FROM MV_CONCILIACION_AUX")).toLongLong();
    }

    prueba::EntornoPrueba e;
    sesion::Dll_Display display;
    ListaConciliacion izquierda{Lado::Izquierda};
    ListaConciliacion derecha{Lado::Derecha};
    OrigenFalso origen;
    // Members are built in the order they are declared and destroyed in reverse, so the importer
    // has to stay below the session, display, lists and source it is built from. Passing *this is
    // possible here because the SeguimientoImportacion base is complete before any member is
    // built.
    ImportacionExtracto imp{e.sesion(), display, izquierda, derecha, origen, *this};
    ConciliacionAbierta conc;
};

TEST_F(Importacion, DatanetGuardaSoloLasLineasDeLaCuentaUnaVezCadaUna) {
    const QString debito = lineaDatanet("AB107", "20240315", "", "D", "00000000001234567", "000000004711",
                                        "CH", "PAGO PROVEEDOR");
    // Of these six lines two are stored. The header, the empty line and the line of account code
    // 02200 are left out, and the last line repeats the debit. The fifth is kept although its M
    // and its code are in lower case and its date is written day first.
    const QString ruta = archivo({
        QStringLiteral("H CABECERA DEL BANCO"),
        debito,
        QString(),
        lineaDatanet("02200", "20240315", "", "C", "00000000000010000", "1", "DEP", "OTRA CUENTA"),
        QStringLiteral("m") +
            lineaDatanet("ab107", "15032024", "20240320", "C", "00000000000000050", "12", "1", "INTERESES")
                .mid(1),
        debito,
    });
    importarDatanet(ruta);

    ASSERT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 2);
    Recordset rs =
        e.datos().AbrirConsulta(QStringLiteral("SELECT IdConciliacion, FechaMov, Vencimiento, Tc, "
                                               "Comprobante, Importe, Concepto FROM MV_CONCILIACION_AUX "
                                               "ORDER BY ID"));
    EXPECT_EQ(rs.Texto(QStringLiteral("IdConciliacion")), kNumero);
    EXPECT_EQ(rs.Texto(QStringLiteral("FechaMov")), QStringLiteral("2024-03-15"));
    EXPECT_TRUE(rs.EsNulo(QStringLiteral("Vencimiento")));
    // The type is stored right-aligned in four characters: "CH" gets two blanks before it and "1"
    // gets three.
    EXPECT_EQ(rs.Texto(QStringLiteral("Tc")), QStringLiteral("  CH"));
    EXPECT_EQ(rs.Texto(QStringLiteral("Comprobante")), QStringLiteral("000000004711"));
    // The field 00000000001234567 ends in two cents, so it is 12345.67, and the D makes it
    // negative. Counted in ten-thousandths that is -123456700.
    EXPECT_EQ(rs.Importe(QStringLiteral("Importe")), Moneda::desdeDiezmilesimos(-123456700));
    EXPECT_EQ(rs.Texto(QStringLiteral("Concepto")), QStringLiteral("PAGO PROVEEDOR").leftJustified(25));
    rs.MoveNext();
    EXPECT_EQ(rs.Texto(QStringLiteral("Vencimiento")), QStringLiteral("2024-03-20"));
    EXPECT_EQ(rs.Texto(QStringLiteral("Tc")), QStringLiteral("   1"));
    // 50 cents with a C is 0.50, or 5000 ten-thousandths.
    EXPECT_EQ(rs.Importe(QStringLiteral("Importe")), Moneda::desdeDiezmilesimos(5000));

    // The stored movements join the list as stored.
    ASSERT_EQ(derecha.cantidadMostradas(), 2);
    EXPECT_EQ(derecha.importe(0), Moneda::desdeDiezmilesimos(-123456700));
    EXPECT_EQ(derecha.importe(1), Moneda::desdeDiezmilesimos(5000));
    // IDs grow in the order of the lines in the file.
    EXPECT_LT(derecha.fila(0).id, derecha.fila(1).id);
    EXPECT_EQ(display.estado(), sesion::Dll_Display::Estado::Cerrado);
    EXPECT_EQ(e.dialogos.textos(),
              (QStringList{mensajes::kPreguntaDatanet, mensajes::kImportacionFinalizada}));
    EXPECT_EQ(e.dialogos.mensajes()[0].titulo, mensajes::kTituloConfirmarDatanet);
    EXPECT_EQ(e.dialogos.mensajes()[1].titulo, mensajes::kTituloAviso);
}

TEST_F(Importacion, DatanetNoRepiteLoQueLaTablaYaTieneYLoDice) {
    const QString ruta = archivo(
        {lineaDatanet("AB107", "20240315", "", "C", "00000000000010000", "55", "DEP", "DEPOSITO")}, "\n");
    importarDatanet(ruta);
    // Drops the first run's messages so that the check below sees those of the second run alone.
    e.dialogos.limpiar();
    importarDatanet(ruta);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    // Nothing was stored the second time: no row more and no "Finalizada".
    EXPECT_EQ(e.dialogos.textos(),
              (QStringList{mensajes::kPreguntaDatanet, mensajes::sinMovimientosNuevos(ruta)}));
    EXPECT_EQ(derecha.cantidadMostradas(), 1);
    EXPECT_EQ(display.estado(), sesion::Dll_Display::Estado::Cerrado);
}

// DATANET amounts stored exactly under either locale, one past the range refused by name, and a
// stored amount that differs from a line's only past the cents does not hide it.
class DatanetExacto : public Importacion, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        Importacion::SetUp();
        // The default locale belongs to the whole process, so TearDown puts the C locale back;
        // otherwise later tests would run under es_AR, where the comma is the decimal mark.
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        Importacion::TearDown();
    }
};

TEST_P(DatanetExacto, ImportesExactosUnaSolaVezYElQueNoCabeSeNombra) {
    // This stored row matches the DEPOSITO line below in date, type, voucher and concept, but
    // holds 100.004 against 100.00. The line must still be taken as new, so a comparison rounded
    // to cents would lose it.
    e.ejecutar(QStringLiteral("INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Tc, Comprobante, "
                              "Importe, Concepto) VALUES (?, '2024-03-15', ' DEP', '55', ?, 'DEPOSITO')"),
               {kNumero, prueba::importe("100.004")});
    const QString ruta = archivo({
        lineaDatanet("AB107", "20240315", "", "C", "12345678901234567", "51", "DEP", "GRANDE"),
        lineaDatanet("AB107", "20240315", "", "C", "92233720368547759", "52", "DEP", "FUERA"),
        lineaDatanet("AB107", "20240315", "", "D", "00000000000000001", "53", "DEP", "CENTAVO"),
        lineaDatanet("AB107", "20240315", "", "C", "00000000000010000", "55", "DEP", "DEPOSITO"),
    });
    importarDatanet(ruta);
    const QStringList textos = e.dialogos.textos();
    ASSERT_EQ(textos.size(), 3) << textos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(textos[1].contains(
        mensajes::lineaOmitida(2, mensajes::importeFueraDeRango(QStringLiteral("922337203685477.59")))))
        << textos[1].toStdString();
    std::map<QString, Moneda> guardados;
    // The map is keyed by voucher, and voucher 55 is now on two rows. The condition leaves out the
    // 100.004 row, which could otherwise take the place of the one just imported.
    for (Recordset rs =
             e.datos().AbrirConsulta(QStringLiteral("SELECT Comprobante, Importe FROM MV_CONCILIACION_AUX "
                                                    "WHERE Comprobante <> '55' OR Importe = ?"),
                                     {prueba::importe("100")});
         !rs.Eof(); rs.MoveNext())
        guardados[rs.Texto(QStringLiteral("Comprobante")).trimmed()] = rs.Importe(QStringLiteral("Importe"));
    const std::map<QString, Moneda> esperados{
        {QStringLiteral("51"), Moneda::desdeDiezmilesimos(1234567890123456700)},
        {QStringLiteral("53"), Moneda::desdeDiezmilesimos(-100)},
        {QStringLiteral("55"), Moneda::desdeEntero(100)}};
    EXPECT_EQ(guardados, esperados);

    e.dialogos.limpiar();
    importarDatanet(ruta);
    // Four rows are the one stored beforehand plus vouchers 51, 53 and 55. The second run adds
    // none, but it reports the line out of range again, which is why three messages are expected.
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 4);
    ASSERT_EQ(e.dialogos.textos().size(), 3);
    EXPECT_EQ(e.dialogos.textos()[2], mensajes::sinMovimientosNuevos(ruta));
}

// The parameter is a C string, so the name is chosen by its first character; == on the whole would
// compare pointers.
INSTANTIATE_TEST_SUITE_P(Locales, DatanetExacto, ::testing::Values("es_AR", "C"),
                         [](const auto& info) { return info.param[0] == 'C' ? std::string("C") : "es_AR"; });

TEST_F(Importacion, DatanetInformaYSaltaLasLineasConFechaIlegible) {
    // 20241399 fails both ways a date may be written: year first it has month 13, and day first it
    // has month 24. The line is reported with its number in the file and the next one is still
    // stored. CR alone ends the lines here.
    const QString ruta = archivo({lineaDatanet("AB107", "20241399", "", "C", "1", "1", "1", "MALA"),
                                  lineaDatanet("AB107", "20240301", "", "C", "100", "2", "1", "BUENA")},
                                 "\r");
    importarDatanet(ruta);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    const QStringList textos = e.dialogos.textos();
    ASSERT_EQ(textos.size(), 3);
    EXPECT_TRUE(
        textos[1].contains(mensajes::lineaOmitida(1, mensajes::fechaIlegible(QStringLiteral("20241399")))))
        << textos[1].toStdString();
}

TEST_F(Importacion, DatanetSinCodigoDeCuentaDiceQueNoHayMovimientos) {
    // Without a code no line can belong to the account. The message has to name the account as the
    // cause and not claim that the file holds nothing new.
    e.ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET CodTarjeta_ConcAuto = NULL"));
    const QString ruta = archivo({lineaDatanet("AB107", "20240301", "", "C", "100", "2", "1", "X")});
    importarDatanet(ruta);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 0);
    EXPECT_EQ(e.dialogos.textos().last(), mensajes::cuentaSinCodigoDatanet(ruta, conc.cuenta));
    EXPECT_EQ(derecha.cantidadMostradas(), 0);
}

TEST_F(Importacion, DatanetConfirmacionNegadaODialogoCerradoNoHacenNada) {
    // After No, the question is the single dialog on record, so the import stopped before choosing
    // a file.
    e.dialogos.responder(respuesta::kNo);
    imp.cmdImportar(conc, {false, true});
    EXPECT_EQ(e.dialogos.registros().size(), 1);

    e.dialogos.limpiar();
    e.dialogos.responder(respuesta::kSi);
    // An empty answer stands for a file dialog closed without a choice: no further message, and
    // the progress display ends closed.
    e.dialogos.responderArchivo(std::nullopt);
    imp.cmdImportar(conc, {false, true});
    EXPECT_EQ(e.dialogos.textos(), QStringList{mensajes::kPreguntaDatanet});
    EXPECT_EQ(display.estado(), sesion::Dll_Display::Estado::Cerrado);
    EXPECT_EQ(derecha.cantidadMostradas(), 0);
}

TEST_F(Importacion, DatanetArchivoIlegibleVaAlDialogoDeErrorYCierraElAviso) {
    e.dialogos.responder(respuesta::kSi);
    e.dialogos.responderArchivo(e.ruta(QStringLiteral("no-existe.DAT")));
    // The answers are taken in order: Yes to the question, the path of a file that does not exist,
    // and Anular to the error dialog that names that file.
    e.dialogos.responder(respuesta::kAnular);
    imp.cmdImportar(conc, {false, true});
    EXPECT_EQ(e.dialogos.textos().size(), 2);
    EXPECT_TRUE(e.dialogos.textos()[1].contains(QStringLiteral("no-existe.DAT")));
    EXPECT_EQ(display.estado(), sesion::Dll_Display::Estado::Cerrado);
    EXPECT_EQ(derecha.cantidadMostradas(), 0);
}

// --- Generic outside source

struct CasoSigno {
    // One record without its date and the amount expected from it, written with two decimals.
    // columnas and fila run in parallel, so they need the same length.
    const char* nombre;
    QStringList columnas;
    QVariantList fila;
    const char* importe;  // "" = no amount
};

class SignoGenerico : public ::testing::TestWithParam<CasoSigno> {};

TEST_P(SignoGenerico, ElDebeVaNegativoYElHaberPositivo) {
    const auto& c = GetParam();
    QStringList columnas = c.columnas;
    QVariantList fila = c.fila;
    // A record without a date is skipped, so both lists get one in front, which also keeps names
    // and values aligned.
    columnas.prepend(QStringLiteral("Fecha"));
    fila.prepend(QStringLiteral("01/03/2024"));
    const auto l = LeerRegistroOrigen(columnas, fila);
    ASSERT_TRUE(l.movimiento) << l.problema.toStdString();
    const QString esperado = QString::fromLatin1(c.importe);
    // No amount is different from an amount of 0.00: the movement exists but its importe is unset.
    if (esperado.isEmpty())
        EXPECT_FALSE(l.movimiento->importe);
    else
        EXPECT_EQ(l.movimiento->importe.value_or(Moneda()).textoPlano(2), esperado);
}

const QVariant kNulo;

// A DEBE comes out negative and a HABER positive whatever sign the source gives: HABER -75 is
// 75.00 and DEBE -30 stays -30.00. IMPORTE keeps its own sign. Zero and null do not count, so DEBE
// 150 with HABER 0 is still -150.00, but among values that count the last column wins. Column
// names match without regard to case or outer blanks. When a text has both separators the later
// one marks the decimals, so "1.234,56" and "1,234.56" are the same amount.
INSTANTIATE_TEST_SUITE_P(Casos, SignoGenerico,
                         ::testing::Values(CasoSigno{"debe150", {"DEBE", "HABER"}, {150, 0}, "-150.00"},
                                           CasoSigno{"haber200", {"Debe", "Haber"}, {0, 200}, "200.00"},
                                           CasoSigno{"haberNegativo", {"HABER"}, {-75}, "75.00"},
                                           CasoSigno{"debeNegativo", {"DEBE"}, {-30}, "-30.00"},
                                           CasoSigno{"importeSolo", {" importe "}, {"-12.5"}, "-12.50"},
                                           CasoSigno{
                                               "ceroONuloSinImporte", {"DEBE", "HABER"}, {0, kNulo}, ""},
                                           CasoSigno{"elUltimoGana", {"IMPORTE", "HABER"}, {"5", 7}, "7.00"},
                                           CasoSigno{"comaDecimal", {"IMPORTE"}, {"1.234,56"}, "1234.56"},
                                           CasoSigno{"puntoDecimal", {"IMPORTE"}, {"1,234.56"}, "1234.56"},
                                           CasoSigno{"debeEnTextoConComa", {"DEBE"}, {"12,5"}, "-12.50"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A missing date column, a null date and a blank one all mean that the record is no movement, and
// it is dropped without a word. A date or amount that is there but cannot be read is a problem the
// user must be told about.
TEST(RegistroGenerico, SinFechaSeSaltaCallandoYConImporteIlegibleSeInforma) {
    EXPECT_FALSE(LeerRegistroOrigen({"Fecha", "Importe"}, {QVariant(), 10}).movimiento);
    EXPECT_TRUE(LeerRegistroOrigen({"Fecha", "Importe"}, {"   ", 10}).problema.isEmpty());
    EXPECT_FALSE(LeerRegistroOrigen({"Concepto"}, {"x"}).movimiento);
    const auto malo = LeerRegistroOrigen({"Fecha", "Importe"}, {"01/03/2024", "doce"});
    EXPECT_FALSE(malo.movimiento);
    EXPECT_EQ(malo.problema, mensajes::importeIlegible(QStringLiteral("doce")));
    // A record without a date is skipped before its amount is judged.
    EXPECT_TRUE(LeerRegistroOrigen({"Fecha", "Importe"}, {QVariant(), "doce"}).problema.isEmpty());
    EXPECT_EQ(LeerRegistroOrigen({"Fecha"}, {"32/13/2024"}).problema,
              mensajes::fechaIlegible(QStringLiteral("32/13/2024")));
}

class ImportacionGenerica : public Importacion {
  protected:
    void SetUp() override {
        Importacion::SetUp();
        // The SELECT is kept in the settings under a key that contains the account, so this must
        // match conc.cuenta from the base SetUp.
        core::GrabaDfg(e.sesion(), QStringLiteral("Trelvada_1110101_sql"), QString(),
                       QStringLiteral("SELECT * FROM [Hoja1$]"));
        origen.registros.columnas = {"FECHA", "VENCIMIENTO", "TC", "NUMERO", "DEBE", "HABER", "CONCEPTO"};
        // The two records cover different forms of the same data: a real date and a number in
        // DEBE, giving -1234.56, against text dates and a HABER of 500 beside a zero DEBE. The
        // first has no due date. Tests change these cells by position, where column 5 is HABER.
        origen.registros.filas = {
            {QDate(2024, 3, 1), QVariant(), "1", "0001-0042", QVariant(1234.56), QVariant(), "CHEQUE 42"},
            {"02/03/2024", "05/03/2024", "DEP", "77", 0, 500, "DEPOSITO"},
        };
    }
};

TEST_F(ImportacionGenerica, ImportaCadaRegistroALaTablaYALaLista) {
    imp.cmdImportar(conc, {true, false});
    EXPECT_EQ(origen.selectLeido, QStringLiteral("SELECT * FROM [Hoja1$]"));
    // With no movements stored there is nothing to replace, so the question about deleting is not
    // asked.
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
    ASSERT_EQ(derecha.cantidadMostradas(), 2);
    const auto& f = derecha.fila(0);
    EXPECT_EQ(derecha.texto(f, der::kFecha), QStringLiteral("01/03/2024"));
    EXPECT_EQ(derecha.texto(f, der::kVencimiento), QString());
    EXPECT_EQ(derecha.texto(f, der::kTC), QStringLiteral("   1"));  // as stored, as a reload shows it
    EXPECT_EQ(derecha.texto(f, der::kImporte), QStringLiteral("-1234.56").rightJustified(15));
    // The ID shown in the list is used to find the row in the table, which proves that both speak
    // of the same movement.
    const qint64 id = derecha.texto(f, der::kId).toLongLong();
    EXPECT_EQ(e.valor(QStringLiteral("SELECT Tc FROM MV_CONCILIACION_AUX WHERE ID = ?"), {id}).toString(),
              QStringLiteral("   1"));
    EXPECT_TRUE(
        e.valor(QStringLiteral("SELECT Vencimiento FROM MV_CONCILIACION_AUX WHERE ID = ?"), {id}).isNull());
    EXPECT_EQ(Moneda::desdeVariant(
                  e.valor(QStringLiteral("SELECT Importe FROM MV_CONCILIACION_AUX WHERE ID = ?"), {id})),
              Moneda::desdeDiezmilesimos(-12345600));
    EXPECT_EQ(derecha.texto(1, der::kImporte).trimmed(), QStringLiteral("500.00"));
    EXPECT_EQ(imp.ItemActual(), 1);
}

TEST_F(ImportacionGenerica, ConNoSeConservaYSeAgrega) {
    const qint64 viejo = movimientoGuardado(QStringLiteral("VIEJO"));
    filaIzquierdaVinculada(viejo);
    e.dialogos.responder(respuesta::kNo);
    imp.cmdImportar(conc, {true, false});
    EXPECT_EQ(e.dialogos.textos(), QStringList{mensajes::kPreguntaBorrarRegistros});
    // The old movement plus the two new ones. Since it stays, its link and the reconciled mark on
    // the left must stay as well.
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 3);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("CONCILIADO = 1")), 1);
    EXPECT_TRUE(izquierda.fila(0).marcada);
}

TEST_F(ImportacionGenerica, ConSiSeReemplazaYNoQuedanVinculosFantasma) {
    const qint64 viejo = movimientoGuardado(QStringLiteral("VIEJO"));
    filaIzquierdaVinculada(viejo);
    // The old movement is put in the right-hand list by hand, so that the test also sees it leave
    // the screen.
    conciliacion::FilaLista fila;
    fila.id = viejo;
    derecha.agregar(fila);
    e.dialogos.responder(respuesta::kSi);
    imp.cmdImportar(conc, {true, false});

    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 2);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("Concepto = 'VIEJO'")), 0);
    // Deleting the movement must free the left-hand row that pointed to it, or that row would stay
    // reconciled with something that no longer exists. The link row goes, the columns in
    // MV_CONCILIACION are reset, and the list on screen loses its mark, icon and link text.
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX")), 0);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"),
                       QStringLiteral("CONCILIADO = 0 AND IDCONCAUX IS NULL AND CONCILIADOCON = ''")),
              1);
    ASSERT_EQ(derecha.cantidadMostradas(), 2);
    EXPECT_EQ(derecha.texto(0, der::kConcepto), QStringLiteral("CHEQUE 42"));
    EXPECT_FALSE(izquierda.fila(0).marcada);
    EXPECT_EQ(izquierda.fila(0).icono, conciliacion::kIconoSinConciliar);
    EXPECT_TRUE(izquierda.fila(0).vinculo.isEmpty());
}

TEST_F(ImportacionGenerica, UnOrigenQueFallaNoBorraNada) {
    const qint64 viejo = movimientoGuardado(QStringLiteral("VIEJO"));
    filaIzquierdaVinculada(viejo);
    // The user has agreed to the deletion, yet the read breaks at once. The old rows and their
    // links must survive, so nothing may be deleted for good until the source has been read.
    origen.falla = true;
    e.dialogos.responder(respuesta::kSi);       // clear the old rows
    e.dialogos.responder(respuesta::kIgnorar);  // the read's error
    imp.cmdImportar(conc, {true, false});
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX")), 1);
    EXPECT_EQ(e.dialogos.textos().size(), 2);
    EXPECT_TRUE(e.dialogos.textos()[1].contains(QStringLiteral("no such table")));

    // The second half clears the read error so that the refused connection alone stops the import,
    // with the same result for the old data.
    origen.falla = false;
    origen.conecta = false;
    e.dialogos.responder(respuesta::kSi);
    imp.cmdImportar(conc, {true, false});
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("CONCILIADO = 1")), 1);
}

TEST_F(ImportacionGenerica, UnInsertRechazadoConIgnorarNoAgregaFila) {
    rechazarDepositos();
    // The table starts empty, so no deletion is asked about and this answer goes to the refused
    // insert. The refused record must be missing from the list as well as from the table.
    e.dialogos.responder(respuesta::kIgnorar);
    imp.cmdImportar(conc, {true, false});
    ASSERT_EQ(e.dialogos.textos().size(), 1);
    EXPECT_TRUE(e.dialogos.textos()[0].contains(QStringLiteral("movimiento rechazado")));
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    ASSERT_EQ(derecha.cantidadMostradas(), 1);
    EXPECT_EQ(derecha.texto(0, der::kConcepto), QStringLiteral("CHEQUE 42"));
}

TEST_F(ImportacionGenerica, UnInsertRechazadoConAnularDeshaceTodo) {
    movimientoGuardado(QStringLiteral("VIEJO"));
    rechazarDepositos();
    e.dialogos.responder(respuesta::kSi);
    // By the time the second record is refused, the first has been accepted and the old row was to
    // be deleted. Anular takes back both: VIEJO is there again, CHEQUE 42 is not, and the list
    // shows nothing new.
    e.dialogos.responder(respuesta::kAnular);
    imp.cmdImportar(conc, {true, false});
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("Concepto = 'VIEJO'")), 1);
    EXPECT_EQ(derecha.cantidadMostradas(), 0);
}

TEST_F(ImportacionGenerica, UnImporteIlegibleSeInformaYSeSalta) {
    // Replaces the HABER of the second record. Records are numbered from 1 in the message, so
    // index 1 is reported as record 2.
    origen.registros.filas[1][5] = QStringLiteral("quinientos");
    imp.cmdImportar(conc, {true, false});
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    ASSERT_EQ(e.dialogos.textos().size(), 1);
    EXPECT_TRUE(e.dialogos.textos()[0].contains(
        mensajes::registroOmitido(2, mensajes::importeIlegible(QStringLiteral("quinientos")))));
}

TEST_F(ImportacionGenerica, VentanaCanceladaNoLeeNiBorra) {
    movimientoGuardado(QStringLiteral("VIEJO"));
    origen.aceptar = false;
    imp.cmdImportar(conc, {true, true});
    EXPECT_EQ(origen.ventanas, 1);
    // Cancelling the window ends the import before the source is read, even with both boxes
    // ticked.
    EXPECT_EQ(origen.lecturas, 0);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
}

TEST_F(ImportacionGenerica, SinCasillasMarcadasSeUsaIgualLaVentana) {
    imp.cmdImportar(conc, {false, false});
    EXPECT_EQ(origen.ventanas, 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 2);
}

TEST_F(ImportacionGenerica, AmbasCasillasUsanElOrigenGenerico) {
    imp.cmdImportar(conc, {true, true});
    EXPECT_EQ(origen.lecturas, 1);
    // When both boxes are ticked the outside source wins, so the DATANET confirmation does not
    // come up.
    EXPECT_FALSE(e.dialogos.textos().contains(mensajes::kPreguntaDatanet));
}

// --- A statement that cannot be read whole changes nothing

TEST_F(Importacion, DatanetEnUnaBaseQueNoAceptaEscriturasDaUnSoloMensaje) {
    movimientoGuardado(QStringLiteral("VIEJO"));
    QStringList lineas;
    // Each line has its own amount and voucher, so none is dropped as a repeat and 2000 movements
    // are left to store. One failure that affects them all must give one message, not 2000.
    for (int i = 1; i <= 2000; ++i)
        lineas << lineaDatanet("AB107", "20240315", "", "C", QString::number(i), QString::number(i), "DEP",
                               "DEPOSITO");
    soloLectura();
    importarDatanet(archivo(lineas));
    const QStringList textos = e.dialogos.textos();
    ASSERT_EQ(textos.size(), 2) << textos.join(QLatin1Char('|')).toStdString();
    // The message has the explanation for the user and also SQLite's own text, where the word
    // readonly comes from.
    EXPECT_TRUE(textos[1].contains(QStringLiteral("la base de datos es de solo lectura")))
        << textos[1].toStdString();
    EXPECT_TRUE(textos[1].contains(QStringLiteral("readonly"))) << textos[1].toStdString();
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    EXPECT_EQ(derecha.cantidadMostradas(), 0);
    EXPECT_EQ(display.estado(), sesion::Dll_Display::Estado::Cerrado);
}

TEST_F(Importacion, DatanetDosLineasRechazadasIgualSeInformanYLasDemasSeGuardan) {
    rechazarDepositos();
    const QString ruta = archivo({lineaDatanet("AB107", "20240301", "", "C", "100", "1", "1", "DEPOSITO"),
                                  lineaDatanet("AB107", "20240302", "", "C", "200", "2", "1", "DEPOSITO"),
                                  lineaDatanet("AB107", "20240303", "", "C", "300", "3", "1", "CHEQUE")});
    importarDatanet(ruta);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    const QStringList textos = e.dialogos.textos();
    // The question, one message for each refused line and the final notice. Both refusals have the
    // same cause, yet they are not merged, because each belongs to its own line; the third line is
    // stored after them.
    ASSERT_EQ(textos.size(), 4) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos[1].startsWith(mensajes::lineaRechazada(1, ruta))) << textos[1].toStdString();
    EXPECT_TRUE(textos[2].startsWith(mensajes::lineaRechazada(2, ruta))) << textos[2].toStdString();
    EXPECT_TRUE(textos[2].contains(QStringLiteral("movimiento rechazado")));
    EXPECT_EQ(textos[3], mensajes::kImportacionFinalizada);
}

TEST_F(Importacion, DatanetTodasLasLineasRechazadasNoSeDicenYaImportadas) {
    rechazarDepositos();
    const QString ruta = archivo({lineaDatanet("AB107", "20240301", "", "C", "100", "1", "1", "DEPOSITO")});
    importarDatanet(ruta);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 0);
    const QStringList textos = e.dialogos.textos();
    ASSERT_EQ(textos.size(), 3) << textos.join(QLatin1Char('|')).toStdString();
    // The closing message must say that none was accepted. Saying that there was nothing new would
    // make the user believe the line is already in the table.
    EXPECT_TRUE(textos[2].startsWith(mensajes::ningunoAceptado(ruta))) << textos[2].toStdString();
    EXPECT_EQ(derecha.cantidadMostradas(), 0);
}

TEST_F(Importacion, DatanetUnaLineaRechazadaSeInformaYLasDemasSeGuardan) {
    rechazarDepositos();
    // The refused line sits between two good ones, so the test shows that neither the line before
    // it nor the one after it is lost.
    importarDatanet(archivo({lineaDatanet("AB107", "20240301", "", "C", "100", "1", "1", "CHEQUE"),
                             lineaDatanet("AB107", "20240302", "", "C", "200", "2", "1", "DEPOSITO"),
                             lineaDatanet("AB107", "20240303", "", "C", "300", "3", "1", "TRANSFERENCIA")}));
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 2);
    const QStringList textos = e.dialogos.textos();
    ASSERT_EQ(textos.size(), 3) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos[1].contains(QStringLiteral("movimiento rechazado")));
    EXPECT_EQ(textos[2], mensajes::kImportacionFinalizada);
}

TEST_F(Importacion, DatanetMasGrandeQueElLimiteSeRechazaSinLeerlo) {
    ajustes("[importacion]\ntamanomaximomb = 1\n");
    QStringList lineas;
    const QString l = lineaDatanet("AB107", "20240315", "", "C", "1", "1", "DEP", "DEPOSITO");
    // A line has 91 characters, so the loop adds 13186 of them. With two bytes of line ending
    // each, the file takes 1226298 bytes, a little over 1 MB. The message gives it as 2 against
    // the limit of 1, so the size is rounded up.
    for (int i = 0; i < 1200000 / l.size(); ++i) lineas << l;
    const QString ruta = archivo(lineas);
    importarDatanet(ruta);
    const QStringList textos = e.dialogos.textos();
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[1].startsWith(mensajes::archivoDemasiadoGrande(ruta, 2, 1, ajuste::kTamanoMaximo)))
        << textos[1].toStdString();
    EXPECT_EQ(display.estado(), sesion::Dll_Display::Estado::Cerrado);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 0);
}

TEST_F(ImportacionGenerica, SinMovimientosLegiblesNoSeBorraNadaAunqueSeHayaPedido) {
    const qint64 viejo = movimientoGuardado(QStringLiteral("VIEJO"));
    filaIzquierdaVinculada(viejo);
    // Neither record gives a movement: the first has no date and is dropped silently, the second
    // has an amount that cannot be read. Deleting now would leave the user with nothing in
    // exchange, so the Yes below has no effect. The one message says that no movements were found
    // and also lists record 2.
    origen.registros.filas = {{QVariant(), QVariant(), "1", "1", 10, QVariant(), "SIN FECHA"},
                              {"02/03/2024", QVariant(), "1", "2", "diez", QVariant(), "ILEGIBLE"}};
    e.dialogos.responder(respuesta::kSi);
    imp.cmdImportar(conc, {true, false});
    const QStringList textos = e.dialogos.textos();
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[1].startsWith(mensajes::sinMovimientos(QStringLiteral("/datos/extracto.xls"))));
    EXPECT_TRUE(
        textos[1].contains(mensajes::registroOmitido(2, mensajes::importeIlegible(QStringLiteral("diez")))));
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX")), 1);
    EXPECT_TRUE(izquierda.fila(0).marcada);
}

// A way for the source to break and the text that must reach the user.
struct CasoFalla {
    const char* nombre;
    std::function<void()> falla;
    QString texto;  // what the one message shows
};

class FallaAlLeer : public ImportacionGenerica, public ::testing::WithParamInterface<CasoFalla> {};

TEST_P(FallaAlLeer, UnOrigenQueFallaAMitadNoCambiaNadaYSeInformaConSuTexto) {
    const qint64 viejo = movimientoGuardado(QStringLiteral("VIEJO"));
    filaIzquierdaVinculada(viejo);
    // The first record is read well and the failure comes with the second, so a movement is
    // already at hand when the import has to be given up. It must not reach the table or the list.
    origen.registros.fallaEnFila = 2;
    origen.registros.alFallar = GetParam().falla;
    e.dialogos.responder(respuesta::kSi);
    imp.cmdImportar(conc, {true, false});
    const QStringList textos = e.dialogos.textos();
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[1].contains(GetParam().texto)) << textos[1].toStdString();
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("Concepto = 'VIEJO'")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_Cpte_AUX")), 1);
    EXPECT_EQ(derecha.cantidadMostradas(), 0);
    EXPECT_TRUE(izquierda.fila(0).marcada);
}

// An error of the program's own type and a standard exception are shown with their own text.
// std::bad_alloc is a std::exception too, so expecting the fixed out-of-memory message proves that
// it is told apart from the general case.
INSTANTIATE_TEST_SUITE_P(Casos, FallaAlLeer,
                         ::testing::Values(CasoFalla{"errorDelOrigen",
                                                     [] {
                                                         throw ErrorTrelvada(
                                                             3001,
                                                             QStringLiteral("La lectura del origen superó el "
                                                                            "máximo de 1 filas"),
                                                             QStringLiteral("Origen externo"));
                                                     },
                                                     QStringLiteral("máximo de 1 filas")},
                                           CasoFalla{"excepcionInesperada",
                                                     [] { throw std::runtime_error("tabla corrupta"); },
                                                     QStringLiteral("tabla corrupta")},
                                           CasoFalla{"sinMemoria", [] { throw std::bad_alloc(); },
                                                     mensajes::kSinMemoriaParaImportar}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ImportacionGenerica, EnUnaBaseQueNoAceptaEscriturasDaUnSoloMensajeYNoBorra) {
    movimientoGuardado(QStringLiteral("VIEJO"));
    // Comes after the old movement is stored, since the helper could not insert it any more. Both
    // the deletion agreed to and the new rows need writing, but the user gets one message and the
    // old row stays.
    soloLectura();
    e.dialogos.responder(respuesta::kSi);
    imp.cmdImportar(conc, {true, false});
    const QStringList textos = e.dialogos.textos();
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[1].contains(QStringLiteral("la base de datos es de solo lectura")))
        << textos[1].toStdString();
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    EXPECT_EQ(derecha.cantidadMostradas(), 0);
}

// "Ignorar" goes on: the same refusal again is asked about again, and the rest is stored.
TEST_F(ImportacionGenerica, IgnorarDosRechazosIgualesSigueConLosDemas) {
    // Repeats the second record, giving CHEQUE 42 and two equal DEPOSITO rows. Both are refused
    // and asked about, so equal records of an outside source are not merged into one. Inserting a
    // vector's own element by reference is allowed by the standard.
    origen.registros.filas.insert(origen.registros.filas.begin() + 1, origen.registros.filas[1]);
    rechazarDepositos();
    e.dialogos.responder(respuesta::kIgnorar);
    e.dialogos.responder(respuesta::kIgnorar);
    imp.cmdImportar(conc, {true, false});
    const QStringList textos = e.dialogos.textos();
    ASSERT_EQ(textos.size(), 2) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos[0].contains(QStringLiteral("movimiento rechazado")));
    EXPECT_TRUE(textos[1].contains(QStringLiteral("movimiento rechazado")));
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    ASSERT_EQ(derecha.cantidadMostradas(), 1);
    EXPECT_EQ(derecha.texto(0, der::kConcepto), QStringLiteral("CHEQUE 42"));
}

// What an import sends to the database does not grow with the movements it stores.
TEST_F(ImportacionGenerica, LasSentenciasDeUnaImportacionNoCrecenConSusMovimientos) {
    // Measures one import by the difference in the connection's statement count. The table is
    // emptied first so that no line counts as a repeat and no question about deleting comes up,
    // and the count is read after that DELETE to keep it out of the result.
    const auto enviadas = [&](const std::function<void()>& importar) {
        e.ejecutar(QStringLiteral("DELETE FROM MV_CONCILIACION_AUX"));
        e.dialogos.limpiar();
        const qint64 antes = e.datos().sentenciasEnviadas();
        importar();
        return e.datos().sentenciasEnviadas() - antes;
    };
    const auto datanet = [&](int n) {
        QStringList lineas;
        // Amount and voucher follow i, so the n lines are all different and n rows must be stored.
        for (int i = 1; i <= n; ++i)
            lineas << lineaDatanet("AB107", "20240315", "", "C", QString::number(i), QString::number(i),
                                   "DEP", "DEPOSITO");
        const QString ruta = archivo(lineas);
        const qint64 r = enviadas([&] { importarDatanet(ruta); });
        EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), n);
        return r;
    };
    const auto generico = [&](int n) {
        origen.registros.filas.clear();
        for (int i = 1; i <= n; ++i)
            origen.registros.filas.push_back(
                {"02/03/2024", "05/03/2024", "DEP", QString::number(i), 0, i, QStringLiteral("DEPOSITO")});
        // The list is emptied as well, so the number of rows shown can be compared with n.
        derecha.reiniciar(conciliacion::columnasDerecha());
        const qint64 r = enviadas([&] { imp.cmdImportar(conc, {true, false}); });
        EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), n);
        EXPECT_EQ(derecha.cantidadMostradas(), n);
        return r;
    };
    // The order in which the two arguments are evaluated is not fixed. It does not matter here:
    // each run clears what the one before it left, and the loop below goes by the rows actually
    // shown.
    EXPECT_EQ(datanet(10), datanet(300));
    EXPECT_EQ(generico(10), generico(300));
    // The rows read back carry their IDs in the source's order and what the table holds.
    const qint64 primero = e.valor(QStringLiteral("SELECT MIN(ID) FROM MV_CONCILIACION_AUX")).toLongLong();
    // IDs are compared from the lowest one in the table, since they need not start again at 1
    // after the deletions. Row 0 must have that ID and voucher "1", row 1 the next ID and voucher
    // "2", and so on without gaps.
    for (qint64 i = 0; i < derecha.cantidadMostradas(); ++i) {
        EXPECT_EQ(derecha.fila(i).id, primero + i);
        EXPECT_EQ(derecha.fila(i).comprobante, QString::number(i + 1));
        EXPECT_EQ(derecha.fila(i).guardada(), conciliacion::FilaLista::MarcaGuardada{});
    }
}

}  // namespace
}  // namespace trelvada::importacion
