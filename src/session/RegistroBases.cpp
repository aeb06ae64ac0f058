/*
 * Keeps the registered connections in a text file that is read again on every query, so a change
 * on disk shows at the next call. leer splits the text into lines and turns them into records
 * through interpretar; nombres and buscar work on its result. AgregaConexionBases checks the
 * values, looks at how the file ends and appends one line made by componer, which must keep the
 * same field order as interpretar.
 */
#include "session/RegistroBases.h"

#include <QFile>
#include <QFileInfo>

#include "platform/Carpetas.h"
#include "platform/Error.h"
#include "platform/Mensajes.h"
#include "session/Mensajes.h"

namespace trelvada::sesion {

namespace {

constexpr int kCampos = 5;

// Latin-1 maps each byte to one character, matching toLatin1 in the writer. An empty result means
// a missing or an empty file; one that exists but does not open raises.
QString leerTodo(const QString& ruta) {
    QFile f(ruta);
    if (!f.exists()) return {};
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorTrelvada(errores::kArchivo, trelvada::mensajes::noSePuedeLeer(ruta, f.errorString()));
    return QString::fromLatin1(f.readAll());
}

}  // namespace

RegistroBases::RegistroBases(QString ruta) : ruta_(std::move(ruta)) {}

QString RegistroBases::rutaPorDefecto() {
    return Carpetas::archivoDelPrograma(QStringLiteral("BASES.TXT"));
}

bool RegistroBases::existe() const {
    return QFileInfo(ruta_).isFile();
}

bool RegistroBases::valorAdmisible(const QString& valor) {
    for (const QChar c : valor) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n'))
            return false;
        // "ñ" (0xF1) fits in one byte and passes; "€" (0x20AC) does not, and toLatin1 could not
        // keep it.
        if (c.unicode() > 0xFF) return false;
    }
    return true;
}

QString RegistroBases::componer(const ConexionRegistrada& c) {
    return QStringList{c.nombre.trimmed(), c.base.trimmed(), c.usuario.trimmed(), c.clave.trimmed(),
                       c.servidor.trimmed()}
        .join(QLatin1Char(','));
}

ConexionRegistrada RegistroBases::interpretar(const QString& linea) {
    // Lines with fewer than five fields are padded so that the fixed indexes below exist; fields
    // after the fifth are ignored.
    QStringList campos = linea.split(QLatin1Char(','));
    while (campos.size() < kCampos) campos.append(QString());
    ConexionRegistrada c;
    c.nombre = campos[0].trimmed();
    c.base = campos[1].trimmed();
    c.usuario = campos[2].trimmed();
    c.clave = campos[3].trimmed();
    c.servidor = campos[4].trimmed();
    return c;
}

QList<ConexionRegistrada> RegistroBases::leer() const {
    const QString texto = leerTodo(ruta_);
    QList<ConexionRegistrada> registros;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    while (inicio < n) {
        qsizetype fin = inicio;
        while (fin < n && texto[fin] != QLatin1Char('\r') && texto[fin] != QLatin1Char('\n')) ++fin;
        const QString linea = texto.mid(inicio, fin - inicio);
        // An empty line between two separators (CR CR LF, or a blank line) is no record.
        if (!linea.trimmed().isEmpty()) registros.append(interpretar(linea));
        // CR LF counts as one line end, so both characters are skipped; a lone CR or LF ends the
        // record by itself.
        if (fin < n && texto[fin] == QLatin1Char('\r') && fin + 1 < n && texto[fin + 1] == QLatin1Char('\n'))
            ++fin;
        inicio = fin + 1;
    }
    return registros;
}

QList<QString> RegistroBases::nombres() const {
    QList<QString> r;
    for (const auto& c : leer())
        if (!c.nombre.trimmed().isEmpty()) r.append(c.nombre);
    return r;
}

std::optional<ConexionRegistrada> RegistroBases::buscar(const QString& nombre) const {
    const QString buscado = nombre.trimmed();
    for (const auto& c : leer())
        if (c.nombre.trimmed() == buscado) return c;
    return std::nullopt;
}

void RegistroBases::AgregaConexionBases(const QString& nombre, const QString& base, const QString& usuario,
                                        const QString& servidor, bool esOracle) {
    ConexionRegistrada c{nombre, base, usuario, QString(),
                         esOracle ? QLatin1Char('#') + servidor.trimmed() : servidor.trimmed()};
    // Checked before the file is touched, so a refused value changes nothing. The server is
    // checked with its "#" already in front.
    for (const QString* v : {&c.nombre, &c.base, &c.usuario, &c.servidor})
        if (!valorAdmisible(*v)) throw ErrorTrelvada(errores::kGeneral, mensajes::valorNoRegistrable(*v));

    const QString contenido = leerTodo(ruta_);
    const qsizetype ultimoSalto = contenido.lastIndexOf(QLatin1String("\r\n"));
    const QString ultimaLinea = ultimoSalto < 0 ? contenido : contenido.mid(ultimoSalto + 2);

    QString salida = componer(c) + QLatin1String("\r\n");
    // A last line without CR LF is first ended by a CR. If the whole file is "A,b,u,,s", the bytes
    // added are CR, the new record and CR LF, and leer then sees two records.
    if (!ultimaLinea.trimmed().isEmpty()) salida.prepend(QLatin1Char('\r'));

    QFile f(ruta_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw ErrorTrelvada(errores::kArchivo, trelvada::mensajes::noSePuedeEscribir(ruta_, f.errorString()));
    const QByteArray bytes = salida.toLatin1();
    if (f.write(bytes) != bytes.size())
        throw ErrorTrelvada(errores::kArchivo, trelvada::mensajes::noSePuedeEscribir(ruta_, f.errorString()));
}

}  // namespace trelvada::sesion
