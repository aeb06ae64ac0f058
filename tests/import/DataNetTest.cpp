/*
 * Checks the path of a bank file from raw bytes to movements. LectorLineas splits the input into
 * lines, CortarRegistroDatanet cuts a line into fixed columns, and LeerMovimientoDatanet turns
 * those columns into a dated, signed movement or into a message saying what could not be read. The
 * number, date and character conversions are also tested on their own, mostly at their limits.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include "import/DataNet.h"
#include "import/FmtNroAS400.h"
#include "import/Mensajes.h"

namespace trelvada::importacion {
namespace {

// enteros and decimales are the character counts of the two parts of the field. The text carries
// no decimal point of its own in the usual case; the split between the parts supplies it.
struct CasoFormato {
    const char* nombre;
    const char* texto;
    int enteros;
    int decimales;
    const char* esperado;
};

class Formato : public ::testing::TestWithParam<CasoFormato> {};

// The first character of the result is the sign place, a blank or a minus. Leading zeros go, even
// the one before the point, and so do trailing decimal zeros and a point left with nothing after
// it.
TEST_P(Formato, LeeElNumeroInicialYLoEscribeSinCerosSobrantes) {
    const auto& c = GetParam();
    EXPECT_EQ(FormatoNroAS400(QString::fromUtf8(c.texto), c.enteros, c.decimales),
              QString::fromUtf8(c.esperado));
}

// With 15 and 2, 00000000001234567 splits into 000000000012345 and 67 and gives 12345.67. A sign
// uses up one of the integer places: -0005 with 3 and 2 splits into -00 and 05, giving -.05.
// Blanks, tabs and line feeds are skipped, a letter ends the number, and text without a number
// gives 0. A text too short to reach the decimals is read as a whole number, so 123 stays 123.
INSTANTIATE_TEST_SUITE_P(
    Casos, Formato,
    ::testing::Values(
        CasoFormato{"ochoYDos", "0000012345", 8, 2, " 123.45"},
        CasoFormato{"diezSinDecimales", "0000012345", 10, 0, " 12345"}, CasoFormato{"vacio", "", 15, 2, " 0"},
        CasoFormato{"campoDatanet", "00000000001234567", 15, 2, " 12345.67"},
        CasoFormato{"medioSinCeroInicial", "00000000000000050", 15, 2, " .5"},
        CasoFormato{"enteroSinPunto", "00000000000010000", 15, 2, " 100"},
        CasoFormato{"diecisieteCifrasExactas", "12345678901234567", 15, 2, " 123456789012345.67"},
        CasoFormato{"blancosYSignoDondeSea", "  -0012 34", 8, 2, "-12.34"},
        CasoFormato{"signoMas", "+5", 2, 0, " 5"}, CasoFormato{"segundoPuntoCorta", "12.5", 4, 2, " 12.5"},
        CasoFormato{"letrasCortan", " 7x9", 4, 0, " 7"}, CasoFormato{"sinNumero", "abc", 3, 0, " 0"},
        CasoFormato{"menosCero", "-000", 4, 0, " 0"},
        CasoFormato{"negativoMenorQueUno", "-0005", 3, 2, "-.05"},
        CasoFormato{"tabuladorYSalto", "1\t2\n3", 5, 0, " 123"},
        CasoFormato{"cortoParaLosDecimales", "123", 15, 2, " 123"},
        CasoFormato{"digitosNegativos", "123", -1, -4, " 0"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A movement line of the bank service built field by field.
QString linea(const QString& codigo, const QString& fecha, const QString& vto, const QString& dh,
              const QString& importe, const QString& comprobante, const QString& tc,
              const QString& concepto) {
    // leftJustified pads but does not cut, so an argument longer than its column would shift all
    // the columns after it.
    QString l = QStringLiteral("M") + codigo.leftJustified(5) + fecha.leftJustified(8) +
                vto.leftJustified(8) + dh.leftJustified(1) + importe.leftJustified(17) +
                comprobante.leftJustified(12) + tc.leftJustified(3) + QString(11, QLatin1Char(' ')) +
                concepto.leftJustified(25);
    // The fields above add up to 91 characters; 39 more complete a line of 130.
    return l + QString(39, QLatin1Char('X'));
}

TEST(RegistroDatanet, CortaCadaCampoEnSuPosicion) {
    const QString l =
        linea(QStringLiteral("01107"), QStringLiteral("20240315"), QStringLiteral("20240320"),
              QStringLiteral("D"), QStringLiteral("00000000001234567"), QStringLiteral("000000004711"),
              QStringLiteral("CH"), QStringLiteral("PAGO PROVEEDOR"));
    const RegistroDatanet r = CortarRegistroDatanet(l);
    EXPECT_EQ(r.TipoRegistro, QStringLiteral("M"));
    EXPECT_EQ(r.codigo(), QStringLiteral("01107"));
    EXPECT_EQ(r.FechaMov, QStringLiteral("20240315"));
    EXPECT_EQ(r.FechaVto, QStringLiteral("20240320"));
    EXPECT_EQ(r.DebeHaber, QStringLiteral("D"));
    EXPECT_EQ(r.Importe, QStringLiteral("00000000001234567"));
    EXPECT_EQ(r.Comprobante, QStringLiteral("000000004711"));
    // Columns keep their padding at this stage, so a two-letter type still comes out three
    // characters wide.
    EXPECT_EQ(r.Tc, QStringLiteral("CH "));
    EXPECT_EQ(r.Concepto, QStringLiteral("PAGO PROVEEDOR           "));
    EXPECT_EQ(r.Libre5, QString(26, QLatin1Char('X')));
}

TEST(RegistroDatanet, UnaLineaCortaLeeBlancosYNadaPasaDeLaPosicion130) {
    // The text has 14 characters and ends exactly after the movement date. The later columns come
    // back as blanks of full width, so callers can rely on their size.
    const RegistroDatanet corta = CortarRegistroDatanet(u"M0110720240315");
    EXPECT_EQ(corta.FechaMov, QStringLiteral("20240315"));
    EXPECT_EQ(corta.FechaVto, QString(8, QLatin1Char(' ')));
    EXPECT_EQ(corta.Importe, QString(17, QLatin1Char(' ')));
    EXPECT_EQ(corta.Concepto.size(), 25);

    const QString larga = QString(130, QLatin1Char('A')) + QStringLiteral("ZZZ");
    EXPECT_EQ(CortarRegistroDatanet(larga).Libre5, QString(26, QLatin1Char('A')));
}

struct CasoMovimiento {
    const char* nombre;
    const char* marca;
    const char* importe;
    const char* esperado;  // diezmilesimos as text
};

class SignoDatanet : public ::testing::TestWithParam<CasoMovimiento> {};

// D in either case makes the amount negative. Any other mark tried here, C or a blank, leaves it
// positive.
TEST_P(SignoDatanet, ElDebitoVaNegativo) {
    const auto& c = GetParam();
    const auto l = LeerMovimientoDatanet(CortarRegistroDatanet(
        linea(QStringLiteral("01107"), QStringLiteral("20240315"), QString(), QString::fromUtf8(c.marca),
              QString::fromUtf8(c.importe), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("X"))));
    ASSERT_TRUE(l.movimiento) << l.problema.toStdString();
    // textoPlano(2) writes both decimals, so 50 hundredths read 0.50 here, while FormatoNroAS400
    // gives .5 for the same digits.
    EXPECT_EQ(l.movimiento->importe.textoPlano(2), QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SignoDatanet,
    ::testing::Values(CasoMovimiento{"debito", "D", "00000000001234567", "-12345.67"},
                      CasoMovimiento{"debitoMinuscula", "d", "00000000001234567", "-12345.67"},
                      CasoMovimiento{"credito", "C", "00000000001234567", "12345.67"},
                      CasoMovimiento{"marcaBlanca", " ", "00000000000000050", "0.50"},
                      CasoMovimiento{"cien", "C", "00000000000010000", "100.00"},
                      CasoMovimiento{"diecisieteCifras", "D", "12345678901234567", "-123456789012345.67"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(MovimientoDatanet, GuardaLosCamposComoVienenConElTipoAlineado) {
    const auto l = LeerMovimientoDatanet(CortarRegistroDatanet(
        linea(QStringLiteral("01107"), QStringLiteral("15032024"), QString(), QStringLiteral("C"),
              QStringLiteral("00000000000000100"), QStringLiteral("4711"), QStringLiteral("1"),
              QStringLiteral("DEPOSITO"))));
    ASSERT_TRUE(l.movimiento);
    EXPECT_EQ(l.movimiento->fechaMov, QDate(2024, 3, 15));
    // A blank due date means there is none and is not a problem, unlike a blank movement date or a
    // due date that cannot be read.
    EXPECT_FALSE(l.movimiento->vencimiento);
    // The type arrives as "1" followed by two blanks and is stored right-aligned in four
    // characters. The voucher and the concept keep the padding of their columns.
    EXPECT_EQ(l.movimiento->tc, QStringLiteral("   1"));
    EXPECT_EQ(l.movimiento->comprobante, QStringLiteral("4711        "));
    EXPECT_EQ(l.movimiento->concepto, QStringLiteral("DEPOSITO").leftJustified(25));
}

TEST(MovimientoDatanet, UnaFechaIlegibleOUnImporteDesbordadoNoSeGuardan) {
    // 20241345 fails in both eight-digit orders: read from the year, the month is 13; read from
    // the day, the month is 24.
    const auto fecha = LeerMovimientoDatanet(CortarRegistroDatanet(
        linea(QStringLiteral("01107"), QStringLiteral("20241345"), QString(), QStringLiteral("C"),
              QStringLiteral("1"), QString(), QString(), QString())));
    EXPECT_FALSE(fecha.movimiento);
    EXPECT_EQ(fecha.problema, mensajes::fechaIlegible(QStringLiteral("20241345")));
    // The amount "1" is not seventeen digits either, yet the message is about the due date, so the
    // dates are checked before the amount. The message quotes the column with its padding.
    const auto vto = LeerMovimientoDatanet(CortarRegistroDatanet(
        linea(QStringLiteral("01107"), QStringLiteral("20240315"), QStringLiteral("XX"), QStringLiteral("C"),
              QStringLiteral("1"), QString(), QString(), QString())));
    EXPECT_EQ(vto.problema, mensajes::vencimientoIlegible(QStringLiteral("XX      ")));
    // The digits are valid but the value is too large to store. The signed cases above show that
    // 123456789012345.67 still fits.
    const auto importe = LeerMovimientoDatanet(CortarRegistroDatanet(
        linea(QStringLiteral("01107"), QStringLiteral("20240315"), QString(), QStringLiteral("C"),
              QStringLiteral("99999999999999999"), QString(), QString(), QString())));
    EXPECT_EQ(importe.problema, mensajes::importeFueraDeRango(QStringLiteral("999999999999999.99")));
}

// The amount field holds seventeen digits: anything else would read as another amount.
TEST(MovimientoDatanet, UnImporteConOtraCosaQueCifrasSeRechazaNombrandolo) {
    // FormatoNroAS400 alone would accept these: it stops at the x, skips blanks and reads a sign.
    // The field therefore has to be checked before it is converted. The shorter texts reach it
    // padded to 17 with blanks, which are refused too.
    for (const char* campo : {"0000000000001x000", "-0000000000001000", "ABC", "", "00000000000 1000"}) {
        SCOPED_TRACE(campo);
        const auto l = LeerMovimientoDatanet(CortarRegistroDatanet(linea(
            QStringLiteral("01107"), QStringLiteral("20240315"), QString(), QStringLiteral("C"),
            QString::fromLatin1(campo), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("X"))));
        EXPECT_FALSE(l.movimiento);
        EXPECT_EQ(l.problema, mensajes::importeIlegible(QString::fromLatin1(campo).leftJustified(17)));
    }
}

TEST(FechaDatanet, AceptaLasFormasDeOchoCaracteres) {
    // The year-first and day-first orders do not collide here: taken from the day, 20240315 would
    // have month 24. A two-digit year 24 is read as 2024, and a date that is not in the calendar,
    // such as 31 February, gives no date.
    EXPECT_EQ(LeerFechaDatanet(u"20240315"), QDate(2024, 3, 15));
    EXPECT_EQ(LeerFechaDatanet(u"15032024"), QDate(2024, 3, 15));
    EXPECT_EQ(LeerFechaDatanet(u"150324  "), QDate(2024, 3, 15));
    EXPECT_EQ(LeerFechaDatanet(u"15/03/24"), QDate(2024, 3, 15));
    EXPECT_FALSE(LeerFechaDatanet(u"31022024"));
    EXPECT_FALSE(LeerFechaDatanet(u"        "));
    EXPECT_FALSE(LeerFechaDatanet(u"2024-3-1"));
}

// Collects the lines of a text held in memory. The buffer reads from contenido without copying it,
// so the parameter is taken by value and lives as long as the reader.
QStringList lineas(QByteArray contenido, qsizetype largoMaximo = 4096) {
    QBuffer buffer(&contenido);
    buffer.open(QIODevice::ReadOnly);
    LectorLineas lector(buffer, largoMaximo);
    QStringList r;
    // The view may point into the reader's own buffer, so each line is copied before the next call
    // can overwrite it.
    QByteArrayView l;
    while (lector.siguiente(l)) r << QString::fromLatin1(l.toByteArray());
    EXPECT_EQ(lector.numeroLinea(), r.size());
    return r;
}

TEST(LectorLineas, SeparaPorCrLfLfOCr) {
    EXPECT_EQ(lineas("uno\r\ndos\ntres\rcuatro\r\n\r\nseis"),
              (QStringList{"uno", "dos", "tres", "cuatro", "", "seis"}));
}

TEST(LectorLineas, UnFinDeLineaAlFinalNoAbreOtraLinea) {
    EXPECT_EQ(lineas("a\r\n"), QStringList{"a"});
    EXPECT_EQ(lineas("a\r"), QStringList{"a"});
    EXPECT_TRUE(lineas("").isEmpty());
    // A lone line end closes one empty line, whereas empty input has no lines at all.
    EXPECT_EQ(lineas("\n"), QStringList{""});
}

TEST(LectorLineas, UnCrLfPartidoEntreDosLecturasEsUnSoloFin) {
    // The file is read in pieces of 64 KiB: the CR ends the first piece, the LF starts the next.
    QByteArray b(64 * 1024 - 1, 'a');
    // The first piece holds 65535 letters and the CR. If the LF were taken as a second line end,
    // an empty line would appear and the count would be 4.
    b += "\r\nb\r\nc";
    const QStringList r = lineas(b);
    ASSERT_EQ(r.size(), 3);
    // The long line is cut to the default limit of 4096, and the rest of it is dropped without
    // affecting the next line.
    EXPECT_EQ(r[0].size(), 4096);
    EXPECT_EQ(r[1], QStringLiteral("b"));
    EXPECT_EQ(r[2], QStringLiteral("c"));
}

TEST(LectorLineas, UnaLineaPartidaEntreDosLecturasSaleEnteraYLasDemasSiguen) {
    // Lines inside one piece are handed out from it; the one across the 64 KiB boundary is joined.
    QByteArray b(64 * 1024 - 3, 'a');
    // The letters and the first line end fill 65534 bytes, so "bc" closes the first piece and
    // "def" opens the second. The limit is raised to 64 KiB so that the first line is not cut.
    b += "\nbcdef\nghi\n";
    const QStringList r = lineas(b, 64 * 1024);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0], QString(64 * 1024 - 3, QLatin1Char('a')));
    EXPECT_EQ(r[1], QStringLiteral("bcdef"));
    EXPECT_EQ(r[2], QStringLiteral("ghi"));
}

TEST(LectorLineas, DeUnaLineaSinFinGuardaSoloElPrincipio) {
    QByteArray b(3 * 64 * 1024 + 17, 'z');
    b.prepend("M12345");
    b += "\nsiguiente";
    // Only 130 characters are kept: the 6 of the prefix and 124 letters. The remainder runs across
    // several pieces and must be skipped up to the line end, so that the next line starts clean.
    const QStringList r = lineas(b, 130);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0], QStringLiteral("M12345") + QString(124, QLatin1Char('z')));
    EXPECT_EQ(r[1], QStringLiteral("siguiente"));
}

TEST(Windows1252, DecodificaLosCaracteresPropios) {
    // Bytes 80, 93 and 94 are the euro sign and the curly quotes in Windows-1252 but control
    // characters in Latin-1, so a Latin-1 conversion would fail here. A hex escape takes in every
    // hex digit after it; the blank after \x80 keeps the letter a out of it.
    const QByteArray bytes("\x80 a\xF1o \x93x\x94");
    EXPECT_EQ(DecodificarWindows1252(bytes), QString::fromUtf8("€ año “x”"));
}

}  // namespace
}  // namespace trelvada::importacion
