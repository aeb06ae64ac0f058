/*
 * Turns the raw bytes of a fixed-position bank file into movements. LectorLineas splits the input
 * into lines, DecodificarWindows1252 makes text of them, CortarRegistroDatanet cuts a line into
 * fields and LeerMovimientoDatanet checks and converts those. Decoding yields one character per
 * byte, which keeps the column positions true. A movement line gives either a complete movement or
 * a text naming the problem, never a partly filled movement.
 */
#include "import/DataNet.h"

#include "import/FmtNroAS400.h"
#include "import/Mensajes.h"
#include "platform/ClsUtilidades.h"

namespace trelvada::importacion {

namespace {

// Positions count from 1, as in the record's layout. Cutting "M01" at position 2 with width 3
// gives "01" and one blank, so callers can rely on the full width.
QString campo(QStringView linea, int posicion, int ancho) {
    QString r = linea.mid(posicion - 1).left(ancho).toString();
    if (r.size() < ancho) r += QString(ancho - r.size(), QLatin1Char(' '));
    return r;
}

// Takes ASCII digits only, where QChar::isDigit would also accept those of other scripts. Empty
// text is refused.
bool todoDigitos(QStringView t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

std::optional<QDate> fecha(int anio, int mes, int dia) {
    const QDate d(anio, mes, dia);
    if (!d.isValid()) return std::nullopt;
    return d;
}

int numero(QStringView t) {
    return t.toInt();
}

// Two-digit years as the box dates read them.
int siglo(int anio) {
    // 29 becomes 2029 and 30 becomes 1930.
    return anio + (anio < 30 ? 2000 : 1900);
}

}  // namespace

bool EsLineaMovimiento(QStringView linea) {
    return !linea.isEmpty() && (linea.front() == QLatin1Char('M') || linea.front() == QLatin1Char('m'));
}

RegistroDatanet CortarRegistroDatanet(QStringView linea) {
    linea = linea.left(130);
    RegistroDatanet r;
    r.TipoRegistro = campo(linea, 1, 1);
    r.CodigoBanco = campo(linea, 2, 3);
    r.CodigoCuenta = campo(linea, 5, 2);
    r.FechaMov = campo(linea, 7, 8);
    r.FechaVto = campo(linea, 15, 8);
    r.DebeHaber = campo(linea, 23, 1);
    r.Importe = campo(linea, 24, 17);
    r.Comprobante = campo(linea, 41, 12);
    r.Tc = campo(linea, 53, 3);
    r.Libre1 = campo(linea, 56, 8);
    r.Libre2 = campo(linea, 64, 3);
    r.Concepto = campo(linea, 67, 25);
    r.Libre3 = campo(linea, 92, 5);
    r.Libre4 = campo(linea, 97, 8);
    r.Libre5 = campo(linea, 105, 26);
    return r;
}

std::optional<QDate> LeerFechaDatanet(QStringView campo) {
    const QStringView t = campo.trimmed();
    if (t.size() == 8 && todoDigitos(t)) {
        const int anio = numero(t.left(4));
        // The year range tells the two eight-digit orders apart. "15032024" starts with 1503, so
        // it is read as 15 March 2024. "20051999" starts with a plausible 2005, but month 19 fails
        // and it falls through to 20 May 1999. No text fits both orders, since a year from 1900 to
        // 2099 in the last four places would mean month 19 or 20.
        if (anio >= 1900 && anio <= 2099) {
            if (auto d = fecha(anio, numero(t.mid(4, 2)), numero(t.mid(6, 2)))) return d;
        }
        const int anio2 = numero(t.mid(4, 4));
        if (anio2 >= 1900 && anio2 <= 2099) return fecha(anio2, numero(t.mid(2, 2)), numero(t.left(2)));
        return std::nullopt;
    }
    if (t.size() == 6 && todoDigitos(t))
        return fecha(siglo(numero(t.mid(4, 2))), numero(t.mid(2, 2)), numero(t.left(2)));
    return ClsUtilidades::FechaSQL(t.toString());
}

LecturaDatanet LeerMovimientoDatanet(const RegistroDatanet& registro) {
    LecturaDatanet r;
    const auto fechaMov = LeerFechaDatanet(registro.FechaMov);
    std::optional<QDate> vencimiento;
    // A blank due date is allowed and stays empty; one that is filled in but unreadable refuses
    // the whole line.
    const bool sinVencimiento = QStringView(registro.FechaVto).trimmed().isEmpty();
    if (!sinVencimiento) vencimiento = LeerFechaDatanet(registro.FechaVto);
    if (!fechaMov || (!sinVencimiento && !vencimiento)) {
        r.problema = fechaMov ? mensajes::vencimientoIlegible(registro.FechaVto)
                              : mensajes::fechaIlegible(registro.FechaMov);
        return r;
    }
    // The field holds seventeen digits and nothing else: a sign, a mark or a letter in it would
    // read as another amount.
    if (registro.Importe.size() != 17 || !todoDigitos(registro.Importe)) {
        r.problema = mensajes::importeIlegible(registro.Importe);
        return r;
    }
    // The last two digits are the cents: "00000000000012345" stands for 123.45. The point is fixed
    // as the decimal mark, so the result does not depend on the machine's locale.
    const QString texto = FormatoNroAS400(registro.Importe, 15, 2);
    bool fuera = false;
    const auto importe = Moneda::parsear(texto, QLatin1Char('.'), QChar(), &fuera);
    if (!importe) {
        // Seventeen digits of cents reach past the money range: such a line is refused, naming it.
        r.problema = fuera ? mensajes::importeFueraDeRango(texto.trimmed()) : mensajes::kProblemaImporte;
        return r;
    }
    MovimientoDatanet m;
    m.fechaMov = *fechaMov;
    m.vencimiento = vencimiento;
    m.tc = ClsUtilidades::CodigoAncho(registro.Tc, 4);
    m.comprobante = registro.Comprobante;
    m.concepto = registro.Concepto;
    // The sign comes from this mark alone, as the amount field is all digits: 123.45 marked D or d
    // is stored as -123.45.
    const bool debito = registro.DebeHaber.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
    m.importe = debito ? -*importe : *importe;
    r.movimiento = m;
    return r;
}

QString DecodificarWindows1252(QByteArrayView bytes) {
    // 0x80-0x9F differ from Latin-1; the five unassigned codes keep their Latin-1 value.
    static const char16_t k80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString r(bytes.size(), Qt::Uninitialized);
    QChar* d = r.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(k80[b - 0x80]) : QChar(b);
    }
    return r;
}

// Replaces the buffer, so views handed out earlier stop being valid. A read error also yields an
// empty buffer and ends the walk like the end of the file.
bool LectorLineas::llenar() {
    buffer_ = entrada_.read(64 * 1024);
    pos_ = 0;
    return !buffer_.isEmpty();
}

// "AB\r\nCD" gives "AB", then "CD", then false. The result points into buffer_ when the line lies
// within one read, and into linea_ when it was pieced together from several.
bool LectorLineas::siguiente(QByteArrayView& linea) {
    linea_.resize(0);  // keeps its room for the next line that spans two reads
    bool hayLinea = false;
    for (;;) {
        if (pos_ >= buffer_.size() && !llenar()) break;
        // Read through the constant view: indexing the buffer itself would check its sharing per byte.
        const char* datos = buffer_.constData();
        // The LF of a CR LF pair is dropped only now, because it may arrive with a later read. It
        // happens before hayLinea is set, so a final CR LF opens no extra line; the loop restarts
        // because the skip may have used up the buffer.
        if (crPendiente_) {
            crPendiente_ = false;
            if (datos[pos_] == '\n') ++pos_;
            continue;
        }
        hayLinea = true;
        qsizetype fin = pos_;
        while (fin < buffer_.size() && datos[fin] != '\r' && datos[fin] != '\n') ++fin;
        // Only the kept part is limited; fin still runs to the line's real end. With a limit of 10
        // and 8 bytes kept, 2 more are taken and the rest is passed over.
        const qsizetype cabe = std::max<qsizetype>(0, largoMaximo_ - linea_.size());
        const QByteArrayView parte(datos + pos_, std::min(cabe, fin - pos_));
        if (fin < buffer_.size()) {
            // A line wholly inside this read is handed out where it stands: the buffer stays until
            // the next call.
            if (linea_.isEmpty()) {
                linea = parte;
            } else {
                linea_.append(parte);
                linea = linea_;
            }
            crPendiente_ = datos[fin] == '\r';
            pos_ = fin + 1;
            ++numero_;
            return true;
        }
        // The bytes must be copied before the next read overwrites the buffer they stand in.
        linea_.append(parte);
        pos_ = fin;
    }
    // Bytes seen since the last line end form a final line; without any, the input is finished.
    if (!hayLinea) return false;
    ++numero_;
    linea = linea_;
    return true;
}

}  // namespace trelvada::importacion
