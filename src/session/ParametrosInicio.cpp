/*
 * Reads and writes the "key = value;" text by which the suite's programs pass a session to one
 * another. ParametrosDeArgumentos rebuilds that text from the process's arguments, and
 * AnalizarParametros takes it apart by calling LeerParametro for one key after another, each call
 * scanning from the beginning. ArmarParametros composes the text for the next program. No function
 * here keeps state.
 */
#include "session/ParametrosInicio.h"

namespace trelvada::sesion {

namespace {
bool esBlanco(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
}  // namespace

std::optional<QString> LeerParametro(const QString& texto, const QString& clave) {
    const qsizetype n = texto.size();
    qsizetype inicio = 0;
    // The limit is inclusive so that an empty item at the very end is still visited; with fin = n
    // the next start is n + 1 and the loop ends.
    while (inicio <= n) {
        qsizetype fin = texto.indexOf(QLatin1Char(';'), inicio);
        if (fin < 0) fin = n;
        qsizetype i = inicio;
        while (i < fin && esBlanco(texto[i])) ++i;
        if (fin - i >= clave.size() &&
            QStringView(texto).mid(i, clave.size()).compare(clave, Qt::CaseInsensitive) == 0) {
            qsizetype j = i + clave.size();
            while (j < fin && esBlanco(texto[j])) ++j;
            // A longer key that begins with the wanted one fails here: for "@Usuario" against
            // "@UsuarioLogeado = ANA", j stops at the "L" and the search goes on to the next item.
            if (j < fin && texto[j] == QLatin1Char('=')) return texto.mid(j + 1, fin - j - 1).trimmed();
        }
        inicio = fin + 1;
    }
    return std::nullopt;
}

ValoresParametros AnalizarParametros(const QString& texto) {
    ValoresParametros v;
    const auto leer = [&](const char* clave) { return LeerParametro(texto, QLatin1String(clave)); };
    v.parametroAdicional = leer("@ParametroAdicional").value_or(QString());
    v.menu = leer("@Menu").value_or(QString());
    v.servidor = leer("@Server").value_or(QString());
    v.base = leer("@DbName").value_or(QString());
    v.usuario = leer("@Usuario").value_or(QString());
    v.usuarioLogeado = leer("@UsuarioLogeado").value_or(QString());
    if (v.usuarioLogeado.isEmpty()) v.usuarioLogeado = v.usuario;
    v.password = leer("@Password").value_or(QString());
    // A missing @Caja leaves the default "1"; a present one, even empty, replaces it.
    if (const auto caja = leer("@Caja")) v.caja = *caja;
    return v;
}

QString ParametrosDeArgumentos(const QStringList& argumentos) {
    QStringList resto = argumentos;
    if (resto.size() > 1 && !resto.front().contains(QLatin1Char('='))) resto.removeFirst();
    return resto.join(QLatin1Char(' '));
}

// "tcp/db1:1433" gives "db1"; a text without either sign comes back unchanged.
QString HostServidor(const QString& servidor) {
    const qsizetype barra = servidor.indexOf(QLatin1Char('/'));
    QString host = barra < 0 ? servidor : servidor.mid(barra + 1);
    const qsizetype puerto = host.indexOf(QLatin1Char(':'));
    if (puerto >= 0) host.truncate(puerto);
    return host;
}

QString ArmarParametros(const QString& servidor, const QString& base, const QString& usuario,
                        const QString& password, const QString& parametroAdicional, const QString& caja) {
    // The blank first item and the "velk@" item match no key, so LeerParametro passes over them.
    return QStringLiteral(" ; @server=") + servidor + QStringLiteral("; @dbname=") + base +
           QStringLiteral("; @usuario=") + usuario + QStringLiteral("; @Password=") + password +
           QStringLiteral("; @ParametroAdicional=") + parametroAdicional +
           QStringLiteral("; velk@ ; @UsuarioLogeado = ") + usuario + QStringLiteral("; @Caja=") + caja +
           QStringLiteral(";");
}

}  // namespace trelvada::sesion
