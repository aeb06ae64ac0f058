/*
 * Stores and looks up query definitions in a file of fixed-length records, and column widths in a
 * separate text file. CodificarRegistro and LeerRegistros are the two directions of the record
 * format, and both rely on one character being one byte. Writers place each record on a multiple
 * of kLargoRegistro, which is what lets CamposConsulta read record by record without a header or
 * index. The width file is instead rebuilt in memory and replaced. DefinicionesTropa uses both
 * paths, the record first and the widths only if that succeeded.
 */
#include "tools/ConsultasKxd.h"

#include <QFile>
#include <QSaveFile>

#include "platform/Carpetas.h"
#include "platform/Error.h"
#include "platform/Mensajes.h"
#include "tools/Mensajes.h"

namespace trelvada::herramientas {

namespace {

// These widths and the closing CR LF must add up to kLargoRegistro: 100 + 100 + 500 + 500 + 2 =
// 1202. Changing one shifts every later field and makes existing files unreadable.
constexpr int kTitulo = 100;
constexpr int kTabla = 100;
constexpr int kCampos = 500;
constexpr int kExtra = 500;

// Windows-1252 at 0x80..0x9F; the other bytes are Latin-1. Unused positions map to themselves.
constexpr char16_t kAlto1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Gives exactly one byte per UTF-16 unit, with "?" for what the code page lacks, so field widths
// never shift. The euro sign, U+20AC, sits at index 0 of the table and becomes 0x80; a character
// stored as a surrogate pair becomes two question marks.
char aByte(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (kAlto1252[i] == u) return static_cast<char>(0x80 + i);
    return '?';
}

// The inverse of aByte. The length is explicit because fields have no terminator, and padding or
// zero bytes are kept, so the result has exactly `largo` characters.
QString desdeBytes(const char* datos, int largo) {
    QString r(largo, QChar());
    for (int i = 0; i < largo; ++i) {
        const auto b = static_cast<unsigned char>(datos[i]);
        r[i] = (b >= 0x80 && b < 0xA0) ? QChar(kAlto1252[b - 0x80]) : QChar(b);
    }
    return r;
}

// Adds exactly `ancho` bytes whatever the value's length: CLIENTES in a field of 100 is 8 letters
// and 92 blanks.
void ponerCampo(QByteArray& destino, const QString& valor, int ancho) {
    QByteArray b(ancho, ' ');
    const int n = std::min<qsizetype>(valor.size(), ancho);
    for (int i = 0; i < n; ++i) b[i] = aByte(valor[i]);
    destino += b;
}

// Removes zero and 0xFF characters as well as the blank padding, since either would make the name
// comparison fail. The entry stored as "V_TA_Tareas  " is therefore found as V_TA_Tareas.
QString tablaDe(const RegistroConsulta& r) {
    QString t = r.tabla;
    t.remove(QChar(0)).remove(QChar(0xFF));
    return t.trimmed();
}

}  // namespace

QString ArchivoConsultas() {
    return Carpetas::archivoDelPrograma(QStringLiteral("consultas.kxd"));
}
QString ArchivoAnchosConsulta() {
    return Carpetas::archivoDelPrograma(QStringLiteral("CONSULTASLEN.KXD"));
}

QByteArray CodificarRegistro(const RegistroConsulta& r) {
    QByteArray b;
    b.reserve(kLargoRegistro);
    ponerCampo(b, r.titulo, kTitulo);
    ponerCampo(b, r.tabla, kTabla);
    ponerCampo(b, r.campos, kCampos);
    ponerCampo(b, r.extra, kExtra);
    // Counts towards the record length, but the readers skip these two bytes without checking
    // them.
    b += "\r\n";
    return b;
}

std::vector<RegistroConsulta> LeerRegistros(const QByteArray& contenido) {
    std::vector<RegistroConsulta> r;
    // Integer division drops a partial tail: 2500 bytes give 2 records, and the last 96 bytes are
    // ignored.
    const qint64 total = contenido.size() / kLargoRegistro;
    r.reserve(static_cast<size_t>(total));
    for (qint64 i = 0; i < total; ++i) {
        const char* p = contenido.constData() + i * kLargoRegistro;
        // The fields start at offsets 0, 100, 200 and 700 of the record, in the order
        // CodificarRegistro writes them.
        r.push_back({desdeBytes(p, kTitulo), desdeBytes(p + kTitulo, kTabla),
                     desdeBytes(p + kTitulo + kTabla, kCampos),
                     desdeBytes(p + kTitulo + kTabla + kCampos, kExtra)});
    }
    return r;
}

void AgregarRegistroConsulta(const QString& archivo, const RegistroConsulta& registro) {
    QFile f(archivo);
    // ReadWrite creates a missing file but does not truncate an existing one, so earlier records
    // stay.
    if (!f.open(QIODevice::ReadWrite))
        throw ErrorTrelvada(errores::kArchivo, mensajes::noSePuedeAbrir(archivo, f.errorString()),
                            QStringLiteral("ConsultasKxd"));
    // Rounds down to a record boundary: at 2500 bytes this gives 2404. Appending at the raw end
    // would put this record and all later ones out of step for the readers.
    const qint64 posicion = f.size() / kLargoRegistro * kLargoRegistro;
    const QByteArray bytes =
        CodificarRegistro({registro.titulo.trimmed(), registro.tabla, registro.campos.trimmed(), QString()});
    // The flush belongs to the test: a buffered write can succeed and fail only when it reaches
    // the disk, and the destructor could not report that.
    if (!f.seek(posicion) || f.write(bytes) != bytes.size() || !f.flush())
        throw ErrorTrelvada(errores::kArchivo,
                            trelvada::mensajes::noSePuedeEscribir(archivo, f.errorString()),
                            QStringLiteral("ConsultasKxd"));
}

void CrearDefinicionesConsulta(const QString& archivo) {
    // The order within each field list matters, because CamposConsulta returns the first name as
    // primerCampo.
    static const RegistroConsulta definiciones[] = {
        {QStringLiteral("ARTICULOS"),
         QStringLiteral("V_MA_ARTICULOS"),
         QStringLiteral("|DESCRIPCION|IDARTICULO|"),
         {}},
        {QStringLiteral("CLIENTES"),
         QStringLiteral("VT_CLIENTES"),
         QStringLiteral("|RAZON_SOCIAL|CODIGO|CONTACTO|"),
         {}},
        {QStringLiteral("PROVEEDORES"),
         QStringLiteral("VT_PROVEEDORES"),
         QStringLiteral("|RAZON_SOCIAL|CODIGO|"),
         {}},
        {QStringLiteral("CONTACTOS"),
         QStringLiteral("MA_CONTACTOS"),
         QStringLiteral("|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"),
         {}},
        {QStringLiteral("VENDEDORES"),
         QStringLiteral("V_TA_VENDEDORES"),
         QStringLiteral("|NOMBRE|IDVENDEDOR|"),
         {}},
        {QStringLiteral("TECNICOS"),
         QStringLiteral("V_TA_TECNICOS"),
         QStringLiteral("|NOMBRE|IDTECNICO|"),
         {}},
        {QStringLiteral("MANTENIMIENTOS"),
         QStringLiteral("V_MA_MANTENIMIENTOS"),
         QStringLiteral("|DESCRIPCION|CODIGO|"),
         {}},
        {QStringLiteral("CUENTAS"), QStringLiteral("MA_CUENTAS"), QStringLiteral("|DESCRIPCION|CODIGO|"), {}},
        {QStringLiteral("TAREAS"),
         QStringLiteral("V_TA_Tareas  "),
         QStringLiteral("|Descripcion|IdTarea|"),
         {}},
        {QStringLiteral("UnidadNegocio"),
         QStringLiteral("V_TA_UnidadNegocio"),
         QStringLiteral("|Descripcion|Codigo|"),
         {}},
        {QStringLiteral("DEPOSITO"),
         QStringLiteral("V_TA_DEPOSITO"),
         QStringLiteral("|Descripcion|IdDeposito|"),
         {}},
    };
    QFile f(archivo);
    // Existing content is kept here too; on a file that already has records, the definitions are
    // added after them.
    if (!f.open(QIODevice::ReadWrite))
        throw ErrorTrelvada(errores::kArchivo, mensajes::noSePuedeAbrir(archivo, f.errorString()),
                            QStringLiteral("ConsultasKxd"));
    for (const auto& d : definiciones) {
        // Worked out again for each definition because the file grows: on an empty file the
        // positions are 0, 1202, 2404 and so on.
        const qint64 posicion = f.size() / kLargoRegistro * kLargoRegistro;
        const QByteArray bytes =
            CodificarRegistro({d.titulo.trimmed(), d.tabla, d.campos.trimmed(), QString()});
        if (!f.seek(posicion) || f.write(bytes) != bytes.size())
            throw ErrorTrelvada(errores::kArchivo,
                                trelvada::mensajes::noSePuedeEscribir(archivo, f.errorString()),
                                QStringLiteral("ConsultasKxd"));
    }
    if (!f.flush())
        throw ErrorTrelvada(errores::kArchivo,
                            trelvada::mensajes::noSePuedeEscribir(archivo, f.errorString()),
                            QStringLiteral("ConsultasKxd"));
}

void CamposConsulta(const QString& tabla, QString& campos, QString& primerCampo, bool mostrarStock,
                    const QString& archivo) {
    // Cleared at the start, so an empty value on return tells the caller that no record supplied a
    // first column.
    primerCampo.clear();
    const QString buscada = tabla.trimmed();
    if (QFile::exists(archivo)) {
        QFile f(archivo);
        if (!f.open(QIODevice::ReadOnly))
            throw ErrorTrelvada(errores::kArchivo,
                                trelvada::mensajes::noSePuedeLeer(archivo, f.errorString()),
                                QStringLiteral("ConsultasKxd"));
        const bool esStk = buscada.compare(QLatin1String("STK_MA_ARTICULOS"), Qt::CaseInsensitive) == 0;
        const bool esVMa = buscada.compare(QLatin1String("V_MA_ARTICULOS"), Qt::CaseInsensitive) == 0;
        for (;;) {
            const QByteArray bytes = f.read(kLargoRegistro);
            // A short read means the end of the file or a partial last record; both end the
            // search.
            if (bytes.size() < kLargoRegistro) break;
            const RegistroConsulta r = LeerRegistros(bytes).front();
            const QString s = tablaDe(r);
            const bool propia = s.compare(buscada, Qt::CaseInsensitive) == 0;
            // For STK_MA_ARTICULOS, its own record and the V_MA_ARTICULOS one both qualify, and
            // whichever stands first in the file is used.
            const bool deArticulos =
                !propia && esStk && s.compare(QLatin1String("V_MA_ARTICULOS"), Qt::CaseInsensitive) == 0;
            if (!propia && !deArticulos) continue;

            QString c = r.campos;
            if (esStk || esVMa) {
                c = c.trimmed();
                // The final bar must go before the replacement, or it would turn into a table
                // prefix with no column after it, which the comma check below would miss.
                // "|DESCRIPCION|IDARTICULO|" ends as
                // "V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO".
                if (c.endsWith(QLatin1Char('|'))) c.chop(1);
                c.replace(QLatin1Char('|'),
                          esStk ? QStringLiteral(",STK_MA_ARTICULOS.") : QStringLiteral(",V_MA_ARTICULOS."));
                c = c.trimmed();
            } else {
                c.replace(QLatin1Char('|'), QLatin1Char(','));
                // Without this trim the field's blank padding would hide the last comma from the
                // test below. "|NOMBRE|IDVENDEDOR|" ends as "NOMBRE,IDVENDEDOR".
                c = c.trimmed();
            }
            if (c.startsWith(QLatin1Char(','))) c.remove(0, 1);
            if (c.endsWith(QLatin1Char(','))) c.chop(1);
            campos = c;
            const qsizetype coma = c.indexOf(QLatin1Char(','));
            // For the two article tables this name carries its table prefix, as in
            // "STK_MA_ARTICULOS.DESCRIPCION".
            primerCampo = coma < 0 ? c : c.left(coma);
            // Added only when the record is borrowed from V_MA_ARTICULOS; a record of the stock
            // table's own is used as it stands.
            if (deArticulos)
                campos += mostrarStock ? QStringLiteral(",Deposito,Stock,PuntoPedido")
                                       : QStringLiteral(",Deposito");
            break;
        }
    }
    // If no record matched, `campos` still holds what the caller passed in, and only a blank value
    // becomes the star.
    if (campos.trimmed().isEmpty()) campos = QStringLiteral("*");
}

std::optional<QString> DefinicionesTropa(const QString& tabla, const QString& archivo,
                                         const QString& archivoAnchos) {
    struct Tropa {
        const char* tabla;
        const char* titulo;
        const char* campos;
        const char* anchos;
    };
    // Each entry has as many widths as fields, seven in the first and nine in the second; keep
    // them equal when adding a field.
    static const Tropa tropas[] = {
        {"v_mv_tropa", "TROPA", "|FechaDte|Dte|IdTropa|Patente|Chofer|NroGuia|CuitVendedor|",
         "1529.188|1575.081|1139.384|1304.258|3058.377|2908.234|1933.724|"},
        {"V_MV_TROPA_STOCK", "TROPA_STOCK",
         "|idTropa|categoria|secuencia|lado|kg|comprador|fecha|idPlanilla|id|",
         "1354.115|1079.327|1004.539|659.4944|1603.976|1575.081|1679.898|419.8328|419.8328|"},
    };
    for (const auto& t : tropas) {
        if (tabla.compare(QLatin1String(t.tabla), Qt::CaseInsensitive) != 0) continue;
        try {
            // Nothing checks for an existing record, so a repeated call appends another copy;
            // lookups stop at the first.
            AgregarRegistroConsulta(archivo,
                                    {QLatin1String(t.titulo), tabla, QLatin1String(t.campos), QString()});
        } catch (const ErrorTrelvada&) {
            return std::nullopt;
        }
        return GrabarAnchosConsulta(tabla, QLatin1String(t.anchos), archivoAnchos);
    }
    return std::nullopt;
}

std::optional<QString> GrabarAnchosConsulta(const QString& tabla, const QString& anchos,
                                            const QString& archivo) {
    QByteArray contenido;
    if (QFile viejo(archivo); viejo.exists()) {
        // A file that cannot be read whole is left as it is: the copy would lose its other lines.
        if (viejo.open(QIODevice::ReadOnly)) contenido = viejo.readAll();
        // Covers both a failed open and a read that broke off midway. A missing file skips this
        // block and simply starts with no lines.
        if (!viejo.isOpen() || viejo.error() != QFileDevice::NoError)
            return mensajes::anchosNoGuardados(
                tabla, trelvada::mensajes::noSePuedeLeer(archivo, viejo.errorString()));
    }
    QByteArray nuevo;
    nuevo.reserve(contenido.size() + 128);
    for (QByteArray linea : contenido.split('\n')) {
        // Splitting on the line feed and dropping the carriage return accepts either line ending;
        // kept lines are written back with CR LF. The empty piece after the last line end is
        // skipped below.
        if (linea.endsWith('\r')) linea.chop(1);
        if (linea.isEmpty()) continue;
        // The key is the first quoted value of the line.
        QString clave = desdeBytes(linea.constData(), static_cast<int>(linea.size()));
        if (clave.startsWith(QLatin1Char('"'))) {
            // With "V_MV_TROPA" quoted at the start, the closing quote is at 11, and mid(1, 10)
            // yields the name. If the quote is never closed, the rest of the line is the key.
            const qsizetype fin = clave.indexOf(QLatin1Char('"'), 1);
            clave = fin < 0 ? clave.mid(1) : clave.mid(1, fin - 1);
        } else {
            clave = clave.section(QLatin1Char(','), 0, 0);
        }
        if (clave.compare(tabla, Qt::CaseInsensitive) == 0) continue;
        // Copies the original bytes, not the decoded text, so other tables' lines keep their
        // content. Every line with the same key is dropped above, duplicates included.
        nuevo += linea + "\r\n";
    }
    const QString lineaNueva = QLatin1Char('"') + tabla + QStringLiteral("\",\"") + anchos + QLatin1Char('"');
    for (QChar c : lineaNueva) nuevo += aByte(c);
    nuevo += "\r\n";

    // Replaced whole, or not at all.
    QSaveFile f(archivo);
    // The commit is reached only after a complete write; until then QSaveFile leaves the existing
    // file alone.
    if (f.open(QIODevice::WriteOnly) && f.write(nuevo) == nuevo.size() && f.commit()) return std::nullopt;
    return mensajes::anchosNoGuardados(tabla,
                                       trelvada::mensajes::noSePuedeEscribir(archivo, f.errorString()));
}

}  // namespace trelvada::herramientas
