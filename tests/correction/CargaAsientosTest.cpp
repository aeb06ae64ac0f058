// The journal-line loader, the grid model and the totals.
#include "DatosCorreccion.h"
#include "correction/Mensajes.h"
#include "platform/Mensajes.h"

namespace trelvada::prueba {
namespace {

using correccion::FilaAsiento;
using correccion::TipoFila;
namespace col = correccion::col;
namespace color = correccion::color;

// Checks what a query leaves in the journal grid and in the totals label. The tests start from the
// two-line voucher of BaseCorreccion, add further lines straight to the database, set filter boxes
// or the header checkbox where a case needs them, run the query and then read MSFlexGrid1 and
// LblSuma. That order matters, because the grid shows what the store held when the query ran. Row
// 0 holds the titles, so data rows count from 1 and a voucher takes one header row plus one row
// per line shown. The last test formats amounts on a bare grid without a window.
class Carga : public BaseCorreccion {
  protected:
    // A second voucher: NCC 0002-00000045 B, two lines of 50.
    void segundoComprobante() {
        // Entry number, period and date keep the defaults of the FCC voucher, so what sets the two
        // vouchers apart is TC, branch, number and letter, not the entry. The accounts come in the
        // opposite order to FCC, 2110 first and 1110 second, which shows that lines follow their
        // sequence and not their account.
        for (int s : {1, 2})
            agregarLinea(e,
                         linea(s == 1 ? QStringLiteral("2110") : QStringLiteral("1110"), [&](LineaPrueba& l) {
                             l.debeHaber = s == 1 ? QStringLiteral("D") : QStringLiteral("H");
                             l.importe = "50";
                             l.secuencia = s;
                             l.tc = QStringLiteral("NCC");
                             l.sucursal = QStringLiteral("0002");
                             l.numero = QStringLiteral("00000045");
                             l.letra = QStringLiteral("B");
                             l.detalle = QStringLiteral("Nota de credito");
                         }));
    }
};

// Seven rows are the title row plus one header and two lines for each voucher: 1 + 3 + 3. The
// headers therefore land on rows 1 and 4, and the lines on 2, 3, 5 and 6.
TEST_F(Carga, DosComprobantesAbrenCabecerasEnLasFilasUnoYCuatro) {
    segundoComprobante();
    auto m = solo();
    m->CmdEjecutar_Click();
    const auto& g = m->MSFlexGrid1;
    ASSERT_EQ(g.Rows(), 7);
    EXPECT_EQ(g.Cols(), 14);
    const QStringList cuentas{g.TextMatrix(1, 1), g.TextMatrix(2, 1), g.TextMatrix(3, 1),
                              g.TextMatrix(4, 1), g.TextMatrix(5, 1), g.TextMatrix(6, 1)};
    EXPECT_EQ(cuentas,
              QStringList({"FCC 000100000123A", "1110", "2110", "NCC 000200000045B", "2110", "1110"}));
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("Factura de compra Uneg:    1"));
    // Column 0 numbers the lines inside their voucher: the count starts again at 1 under the
    // second header, and the headers take no number from it.
    EXPECT_EQ(QStringList({g.TextMatrix(2, 0), g.TextMatrix(3, 0), g.TextMatrix(5, 0), g.TextMatrix(6, 0)}),
              QStringList({"1", "2", "1", "2"}));
    // A header row has an empty key because no single stored line stands behind it. Its blue runs
    // from column 1 to the last column and leaves the numbering column without a background.
    for (qint64 cab : {1, 4}) {
        EXPECT_EQ(g.fila(cab).tipo, TipoFila::Cabecera);
        EXPECT_TRUE(g.fila(cab).clave.vacia());
        for (int c = 1; c < g.Cols(); ++c) EXPECT_EQ(g.fondo(cab, c), color::kAzul);
        EXPECT_EQ(g.fondo(cab, 0), std::nullopt);
        // The Qt model counts data rows from 0, whereas TextMatrix, fila and fondo count the title
        // row as row 0. Grid row 4 is thus model row 3, hence the subtraction.
        EXPECT_TRUE(
            g.data(g.index(static_cast<int>(cab - 1), col::kCuenta), correccion::kRolCabecera).toBool());
    }
    // The debit line: grey account and debit; the credit line: grey account and credit.
    EXPECT_EQ(g.TextMatrix(2, col::kDebe), QStringLiteral("100.00"));
    EXPECT_EQ(g.TextMatrix(2, col::kHaber), QStringLiteral("0.00"));
    EXPECT_TRUE(g.esEditable(2, col::kCuenta));
    EXPECT_TRUE(g.esEditable(2, col::kDebe));
    EXPECT_FALSE(g.esEditable(2, col::kHaber));
    EXPECT_TRUE(g.esEditable(3, col::kHaber));
    EXPECT_FALSE(g.esEditable(3, col::kDebe));
    // This key is what a later write uses to find the stored line, so the values and their order
    // both count: account, period 2024, operating month 3 and sequence 1 come first, and entry 10
    // stands ahead of the voucher's TC, branch, number and letter.
    EXPECT_EQ(g.fila(2).clave.valores,
              QVariantList({"1110", 2024, 3, 1, "A", 10, "FCC", "0001", "00000123", "A"}));
    // A completed load clears the strip and totals the filter.
    EXPECT_FALSE(m->Picture1.dibujada);
    // Each side adds both vouchers: 100 from FCC and 50 from NCC give 150.00, so the difference is
    // zero and the label is not red.
    EXPECT_EQ(m->LblSuma.texto, QStringLiteral("Debe : 150.00\r\nHaber : 150.00\r\nDif : 0.00"));
    EXPECT_FALSE(m->LblSuma.roja);
}

// A header opens on a change of voucher, not on a change of entry. Entry 11 belongs to the same
// FCC voucher as entry 10, so the grid has one header and four lines numbered 1 to 4, six rows
// with the titles. One of the new lines has its TC as "fcc", which must not open a second header
// either.
TEST_F(Carga, UnaEntradaDistintaDelMismoComprobanteSigueBajoLaMismaCabecera) {
    agregarLinea(e, linea(QStringLiteral("1110"), [&](LineaPrueba& l) {
                     l.importe = "5";
                     l.secuencia = 1;
                     l.numeroAsiento = 11;
                 }));
    agregarLinea(e, linea(QStringLiteral("2110"), [&](LineaPrueba& l) {
                     l.debeHaber = QStringLiteral("h");
                     l.importe = "5";
                     l.secuencia = 2;
                     l.tc = QStringLiteral("fcc");
                     l.numeroAsiento = 11;
                 }));
    auto m = solo();
    m->CmdEjecutar_Click();
    const auto& g = m->MSFlexGrid1;
    ASSERT_EQ(g.Rows(), 6);
    EXPECT_EQ(QStringList({g.TextMatrix(2, 0), g.TextMatrix(3, 0), g.TextMatrix(4, 0), g.TextMatrix(5, 0)}),
              QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(g.TextMatrix(5, col::kHaber), QStringLiteral("5.00"));  // "h" counts as credit
}

// One chart account to try: its TipoVista, its MedioDePago, and whether a line on it may be
// corrected. An empty QVariant stores Null in that column.
struct CasoEditable {
    const char* nombre;
    QVariant tipoVista;
    QVariant medio;
    bool editable;
};

class Editabilidad : public BaseCorreccion, public ::testing::WithParamInterface<CasoEditable> {};

// The permission comes from the account and not from the line. TipoVista CL or PR and MedioDePago
// CH close the line in lower case as well as upper case, while Null or another value such as XX
// with EF leaves it open.
TEST_P(Editabilidad, LaCuentaDecideSiLaLineaSeCorrige) {
    const auto& c = GetParam();
    agregarCuenta(e, QStringLiteral("9000"), QStringLiteral("Prueba"), c.tipoVista, c.medio);
    agregarLinea(e, linea(QStringLiteral("9000"), [&](LineaPrueba& l) { l.tc = QStringLiteral("ZZZ"); }));
    auto m = solo();
    m->CmdEjecutar_Click();
    const auto& g = m->MSFlexGrid1;
    // The added line has TC ZZZ, which sorts after FCC, so it is the last row. It is a debit by
    // default, which is why the test looks at the debit cell and not the credit one.
    const qint64 f = g.Rows() - 1;
    ASSERT_EQ(g.TextMatrix(f, col::kCuenta), QStringLiteral("9000"));
    EXPECT_EQ(g.esEditable(f, col::kCuenta), c.editable);
    EXPECT_EQ(g.esEditable(f, col::kDebe), c.editable);
    // The grey background and esEditable have to agree, since the colour is how a person sees
    // which cells take typing. A closed cell has no background at all, not a different colour.
    EXPECT_EQ(g.fondo(f, col::kCuenta),
              c.editable ? std::optional<quint32>(color::kGrisEditable) : std::optional<quint32>());
}

INSTANTIATE_TEST_SUITE_P(Casos, Editabilidad,
                         ::testing::Values(CasoEditable{"cliente", "CL", {}, false},
                                           CasoEditable{"proveedorMinuscula", "pr", {}, false},
                                           CasoEditable{"cheque", {}, "ch", false},
                                           CasoEditable{"nulos", {}, {}, true},
                                           CasoEditable{"otraVistaYMedio", "XX", "EF", true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Carga, LosDatosDeIvaSoloConLibroYLaCeldaEnCian) {
    agregarLinea(e, linea(QStringLiteral("1110"), [&](LineaPrueba& l) {
                     l.tc = QStringLiteral("ZZZ");
                     l.cabNombre = QStringLiteral("X");
                 }));
    // The untaxed column adds two stored amounts, exempt 5 and not taxed 3, to show 8.00. The VAT
    // column adds four, 16 + 1 + 1 and a Null, and as in SQL the Null makes the whole sum Null, so
    // the cell is empty instead of showing 18.00.
    e.ejecutar(
        QStringLiteral("UPDATE MV_ASIENTOS SET LIVA_TIPO = 'C', LIVA_ImpNetoGrav = ?, Liva_Exento = ?, "
                       "Liva_ImpNetoNGrav = ?, Liva_ImpIVA = ?, Liva_ImpIVA2 = ?, Liva_ImpIVA3 = ?, "
                       "Liva_ImpIVA4 = NULL, LIVA_TOTAL = ? WHERE TC = 'ZZZ'"),
        {Moneda::desdeEntero(80).aVariant(), Moneda::desdeEntero(5).aVariant(),
         Moneda::desdeEntero(3).aVariant(), Moneda::desdeEntero(16).aVariant(),
         Moneda::desdeEntero(1).aVariant(), Moneda::desdeEntero(1).aVariant(),
         Moneda::desdeEntero(104).aVariant()});
    auto m = solo();
    m->CmdEjecutar_Click();
    const auto& g = m->MSFlexGrid1;
    const qint64 f = g.Rows() - 1;
    EXPECT_EQ(g.TextMatrix(f, col::kLibro), QStringLiteral("C"));
    EXPECT_EQ(g.TextMatrix(f, col::kNetoGrav), QStringLiteral("80.00"));
    EXPECT_EQ(g.TextMatrix(f, col::kNoGrav), QStringLiteral("8.00"));
    EXPECT_EQ(g.TextMatrix(f, col::kImpIva), QString());  // one Null term: the sum is Null
    EXPECT_EQ(g.TextMatrix(f, col::kTotal), QStringLiteral("104.00"));
    // The cyan depends on the line having VAT data and not on the cell having a figure: this cell
    // is empty and is coloured all the same.
    EXPECT_EQ(g.fondo(f, col::kImpIva), color::kCian);
    // The voucher's lines carry no book name: empty and white.
    EXPECT_EQ(g.TextMatrix(2, col::kLibro), QString());
    EXPECT_EQ(g.fondo(2, col::kImpIva), std::nullopt);
}

// With no matching line the grid keeps one blank row under the titles, marked Vacia, so two rows
// is its empty state. The totals are still worked out and read zero, and the progress notice ends
// closed.
TEST_F(Carga, SinResultadosQuedaUnaFilaVaciaYTotalesCero) {
    auto m = solo();
    m->TxtFields.fijarTexto(correccion::campo::kTC, QStringLiteral("XXX"));
    m->CmdEjecutar_Click();
    EXPECT_EQ(m->MSFlexGrid1.Rows(), 2);
    EXPECT_EQ(m->MSFlexGrid1.fila(1).tipo, TipoFila::Vacia);
    EXPECT_EQ(m->LblSuma.texto, QStringLiteral("Debe : 0.00\r\nHaber : 0.00\r\nDif : 0.00"));
    EXPECT_FALSE(m->LblSuma.roja);
    EXPECT_EQ(aviso.estado(), sesion::Dll_Display::Estado::Cerrado);
}

// One filter box, the text put in it and the number of lines that must remain. The database holds
// three lines in these cases, the two of FCC and one added by the test.
struct CasoFiltro {
    const char* nombre;
    int caja;
    const char* texto;
    qint64 lineas;  // line rows shown
};

class Filtros : public BaseCorreccion, public ::testing::WithParamInterface<CasoFiltro> {};

// The added line differs from the FCC ones in account, date, business unit and user, so a filter
// on one of those columns separates it from them. Its date carries a time of day and its unit is
// padded on the left to four characters, two details that a plain equality would miss.
TEST_P(Filtros, CadaCajaFiltraSuColumna) {
    const auto& c = GetParam();
    agregarLinea(e, linea(QStringLiteral("1130"), [&](LineaPrueba& l) {
                     l.tc = QStringLiteral("ZZZ");
                     l.fecha = QStringLiteral("2024-03-20 09:15:00");
                     l.unegocio = QStringLiteral("  22");
                     l.usuario = QStringLiteral("mariana");
                 }));
    auto m = solo();
    m->TxtFields.fijarTexto(c.caja, QString::fromLatin1(c.texto));
    m->CmdEjecutar_Click();
    qint64 lineas = 0;
    // The comparison adds 1 for a line row and 0 for a header, so the count doesn't depend on how
    // many vouchers are left.
    for (const auto& f : m->MSFlexGrid1.filas()) lineas += f.tipo == TipoFila::Linea;
    EXPECT_EQ(lineas, c.lineas);
}

// An upper date of 20/03/2024 keeps the line stamped 09:15 that day, while 19/03/2024 drops it.
// From account 1120 on there are 1130 and 2110; up to 1120 there is just 1110. The user matches on
// a part of the name, "rian" in "mariana", unit "22" finds the stored "  22", and letter "a" finds
// the three lines with "A".
INSTANTIATE_TEST_SUITE_P(
    Casos, Filtros,
    ::testing::Values(CasoFiltro{"ninguno", correccion::campo::kLetra, "", 3},
                      CasoFiltro{"soloFechaHastaIncluyeElDia", correccion::campo::kFechaHasta, "20/03/2024",
                                 3},
                      CasoFiltro{"soloFechaHasta", correccion::campo::kFechaHasta, "19/03/2024", 2},
                      CasoFiltro{"soloFechaDesde", correccion::campo::kFechaDesde, "16/03/2024", 1},
                      CasoFiltro{"cuentaDesde", correccion::campo::kCuentaDesde, "1120", 2},
                      CasoFiltro{"cuentaHasta", correccion::campo::kCuentaHasta, "1120", 1},
                      CasoFiltro{"usuarioContenido", correccion::campo::kUsuario, "rian", 1},
                      CasoFiltro{"unidadAlineada", correccion::campo::kUNegocio, "22", 1},
                      CasoFiltro{"letra", correccion::campo::kLetra, "a", 3}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Account 7777 isn't in the chart, so its line gets no row, yet its debit of 10 is in the total:
// 110.00 against 100.00. The totals after a query can therefore not be rebuilt by adding up the
// rows on screen.
TEST_F(Carga, UnaLineaSinCuentaNoSeVePeroCuentaEnLosTotales) {
    agregarLinea(e, linea(QStringLiteral("7777"), [&](LineaPrueba& l) {
                     l.importe = "10";
                     l.secuencia = 3;
                 }));
    auto m = solo();
    m->CmdEjecutar_Click();
    EXPECT_EQ(m->MSFlexGrid1.Rows(), 4);
    EXPECT_EQ(m->LblSuma.texto, QStringLiteral("Debe : 110.00\r\nHaber : 100.00\r\nDif : 10.00"));
    EXPECT_TRUE(m->LblSuma.roja);
}

// Passing true makes the totals come from the grid's cells, each rounded before it is added.
// Halves go to the even digit, so 100.005 counts as 100.00. With a credit of 99.996, which counts
// as 100.00, the difference is 0.00; subtracting first would leave 0.009 and show 0.01.
TEST_F(Carga, LosTotalesDeLaGrillaCuentanCadaCeldaRedondeada) {
    auto m = solo();
    m->CmdEjecutar_Click();
    m->MSFlexGrid1.fijarImporte(2, col::kDebe, *Moneda::parsear(u"100.005", '.', ','));
    m->MSFlexGrid1.fijarImporte(3, col::kHaber, *Moneda::parsear(u"90", '.', ','));
    m->CalculaDiferenciaDH(m->filtro(), true);
    EXPECT_EQ(m->LblSuma.texto, QStringLiteral("Debe : 100.00\r\nHaber : 90.00\r\nDif : 10.00"));
    EXPECT_TRUE(m->LblSuma.roja);
    m->MSFlexGrid1.fijarImporte(3, col::kHaber, *Moneda::parsear(u"99.996", '.', ','));
    m->CalculaDiferenciaDH(m->filtro(), true);
    EXPECT_EQ(m->LblSuma.texto, QStringLiteral("Debe : 100.00\r\nHaber : 100.00\r\nDif : 0.00"));
    EXPECT_FALSE(m->LblSuma.roja);
}

class Aviso : public BaseCorreccion, public ::testing::WithParamInterface<int> {};

TEST_P(Aviso, ElCancelDelAvisoPreguntaYLaRespuestaDecide) {
    const int respuesta = GetParam();
    // Each of the five lines has its own TC, T0 to T4, and so opens its own header. They sort
    // after FCC, which makes T0 the third line read and T1 the fourth.
    for (int i = 0; i < 5; ++i)
        agregarLinea(e, linea(QStringLiteral("1110"), [&](LineaPrueba& l) {
                         l.importe = "1";
                         l.secuencia = 1;
                         l.tc = QStringLiteral("T") + QString::number(i);
                     }));
    auto m = solo();
    // Totals taken over the still empty grid give the label a known text. The test later compares
    // against it to tell whether the load rewrote the label.
    m->CalculaDiferenciaDH(m->filtro(), true);
    const QString previo = m->LblSuma.texto;
    aviso.intervaloMs = 0;
    int llamadas = 0;
    bool ocupada = true;
    aviso.procesarEventos = [&] {
        // The flag stays true only if the session was busy at each yield. Should no yield happen,
        // Cancelar isn't pressed and no question appears, so the check on the number of messages
        // fails first.
        ocupada = ocupada && e.sesion().ocupacion.ocupado();
        if (++llamadas == 3) aviso.Cancelar();
    };
    // The question comes up inside CmdEjecutar_Click, so its answer has to be queued before the
    // call.
    e.dialogos.responder(respuesta);
    m->CmdEjecutar_Click();
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes().first().texto, correccion::mensajes::kDeseaCancelar);
    EXPECT_EQ(e.dialogos.mensajes().first().titulo, mensajes::kTituloAtencionSinTilde);
    if (respuesta == respuesta::kSi) {
        // Pressed during the third row, seen at the fourth: its header stays without its line.
        EXPECT_EQ(m->MSFlexGrid1.Rows(), 7);
        EXPECT_EQ(m->MSFlexGrid1.fila(6).tipo, TipoFila::Cabecera);
        EXPECT_EQ(m->LblSuma.texto, previo);
        EXPECT_TRUE(m->Picture1.dibujada);
    } else {
        // A refused cancel lets the load run to its end: the title row, three rows for FCC and two
        // for each of the five T vouchers, 1 + 3 + 10 = 14.
        EXPECT_EQ(m->MSFlexGrid1.Rows(), 14);
        EXPECT_EQ(aviso.titulo(), QString());  // reopened without a title
        EXPECT_NE(m->LblSuma.texto, previo);
        EXPECT_FALSE(m->Picture1.dibujada);
    }
    EXPECT_EQ(aviso.estado(), sesion::Dll_Display::Estado::Cerrado);
    // The window takes no input while the load yields; it does again afterwards.
    EXPECT_TRUE(ocupada);
    EXPECT_FALSE(e.sesion().ocupacion.ocupado());
}

INSTANTIATE_TEST_SUITE_P(Respuestas, Aviso, ::testing::Values(respuesta::kSi, respuesta::kNo),
                         [](const auto& info) { return info.param == respuesta::kSi ? "si" : "no"; });

TEST_F(Carga, ElModoInternoNoMuestraAvisoPeroDibujaLaTira) {
    int dibujos = 0;
    auto m = std::make_unique<Modelo>(e.sesion(), aviso);
    // AbrirInterno runs the query itself, so the counter must be connected before it. That is why
    // the model is built here by hand and not through interno(), which returns it already loaded.
    QObject::connect(&m->Picture1, &correccion::TiraProgreso::cambiada, [&] { ++dibujos; });
    m->AbrirInterno(QStringLiteral("FCC"), QStringLiteral("0001"), QStringLiteral("00000123"),
                    QStringLiteral("A"), QStringLiteral("15/03/2024"));
    EXPECT_EQ(m->MSFlexGrid1.Rows(), 4);
    EXPECT_EQ(aviso.titulo(), QStringLiteral("Procesando Datos"));  // never started
    EXPECT_GE(dibujos, 2);
    EXPECT_FALSE(m->Picture1.dibujada);
}

TEST_F(Carga, LaCuentaPrincipalSaleDelComprobanteODeLaLineaAnterior) {
    // IDCOMPROBANTE is branch, number and letter joined together: 0001, 00000123 and A. The TC has
    // blanks around it, like the lines after the UPDATE below, which has no WHERE and so must run
    // before the ZZZ lines are added.
    e.ejecutar(
        QStringLiteral("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, IDprovincia, DOCUMENTONUMERO) "
                       "VALUES (' FCC ', '000100000123A', '1110', 'B', '20-1')"));
    e.ejecutar(
        QStringLiteral("INSERT INTO TA_ESTADOS (Codigo, descripcion) VALUES ('B', 'Buenos Aires'), "
                       "('C', 'Cordoba')"));
    // A voucher typed with blanks around FCC, and an entry whose lines lack sequence 1.
    e.ejecutar(QStringLiteral("UPDATE MV_ASIENTOS SET TC = ' FCC '"));
    agregarLinea(e, linea(QStringLiteral("2110"), [&](LineaPrueba& l) {
                     l.secuencia = 2;
                     l.tc = QStringLiteral("ZZZ");
                     l.numeroAsiento = 99;
                 }));
    agregarLinea(e, linea(QStringLiteral("1130"), [&](LineaPrueba& l) {
                     l.secuencia = 3;
                     l.tc = QStringLiteral("ZZZ");
                     l.numeroAsiento = 99;
                 }));
    auto m = solo();
    m->fijarChkDatosCabecera(true);
    m->CmdEjecutar_Click();
    const auto& g = m->MSFlexGrid1;
    ASSERT_EQ(g.Cols(), 16);
    EXPECT_EQ(g.titulo(12), QStringLiteral("Cuenta principal"));
    ASSERT_EQ(g.Rows(), 7);
    // The text is built from the account's description, its code and the voucher's document
    // number. Row 3 is the line on 2110 and shows 1110 too, because the main account belongs to
    // the entry and not to the line.
    EXPECT_EQ(g.TextMatrix(2, 12), QStringLiteral("Caja(1110) Cuit:20-1"));
    EXPECT_EQ(g.TextMatrix(2, 13), QStringLiteral("Buenos Aires"));
    EXPECT_EQ(g.TextMatrix(3, 12), QStringLiteral("Caja(1110) Cuit:20-1"));
    // ZZZ has no sequence 1: the main account of the line before stays, with ZZZ's own voucher data.
    EXPECT_EQ(g.TextMatrix(5, 12), QStringLiteral("Caja(1110) Cuit:"));
    EXPECT_EQ(g.TextMatrix(6, 12), QStringLiteral("Caja(1110) Cuit:"));
    EXPECT_EQ(g.TextMatrix(6, 13), QString());

    // Unticked: 14 columns and nothing in 12 and 13.
    m->fijarChkDatosCabecera(false);
    m->CmdEjecutar_Click();
    EXPECT_EQ(m->MSFlexGrid1.Cols(), 14);
    EXPECT_EQ(m->MSFlexGrid1.titulo(12), QString());
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, 12), QString());
}

// Account 1110 has its own extra data here, province C and an empty document number. The empty
// number is shown as it is, with nothing after "Cuit:", and the province code becomes its
// description. Row 3 is the 2110 line, so these are the data of the main account and not of the
// row's own.
TEST_F(Carga, LosDatosAdicionalesDeLaCuentaReemplazanLosDelComprobante) {
    e.ejecutar(
        QStringLiteral("INSERT INTO MA_CUENTASADIC (codigo, provincia, NUMERO_DOCUMENTO) VALUES "
                       "('1110', 'C', '')"));
    e.ejecutar(QStringLiteral("INSERT INTO TA_ESTADOS (Codigo, descripcion) VALUES ('C', 'Cordoba')"));
    auto m = solo();
    m->fijarChkDatosCabecera(true);
    m->CmdEjecutar_Click();
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(3, 12), QStringLiteral("Caja(1110) Cuit:"));
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(3, 13), QStringLiteral("Cordoba"));
}

// The cells are compared as text: "10" comes before "1110" and "9" after "2110", where a numeric
// order would begin with 9. Headers are sorted as ordinary rows, so letters put them after the
// digits and they no longer stand above their lines.
TEST_F(Carga, ElOrdenDeColumnaEsDeTextoConLasCabeceras) {
    agregarCuenta(e, QStringLiteral("10"), QStringLiteral("Diez"));
    agregarCuenta(e, QStringLiteral("9"), QStringLiteral("Nueve"));
    agregarLinea(e, linea(QStringLiteral("9"), [&](LineaPrueba& l) { l.tc = QStringLiteral("ZZZ"); }));
    agregarLinea(e, linea(QStringLiteral("10"), [&](LineaPrueba& l) {
                     l.secuencia = 2;
                     l.tc = QStringLiteral("ZZZ");
                 }));
    auto m = solo();
    m->CmdEjecutar_Click();
    m->MSFlexGrid1_ClickTitulo(col::kCuenta);
    const auto& g = m->MSFlexGrid1;
    QStringList cuentas;
    for (qint64 f = 1; f < g.Rows(); ++f) cuentas << g.TextMatrix(f, col::kCuenta);
    EXPECT_EQ(cuentas, QStringList({"10", "1110", "2110", "9", "FCC 000100000123A", "ZZZ 000100000123A"}));
}

// An amount shows with the configured decimals, rounded as the totals count it, with the locale's
// decimal mark and no grouping.
TEST(GrillaAsientos, ElImporteSeMuestraConLosDecimalesConfigurados) {
    const QLocale coma(QLocale::Spanish, QLocale::Argentina);
    // Halves go to the even digit, so 0.005 gives 0.00 and 1234567.125 gives 1234567.12. An amount
    // that rounds to zero loses its minus sign, as -0.004 does, while -0.07 keeps it. With no
    // decimals the mark disappears as well: 100.4 is "100".
    const struct {
        const char* importe;
        int decimales;
        QLocale locale;
        const char* texto;
    } casos[] = {
        {"1500", 2, coma, "1500,00"},        {"1234.5", 2, coma, "1234,50"},
        {"-0.07", 2, QLocale::c(), "-0.07"}, {"0.005", 2, QLocale::c(), "0.00"},
        {"-0.004", 2, QLocale::c(), "0.00"}, {"1234567.125", 2, QLocale::c(), "1234567.12"},
        {"100.4", 0, QLocale::c(), "100"},   {"12.3456", 4, QLocale::c(), "12.3456"},
    };
    for (const auto& c : casos) {
        correccion::GrillaAsientos g;
        g.fijarLocale(c.locale);
        g.fijarDecimales(c.decimales);
        // The amount is parsed with a point whatever the case's locale is, so the locale affects
        // the shown text alone.
        EXPECT_EQ(g.textoImporte(*Moneda::parsear(QString::fromLatin1(c.importe), '.', ',')),
                  QString::fromUtf8(c.texto))
            << c.importe;
    }
}

}  // namespace
}  // namespace trelvada::prueba
